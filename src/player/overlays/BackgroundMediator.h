#pragma once

#include "player/context/ComponentMediator.h"
#include "runtime/display/Shape.h"

namespace runtime {
class Container;
}

namespace player {

/// In mini mode, paints the ground behind the player: one colour while the large play button shows, and
/// another while it does not. It has no registry name, and puts its shape into the container itself.
class BackgroundMediator final : public ComponentMediator {
public:
    BackgroundMediator(
        std::shared_ptr<ApplicationContext> context, const std::shared_ptr<runtime::Container>& container);

    void destroy() override;
    const std::shared_ptr<runtime::Shape>& view() const { return _view; }

protected:
    void onUIOptionsChange() override;
    void onResize() override { redraw(); }

private:
    void onCta(const std::shared_ptr<IComponent>& cta);
    void stopFollowingCta();
    void onCtaVisibility(const runtime::Event& event);
    void redraw();

    const std::shared_ptr<runtime::Shape> _view = runtime::make<runtime::Shape>();
    std::weak_ptr<ObservableSprite> _ctaView;
    bool _miniMode = false;
    bool _ctaVisible = false;
};

} // namespace player
