/*
 * Sets out the rules of the data store, the component registry and the event bus. Observers,
 * components and listeners write to one trace, and the tests compare the whole list, so both the
 * order and the number of calls count. Several tests change things from inside a running callback,
 * by unbinding, setting a value, dropping the context or destroying the bus, to show how the pass
 * under way goes on.
 */
#include "player/context/ApplicationContext.h"

#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/fixtures/PlayerTest.h"
#include "player/host/ExternalEvent.h"
#include "player/records/UIinfo.h"

using namespace player;
using runtime::Value;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr DataKey<Value> KEY{"key"};

struct Store : PlayerTest {
    Store()
    {
        // The store reports failed observers through this event. Tracing it puts the messages in
        // line with the observer calls.
        SimpleEventBus::addEventListener(ExternalEvent::DISPATCH_EXTERNAL,
            trace.listener([this](const ExternalEvent& line) { trace.add(line.payload.toText()); }));
    }

    IDataStore::Observer<Value> say(std::string name)
    {
        return {trace.owner(), [this, name](const Value& value) { trace.add(name + " " + value.toText()); }};
    }

    IDataStore& store = context->dataStore();
};

TEST_F(Store, FiresForANewOrLooselyDifferentValueOrWhenForced)
{
    store.bind(KEY, say("a"));
    // The second null and the "5" after 5 count as unchanged. NaN never equals itself, so it fires
    // twice. The number 1 loosely equals true, so the final "a 1" comes from the forced call
    // below.
    for (const Value& value : runtime::List{nullptr, nullptr, 5, "5", runtime::NaN, runtime::NaN, true, 1})
        store.setData(KEY, value);
    store.setData(KEY, 1, true);

    EXPECT_THAT(trace.lines(), ElementsAre("a null", "a 5", "a NaN", "a NaN", "a true", "a 1"));
}

TEST_F(Store, BindingAgainCallsAgainWithoutASecondBinding)
{
    const auto callback = say("a");
    store.setData(KEY, 1);
    const auto binding = store.bind(KEY, callback);
    // The same observer gets its current value again but no second binding, which is why setting 2
    // adds a single line.
    EXPECT_EQ(store.bind(KEY, callback), binding);
    store.setData(KEY, 2);
    binding->destroy();
    store.setData(KEY, 3);

    EXPECT_THAT(trace.lines(), ElementsAre("a 1", "a 1", "a 2"));
}

TEST_F(Store, AnOuterPassGoesOnWithItsOwnValueAndSkipsWhatWasUnbound)
{
    const auto unbound = say("unbound");
    store.bind(KEY, {trace.owner(), [&] {
                         store.unbind(KEY, unbound);
                         // In the inner pass this observer runs again, but "inner" is then no
                         // change, which ends the recursion. The outer pass afterwards still hands
                         // "outer" to the last observer, although the store has moved on to
                         // "inner".
                         store.setData(KEY, "inner");
                     }});
    store.bind(KEY, unbound);
    store.bind(KEY, say("last"));

    store.setData(KEY, "outer");

    EXPECT_THAT(trace.lines(), ElementsAre("last inner", "last outer"));
}

TEST_F(Store, UpdatesWaitForTheRecordAndEachFiresOnce)
{
    constexpr auto INFO = ApplicationContext::UI_INFO;
    // No record exists yet, so both updates wait and later run in the order given: (0 + 1) * 10 =
    // 10, where the reverse order would give 1.
    store.updateObject(INFO, {trace.owner(), [](UIinfo& info) { info.videoX += 1; }});
    store.updateObject(INFO, {trace.owner(), [](UIinfo& info) { info.videoX *= 10; }});
    store.bind(
        INFO, {trace.owner(), [&](const std::shared_ptr<UIinfo>& info) { trace.add(Value(info->videoX).toText()); }});

    // Storing the record and the two waiting updates account for three calls, and each already
    // sees the result of both updates.
    store.setData(INFO, std::make_shared<UIinfo>());

    EXPECT_THAT(trace.lines(), ElementsAre("10", "10", "10"));
}

TEST_F(Store, AWrongTypeOrAFailureIsLoggedAndThePassGoesOn)
{
    constexpr auto INFO = ApplicationContext::UI_INFO;
    store.bind(INFO, {trace.owner(), [] { FAIL() << "this is no record of that type"; }});
    store.bind(DataKey<Value>{INFO.name}, {trace.owner(), [] { throw std::runtime_error("broken"); }});
    store.bind(DataKey<Value>{INFO.name}, say("last"));

    // Typed and untyped observers share the name. The typed one is passed over with a message, the
    // throwing one is logged, and the last is still called.
    store.setData(INFO.name, "text");
    EXPECT_EQ(store.getData(INFO), nullptr);
    EXPECT_THAT(trace.take(),
        ElementsAre("key:Vantor.uiinfo - the value is of the wrong type", "key:Vantor.uiinfo - broken", "last text"));

    store.setData(INFO.name, nullptr);
    EXPECT_EQ(trace.take().front(), "key:Vantor.uiinfo - the record is missing");
}

