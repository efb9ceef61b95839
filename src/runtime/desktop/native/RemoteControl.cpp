/*
 * Answers D-Bus requests for an MPRIS player and turns its commands into keys for the app.
 * Publishing registers the object and then the service name; from then on handleMessage() either
 * reads properties or passes a command to obey(). The setters store a new value and signal the
 * change while the player is published. Signals, replies and introspection take their values from
 * propertiesOf(), so they agree.
 */
#include "runtime/desktop/native/RemoteControl.h"

#include "runtime/base/Loop.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <map>

namespace runtime {

namespace {

using Key = RemoteControl::Key;
using State = RemoteControl::State;

constexpr auto PATH = "/org/mpris/MediaPlayer2";
constexpr auto ROOT = "org.mpris.MediaPlayer2";
constexpr auto PLAYER = "org.mpris.MediaPlayer2.Player";
constexpr auto PROPERTIES = "org.freedesktop.DBus.Properties";

const std::map<State, const char*> STATE_NAMES{
    {State::Stopped, "Stopped"},
    {State::Playing, "Playing"},
    {State::Paused, "Paused"},
};

// introspect() lists these names as the player's methods, so a command added here is both
// advertised and obeyed.
const std::map<std::string_view, Key> KEYS{
    {"Play", Key::PlayPause},
    {"PlayPause", Key::PlayPause},
    {"Pause", Key::Stop},
    {"Stop", Key::Stop},
    {"Next", Key::Next},
    {"Previous", Key::Previous},
};

QString describeProperties(const QVariantMap& properties)
{
    // The lookup below throws for a type that is missing here, so a property of a new type in
    // propertiesOf() needs its D-Bus signature added.
    static const std::map<int, const char*> SIGNATURES{{QMetaType::Bool, "b"}, {QMetaType::LongLong, "x"},
        {QMetaType::Double, "d"}, {QMetaType::QString, "s"}, {QMetaType::QStringList, "as"},
        {QMetaType::QVariantMap, "a{sv}"}};

    QString xml;
    for (const auto& [name, value] : properties.toStdMap())
        xml += QString(R"(<property name="%1" type="%2" access="read"/>)").arg(name, SIGNATURES.at(value.typeId()));
    return xml;
}

} // namespace

RemoteControl::RemoteControl(QString appName, Callback<Key> onKey)
    : _appName(std::move(appName))
    , _onKey(std::move(onKey))
{
}

void RemoteControl::publish()
{
    if (std::exchange(_published, true))
        return;
    // The object comes before the name, so that whoever finds the name finds something that
    // answers.
    _bus.post([this, name = serviceName()](QDBusConnection& bus) {
        // The requests arrive on this object's thread, which is the loop's.
        if (bus.registerVirtualObject(PATH, this))
            bus.registerService(name);
    });
}

void RemoteControl::withdraw()
{
    if (!std::exchange(_published, false))
        return;
    _bus.post([name = serviceName()](QDBusConnection& bus) {
        // In the reverse order of publishing, the name goes while the object still answers.
        bus.unregisterService(name);
        bus.unregisterObject(PATH);
    });
}

QString RemoteControl::serviceName()
{
    // An application named "my-app" gets "org.mpris.MediaPlayer2.my_app". The name is worked out
    // anew for publishing and for withdrawing, so the application's name must not change in
    // between.
    return QString(ROOT) + "." + QCoreApplication::applicationName().replace('-', '_');
}

void RemoteControl::setState(State state)
{
    if (std::exchange(_state, state) != state)
        announce("PlaybackStatus");
}

void RemoteControl::setTitle(const QString& title)
{
    if (std::exchange(_title, title) != title)
        announce("Metadata");
}

void RemoteControl::announce(const QString& property)
{
    // The new value is already stored, and a desktop that meets the player later reads it from
    // there.
    if (!_published)
        return;
    // The message is finished here, so the job does not read _state or _title from the queue.
    auto signal = QDBusMessage::createSignal(PATH, PROPERTIES, "PropertiesChanged");
    signal << PLAYER << QVariantMap{{property, propertiesOf(PLAYER).value(property)}} << QStringList();
    _bus.post([signal](QDBusConnection& bus) { bus.send(signal); });
}

QString RemoteControl::introspect(const QString&) const
{
    QString methods;
    for (const auto& [command, key] : KEYS)
        methods += QString(R"(<method name="%1"/>)").arg(QString::fromUtf8(command));
    const QString interface = R"(<interface name="%1">%2</interface>)";
    return interface.arg(ROOT, describeProperties(propertiesOf(ROOT)))
        + interface.arg(PLAYER, methods + describeProperties(propertiesOf(PLAYER)));
}

bool RemoteControl::handleMessage(const QDBusMessage& message, const QDBusConnection& bus)
{
    if (message.interface() == PROPERTIES) {
        bus.send(answerForProperties(message));
    } else if (message.interface() == PLAYER || message.interface() == ROOT) {
        // A member that KEYS lacks, such as "Raise", does nothing but still gets an empty reply.
        obey(message.member());
        bus.send(message.createReply());
    } else {
        return false;
    }
    return true;
}

QDBusMessage RemoteControl::answerForProperties(const QDBusMessage& request) const
{
    // Arguments that were not sent read as empty strings. GetAll names no property, so it has to
    // be answered before the check for an unknown one.
    const auto properties = propertiesOf(request.arguments().value(0).toString());
    const auto property = properties.value(request.arguments().value(1).toString());
    if (request.member() == "GetAll")
        return request.createReply(properties);
    if (!property.isValid())
        return request.createErrorReply(QDBusError::UnknownProperty, "There is no such property.");
    if (request.member() != "Get")
        return request.createErrorReply(QDBusError::PropertyReadOnly, "The property cannot be changed.");
    // Get is declared to return a variant, hence the extra wrapping that GetAll does without.
    return request.createReply(QVariant::fromValue(QDBusVariant(property)));
}

QVariantMap RemoteControl::propertiesOf(const QString& interface) const
{
    if (interface == ROOT) {
        return {{"Identity", _appName}, {"CanQuit", false}, {"CanRaise", false}, {"HasTrackList", false},
            {"SupportedUriSchemes", QStringList()}, {"SupportedMimeTypes", QStringList()}};
    }
    if (interface != PLAYER)
        return {};

    QVariantMap metadata{{"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/programme"))}};
    if (!_title.isEmpty())
        metadata.insert("xesam:title", _title);
    return {{"PlaybackStatus", STATE_NAMES.at(_state)}, {"Metadata", metadata}, {"CanControl", true}, {"CanPlay", true},
        {"CanPause", true}, {"CanSeek", false}, {"CanGoNext", false}, {"CanGoPrevious", false}, {"Position", 0LL},
        {"Volume", 1.0}, {"Rate", 1.0}, {"MinimumRate", 1.0}, {"MaximumRate", 1.0}};
}

void RemoteControl::obey(const QString& command)
{
    const auto key = KEYS.find(command.toStdString());
    // There is no key that only plays, and the one that toggles would pause.
    if (key == KEYS.end() || (command == "Play" && _state == State::Playing))
        return;
    // The job holds a copy of the callback and a place in the constant map, and nothing of this
    // object.
    Loop::current().post([onKey = _onKey, key] { onKey(key->second); });
}

} // namespace runtime
