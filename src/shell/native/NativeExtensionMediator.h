/*
 * Declares the implementation of the shell's native interface that works through one
 * MediaPlayerExtension. Creation sets the extension up, the overrides then use it, and destroy()
 * ends its link to the native part.
 */
#pragma once

#include "shell/native/INativeExtensionMediator.h"

namespace shell {

// A forward declaration is enough for the shared_ptr member and keeps the extension's header away
// from users of this class.
class MediaPlayerExtension;

class NativeExtensionMediator final : public INativeExtensionMediator {
public:
    void takeUserToStore(std::string_view url) override;
    void createNativePrompt(std::string_view title, std::string_view message, int buttons) override;
    std::string getLaunchParameters() override;
    void showNotificationBar(std::string_view text) override;
    void removeNotificationBar() override;
    void cast(double timeIndex) override;
    bool requestAudioFocus() override;
    void relinquishAudioFocus() override;
    void setRemoteControlPlaybackState(std::string_view state) override;
    void initRemoteControlPlaybackControls(bool isLive) override;
    void setRemoteControlMetaData(std::string_view playlistTitle) override;
    double getOSNumber() override;
    void log(std::string_view message) override;
    void hideSystemNavigationBar() override;
    void aquireWakeLock() override;
    bool hasHardwareButtons() override;
    std::string getModelName() override;
    std::string getOSVersion() override;
    std::string getManufacturerName() override;
    void setWindowFocusListener(bool enabled) override;
    // Default arguments follow the static type of the call, so this one applies only to calls made
    // through this class; calls through the interface use whatever the interface declares.
    void showNativeOptionsMenu(std::string_view feedbackOption = {}) override;
    double getStatusBarHeight() override;
    bool isDeviceAmazon() override;
    void storeResumeTime(std::string_view playbackStorageURL, double progress, double duration,
        std::string_view playlist, const std::optional<std::string>& vpid, std::string_view actionType) override;
    void showSystemNavigationBar() override;
    bool isMainProfileSupported() override;
    std::string getDeviceChipset() override;
    bool checkInstalledPackage(std::string_view id) override;
    void launchApplication(std::string_view packageID) override;
    std::string getConnectionType() override;
    // Makes some last native calls before it lets the context go, so it needs a created object.
    void destroy() override;

protected:
    void onCreated() override;

private:
    std::string bugReportSubject();

    // Null until onCreated() runs. destroy() does not reset it; it only makes the extension drop
    // its context.
    std::shared_ptr<MediaPlayerExtension> _extension;
};

} // namespace shell
