#include "runtime/media/pipeline/Pipeline.h"

#include "runtime/media/MediaBackend.h"
#include "runtime/media/pipeline/Renderer.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

constexpr double READ_AHEAD_S = 40;
constexpr double READ_BEYOND_BUFFER_TIME_S = 10;
/// A source that keeps its data on the disk refills from there at once, so memory holds only what filling needs, and
/// while running a little more than the 4 s below which players take a buffer for one that is running dry.
constexpr double LOCAL_READ_AHEAD_S = 6;
constexpr std::size_t MAX_HELD_BYTES = 48 << 20;
constexpr std::size_t MAX_CUES = 10'000;
constexpr std::size_t FLOOD_OF_NOTICES = 1000;
/// No intact packet lasts longer, or is presented later after its decoding.
constexpr double LONGEST_PACKET_S = 10;
/// Until the end has been announced it is still to be played, even when a seek has left nothing else.
constexpr double LAST_MOMENT_S = 0.001;
constexpr Seconds LOOK_FOR_ROOM = 500ms;
constexpr Seconds SHORTEST_WAIT = 1ms;

} // namespace

/// The pipeline's face in the display tree, which outlasts its renderers.
class Screen final : public PictureSource {
public:
    using PictureSource::announcePicture;

    void setRenderer(std::weak_ptr<IRenderer> renderer)
    {
        _renderer = std::move(renderer);
        _stillPixels.clear();
        _still = {};
    }

    /// The renderer goes, and until the next one there shows nothing, or a copy of the picture that showed.
    void letGo(Pipeline::AfterClose afterClose)
    {
        const auto renderer = _renderer.lock();
        const auto shown =
            renderer && afterClose == Pipeline::AfterClose::LastPicture ? renderer->picture(shownSize()) : Picture{};
        setRenderer({});
        if (shown.pixels) {
            const auto bytes =
                static_cast<std::size_t>(shown.bytesPerRow) * static_cast<std::size_t>(shown.size.height);
            _stillPixels.assign(shown.pixels, shown.pixels + bytes);
            _still = {_stillPixels.data(), shown.size, shown.bytesPerRow};
        }
        announcePicture();
    }

    Picture picture() override
    {
        const auto renderer = _renderer.lock();
        return renderer ? renderer->picture(shownSize()) : _still;
    }

    bool drawInto(const PixelTarget& target) override
    {
        const auto renderer = _renderer.lock();
        return renderer && renderer->drawInto(target);
    }

private:
    // Pictures are converted when they are asked for, so the next paint gets the new size by itself.
    void onShownSizeChanged() override {}

    std::weak_ptr<IRenderer> _renderer;
    std::vector<std::uint8_t> _stillPixels;
    Picture _still;
};

Pipeline::Pipeline()
    : _screen(make<Screen>())
{
}

Pipeline::~Pipeline()
{
    close();
}

void Pipeline::push(Packet packet)
{
    // One broken field must not keep the playhead waiting for hours.
    packet.durationS = std::min(packet.durationS, LONGEST_PACKET_S);
    if (std::abs(packet.timeS - packet.decodeTimeS) > LONGEST_PACKET_S)
        packet.timeS = packet.decodeTimeS;

    if (_phase == Phase::Failed || (!packet.hidden && !_timeline.admit(packet)))
        return;
    renderer().push(std::move(packet));
    if (_targetS)
        _standingS = std::max(*_targetS, _timeline.startS());
    _timeline.advance(_standingS);
    noteBackPressure();
    updateSoon();
}

bool Pipeline::wantsData() const
{
    if (_phase == Phase::Failed || (_renderer && _renderer->heldBytes() >= MAX_HELD_BYTES))
        return false;
    return bufferLengthS() < readAheadS();
}

double Pipeline::readAheadS() const
{
    if (!_sourceIsLocal)
        return std::max(READ_AHEAD_S, _bufferTimeS + READ_BEYOND_BUFFER_TIME_S);
    return std::max(LOCAL_READ_AHEAD_S, filling() ? _bufferTimeS : 0);
}

void Pipeline::endData()
{
    _dataEnded = true;
    if (_renderer)
        _renderer->endData();
    updateSoon();
}

void Pipeline::flush(double targetS)
{
    stopClock();
    _targetS = _standingS = std::isfinite(targetS) ? targetS : 0;
    _phase = Phase::Filling;
    _dataEnded = _positioned = _sourceHeldBack = false;
    _timeline.clear();
    _cues.clear();
    if (_renderer)
        _renderer->flush(_standingS);
    updateSoon();
}

