#pragma once

#include "core/EventHandler.h"
#include "player/context/ComponentMediator.h"
#include "runtime/base/Timeout.h"

namespace player {

class PlayerMediator;
class SubtitlesModel;
class SubtitlesView;
class XMLLoader;

/// Keeps the subtitles switch, fetches the current item's document once it is on, and places the text
/// above the controls or the bottom of the picture. It has no registry name.
class SubtitlesMediator final : public ComponentMediator {
public:
    /// Plain events, on the mediator and then on the bus. A fetch that another replaces ends in neither.
    static constexpr std::string_view SUBTITLES_LOAD_SUCCESS = "SubtitleEvent.subtitlesLoadSuccess";
    static constexpr std::string_view SUBTITLES_LOAD_FAILURE = "SubtitleEvent.subtitlesLoadFailure";

    explicit SubtitlesMediator(std::shared_ptr<ApplicationContext> context, std::shared_ptr<XMLLoader> loader = nullptr,
        std::shared_ptr<SubtitlesModel> model = nullptr);

    void start() override;
    void destroy() override;
    std::shared_ptr<ObservableSprite> observableSprite() const override;

protected:
    void bind() override;
    void onResize() override;
    void onUIOptionsChange() override;

private:
    /// Design units between the text and the line that it keeps clear of.
    static constexpr double CONTROL_BAR_BUFFER = 10;
    static constexpr auto FAILURE_LINE_TIME = 5s;

    void onControls(const std::shared_ptr<IComponent>& controls);
    void onPlayer(const std::shared_ptr<PlayerMediator>& player);
    void onPlayerState(const std::string& state);
    void onItemInfo(const std::shared_ptr<PlaylistItemInfo>& item);
    void onCurrentTime(double time);
    void onChromecastInfo(const std::shared_ptr<ChromecastInfo>& cast);
    void onUIinfo(const runtime::Value& info);
    void onSubtitlesHref(const runtime::Value& href);
    void onSubtitlesYOffset(const runtime::Value& limits);
    void onToggleOn() { setSwitch(true); }
    void onToggleOff();

    void setSwitch(bool on);
    void catchUpWhilePaused();

    const std::string& documentUrl() const { return _overrideUrl.empty() ? _itemUrl : _overrideUrl; }
    void onDocumentChange();
    void load();
    void cancelFetch();
    void onLoaded();
    void onFailure();
    void clearSubtitles();

    void placeSubtitles();

    const std::shared_ptr<XMLLoader> _loader;
    const std::shared_ptr<SubtitlesModel> _model;
    const std::shared_ptr<SubtitlesView> _view;
    std::weak_ptr<PlayerMediator> _player;
    std::weak_ptr<ObservableSprite> _controls;
    core::EventHandler _loaderListeners;
    core::EventHandler _controlsListeners;
    runtime::Timeout _failureLineTimer;
    std::string _state;
    std::string _itemUrl;
    std::string _overrideUrl;
    /// The highest of the lines that the host wants the text to stay above.
    double _hostLimit = runtime::NaN;
    bool _triedToLoad = false;
    bool _casting = false;
};

} // namespace player
