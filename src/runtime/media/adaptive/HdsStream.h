#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/media/adaptive/AdaptiveStream.h"
#include "runtime/media/adaptive/Fragment.h"
#include "runtime/media/adaptive/MediaError.h"

namespace runtime {

class FragmentFeed;
class Pipeline;
class Presentation;

/// The real adaptive stream. A `Presentation` knows what there is, a `FragmentFeed` fetches it and a
/// `Pipeline` plays it; this class turns their doings into one time line and one order of events.
class HdsStream final : public AdaptiveStream {
public:
    explicit HdsStream(std::shared_ptr<MediaResource> resource);

    Info info() const override;
    void configure(const Settings& settings) override;
    void play() override;
    void pause() override;
    void seek(double time) override;
    void close() override;
    Timeline timeline() const override;
    int currentIndex() const override;
    int nextIndex() const override;
    std::shared_ptr<PictureSource> pictures() const override;

protected:
    void onCreated() override;

private:
    void onLoaded(std::optional<MediaError> error);
    void onPresentationChanged();

    void onDownloaded(double playDuration, double downloadDuration);
    void onRungEntered(int rung, double time);
    void onRungReached(int rung);
    void onMessage(const Fragment::Message& message);
    void onLost(MediaError error);

    void onFull();
    void onEmpty();
    void onEnded();

    void moveTo(double time);
    void notePlaying();
    bool leftBehind() const;
    /// The fetching has got ahead of the edge, which has moved back.
    bool overtookEdge() const;
    void applyBufferTime();
    void reviewLiveStall();
    void reviewSilentSource();
    void announce(std::string_view type);
    void fail(MediaError error);

    std::shared_ptr<Presentation> _presentation;
    std::shared_ptr<Pipeline> _pipeline;
    /// Null until loaded.
    std::shared_ptr<FragmentFeed> _feed;
    double _bufferTime = 0;

    /// Where the time of a live stream without DVR counts from.
    std::optional<double> _liveOrigin;
    /// Both unset until the first fragment.
    std::optional<int> _currentIndex;
    std::optional<int> _nextIndex;
    bool _switching = false;
    bool _started = false;
    /// It has been full and not paused, which the player announces as playing. Until then a lost fragment fails the
    /// stream at once, with the error of its download, so that the player can try another server.
    bool _hasPlayed = false;
    bool _fragmentLost = false;
    bool _liveStalled = false;
    Timeout _silentSource;
    bool _closed = false;
};

} // namespace runtime
