#pragma once

#include "runtime/desktop/native/BusQueue.h"

namespace runtime {

/// Holds off the desktop's screen saver, at the longest for the life of this object.
class ScreenSaver {
public:
    explicit ScreenSaver(QString appName);
    ~ScreenSaver() { setInhibited(false); }

    void setInhibited(bool inhibited);

private:
    const QString _appName;
    bool _inhibited = false;
    /// The desktop's receipt for the inhibition. Only the jobs touch it.
    QVariant _cookie;
    BusQueue _bus;
};

} // namespace runtime