TEST_F(Store, ABindingOutlivesItsStore)
{
    auto other = runtime::make<ApplicationContext>();
    // The observer drops the test's own pointer to the context in the middle of a pass. The pass
    // still reaches the next observer, and the binding can be destroyed afterwards.
    const auto binding = other->bindToData(KEY, {trace.owner(), [&] { other = nullptr; }});
    other->bindToData(KEY, say("after"));

    other->dataStore().setData(KEY, 1);
    binding->destroy();

    EXPECT_THAT(trace.lines(), ElementsAre("after 1"));
}

// Traces when it is given its context and when it is destroyed. It has no sprite to offer.
struct Component : IComponent {
    Component(std::string name, support::Trace& trace)
        : name(std::move(name))
        , trace(trace)
    {
    }
    std::string componentName() const override { return name; }
    std::shared_ptr<ObservableSprite> observableSprite() const override { return nullptr; }
    void destroy() override { trace.add("destroy " + name); }
    void setContext(const std::shared_ptr<ApplicationContext>&) override { trace.add("context " + name); }

    std::string name;
    support::Trace& trace;
};

struct Registry : PlayerTest {
    std::shared_ptr<Component> add(std::string name)
    {
        components.push_back(runtime::make<Component>(std::move(name), trace));
        context->registerComponent(components.back());
        return components.back();
    }

    std::shared_ptr<RequireResolver> requireBoth()
    {
        using Found = const std::shared_ptr<Component>&;
        return context->require<Component, Component>(
            {"a", "b"}, {trace.owner(), [this](Found a, Found b) { trace.add("found " + a->name + b->name); }});
    }

    std::vector<std::shared_ptr<Component>> components;
};

TEST_F(Registry, ARequirementFiresOnceWhenAllAreThereTogetherAndBeforeTheContext)
{
    requireBoth();
    // A requirement destroyed while waiting never fires, so only the first one is left.
    requireBoth()->destroy();
    // This "a" is gone before "b" arrives, and the two must be registered at the same time.
    context->componentRegistry().removeComponent(add("a"));
    // Without a name a component gets no context, so this call leaves no line.
    add("");
    add("b");
    // Now both are present, and the requirement fires before "a" receives its context. It is then
    // used up: the next "a" triggers nothing, while the new requirement below is met at once.
    add("a");
    add("a");
    requireBoth();

    EXPECT_THAT(trace.lines(), ElementsAre("context a", "context b", "found ab", "context a", "context a", "found ab"));
}

TEST_F(Registry, AComponentOfAnotherTypeIsNeverHandedOver)
{
    // The component registered under the name is a plain Component and no Other, so the
    // requirement stays silent.
    struct Other : Component {};
    context->require<Other>({ApplicationContext::MEDIA_PLAYER}, {trace.owner(), [] { FAIL(); }});
    add(std::string(ApplicationContext::MEDIA_PLAYER));

    EXPECT_EQ(context->mediaPlayer(), nullptr);
}

TEST_F(Registry, DestroysAndAnnouncesEachComponent)
{
    add("a");
    add("b");
    trace.take();
    // Watching starts after registration. The trace then shows each component destroyed and
    // announced before the next one's turn.
    trace.watch(context->componentRegistry(), {ComponentRegistryEvent::COMPONENT_REMOVED});

    context->destroy();

    EXPECT_THAT(trace.lines(), ElementsAre("destroy a", "onComponentRemoved", "destroy b", "onComponentRemoved"));
}

using Bus = PlayerTest;

TEST_F(Bus, ForwardsTheSameEventUntilItIsToldToStop)
{
    const auto view = runtime::make<runtime::EventDispatcher>();
    VolumeEvent change(VolumeEvent::CHANGE, 0.5);
    // Comparing addresses proves that listeners get the very event that was dispatched, not a
    // copy.
    const auto listener =
        trace.listener([&](const VolumeEvent& event) { trace.add(&event == &change ? "same" : "copy"); });
    EXPECT_TRUE(SimpleEventBus::addEventListener(VolumeEvent::CHANGE, listener));
    EXPECT_FALSE(SimpleEventBus::addEventListener(VolumeEvent::CHANGE, listener));
    SimpleEventBus::addRedispatchEventListener(*view, VolumeEvent::MUTE);
    SimpleEventBus::addRedispatchEventListener(*view, VolumeEvent::CHANGE);
    // Adding the same forwarding twice must not deliver the event twice, and the single removal
    // further down ends it.
    SimpleEventBus::addRedispatchEventListener(*view, VolumeEvent::CHANGE);
    SimpleEventBus::removeRedispatchEventListener(*view, VolumeEvent::MUTE);

    view->dispatchEvent(change);
    EXPECT_THAT(trace.take(), ElementsAre("same"));

    SimpleEventBus::removeRedispatchEventListener(*view, VolumeEvent::CHANGE);
    view->dispatchEvent(change);
    EXPECT_THAT(trace.take(), IsEmpty());
}

TEST_F(Bus, MayBeDestroyedInsideADispatch)
{
    // Once the bus is destroyed, the listeners still to come in the running dispatch must not be
    // called.
    SimpleEventBus::addEventListener("e", trace.listener([] { SimpleEventBus::destroy(); }));
    SimpleEventBus::addEventListener("e", trace.listener([] { FAIL(); }));

    SimpleEventBus::dispatchEvent(runtime::Event("e"));
}

} // namespace
