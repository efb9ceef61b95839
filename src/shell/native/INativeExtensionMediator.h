#pragma once

#include "runtime/app/ExtensionContext.h"

namespace shell {

/// The shell's one handle on the device. Its listeners get every `runtime::NativeStatusEvent`. Nothing is cached.
/// Without a native part, and after `destroy`, nothing is sent and the answers are false, 0 or empty.
class INativeExtensionMediator : public virtual runtime::EventDispatcher {
public:
    virtual void takeUserToStore(std::string_view url) = 0;
    /// The answer comes as the status "USER_PROMPT_OK" or "USER_PROMPT_NO".
    virtual void createNativePrompt(std::string_view title, std::string_view message, int buttons) = 0;
    /// The launch string of a native intent.
    virtual std::string getLaunchParameters() = 0;
    /// Shows nothing for an empty text.
    virtual void showNotificationBar(std::string_view text) = 0;
    virtual void removeNotificationBar() = 0;
    /// Opens the cast dialog, for playback from that second.
    virtual void cast(double timeIndex) = 0;
    virtual bool requestAudioFocus() = 0;
    virtual void relinquishAudioFocus() = 0;
    virtual void setRemoteControlPlaybackState(std::string_view state) = 0;
    virtual void initRemoteControlPlaybackControls(bool isLive) = 0;
    virtual void setRemoteControlMetaData(std::string_view playlistTitle) = 0;
    /// The API level; -1 without a native part.
    virtual double getOSNumber() = 0;
    virtual void log(std::string_view message) = 0;
    virtual void hideSystemNavigationBar() = 0;
    virtual void aquireWakeLock() = 0;
    virtual bool hasHardwareButtons() = 0;
    /// In lower case.
    virtual std::string getModelName() = 0;
    virtual std::string getOSVersion() = 0;
    virtual std::string getManufacturerName() = 0;
    virtual void setWindowFocusListener(bool enabled) = 0;
    /// With a feedback address, the list also offers to report a bug.
    virtual void showNativeOptionsMenu(std::string_view feedbackOption = {}) = 0;
    virtual double getStatusBarHeight() = 0;
    virtual bool isDeviceAmazon() = 0;
    /// Times are in seconds.
    virtual void storeResumeTime(std::string_view playbackStorageURL, double progress, double duration,
        std::string_view playlist, const std::optional<std::string>& vpid, std::string_view actionType) = 0;
    virtual void showSystemNavigationBar() = 0;
    virtual bool isMainProfileSupported() = 0;
    virtual std::string getDeviceChipset() = 0;
    virtual bool checkInstalledPackage(std::string_view id) = 0;
    virtual void launchApplication(std::string_view packageID) = 0;
    /// A `ConnectionType`; "unknown" without a native part.
    virtual std::string getConnectionType() = 0;
    /// Gives back what the app holds of the device.
    virtual void destroy() = 0;
};

} // namespace shell
