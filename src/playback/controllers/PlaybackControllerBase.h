#pragma once

#include "playback/controllers/IPlaybackController.h"
#include "playback/controllers/PlaybackControllerEvent.h"

namespace playback {

/// What the controllers have in common: the settings, which outlast a play, and a safe
/// way to call out in the middle of an operation.
class PlaybackControllerBase : public IPlaybackController {
public:
    bool loop() const override { return _loop; }
    void setLoop(bool loop) override { _loop = loop; }
    std::string throttlingState() const override { return {}; }
    void setThrottlingState(std::string_view) override {}
    PauseList pauseAt() const override { return _pauseAt; }
    void setPauseAt(PauseList pauseAt) override { _pauseAt = std::move(pauseAt); }
    void setAudio(bool audio) override { _audio = audio; }

    /// Refused: without DVR there is no live point to go back to.
    void snapToLive() override;

protected:
    bool audio() const { return _audio; }

    /// Each sends an event, and says whether the operation may go on. It gives false when a listener has ended the play
    /// or let go of the controller, and then no member may be touched.
    bool announce(std::string_view type, runtime::Value data = nullptr);
    bool raise(std::int32_t code, std::string_view detail = "");
    bool send(runtime::Event&& event);
    /// Makes every one of them that is under way give false.
    void endPlay() { ++_playSerial; }

private:
    PauseList _pauseAt;
    bool _loop = false;
    bool _audio = false;
    std::uint64_t _playSerial = 0;
};

} // namespace playback
