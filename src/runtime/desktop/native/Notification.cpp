/*
 * Keeps one desktop notification up to date over D-Bus. The caller's side flips _shown and posts
 * jobs; the jobs make the bus calls and hand the entry's number on from one to the next.
 */
#include "runtime/desktop/native/Notification.h"

#include <utility>

namespace runtime {

namespace {

constexpr auto SERVICE = "org.freedesktop.Notifications";
constexpr int USUAL_EXPIRY = -1;

/// A title comes from a remote file, and most desktops would follow the links and load the pictures in it.
QString asBody(QDBusConnection& bus, const QString& text)
{
    const auto capabilities = BusQueue::call(bus, SERVICE, "GetCapabilities");
    // A desktop that gives no answer is taken to read markup, so the text is escaped.
    const bool readsMarkup = !capabilities.isValid() || capabilities.toStringList().contains("body-markup");
    return readsMarkup ? text.toHtmlEscaped() : text;
}

} // namespace

void Notification::show(const QString& header, const QString& text)
{
    _shown = true;
    _bus.post([=, this](QDBusConnection& bus) {
        const QVariantMap hints{{"resident", true}, {"suppress-sound", true}};
        // Passing the earlier number replaces that entry, while 0 asks for a new one.
        _id = BusQueue::call(bus, SERVICE, "Notify",
            {header, _id, "audio-x-generic", header, asBody(bus, text), QStringList(), hints, USUAL_EXPIRY})
                  .toUInt();
    });
}

void Notification::remove()
{
    if (!std::exchange(_shown, false))
        return;
    _bus.post([this](QDBusConnection& bus) {
        if (_id != 0)
            BusQueue::call(bus, SERVICE, "CloseNotification", {std::exchange(_id, 0)});
    });
}

} // namespace runtime
