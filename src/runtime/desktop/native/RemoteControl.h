#pragma once

#include "runtime/base/Callback.h"
#include "runtime/desktop/native/BusQueue.h"

#include <QDBusVirtualObject>

namespace runtime {

/// The app as an MPRIS player: the desktop shows what it plays, and sends it the media keys.
class RemoteControl final : private QDBusVirtualObject {
public:
    enum class State { Stopped, Playing, Paused };
    /// Stop pauses what is playing, and does nothing else.
    enum class Key { PlayPause, Stop, Next, Previous };

    /// The keys come on a later turn of the loop.
    RemoteControl(QString appName, Callback<Key> onKey);

    /// The desktop knows nothing of the player before this.
    void publish();
    /// The desktop forgets the player, until it is published again.
    void withdraw();
    void setState(State state);
    void setTitle(const QString& title);

private:
    static QString serviceName();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override;

    QDBusMessage answerForProperties(const QDBusMessage& request) const;
    QVariantMap propertiesOf(const QString& interface) const;
    void obey(const QString& command);
    void announce(const QString& property);

    const QString _appName;
    const Callback<Key> _onKey;
    bool _published = false;
    State _state = State::Stopped;
    QString _title;
    BusQueue _bus;
};

} // namespace runtime
