/*
 * Turns typed calls into named operations on a native extension context and passes the context's
 * status events on to this object's own listeners. Calls that need no answer go through send(),
 * the others through ask(), and both test _context first. onCreated() fills _context and destroy()
 * empties it, so outside that span operations are dropped and questions get a fallback. The
 * compiler checks neither the operation names nor the order of the arguments.
 */
#include "shell/native/MediaPlayerExtension.h"

#include "runtime/app/Application.h"
#include "shell/native/NativeConstants.h"

namespace shell {

using runtime::List;
using runtime::NativeStatusEvent;

// The id is the application's own plus a suffix: "com.example.app" gives
// "com.example.app.mediaplayerextension". The result may be null, hence the test before the
// listener is added.
void MediaPlayerExtension::onCreated()
{
    EventDispatcher::onCreated();
    const auto extensionId = runtime::ApplicationDescriptor::current().id + ".mediaplayerextension";
    _context = runtime::ExtensionContext::create(extensionId, "MediaPlayerExtension");
    if (_context)
        _context->addEventListener(NativeStatusEvent::STATUS, relay());
}

// exchange() empties _context before the listener goes, so a second call finds null and does
// nothing. relay() has to stand for the same listener that onCreated() added.
void MediaPlayerExtension::destroy()
{
    if (const auto context = std::exchange(_context, nullptr))
        context->removeEventListener(NativeStatusEvent::STATUS, relay());
}

void MediaPlayerExtension::send(std::string_view operation, const List& arguments)
{
    if (_context)
        _context->call(operation, arguments);
}

// The fallback stands in only for a missing context, not for a call that throws. Left out, it is a
// value-initialised Answer: false, 0 or an empty string.
template <class Answer>
Answer MediaPlayerExtension::ask(std::string_view operation, Answer fallback, const List& arguments)
{
    return _context ? _context->call(operation, arguments).as<Answer>() : std::move(fallback);
}

void MediaPlayerExtension::displayNotificationBar(std::string_view header, std::string_view subText)
{
    send("displayNotificationBar", {header, subText});
}

void MediaPlayerExtension::removeNotificationBar()
{
    send("removeNotificationBar");
}

void MediaPlayerExtension::initRemoteControlPlaybackControls(bool isLive)
{
    send("initRemoteControlPlaybackControls", {isLive});
}

void MediaPlayerExtension::setRemoteControlMetaData(std::string_view title, std::string_view holdingImageURL)
{
    send("setRemoteControlMetaData", {title, holdingImageURL});
}

void MediaPlayerExtension::setRemoteControlPlaybackState(std::string_view playbackState)
{
    send("setRemoteControlPlaybackState", {playbackState});
}

bool MediaPlayerExtension::requestAudioFocus()
{
    return ask<bool>("requestAudioFocus");
}

void MediaPlayerExtension::relinquishAudioFocus()
{
    send("relinquishAudioFocus");
}

void MediaPlayerExtension::hideSystemNavigationBar()
{
    send("hideSystemNavigationBar");
}

void MediaPlayerExtension::showSystemNavigationBar()
{
    send("showSystemNavigationBar");
}

void MediaPlayerExtension::setWindowFocusListener(bool enabled)
{
    send("setWindowFocusListener", {enabled});
}

double MediaPlayerExtension::getStatusBarHeight()
{
    return ask<double>("getStatusBarHeight");
}

void MediaPlayerExtension::acquireWakeLock()
{
    send("acquireWakeLock");
}

// The name sent can differ from the method's: this one starts with a capital, and getChipSet()
// sends "GetChipset".
std::string MediaPlayerExtension::getModelName()
{
    return ask<std::string>("GetModelName");
}

std::string MediaPlayerExtension::getManufacturerName()
{
    return ask<std::string>("GetManufacturerName");
}

std::string MediaPlayerExtension::getOSVersion()
{
    return ask<std::string>("GetOsVersion");
}

// Without a context the answer is -1, which fails a minimum test such as ">= 11".
double MediaPlayerExtension::getOSNumber()
{
    return ask<double>("GetOsNumber", -1);
}

std::string MediaPlayerExtension::getChipSet()
{
    return ask<std::string>("GetChipset");
}

// An exception counts as no, so false can mean unsupported, no context or a failed call.
bool MediaPlayerExtension::isMainProfileSupported()
{
    try {
        return ask<bool>("isMainProfileSupported");
    } catch (const std::exception&) {
        return false;
    }
}

// The constant is a string_view; without the conversion Answer would be deduced as a view instead
// of a std::string.
std::string MediaPlayerExtension::getConnectionType()
{
    return ask("getConnectionType", std::string(ConnectionType::UNKNOWN));
}

bool MediaPlayerExtension::hasHardwareButtons()
{
    return ask<bool>("hasHardwareButtons");
}

double MediaPlayerExtension::getWidth()
{
    return ask<double>("getWidth");
}

double MediaPlayerExtension::getHeight()
{
    return ask<double>("getHeight");
}

// Absent button texts are passed on too, so the list keeps five entries in fixed places.
void MediaPlayerExtension::createUserPrompt(std::string_view title, std::string_view message, int buttons,
    const OptionalText& positiveButtonText, const OptionalText& negativeButtonText)
{
    send("createUserPrompt", {title, message, buttons, positiveButtonText, negativeButtonText});
}

// Entries belong together by index, and the two lengths are not compared here.
void MediaPlayerExtension::showOptionsDialog(
    const std::vector<std::string>& keys, const std::vector<std::string>& values)
{
    send("ShowOptionsDialog", {keys, values});
}

void MediaPlayerExtension::showCastDialog(double currentPosition)
{
    send("showCastDialog", {currentPosition});
}

void MediaPlayerExtension::takeUserToMarket(std::string_view marketIdentifier)
{
    send("takeUserToMarket", {marketIdentifier});
}

// The fallback is written out because ask() takes the arguments after it; it also makes Answer a
// bool.
bool MediaPlayerExtension::checkInstalledPackage(std::string_view packageName)
{
    return ask("checkInstalledPackage", false, {packageName});
}

void MediaPlayerExtension::launchApplication(std::string_view packageName)
{
    send("launchApplication", {packageName});
}

std::string MediaPlayerExtension::getLaunchParameters()
{
    return ask<std::string>("getLaunchParameters");
}

void MediaPlayerExtension::log(std::string_view tag, std::string_view traceOutput)
{
    send("log", {tag, traceOutput});
}

// An absent vpid still takes up the fifth of the six places.
void MediaPlayerExtension::storeInPickupProvider(std::string_view playbackStorageUri, double tempProgress,
    int playlistLength, std::string_view playlist, const OptionalText& vpid, std::string_view actionType)
{
    send("storeInPickupProvider", {playbackStorageUri, tempProgress, playlistLength, playlist, vpid, actionType});
}

} // namespace shell
