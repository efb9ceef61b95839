#pragma once

#include "analytics/Config.h"
#include "analytics/delegates/AbstractDelegate.h"
#include "analytics/delegates/RumEvent.h"
#include "analytics/delegates/SessionTracker.h"

#include <vector>

namespace runtime {
class Event;
class UrlLoader;
} // namespace runtime

namespace analytics {

/// The facts that events repeat. An empty one is left out.
struct RumDataHelper {
    Labels standardLabels() const;
    Labels avLabels() const;

    std::string counterName;
    std::string trace;
    std::string mediaContentId;
    std::string mediaAVType;
    std::string mediaIsOnDemand;
    std::string mediaRetrievalType;
    std::string mediaLength;
    std::string mediaBitrate;
    std::string mediaCDN;
};

/// Feeds real-user monitoring: each event is posted at once, and one that fails is only counted. The cache mode
/// filters events, and holds none back for later.
class RumDelegate final : public AbstractDelegate {
public:
    static Config getDefaultConfig();
    /// With `debug`, it throws an `ArgumentError` instead of answering false.
    static bool validateConfig(const Config& config, bool debug);

    RumDelegate(std::string_view appName, const Config& config);

    void sendEvent(const RumEvent& event);

    void setCounterName(std::string_view name) override;
    void addLabels(const Labels& labels) override;
    void addLabel(std::string_view key, std::string_view value) override;
    void removeLabels(const Labels& labels) override;
    void removeLabel(std::string_view key) override;
    void viewEvent(std::string_view counterName, Labels& labels) override;
    void userActionEvent(std::string_view actionType, std::string_view actionName, Labels& labels) override;
    void errorEvent(const std::exception& error, Labels& labels) override;

    void setMedia(const Media& media) override;
    void setMediaLength(double length) override;
    void setMediaBitrate(std::int32_t kbps) override;

    void avPlayEvent(double position, Labels& labels) override;
    void avPauseEvent(double position, Labels& labels) override;
    void avEndEvent(double position, Labels& labels) override;
    void avRewindEvent(double position, std::int32_t rate, Labels& labels) override;
    void avFastForwardEvent(double position, std::int32_t rate, Labels& labels) override;
    void avSeekEvent(double position, Labels& labels) override;
    void avUserActionEvent(
        std::string_view actionType, std::string_view actionName, double position, Labels& labels) override;

    std::string_view getAPIVersion() const override;
    std::string_view getImplementationVersion() const override;

private:
    void report(std::string_view type, const Labels& userLabels, const Labels& ownData = {});
    void onSendEnded(const runtime::Event& outcome);

    SessionTracker _sessions;
    std::string _appName;
    std::string _deviceId;
    std::string _url;
    Labels _userPersistentLabels;
    RumDataHelper _rumData;
    std::vector<std::shared_ptr<runtime::UrlLoader>> _sends;
    /// Since the last send that completed.
    std::int32_t _failedEventMsgs = 0;
};

} // namespace analytics
