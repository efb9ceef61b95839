#pragma once

#include "runtime/base/Replacement.h"
#include "runtime/base/Timeout.h"
#include "runtime/media/adaptive/AdaptiveStream.h"
#include "runtime/media/adaptive/MediaError.h"
#include "runtime/media/adaptive/MediaResource.h"

namespace support {

/// What a scripted manifest URL leads to. Times are in seconds.
struct AdaptiveProgramme {
    static AdaptiveProgramme onDemand(double duration = 60);
    /// Live with a full window, and an "onFI" each second.
    static AdaptiveProgramme dvr(double window = 600);
    static AdaptiveProgramme liveWithoutDvr();
    /// Its manifest is unreachable (`Io`), refused (`HttpClientError`) or malformed (`ManifestInvalid`).
    static AdaptiveProgramme failing(runtime::MediaError error);

    std::vector<runtime::StreamItem> items = {{400, 640, 360}, {800, 960, 540}, {1500, 1280, 720}};
    /// On demand the length, and with DVR that of the window.
    double duration = 60;
    bool live = false;
    bool hasDvr = false;
    /// Where the window starts on the stream's own time line. Time codes read that line as the time of day.
    double windowStart = 36'000;
    bool sendsMetadata = true;
    bool sendsTimeCodes = false;

    /// A quality update tells these two each time a fragment has been played. The live edge moves by the first.
    double fragmentDuration = 2;
    double downloadDuration = 0.25;
    /// From opening to ready, and from a first play or a seek to a full buffer. Infinite means never.
    runtime::Milliseconds loadDelay = 50ms;
    runtime::Milliseconds fillDelay = 100ms;

    std::optional<runtime::MediaError> manifestError;
    /// Comes in the place of the first full buffer.
    std::optional<runtime::MediaError> firstFragmentError;
};

/// Plays a programme by itself, in steps of 50 ms and without pictures. It changes rung only when it is told
/// to, or when the cap falls below it. The test's controls notify inside the call.
class ScriptedAdaptiveStream final : public runtime::AdaptiveStream {
public:
    /// How long a switch takes to reach the playhead, and a lost fragment to be missed.
    static constexpr runtime::Seconds BUFFERED = 4s;

    ScriptedAdaptiveStream(std::shared_ptr<runtime::MediaResource> resource, AdaptiveProgramme programme);

    /// Runs dry, and stays so, seeks included, until `refill`.
    void runDry();
    void refill();
    /// The source stops publishing and playback runs dry; and it publishes again. A stall fails the stream after
    /// `SILENT_SOURCE_LIMIT` of it while running.
    void stallLive();
    void resumeLive();
    /// The live stream becomes a recording, which ends at its present edge.
    void endLive() { _programme.live = false; }
    /// The status now, and the stream-not-found error after `BUFFERED` more has been played.
    void loseFragment();
    void fail(runtime::MediaError error);
    /// Begins now, and ends after `BUFFERED` more has been played or with a seek.
    void switchTo(int index);
    void reportFragment(double playDuration, double downloadDuration);
    void send(std::string_view name, const runtime::Value& message) { deliverMessage(name, message); }

    /// It may be changed while the stream plays.
    AdaptiveProgramme& programme() { return _programme; }
    const std::string& url() const { return _resource->url(); }
    /// What the player has set and asked for.
    const Settings& settings() const { return _settings; }
    const std::vector<double>& seeks() const { return _seeks; }
    bool running() const { return _running; }
    bool closed() const { return _closed; }

    Info info() const override;
    void configure(const Settings& settings) override { _settings = settings; }
    void play() override;
    void pause() override;
    void seek(double time) override;
    void close() override;
    Timeline timeline() const override;
    int currentIndex() const override { return _currentIndex; }
    int nextIndex() const override { return _nextIndex; }
    std::shared_ptr<runtime::PictureSource> pictures() const override { return nullptr; }

protected:
    void onCreated() override;

private:
    void finishLoading();
    void startFilling();
    void finishFilling();
    void tick();
    void moveEdge();
    void movePlayhead();
    void endSwitch();
    void reviewSilentSource();
    void sendMetadata();
    void sendTimeCode();
    void say(std::string_view type);
    double startMs() const;

    std::shared_ptr<runtime::MediaResource> _resource;
    AdaptiveProgramme _programme;
    bool _beganLive;
    Settings _settings;
    std::vector<double> _seeks;
    runtime::Timeout _pending;
    runtime::Timeout _ticks;
    runtime::Timeout _silentSource;

    /// Whole milliseconds on the stream's own time line, so that sums are exact.
    double _playheadMs = 0;
    double _firstPlayheadMs = 0;
    double _edgeMs = 0;
    double _unpublishedMs = 0;
    double _playedMs = 0;
    std::optional<double> _switchEndsAtPlayedMs;
    std::optional<double> _failsAtPlayedMs;
    int _currentIndex = 0;
    int _nextIndex = 0;
    bool _started = false;
    bool _hasFilled = false;
    bool _filled = false;
    bool _running = false;
    bool _starved = false;
    bool _sourceStalled = false;
    bool _closed = false;
};

/// Stands in for the network and the decoders under every `AdaptivePlayer`, on `VirtualTime`. The player
/// itself is the real one. Any URL plays a minute on demand until it is given something else.
class ScriptedAdaptive final : private runtime::AdaptiveService {
public:
    /// For every URL that holds the text. The latest match holds.
    void serve(std::string urlPart, AdaptiveProgramme programme);
    void serve(AdaptiveProgramme programme) { serve("", std::move(programme)); }

    /// All that were opened, closed ones too.
    const std::vector<std::shared_ptr<ScriptedAdaptiveStream>>& streams() const { return _streams; }
    /// The latest. Throws when there is none.
    ScriptedAdaptiveStream& stream() const { return *_streams.at(_streams.size() - 1); }

private:
    std::shared_ptr<runtime::AdaptiveStream> open(std::shared_ptr<runtime::MediaResource> resource) override;

    runtime::Replacement<AdaptiveService> _installed{*this};
    std::vector<std::pair<std::string, AdaptiveProgramme>> _programmes = {{"", {}}};
    std::vector<std::shared_ptr<ScriptedAdaptiveStream>> _streams;
};

} // namespace support