double Pipeline::earliestSpliceS() const
{
    return std::max(timeS(), _renderer ? _renderer->committedUntilS() : -INFINITE) + 2 * SAME_TIME_S;
}

bool Pipeline::splice(double timeS)
{
    if (!(timeS >= this->timeS()) || _phase == Phase::Failed || (_renderer && !_renderer->cut(timeS)))
        return false;
    _timeline.cut(timeS);
    _cues.erase(_cues.lower_bound(timeS), _cues.end());
    _dataEnded = false;
    if (_phase == Phase::Ended)
        _phase = Phase::Filling;
    updateSoon();
    return true;
}

void Pipeline::skipTo(double timeS)
{
    if (_phase != Phase::Running || _paused || !(timeS > this->timeS()) || timeS > bufferedUntilS())
        return;
    stopClock();
    _standingS = timeS;
    updateSoon();
}

void Pipeline::addCue(double timeS, Callback<> cue)
{
    if (_cues.size() < MAX_CUES)
        _cues.emplace(std::isnan(timeS) ? -INFINITE : timeS, std::move(cue));
    updateSoon();
}

void Pipeline::announce(Callback<> notice)
{
    _notices.push_back(std::move(notice));
    updateSoon();
}

bool Pipeline::isFlooded() const
{
    return _notices.size() >= FLOOD_OF_NOTICES;
}

void Pipeline::setPaused(bool paused)
{
    _paused = paused;
    if (paused)
        stopClock();
    updateSoon();
}

void Pipeline::setBufferTime(double seconds)
{
    _bufferTimeS = seconds > 0 ? seconds : 0;
    noteBackPressure();
    updateSoon();
}

void Pipeline::setVolume(double volume)
{
    _volume = volume > 0 ? std::min(volume, 1.0) : 0;
    if (_renderer)
        _renderer->setVolume(_volume);
}

void Pipeline::close(AfterClose afterClose)
{
    _targetS = _standingS = timeS();
    _phase = Phase::Filling;
    _paused = _dataEnded = _hasBeenFull = _positioned = _sourceHeldBack = _clockRuns = _updateIsImminent = false;
    _timeline = {};
    _cues.clear();
    _notices.clear();
    _nextUpdate.cancel();
    if (!_renderer)
        return;
    _droppedEarlier += _renderer->droppedFrames();
    _screen->letGo(afterClose);
    _renderer.reset();
}

double Pipeline::timeS() const
{
    return _clockRuns ? std::max(_standingS, std::min(_renderer->clockS(), limitS())) : _standingS;
}

double Pipeline::bufferLengthS() const
{
    if (_phase == Phase::Ended)
        return 0;
    return std::max(_timeline.spanS(timeS(), bufferedUntilS()), _dataEnded ? LAST_MOMENT_S : 0);
}

double Pipeline::bufferedUntilS() const
{
    return std::max(_standingS, _dataEnded ? _timeline.endS() : _timeline.coveredUntilS());
}

double Pipeline::framesPerSecond() const
{
    return _renderer ? _renderer->framesPerSecond() : 0;
}

StreamInfo Pipeline::info() const
{
    const double nowS = timeS();
    return {
        .droppedFrames = _droppedEarlier + (_renderer ? _renderer->droppedFrames() : 0),
        .videoBufferLength = _timeline.spanS(nowS, _timeline.endS(Track::Video)),
        .audioBufferLength = _timeline.spanS(nowS, _timeline.endS(Track::Audio)),
        .playbackBytesPerSecond = _timeline.bytesPerSecond(),
    };
}

std::shared_ptr<PictureSource> Pipeline::pictures() const
{
    return _screen;
}

void Pipeline::updateSoon()
{
    if (!std::exchange(_updateIsImminent, true))
        _nextUpdate.start(0ms, {this, &Pipeline::update});
}

void Pipeline::update()
{
    // Whatever a notification does or throws, the next turn looks at the state afresh.
    _updateIsImminent = false;
    updateSoon();
    if (takeStep())
        return;
    startClock();
    scheduleUpdate();
}

bool Pipeline::takeStep()
{
    if (deliverNotice())
        return true;
    if (_phase == Phase::Failed)
        return false;
    _timeline.advance(timeS());
    return reportFailure() || deliverCue() || finishFilling() || finishPositioning() || askForData() || leaveBuffer();
}

