/*
 * Asks the desktop over D-Bus to hold off its screen saver, and later takes that back with the
 * cookie it got in reply. Repeating the current setting posts nothing.
 */
#include "runtime/desktop/native/ScreenSaver.h"

#include <utility>

namespace runtime {

namespace {

constexpr auto SERVICE = "org.freedesktop.ScreenSaver";

} // namespace

ScreenSaver::ScreenSaver(QString appName)
    : _appName(std::move(appName))
{
}

void ScreenSaver::setInhibited(bool inhibited)
{
    if (std::exchange(_inhibited, inhibited) == inhibited)
        return;
    _bus.post([this, inhibited](QDBusConnection& bus) {
        if (inhibited)
            _cookie = BusQueue::call(bus, SERVICE, "Inhibit", {_appName, "Showing video"});
        else if (_cookie.isValid())
            BusQueue::call(bus, SERVICE, "UnInhibit", {std::exchange(_cookie, {})});
    });
}

} // namespace runtime
