#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/media/adaptive/AdaptiveStream.h"
#include "runtime/media/adaptive/Bootstrap.h"
#include "runtime/media/adaptive/Fragment.h"
#include "runtime/media/adaptive/FragmentRetry.h"
#include "runtime/media/adaptive/MediaError.h"
#include "runtime/media/adaptive/SwitchingRule.h"
#include "runtime/media/pipeline/FlvTagReader.h"

namespace runtime {

class Download;
class Pipeline;
class Presentation;
class UrlLoader;

/// Keeps a pipeline supplied: picks the rung, fetches one fragment at a time and pushes its packets. It
/// works on turns of its own. Times are seconds on the stream's own time line.
class FragmentFeed final : public Object {
public:
    /// None of these may call back.
    struct Notifications {
        /// With the fragment's play duration and its download duration.
        Callback<double, double> downloaded;
        /// This rung's media follows from that time on: after each `seek`, and at each switch.
        Callback<int, double> rungEntered;
        Callback<const Fragment::Message&> message;
        /// `atEdge` has changed.
        Callback<> edgeChanged;
        /// The feed stands still until the next `seek`.
        Callback<MediaError> lost;
    };

    FragmentFeed(
        std::shared_ptr<Presentation> presentation, std::shared_ptr<Pipeline> pipeline, Notifications notifications);

    void configure(const AdaptiveStream::Settings& settings);
    /// The pipeline has been flushed to this time. Nothing is fetched before the first call.
    void seek(double time);
    /// Something has changed that may let it go on.
    void wake();
    void destroy();

    /// Of the last fragment pushed; before the first, the rung on which play is to begin.
    int rung() const;
    /// Where the next fragment begins.
    double position() const { return _position; }
    /// It waits for the live source to publish more.
    bool atEdge() const { return _atEdge; }
    double bytesLoaded() const { return _bytesLoaded; }

private:
    struct Request {
        int rung;
        FragmentSlot slot;
    };

    void advance();
    bool hasRoom();
    int chooseRung() const;
    /// False when the present rung has to go on for now.
    bool trySwitch(int rung);
    void postponeSwitch();
    void continueRung();
    std::optional<FragmentSlot> nextSlot(int rung, const Bootstrap& bootstrap) const;
    void setAtEdge(bool atEdge);

    void fetch(Request request);
    void attempt();
    void abandonIfHopeless();
    void read(const UrlLoader& loader);
    void onFetched(std::optional<MediaError> error);
    void onFailed(MediaError error);
    void fallBack();
    bool makeWayFor(const Fragment& fragment);
    void push(Fragment fragment);
    void lose(MediaError error);

    std::shared_ptr<Presentation> _presentation;
    std::shared_ptr<Pipeline> _pipeline;
    Notifications _notify;
    AdaptiveStream::Settings _settings;
    SwitchingRule _rule;
    std::vector<FlvTagReader> _readers;
    std::shared_ptr<Download> _download;
    FragmentRetry _retries;
    /// The pause before the next attempt at the same fragment.
    Timeout _retry;
    Timeout _wakeUp;
    Timeout _patience;
    Timeout _speedCheck;

    /// The rung below, from which the fragment that `_request` could not have is to come, and why it could not.
    struct Fallback {
        int rung;
        MediaError error;
    };

    Request _request{};
    std::optional<Fallback> _fallback;
    Fragment _fetched;
    std::optional<int> _rung;
    /// The fragment of `_rung` that was pushed last; nothing after a seek.
    std::optional<std::uint32_t> _lastNumber;
    double _position = 0;
    double _seekTarget = 0;
    double _lastSoundTime = 0;
    double _stampOffset = 0;
    double _bytesLoaded = 0;
    int _fragmentsBeforeSwitch = 0;
    bool _running = false;
    bool _atEdge = false;
    /// The fragment under way stands in for one that the rung above could not give.
    bool _fallingBack = false;
};

} // namespace runtime
