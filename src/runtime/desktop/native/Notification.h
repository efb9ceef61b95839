#pragma once

#include "runtime/desktop/native/BusQueue.h"

namespace runtime {

/// The app's one entry among the desktop's notifications. It goes with this object.
class Notification {
public:
    ~Notification() { remove(); }

    /// Both are plain text. An entry that shows is changed in place.
    void show(const QString& header, const QString& text);
    void remove();

private:
    bool _shown = false;
    /// The desktop's number for the entry. Only the jobs touch it.
    uint _id = 0;
    BusQueue _bus;
};

} // namespace runtime
