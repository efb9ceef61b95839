#pragma once

#include "player/context/ComponentMediator.h"

namespace player {

class ErrorView;
class PlayerMediator;

/// Shows the error panel for the player's critical errors and for those that the host asks for, until the
/// state moves on, and acts on its recovery button. It has no registry name.
class ErrorMediator final : public ComponentMediator {
public:
    explicit ErrorMediator(std::shared_ptr<ApplicationContext> context);

    void start() override;
    void destroy() override;
    std::shared_ptr<ObservableSprite> observableSprite() const override;
    const std::shared_ptr<ErrorView>& view() const { return _view; }

protected:
    void onCreated() override;
    void bind() override;
    void onResize() override { setupView(); }
    void onUIOptionsChange() override { setupView(); }

private:
    void onPlayer(const std::shared_ptr<PlayerMediator>& player) { _player = player; }
    void onPlayerState(const std::string& state);
    void onPlayerError(const std::shared_ptr<playback::QuelmError>& error);
    void onVantorError(const std::shared_ptr<VantorError>& error) { showError(*error); }
    void onClick(const runtime::Event& click);

    void setupView();
    void showError(const VantorError& error);
    void setHasError(bool hasError);
    void requestAlternatePage() const;
    void retry(const std::shared_ptr<PlayerMediator>& player) const;

    const std::shared_ptr<ErrorView> _view;
    std::weak_ptr<PlayerMediator> _player;
    std::string _state;
    /// Of the last critical error shown. It decides what the button does.
    std::int32_t _code = 0;
    bool _hasError = false;
};

} // namespace player
