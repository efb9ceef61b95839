#pragma once

#include "runtime/app/ExtensionContext.h"
#include "runtime/desktop/native/Notification.h"
#include "runtime/desktop/native/RemoteControl.h"
#include "runtime/desktop/native/ScreenSaver.h"

class QDialog;

namespace runtime {

class Application;
class Window;

/// The native part on a Linux desktop. An operation that has no counterpart there does nothing. It also holds off
/// the screen saver while the application asks to be kept awake.
class LinuxNativePart final : public NativePart, public Object {
public:
    LinuxNativePart(std::shared_ptr<Application> application, std::shared_ptr<Window> window);
    ~LinuxNativePart() override;

    bool provides(std::string_view extensionId, std::string_view contextType) const override;
    Value call(std::string_view operation, const List& arguments) override;

protected:
    void onCreated() override;

private:
    void displayNotificationBar(const List& arguments);
    void removeNotificationBar(const List&);
    void publishRemoteControl(const List&);
    void setRemoteControlMetaData(const List& arguments);
    void setRemoteControlPlaybackState(const List& arguments);
    void setWindowFocusListener(const List& arguments);
    void createUserPrompt(const List& arguments);
    void showOptionsDialog(const List& arguments);
    void showCastDialog(const List&);
    void takeUserToMarket(const List& arguments);
    void launchApplication(const List& arguments);
    void log(const List& arguments);
    void storeInPickupProvider(const List& arguments);

    void onRemoteKey(RemoteControl::Key key);
    void onWindowFocus(const Event& event);

    const std::shared_ptr<Application> _application;
    const std::shared_ptr<Window> _window;
    Notification _notification;
    ScreenSaver _screenSaver;
    /// Made in the second phase, since it calls back.
    std::optional<RemoteControl> _remoteControl;
    std::unique_ptr<QDialog> _prompt;
    /// The options or the cast dialog, neither of which may dismiss a prompt.
    std::unique_ptr<QDialog> _dialog;
    bool _reportsWindowFocus = false;
};

} // namespace runtime
