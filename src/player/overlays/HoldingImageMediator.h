#pragma once

#include "player/context/ComponentMediator.h"
#include "runtime/display/Geometry.h"

namespace runtime {
class Shape;
}

namespace player {

class HoldingImage;
class PlayerMediator;
struct PosterEffectData;

/// Shows the poster in the video box while there is no moving picture, and the casting slate over it.
/// It has two views, so that one poster can slide, zoom or fade into the place of another.
class HoldingImageMediator final : public ComponentMediator {
public:
    static constexpr std::string_view COMPONENT_NAME = "Vantor.holdingImage";

    /// Fills the URL's "{recipe}" and "$recipe" with the image size that suits a display of that width.
    static std::string doChef(std::string_view url, int displayWidth);

    explicit HoldingImageMediator(std::shared_ptr<ApplicationContext> context);

    void start() override;
    void destroy() override;
    std::string componentName() const override { return std::string(COMPONENT_NAME); }
    /// Holds both views. It is visible when the poster is, and its mask is the poster's box.
    std::shared_ptr<ObservableSprite> observableSprite() const override { return _container; }
    /// The one in front. Each effect swaps the two as it begins.
    const std::shared_ptr<HoldingImage>& view() const { return _front; }

protected:
    void onCreated() override;
    void bind() override;
    void onResize() override { setupView(); }
    void onUIOptionsChange() override { setupView(); }

private:
    void onPlayer(const std::shared_ptr<PlayerMediator>& player);
    void onPlayerState(const std::string& state);
    void onPlaylist(const std::shared_ptr<Playlist>& playlist);
    void onMediaInfo(const std::shared_ptr<MediaInfo>& mediaInfo);
    void onStreamMetaData(const std::shared_ptr<playback::StreamMetaData>& metaData);
    void onPoster(const runtime::Value& poster);
    void onChromecastInfo(const std::shared_ptr<ChromecastInfo>& cast);
    void onClick(const runtime::Event& click);

    void setupView();
    bool getVisibility() const;
    /// Places the view so that, at that scale, it is centred on its box. Gives the box once the player is known.
    std::optional<runtime::Rectangle> positionView(HoldingImage& view, double scale) const;
    void clipTo(const runtime::Rectangle& box);
    std::string recipeUrl() const;

    void changePlainly();
    void slide(const PosterEffectData& effect);
    void zoom(const PosterEffectData& effect);
    void fade(const PosterEffectData& effect);
    void swapViews();
    runtime::Callback<> endOfEffect();
    void resetOtherView();

    const std::shared_ptr<ObservableSprite> _container;
    const std::shared_ptr<runtime::Shape> _mask;
    std::shared_ptr<HoldingImage> _front;
    std::shared_ptr<HoldingImage> _back;
    std::weak_ptr<PlayerMediator> _player;
    std::shared_ptr<MediaInfo> _mediaInfo;
    std::string _url;
    std::string _state;
    runtime::Rectangle _clip;
    /// The scale that the front view has or is zooming to.
    double _zoom = 1;
    /// Counts the effects, so that only the latest one's end resets the views.
    int _effects = 0;
    /// From the start of a playlist's load until it first plays.
    bool _settingUp = true;
    bool _audio = false;
    bool _missingVideoHeight = false;
    bool _casting = false;
};

} // namespace player
