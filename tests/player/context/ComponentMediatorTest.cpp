#include "player/context/ComponentMediator.h"

#include "player/context/SimpleEventBus.h"
#include "player/fixtures/PlayerTest.h"
#include "player/kit/DPIcalculator.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/ExternalProperties.h"
#include "player/records/UIOptions.h"

using namespace player;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Talker : ComponentMediator {
    Talker(std::shared_ptr<ApplicationContext> context, support::Trace& trace)
        : ComponentMediator(std::move(context))
        , trace(trace)
    {
    }
    void onResize() override { trace.add("resize " + std::to_string(displayInfo()->width)); }
    void onExternalPropertiesChange() override { trace.add("properties"); }
    void onUIOptionsChange() override { trace.add("options"); }
    void onUIActiveChange() override { trace.add("active"); }
    void onDPIchange() override { trace.add("dpi"); }

    support::Trace& trace;
};

using Mediator = PlayerTest;

TEST_F(Mediator, FollowsTheSharedRecordsFromItsStartUntilItIsDestroyed)
{
    const auto changeEverything = [this] {
        auto& store = context->dataStore();
        store.setData(ApplicationContext::UI_ACTIVE, true, true);
        store.setData(ApplicationContext::UI_OPTIONS, std::make_shared<UIOptions>());
        store.setData(ApplicationContext::EXTERNAL_PROPERTIES, std::make_shared<ExternalProperties>());
        store.setData(ApplicationContext::DISPLAY_INFO, std::make_shared<DisplayInfoVO>(0, 0, 640));
        SimpleEventBus::dispatchEvent(runtime::Event(DPIcalculator::DPI_CHANGE));
    };
    changeEverything();

    const auto mediator = startMediator<Talker>(context, trace);
    EXPECT_THAT(trace.take(), ElementsAre("resize 640", "properties", "resize 640", "options", "active"));
    changeEverything();
    EXPECT_THAT(trace.take(), ElementsAre("active", "options", "properties", "resize 640", "resize 640", "dpi"));

    mediator->destroy();
    mediator->destroy();
    changeEverything();
    EXPECT_THAT(trace.take(), IsEmpty());
}

} // namespace
