#pragma once

#include "analytics/Labels.h"
#include "analytics/Media.h"
#include "runtime/base/Object.h"
#include "runtime/base/Value.h"

#include <functional>

namespace analytics {
class Thrumm;
}

namespace runtime {
class DisplayObject;
}

namespace playback {

struct MediaContainer;
struct MediaData;
struct PlaylistOptions;

/// The bridge from the base player to the analytics client. It has a client only when the options carry a
/// device id. No failure of the client leaves it: each becomes a line on the page's console.
class WyvelReporter final : public runtime::Object {
public:
    /// The base player is held weakly, and must be on the stage for events to be reported. A given client
    /// is used in place of a new one.
    WyvelReporter(std::weak_ptr<runtime::DisplayObject> basePlayer, const PlaylistOptions& options,
        std::shared_ptr<analytics::Thrumm> client = nullptr);

    /// For the options of a later playlist. The client keeps its collection URL and its trace.
    void setStatsData(const PlaylistOptions& options);
    void setMediaItem(const MediaContainer& container);

    void playResume(double positionS = 0);
    void pause(double positionS = 0);
    void buffering(double positionS = 0);
    void seek(double positionS = 0);
    /// Without a position, the item has played to its end.
    void end(double positionS = 0);

    void setMediaLength(double lengthS);
    void setMediaBitrate(double kbps);
    /// From 0 to 1.
    void setVolume(double volume);
    /// Either may be null.
    void updateVantorLabels(const MediaContainer* container, const MediaData* progress);
    /// The labels are a record, or null.
    void userAction(std::string_view actionType, std::string_view controlId, const runtime::Value& labels = nullptr);

    /// In whole seconds.
    std::int32_t playHeadPosition() const { return _playHeadPosition; }
    void setPlayHeadPosition(double positionS);
    bool isLive() const { return _isLive; }
    void setIsLive(bool isLive) { _isLive = isLive; }
    /// Empty until the first item.
    const std::optional<analytics::Media>& currentMedia() const { return _currentMedia; }
    const analytics::Labels& vantorLabels() const { return _vantorLabels; }

    void destroy();

private:
    using ClientCall = std::function<void(analytics::Thrumm&)>;
    using AvEvent = void (analytics::Thrumm::*)(double, analytics::Labels&);

    void introducePlayer(const PlaylistOptions& options);
    void passInformation(std::string_view controlId, const runtime::Value& labels);
    void sendAvEvent(std::string_view name, AvEvent event, double positionS);
    void tellClient(std::string_view operation, const ClientCall& call);
    void guarded(std::string_view failurePrefix, const ClientCall& call);

    std::shared_ptr<analytics::Thrumm> _client;
    analytics::Labels _vantorLabels;
    std::optional<analytics::Media> _currentMedia;
    std::string _contentId;
    bool _isLive = false;
    /// The last one that the client was given.
    double _durationS = 0;
    std::int32_t _playHeadPosition = 0;
};

} // namespace playback