bool Pipeline::deliverNotice()
{
    if (_notices.empty())
        return false;
    const auto notice = std::move(_notices.front());
    _notices.pop_front();
    notice();
    return true;
}

bool Pipeline::reportFailure()
{
    if (!_renderer || !_renderer->failed())
        return false;
    stopClock();
    _phase = Phase::Failed;
    _notify.failed();
    return true;
}

bool Pipeline::deliverCue()
{
    if (_cues.empty())
        return false;
    const double nowS = timeS() + SAME_TIME_S;
    const bool atEnd = _dataEnded && !filling() && nowS >= bufferedUntilS();
    if (_cues.begin()->first > nowS && !atEnd)
        return false;
    _cues.extract(_cues.begin()).mapped()();
    return true;
}

bool Pipeline::bufferIsFull() const
{
    const double lengthS = bufferLengthS();
    return _dataEnded || (lengthS > SAME_TIME_S && (lengthS + SAME_TIME_S >= _bufferTimeS || !wantsData()));
}

bool Pipeline::finishFilling()
{
    if (!filling() || !bufferIsFull() || (_renderer && !_renderer->settled()))
        return false;
    if (_dataEnded && std::isfinite(_timeline.endS()))
        _standingS = std::min(_standingS, _timeline.endS());
    _targetS.reset();
    _phase = Phase::Running;
    _hasBeenFull = true;
    if (_renderer)
        _renderer->showFirstPicture();
    _notify.full();
    return true;
}

bool Pipeline::finishPositioning()
{
    if (_positioned || !_hasBeenFull)
        return false;
    if (!(_timeline.has(Track::Video) ? _renderer->hasFirstPicture() : bufferLengthS() > 0))
        return false;
    _positioned = true;
    if (_renderer)
        _renderer->showFirstPicture();
    _notify.positioned();
    return true;
}

bool Pipeline::askForData()
{
    if (!_sourceHeldBack || !wantsData())
        return false;
    _sourceHeldBack = false;
    _notify.dataWanted();
    return true;
}

bool Pipeline::leaveBuffer()
{
    if (_phase != Phase::Running || _paused || timeS() + SAME_TIME_S < limitS())
        return false;
    stopClock();
    if (const auto hole = _timeline.nextHole(); hole && hole->fromS < bufferedUntilS()) {
        _standingS = hole->toS;
        return true;
    }
    _standingS = bufferedUntilS();
    _phase = _dataEnded ? Phase::Ended : Phase::Filling;
    (_dataEnded ? _notify.ended : _notify.empty)();
    return true;
}

/// How far the clock may go by itself.
double Pipeline::limitS() const
{
    const auto hole = _timeline.nextHole();
    return std::min(bufferedUntilS(), hole ? hole->fromS : INFINITE);
}

void Pipeline::scheduleUpdate()
{
    Seconds wait(INFINITE);
    if (_clockRuns)
        wait = Seconds(std::min(limitS(), _cues.empty() ? INFINITE : _cues.begin()->first) - timeS());
    if (_sourceHeldBack && (_clockRuns || filling()))
        wait = std::min(wait, LOOK_FOR_ROOM);

    _updateIsImminent = false;
    _nextUpdate.cancel();
    if (std::isfinite(wait.count()))
        _nextUpdate.start(std::max(wait, SHORTEST_WAIT), {this, &Pipeline::update});
}

void Pipeline::startClock()
{
    if (_clockRuns || _paused || _phase != Phase::Running)
        return;
    _clockRuns = true;
    renderer().run(_standingS);
}

void Pipeline::stopClock()
{
    if (!_clockRuns)
        return;
    _standingS = timeS();
    _clockRuns = false;
    _renderer->stand(_standingS);
}

void Pipeline::noteBackPressure()
{
    _sourceHeldBack = _sourceHeldBack || !wantsData();
}

void Pipeline::onPicture()
{
    _screen->announcePicture();
}

IRenderer& Pipeline::renderer()
{
    if (!_renderer) {
        _renderer = MediaBackend::current().createRenderer();
        _renderer->listen({this, &Pipeline::updateSoon}, {this, &Pipeline::onPicture});
        _renderer->setVolume(_volume);
        _renderer->flush(_standingS);
        _screen->setRenderer(_renderer);
    }
    return *_renderer;
}

} // namespace runtime
