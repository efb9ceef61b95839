#pragma once

#include "analytics/ThrummDelegateFactory.h"
#include "analytics/delegates/AbstractDelegate.h"

namespace analytics {

class CSAppTag;
class StreamingTag;
enum class TransmissionMode;

/// A measurement tag is not of the version that the delegate was built against.
class UnsupportedComscoreVersion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Feeds audience measurement. The application tag is one for the process, so a later delegate's settings replace
/// this one's. The customer id, the publisher secret and the maker's own host come from the deployment.
class ComScoreDelegate final : public AbstractDelegate {
public:
    static constexpr std::string_view CS_APP_TAG_VERSION = "2.1311.14";
    static constexpr std::string_view CS_STREAMSENSE_VERSION = "4.1311.19";
    static constexpr bool CS_KEEP_ALIVE = true;

    static Config getDefaultConfig();
    /// With `debug`, it throws an `ArgumentError` instead of answering false.
    static bool validateConfig(const Config& config, bool debug);

    /// Throws `UnsupportedComscoreVersion`.
    ComScoreDelegate(std::string_view appName, ApplicationType appType, std::string_view startCounterName,
        const DisplayContext& context, std::shared_ptr<StreamingTag> streamingTag, std::shared_ptr<CSAppTag> appTag,
        const Config& config);

    void setCounterName(std::string_view name) override;
    void addLabels(const Labels& labels) override;
    void addLabel(std::string_view key, std::string_view value) override;
    void removeLabels(const Labels& labels) override;
    void removeLabel(std::string_view key) override;
    void appForegrounded() override;
    void appBackgrounded() override;
    void viewEvent(std::string_view counterName, Labels& labels) override;
    void userActionEvent(std::string_view actionType, std::string_view actionName, Labels& labels) override;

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

    void setContentLanguage(std::string_view language) override;
    void setCacheMode(std::optional<ThrummCacheMode> mode) override;
    void flushCache() override;

private:
    void checkVersions() const;
    void pauseFor(std::string_view userAction, double position, Labels& labels);
    void allowTransmission(TransmissionMode mode);

    std::shared_ptr<StreamingTag> _streamingTag;
    std::shared_ptr<CSAppTag> _appTag;
};

} // namespace analytics
