/*
 * Answers the operations that the app calls by name, using the desktop's own facilities. A call is
 * looked up among the actions, which work on the notification, the remote control, the dialogs or
 * the launcher, or among fixed facts that are simply returned. In the other direction, remote
 * keys, window focus and prompt answers go back to the app as codes through report. The listeners
 * for these are set up in onCreated, not in the constructor.
 */
#include "runtime/desktop/native/LinuxNativePart.h"

#include "runtime/app/Application.h"
#include "runtime/base/Log.h"
#include "runtime/desktop/Window.h"
#include "runtime/desktop/native/Launcher.h"
#include "runtime/desktop/native/PickupProvider.h"
#include "runtime/desktop/toolkit/Prompt.h"
#include "runtime/desktop/toolkit/Surface.h"

#include <sys/utsname.h>
#include <syslog.h>

#include <map>

namespace runtime {

namespace {

/// High enough for the app to use every feature that it ties to an API level.
constexpr int API_LEVEL = 19;

using Facts = std::map<std::string_view, Value>;

Facts gatherFacts()
{
    // The structure starts zeroed, so its fields read as empty strings if uname fails.
    utsname system{};
    uname(&system);
    return {
        {"GetModelName", "Desktop"},
        {"GetManufacturerName", std::string(system.sysname)},
        {"GetOsVersion", std::string(system.release)},
        {"GetOsNumber", API_LEVEL},
        {"GetChipset", std::string(system.machine)},
        {"isMainProfileSupported", true},
        {"getConnectionType", "wifi"},
        {"getStatusBarHeight", 0},
        {"hasHardwareButtons", false},
        // The desktop mixes the sound of all apps, so the focus is never refused or taken away.
        {"requestAudioFocus", true},
        // A launch string always comes as an argument, which makes it a web intent.
        {"getLaunchParameters", ""},
    };
}

QString toQt(const Value& text)
{
    return QString::fromStdString(text.as<std::string>());
}

// A refused or failed link ends in a log entry; the app gets no result.
void follow(std::string_view link)
{
    if (!openLink(link))
        logError("a link could not be opened");
}

} // namespace

LinuxNativePart::LinuxNativePart(std::shared_ptr<Application> application, std::shared_ptr<Window> window)
    : _application(std::move(application))
    , _window(std::move(window))
    , _screenSaver(toQt(_application->descriptor().name))
{
}

// The header only declares QDialog, and the unique_ptr fields need its full type to delete it, so
// the destructor is defined here.
LinuxNativePart::~LinuxNativePart() = default;

void LinuxNativePart::onCreated()
{
    Object::onCreated();
    _remoteControl.emplace(
        toQt(_application->descriptor().name), Callback<RemoteControl::Key>(this, &LinuxNativePart::onRemoteKey));
    // The inhibition follows the mode in both directions: KeepAwake sets it, and a change to any
    // other mode lifts it.
    _application->addEventListener(ApplicationEvent::IDLE_MODE_CHANGE,
        {this, [this] { _screenSaver.setInhibited(_application->idleMode() == IdleMode::KeepAwake); }});
    for (const auto type : {WindowEvent::FOCUS_GAINED, WindowEvent::FOCUS_LOST})
        _window->addEventListener(type, {this, &LinuxNativePart::onWindowFocus});
}

bool LinuxNativePart::provides(std::string_view extensionId, std::string_view contextType) const
{
    // For an application whose id is "a.b", the extension id has to be "a.b.mediaplayerextension".
    return extensionId == ApplicationDescriptor::current().id + ".mediaplayerextension"
        && contextType == "MediaPlayerExtension";
}

// Both tables are static, so they are built at the first call and the facts stay as gathered then.
// An operation found in neither table returns an empty Value.
Value LinuxNativePart::call(std::string_view operation, const List& arguments)
{
    static const Facts FACTS = gatherFacts();
    static const std::map<std::string_view, void (LinuxNativePart::*)(const List&)> ACTIONS{
        {"displayNotificationBar", &LinuxNativePart::displayNotificationBar},
        {"removeNotificationBar", &LinuxNativePart::removeNotificationBar},
        {"initRemoteControlPlaybackControls", &LinuxNativePart::publishRemoteControl},
        {"setRemoteControlMetaData", &LinuxNativePart::setRemoteControlMetaData},
        {"setRemoteControlPlaybackState", &LinuxNativePart::setRemoteControlPlaybackState},
        {"setWindowFocusListener", &LinuxNativePart::setWindowFocusListener},
        {"createUserPrompt", &LinuxNativePart::createUserPrompt},
        {"ShowOptionsDialog", &LinuxNativePart::showOptionsDialog},
        {"showCastDialog", &LinuxNativePart::showCastDialog},
        {"takeUserToMarket", &LinuxNativePart::takeUserToMarket},
        {"launchApplication", &LinuxNativePart::launchApplication},
        {"log", &LinuxNativePart::log},
        {"storeInPickupProvider", &LinuxNativePart::storeInPickupProvider},
    };

    // Kept apart from the actions because it has a result, and from the facts because the answer
    // depends on the argument and is looked up anew at each call.
    if (operation == "checkInstalledPackage")
        return isAppInstalled(arguments.at(0).as<std::string>());
    // Actions return nothing and fall through to the facts. No action shares its name with a fact,
    // so the caller gets an empty Value; a name added to both tables would run the action and
    // return the fact.
    if (const auto action = ACTIONS.find(operation); action != ACTIONS.end())
        (this->*action->second)(arguments);
    const auto fact = FACTS.find(operation);
    return fact == FACTS.end() ? Value() : fact->second;
}

void LinuxNativePart::displayNotificationBar(const List& arguments)
{
    _notification.show(toQt(arguments.at(0)), toQt(arguments.at(1)));
}

void LinuxNativePart::removeNotificationBar(const List&)
{
    _notification.remove();
    // Nothing else says that an audio programme is over. The app tells the remote control nothing during video, so
    // the desktop would show the video as stopped, and its play key, which toggles, would pause it: the player leaves
    // the desktop until the next audio programme sets it up again.
    _remoteControl->withdraw();
    // The state and title are cleared as well, so those of the finished programme are not left
    // behind for the next one.
    _remoteControl->setState(RemoteControl::State::Stopped);
    _remoteControl->setTitle({});
}

void LinuxNativePart::publishRemoteControl(const List&)
{
    _remoteControl->publish();
}

void LinuxNativePart::setRemoteControlMetaData(const List& arguments)
{
    _remoteControl->setTitle(toQt(arguments.at(0)));
}

void LinuxNativePart::setRemoteControlPlaybackState(const List& arguments)
{
    using enum RemoteControl::State;
    const auto state = arguments.at(0).toText();
    // Any state not named here counts as Playing: "paused" gives Paused, "stopped" and "error"
    // give Stopped, and a text such as "buffering" gives Playing.
    _remoteControl->setState(state == "paused" ? Paused : state == "stopped" || state == "error" ? Stopped : Playing);
}

void LinuxNativePart::onRemoteKey(RemoteControl::Key key)
{
    // Each key needs a row here, since CODES.at throws for one that is missing.
    static const std::map<RemoteControl::Key, std::string> CODES{
        {RemoteControl::Key::PlayPause, "REMOTE_CONTROL_PLAYPAUSE"},
        {RemoteControl::Key::Stop, "REMOTE_CONTROL_STOP"},
        {RemoteControl::Key::Next, "REMOTE_CONTROL_NEXT"},
        {RemoteControl::Key::Previous, "REMOTE_CONTROL_PREV"},
    };
    // The remote control delivers one event for a key, while the app is told of a press and a
    // release, so PlayPause is reported as "REMOTE_CONTROL_PLAYPAUSE_DOWN" and then
    // "REMOTE_CONTROL_PLAYPAUSE_UP".
    report(CODES.at(key) + "_DOWN");
    report(CODES.at(key) + "_UP");
}

void LinuxNativePart::setWindowFocusListener(const List& arguments)
{
    // This only switches the reporting: the window listeners stay attached from onCreated on.
    // Until the app asks, focus changes are not reported.
    _reportsWindowFocus = arguments.at(0).truthy();
}

void LinuxNativePart::onWindowFocus(const Event& event)
{
    // Whatever is not a gain is reported as a loss, which holds because only these two event types
    // are subscribed. Another type added there needs its own case here.
    if (_reportsWindowFocus)
        report(event.type() == WindowEvent::FOCUS_GAINED ? "WINDOW_FOCUS_GAIN" : "WINDOW_FOCUS_LOSS");
}

void LinuxNativePart::showOptionsDialog(const List& arguments)
{
    // The callback runs when the user chooses, possibly after this call has returned, so it holds
    // its own copy of the links. Labels and links are matched by position: choosing index 1
    // follows links.at(1), which throws if there are fewer links than labels.
    const auto links = arguments.at(1).as<std::vector<std::string>>();
    // The assignment destroys the dialog held before, so a new options or cast dialog replaces the
    // earlier one.
    _dialog = openChoice("Options", arguments.at(0).as<std::vector<std::string>>(), _window->surface(),
        {this, [links](std::size_t chosen) { follow(links.at(chosen)); }});
}

void LinuxNativePart::showCastDialog(const List&)
{
    // The message is fixed, with no search behind it, and the empty callback means that closing
    // the dialog reports nothing.
    _dialog = openPrompt({.title = "Cast", .message = "No device to cast to was found."}, _window->surface(), {});
}

void LinuxNativePart::takeUserToMarket(const List& arguments)
{
    follow(arguments.at(0).as<std::string>());
}

void LinuxNativePart::launchApplication(const List& arguments)
{
    if (!launchApp(arguments.at(0).as<std::string>()))
        logError("an app could not be started");
}

void LinuxNativePart::log(const List& arguments)
{
    // The format is a constant and the app's texts are passed as arguments, so a "%" in them is
    // logged as it is. The temporary strings live until syslog returns.
    syslog(LOG_USER | LOG_DEBUG, "%s: %s", arguments.at(0).toText().c_str(), arguments.at(1).toText().c_str());
}

void LinuxNativePart::createUserPrompt(const List& arguments)
{
    // Both button texts are read in any case, so five arguments are needed even when the prompt
    // cannot be declined.
    const auto text = [&](std::size_t index) { return arguments.at(index).as<std::string>(); };
    const Prompt prompt{
        .title = text(0),
        .message = text(1),
        .canDecline = arguments.at(2).toNumber() > 1,
        .acceptText = text(3),
        .declineText = text(4),
    };
    // A count of 2 in the third argument allows declining, a count of 1 does not. The answer is
    // reported later from the callback, not returned by this call.
    _prompt = openPrompt(prompt, _window->surface(),
        {this, [this](bool accepted) { report(accepted ? "USER_PROMPT_OK" : "USER_PROMPT_NO"); }});
}

void LinuxNativePart::storeInPickupProvider(const List& arguments)
{
    // The six arguments are positional and get their names here, so their order has to match the
    // app's call.
    storePickup(Value::record({
        {"provider", arguments.at(0)},
        {"progress", arguments.at(1)},
        {"length", arguments.at(2)},
        {"playlist", arguments.at(3)},
        {"vpid", arguments.at(4)},
        {"action", arguments.at(5)},
    }));
}

} // namespace runtime
