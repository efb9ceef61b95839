#pragma once

#include "analytics/Media.h"
#include "analytics/NameCleaner.h"
#include "analytics/Thrumm.h"
#include "analytics/ThrummDelegateFactory.h"
#include "analytics/ThrummDeviceDataProvider.h"

#include <functional>

namespace analytics {

/// The one way into analytics: it vets and cleans each call and passes it on to every enabled delegate.
///
/// It never throws, and drops what it refuses, unless the setting "debug" is above 0: then a bad value is an
/// `ArgumentError`, a call out of order an `IllegalOperationError`, and a delegate's failure reaches the caller.
/// With a configuration that fails its check, it works as usual and has no delegates.
class ThrummClient final : public Thrumm, public NameCleaner {
public:
    static constexpr std::string_view LOGICAL_INTERFACE_VERSION = "10.0.0";
    static constexpr std::string_view BUILD_VERSION = "3.0.0";
    static constexpr std::string_view THRUMM_LIB_NAME = "thrumm_cpp";

    static Config getDefaultConfig();

    /// Events are reported only while the context is on a stage. A null factory or provider means the default one.
    ThrummClient(std::string_view appName, std::optional<ApplicationType> appType, std::string_view startCounterName,
        DisplayContext context, const Config& config = {},
        std::shared_ptr<ThrummDelegateFactory> delegateFactory = nullptr,
        std::shared_ptr<ThrummDeviceDataProvider> deviceDataProvider = nullptr);

    const std::optional<std::string>& getDeviceId() const { return _deviceId; }

    void setCounterName(std::string_view name) override;
    void addLabels(const Labels& labels) override;
    void addLabel(std::string_view key, std::string_view value) override;
    void removeLabels(const Labels& labels) override;
    void removeLabel(std::string_view key) override;
    void appForegrounded() override;
    void appBackgrounded() override;
    void viewEvent(std::string_view counterName, Labels& labels) override;
    void userActionEvent(std::string_view actionType, std::string_view actionName, Labels& labels) override;
    void errorEvent(const std::exception& error, Labels& labels) override;

    void setPlayerName(std::string_view name) override;
    void setPlayerVersion(std::string_view version) override;
    void setPlayerIsPopped(bool popped) override;
    void setPlayerWindowState(std::optional<WindowState> state) override;
    void setPlayerVolume(std::int32_t volume) override;
    void setPlayerIsSubtitled(bool subtitled) override;

    void setMedia(const Media& media) override;
    void setMediaLength(double length) override;
    void setMediaBitrate(std::int32_t kbps) override;

    void avPlayEvent(double position, Labels& labels) override;
    void avPauseEvent(double position, Labels& labels) override;
    void avBufferEvent(double position, Labels& labels) override;
    void avEndEvent(double position, Labels& labels) override;
    void avRewindEvent(double position, std::int32_t rate, Labels& labels) override;
    void avFastForwardEvent(double position, std::int32_t rate, Labels& labels) override;
    void avSeekEvent(double position, Labels& labels) override;
    void avUserActionEvent(
        std::string_view actionType, std::string_view actionName, double position, Labels& labels) override;

    void setPlayerDelegateFromNetStream(const std::shared_ptr<runtime::MediaStream>& stream) override;
    void setPlayerDelegate(const std::shared_ptr<PlayerDelegate>& delegate) override;

    std::string_view getAPIVersion() const override { return LOGICAL_INTERFACE_VERSION; }
    std::string_view getImplementationVersion() const override { return BUILD_VERSION; }
    void setContentLanguage(std::string_view language) override;
    std::optional<ThrummCacheMode> getCacheMode() const override { return _cacheMode; }
    /// These two are ignored between a play and its end.
    void setCacheMode(std::optional<ThrummCacheMode> mode) override;
    void flushCache() override;

private:
    void completeConfig(Config& config);
    bool checkConfig(const Config& config, std::string_view appName, std::optional<ApplicationType> appType) const;
    void requireMedia() const;
    /// Adds the standard labels to the caller's map, and gives a clean copy.
    Labels completeLabels(std::string_view eventName, Labels& labels) const;
    double reportedPosition(double position) const;

    /// A refusal is thrown in either mode, and ends here outside debug mode.
    void guard(const std::function<void()>& operation) const;
    template <class Operation, class... Arguments>
    void forward(Operation operation, const Arguments&... arguments);
    template <class Operation, class... Arguments>
    void forwardEvent(Operation operation, const Labels& labels, const Arguments&... arguments);
    template <class Operation, class... Arguments>
    void forwardAvEvent(std::string_view eventName, Operation operation, Labels& labels, const Arguments&... arguments);

    DisplayContext _context;
    std::shared_ptr<ThrummDeviceDataProvider> _deviceData;
    Delegates _delegates;
    std::optional<std::string> _deviceId;
    std::optional<ThrummCacheMode> _cacheMode;
    std::optional<Media> _media;
    bool _isCounterNameSet = false;
    bool _isInForeground = false;
    bool _isMediaActive = false;
};

} // namespace analytics
