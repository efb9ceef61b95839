#include "runtime/media/pipeline/DecodingRenderer.h"

#include "runtime/base/Timeout.h"
#include "runtime/base/Worker.h"
#include "runtime/media/pipeline/PictureConverter.h"
#include "runtime/media/pipeline/PictureQueue.h"
#include "runtime/media/pipeline/Renderer.h"
#include "runtime/media/pipeline/SampleQueue.h"
#include "runtime/media/pipeline/SoundClock.h"

#include <algorithm>

namespace runtime {

namespace {

/// About the time that converting and painting take.
constexpr double PICTURE_LEAD_S = 0.004;
constexpr double SHORTEST_WAIT_S = 0.001;
constexpr double LONGEST_WAIT_S = 0.1;

template <class Job>
Worker startWorker(const char* name, std::shared_ptr<Job> job)
{
    return {name, [job = std::move(job)](const std::stop_token& stop) { job->work(stop); }};
}

class DecodingRenderer final : public IRenderer {
public:
    ~DecodingRenderer() override { _clock->stand(); }

    void listen(Callback<> onChange, Callback<> onPicture) override
    {
        _onChange = std::move(onChange);
        _onPicture = std::move(onPicture);
    }

    void push(Packet packet) override
    {
        if (packet.track == Track::Video) {
            startVideo();
            _pictures->push(std::move(packet));
        } else {
            startAudio();
            _samples->push(std::move(packet));
        }
    }

    void endData() override
    {
        if (_videoWorker)
            _pictures->endData();
        if (_audioWorker)
            _samples->endData();
    }

    void flush(double targetS) override
    {
        _pictures->flush(targetS);
        _samples->flush(targetS);
        _firstPictureShown = false;
    }

    double committedUntilS() const override
    {
        return std::max(_pictures->committedUntilS(), _samples->committedUntilS());
    }

    bool cut(double timeS) override { return TrackQueue::cut(*_pictures, *_samples, timeS); }
    std::size_t heldBytes() const override { return _pictures->heldBytes() + _samples->heldBytes(); }
    bool settled() const override { return _pictures->settled() && _samples->settled(); }
    bool hasFirstPicture() const override { return _pictures->primed(); }
    bool failed() const override { return _pictures->failed() || _samples->failed(); }

    void showFirstPicture() override
    {
        if (!_firstPictureShown)
            show(_pictures->takeNext());
    }

    void run(double fromS) override
    {
        _clock->run(fromS);
        present();
    }

    void stand(double atS) override
    {
        _clock->stand();
        _nextPresentation.cancel();
        show(_pictures->takeDue(atS));
    }

    double clockS() const override { return _clock->nowS(); }
    void setVolume(double volume) override { _clock->setVolume(volume); }

    Picture picture(PixelSize size) override
    {
        if (!_shown)
            return {};
        if (size.width <= 0 || size.height <= 0)
            size = {_shown->width, _shown->height};
        if (!_converted.pixels || _converted.size != size)
            _converted = _converter.convert(*_shown, size);
        return _converted;
    }

    bool drawInto(const PixelTarget& target) override
    {
        // Converting the same picture again costs about what copying it from a store would, and the store is a
        // whole picture: it is kept only for paints that cover part of the picture.
        return _shown && !_converted.pixels && _converter.convertInto(*_shown, target);
    }

    double droppedFrames() const override { return _pictures->droppedFrames(); }

    double framesPerSecond() const override
    {
        const auto since = Loop::current().now() - 1s;
        return std::ranges::count_if(_showings, [&](Milliseconds time) { return time > since; });
    }

private:
    void onCreated() override
    {
        const Callback<> onChange{this, &DecodingRenderer::onQueueChanged};
        _pictures = std::make_shared<PictureQueue>(onChange);
        _samples = std::make_shared<SampleQueue>(onChange);
        _clock = std::make_shared<SoundClock>(_samples);
    }

    void startVideo()
    {
        if (!_videoWorker)
            _videoWorker = startWorker("video decoder", _pictures);
    }

    void startAudio()
    {
        if (_audioWorker)
            return;
        _audioWorker = startWorker("audio decoder", _samples);
        _clock->expectDevice();
        _deviceWorker = startWorker("sound device", _clock);
    }

    void onQueueChanged()
    {
        if (_nextPresentation.pending())
            present();
        _onChange();
    }

    void present()
    {
        _samples->advanceTo(clockS());
        show(_pictures->takeDue(clockS() + PICTURE_LEAD_S));
        // Timers are good to a millisecond, so this aims at the middle of the lead.
        const double waitS = _pictures->nextTimeS() - PICTURE_LEAD_S / 2 - clockS();
        _nextPresentation.start(
            Seconds(std::clamp(waitS, SHORTEST_WAIT_S, LONGEST_WAIT_S)), {this, &DecodingRenderer::present});
    }

    void show(std::optional<Frame> frame)
    {
        if (!frame)
            return;
        _shown = std::move(frame->data);
        _converted = {};
        _firstPictureShown = true;

        _showings.push_back(Loop::current().now());
        while (_showings.front() < _showings.back() - 1s)
            _showings.pop_front();
        _onPicture();
    }

    Callback<> _onChange;
    Callback<> _onPicture;
    std::shared_ptr<PictureQueue> _pictures;
    std::shared_ptr<SampleQueue> _samples;
    std::shared_ptr<SoundClock> _clock;
    std::optional<Worker> _videoWorker;
    std::optional<Worker> _audioWorker;
    Worker _deviceWorker;
    /// Pending exactly while the clock runs.
    Timeout _nextPresentation;

    ffmpeg::Owned<AVFrame> _shown;
    PictureConverter _converter;
    Picture _converted;
    bool _firstPictureShown = false;
    std::deque<Milliseconds> _showings;
};

} // namespace

std::shared_ptr<IRenderer> createDecodingRenderer()
{
    return make<DecodingRenderer>();
}

} // namespace runtime
