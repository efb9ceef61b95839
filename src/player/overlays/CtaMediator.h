/*
 * Declares the mediator between the player's data and the large play button. It owns its view for
 * life, but only borrows the player, which the context delivers after `start`.
 */
#pragma once

#include "player/context/ComponentMediator.h"

namespace runtime {
class DisplayObject;
}

namespace player {

class CtaView;
class PlayerMediator;

/// Shows the large play button whenever playback can be started from rest, and starts it at a press.
class CtaMediator final : public ComponentMediator {
public:
    // `BackgroundMediator` asks the context for the button under this name.
    static constexpr std::string_view COMPONENT_NAME = "Vantor.cta";

    explicit CtaMediator(std::shared_ptr<ApplicationContext> context);

    void start() override;
    void destroy() override;
    std::string componentName() const override { return std::string(COMPONENT_NAME); }
    std::shared_ptr<ObservableSprite> observableSprite() const override;
    const std::shared_ptr<CtaView>& view() const { return _view; }
    std::shared_ptr<runtime::DisplayObject> icon() const;

protected:
    void onCreated() override;
    void bind() override;
    // More than geometry: visibility also depends on fullscreen, so it has to be settled again
    // here.
    void onResize() override { setupView(); }
    void onDPIchange() override { setupView(); }
    void onUIOptionsChange() override;

private:
    void onPlayer(const std::shared_ptr<PlayerMediator>& player) { _player = player; }
    void onPlaylist(const std::shared_ptr<Playlist>& playlist);
    void onMediaInfo(const std::shared_ptr<MediaInfo>& mediaInfo);
    void onStreamMetaData(const std::shared_ptr<playback::StreamMetaData>& metaData);
    void onPlayerState(const std::string& state);
    void onClick();

    void chooseIcon();
    void setupView();
    void setVisibility();

    const std::shared_ptr<CtaView> _view;
    // Empty until `onPlayer` runs, and never keeps the player alive.
    std::weak_ptr<PlayerMediator> _player;
    // Starts as a default object, not null, because `setVisibility` may call `canPause` before any
    // media info arrives.
    std::shared_ptr<MediaInfo> _mediaInfo;
    std::optional<std::string> _title;
    std::string _state;
    // The value behind the present icon, compared with the new one to detect a change.
    bool _audio = false;
    bool _saffrel = false;
    // Set from stream metadata and cleared by a new playlist. It outlasts media info updates,
    // which combine it with their own audio flag.
    bool _missingVideoHeight = false;
};

} // namespace player
