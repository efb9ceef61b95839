// A plug-in that is its own view, and says on the player's bus what happens to it.
#include "player/context/IComponent.h"
#include "player/context/SimpleEventBus.h"
#include "runtime/app/Module.h"
#include "runtime/display/Sprite.h"

namespace {

class Greeter final : public runtime::Sprite, public player::IComponent {
public:
    std::string componentName() const override { return "greeter"; }
    std::shared_ptr<player::ObservableSprite> observableSprite() const override { return nullptr; }
    void setContext(const std::shared_ptr<player::ApplicationContext>&) override { say("greeter.hello"); }
    void destroy() override { say("greeter.goodbye"); }

private:
    static void say(std::string_view type) { player::SimpleEventBus::dispatchEvent(runtime::Event(type)); }
};

} // namespace

ORDWYN_MODULE(Greeter)
