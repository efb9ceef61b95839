#pragma once

#include "runtime/app/ExtensionContext.h"

namespace shell {

/// One method for each operation of the native part, whose status events it passes on. Without a context every
/// operation sends nothing and gives its default.
class MediaPlayerExtension final : public runtime::EventDispatcher {
public:
    using OptionalText = std::optional<std::string>;

    bool isReady() const { return _context != nullptr; }
    /// Lets go of the context.
    void destroy();

    void displayNotificationBar(std::string_view header, std::string_view subText);
    void removeNotificationBar();
    void initRemoteControlPlaybackControls(bool isLive);
    void setRemoteControlMetaData(std::string_view title, std::string_view holdingImageURL);
    void setRemoteControlPlaybackState(std::string_view playbackState);

    bool requestAudioFocus();
    void relinquishAudioFocus();

    void hideSystemNavigationBar();
    void showSystemNavigationBar();
    void setWindowFocusListener(bool enabled);
    double getStatusBarHeight();
    void acquireWakeLock();

    std::string getModelName();
    std::string getManufacturerName();
    std::string getOSVersion();
    double getOSNumber();
    std::string getChipSet();
    /// False too when the native part fails to answer.
    bool isMainProfileSupported();
    std::string getConnectionType();
    bool hasHardwareButtons();
    double getWidth();
    double getHeight();

    /// A button without a text gets the native part's own.
    void createUserPrompt(std::string_view title, std::string_view message, int buttons,
        const OptionalText& positiveButtonText, const OptionalText& negativeButtonText);
    /// Labels, and the link that each one opens.
    void showOptionsDialog(const std::vector<std::string>& keys, const std::vector<std::string>& values);
    void showCastDialog(double currentPosition);
    void takeUserToMarket(std::string_view marketIdentifier);
    bool checkInstalledPackage(std::string_view packageName);
    void launchApplication(std::string_view packageName);

    std::string getLaunchParameters();
    void log(std::string_view tag, std::string_view traceOutput);
    void storeInPickupProvider(std::string_view playbackStorageUri, double tempProgress, int playlistLength,
        std::string_view playlist, const OptionalText& vpid, std::string_view actionType);

protected:
    void onCreated() override;

private:
    void send(std::string_view operation, const runtime::List& arguments = {});
    template <class Answer>
    Answer ask(std::string_view operation, Answer fallback = {}, const runtime::List& arguments = {});

    std::shared_ptr<runtime::ExtensionContext> _context;
};

} // namespace shell
