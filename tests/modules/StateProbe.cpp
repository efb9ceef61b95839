// A plug-in that gives a host what only the controls have: the event "state", and the function "toggle".
#include "player/facade/PlayerMediator.h"
#include "player/host/ExternalEvent.h"
#include "runtime/app/Module.h"
#include "runtime/display/Sprite.h"

namespace {

using namespace player;

// Passes on the player's state as it changes, and lets the host call `toggle` on the mediator
// directly.
class StateProbe final : public runtime::Sprite, public IComponent {
public:
    std::string componentName() const override { return "stateProbe"; }
    std::shared_ptr<ObservableSprite> observableSprite() const override { return nullptr; }
    // Gives up the binding that `setContext` made, which is why it is kept in a member.
    void destroy() override { runtime::release(_binding); }

    void setContext(const std::shared_ptr<ApplicationContext>& context) override
    {
        _binding = context->bindToData(ApplicationContext::PLAYER_STATE,
            {this, [](const std::string& state) { ExternalEvent::send("state", state); }});
        // `toggle` is bound as a member of `PlayerMediator`, so the context's media player is cast
        // to that class first. The callback's target is the mediator, not this probe.
        const auto facade = std::dynamic_pointer_cast<PlayerMediator>(context->mediaPlayer());
        ExternalEvent::addCallback("toggle", {facade.get(), &PlayerMediator::toggle});
    }

private:
    std::shared_ptr<DataStoreBinding> _binding;
};

} // namespace

ORDWYN_MODULE(StateProbe)
