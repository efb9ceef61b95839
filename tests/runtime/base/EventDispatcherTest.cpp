/*
 * Events are dispatched through small trees of nodes, and a trace or a sum records which listeners
 * ran and in what order. A listener is known by its owner and method, and the dispatcher does not
 * keep the owner alive. The route follows eventParent: capture from the root down, then the
 * target, then up again if the event bubbles. Later tests change listeners, owners and the event
 * itself while a dispatch is running.
 */
#include "runtime/base/EventDispatcher.h"

#include "support/Trace.h"

#include <gmock/gmock.h>

using namespace runtime;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct CodeEvent : Event {
    explicit CodeEvent(int code)
        : Event("code", Bubbles::Yes)
        , code(code)
    {
    }
    int code;
};

struct Node : EventDispatcher {
    // Dispatch climbs through this to find the ancestors; a null parent ends the route.
    std::shared_ptr<EventDispatcher> eventParent() const override { return parent; }
    std::shared_ptr<Node> parent;
};

struct Counter : Object {
    void add(const CodeEvent& event) { sum += event.code; }
    void addOne() { ++sum; }
    int sum = 0;
};

struct Dispatch : testing::Test {
    Listener say(std::string line)
    {
        return trace.listener([this, line] { trace.add(line); });
    }

    support::Trace trace;
    std::shared_ptr<Node> source = make<Node>();
};

TEST_F(Dispatch, RunsByPriorityThenInOrderOfAdding)
{
    const auto first = say("first");
    source->addEventListener("e", say("low"), Capture::No, -1);
    source->addEventListener("e", first);
    source->addEventListener("e", say("second"));
    source->addEventListener("e", say("high"), Capture::No, 5);
    // Adding it again changes nothing: with priority 9 it would have run before high, but it keeps
    // its place at 0.
    source->addEventListener("e", first, Capture::No, 9);

    source->dispatchEvent(Event("e"));

    EXPECT_THAT(trace.lines(), ElementsAre("high", "first", "second", "low"));
}

TEST_F(Dispatch, KnowsAListenerByOwnerAndMethodAndKeepsNothingAlive)
{
    auto a = make<Counter>();
    auto b = make<Counter>();
    // The first counter is added twice, yet each of its methods runs once, so its sum is 10 + 1 =
    // 11. The other loses add below and keeps addOne, which gives 1.
    for (auto* counter : {a.get(), a.get(), b.get()}) {
        source->addEventListener("code", {counter, &Counter::add});
        source->addEventListener("code", {counter, &Counter::addOne});
    }
    source->removeEventListener("code", {b.get(), &Counter::add});

    source->dispatchEvent(CodeEvent(10));
    EXPECT_EQ(a->sum, 11);
    EXPECT_EQ(b->sum, 1);

    a = b = nullptr;
    // Both owners are gone, so their listeners no longer count, though no one removed them.
    EXPECT_FALSE(source->hasEventListener("code"));
    source->dispatchEvent(CodeEvent(10));
}

TEST_F(Dispatch, AClosureListensWhileItsHandleIsHeld)
{
    {
        // The handle owns the closure. Adding it twice is heard once, and after this block it is
        // not heard at all.
        const ListenerHandle handle([this] { trace.add("heard"); });
        source->addEventListener("e", handle);
        source->addEventListener("e", handle);
        source->dispatchEvent(Event("e"));
    }
    source->dispatchEvent(Event("e"));

    EXPECT_THAT(trace.lines(), ElementsAre("heard"));
}

TEST_F(Dispatch, SkipsWhatIsRemovedOrAddedOnTheWay)
{
    const auto removed = say("removed");
    const auto added = say("added");
    // A removal takes effect within the running dispatch, while an addition waits for the next
    // one. The second dispatch adds the same listener again, which has no effect, so added is
    // heard once.
    source->addEventListener("e", trace.listener([&] {
        source->removeEventListener("e", removed);
        source->addEventListener("e", added);
    }));
    source->addEventListener("e", removed);
    source->addEventListener("e", say("kept"));

    source->dispatchEvent(Event("e"));
    EXPECT_THAT(trace.take(), ElementsAre("kept"));
    source->dispatchEvent(Event("e"));
    EXPECT_THAT(trace.take(), ElementsAre("kept", "added"));
}

TEST_F(Dispatch, SurvivesTheLossOfSourceAndListenerInsideTheEvent)
{
    struct Owner : Object {
        void onEvent()
        {
            // This releases the last owner of the dispatcher in mid-dispatch, and the next
            // statement releases the last owner of this object. The line after them still reads a
            // member, so the dispatch has to hold both until it is done.
            source = nullptr;
            *holder = nullptr;
            trace->add("still here");
        }
        std::shared_ptr<Node> source;
        std::shared_ptr<Owner>* holder;
        support::Trace* trace;
    };
    auto owner = make<Owner>();
    const std::weak_ptr<Node> weakSource = source;
    // Taken before the move, which leaves the fixture's own pointer empty. It is valid only until
    // the dispatch below returns.
    auto* rawSource = source.get();
    owner->source = std::move(source);
    owner->holder = &owner;
    owner->trace = &trace;
    rawSource->addEventListener("e", {owner.get(), &Owner::onEvent});
    rawSource->addEventListener("e", say("next"));

    rawSource->dispatchEvent(Event("e"));

    EXPECT_THAT(trace.lines(), ElementsAre("still here", "next"));
    // What the dispatch held is let go at its end, so nothing leaks.
    EXPECT_TRUE(weakSource.expired());
}

TEST_F(Dispatch, CapturesDownThenBubblesUp)
{
    const auto parent = source->parent = make<Node>();
    const auto root = parent->parent = make<Node>();
    for (const auto& [node, name] : {std::pair{root, "root"}, {parent, "parent"}, {source, "target"}}) {
        node->addEventListener("e", say(name));
        node->addEventListener("e", say(std::string("capture ") + name), Capture::Yes);
    }

    source->dispatchEvent(Event("e", Bubbles::Yes));
    // The capturing listener on the target itself is not called; capture covers the ancestors
    // only.
    EXPECT_THAT(trace.take(), ElementsAre("capture root", "capture parent", "target", "parent", "root"));
    source->dispatchEvent(Event("e"));
    // An event that does not bubble still passes down through the capturing listeners.
    EXPECT_THAT(trace.take(), ElementsAre("capture root", "capture parent", "target"));

    // Priority 1 puts this ahead of the other capturing listener on root. That one is still
    // called, since stopPropagation ends the journey only after the current node.
    root->addEventListener("e", trace.listener([](Event& event) { event.stopPropagation(); }), Capture::Yes, 1);
    source->dispatchEvent(Event("e", Bubbles::Yes));
    EXPECT_THAT(trace.take(), ElementsAre("capture root"));
}

TEST_F(Dispatch, AnyEventStopsButOnlyACancelableOneIsPrevented)
{
    source->addEventListener("e", trace.listener([](Event& event) {
        event.preventDefault();
        event.stopImmediatePropagation();
    }));
    source->addEventListener("e", say("too late"));

    // preventDefault has no effect on an event that is not cancelable, so the result stays true.
    // The second listener is silenced in both cases.
    EXPECT_TRUE(source->dispatchEvent(Event("e")));
    EXPECT_FALSE(source->dispatchEvent(Event("e", Bubbles::No, Cancelable::Yes)));
    EXPECT_THAT(trace.lines(), IsEmpty());
}

TEST_F(Dispatch, ARelayedEventKeepsItsFieldsAndResumesItsFirstJourney)
{
    const auto relay = make<Node>();
    // The relay sends the same event on from another node, which is its target for that time.
    // Stopping it there does not stop the first dispatch, whose next listener sees source as the
    // target again.
    source->addEventListener("code", relay->relay());
    relay->addEventListener("code", trace.listener([&](CodeEvent& event) {
        EXPECT_EQ(event.target(), relay.get());
        trace.add("relayed " + std::to_string(event.code));
        event.stopImmediatePropagation();
    }));
    source->addEventListener("code", trace.listener([&](const Event& event) {
        EXPECT_EQ(event.target(), source.get());
        trace.add("resumed");
    }));

    source->dispatchEvent(CodeEvent(7));

    EXPECT_THAT(trace.lines(), ElementsAre("relayed 7", "resumed"));
}

TEST_F(Dispatch, MistakesReachTheCaller)
{
    const auto counter = make<Counter>();
    source->addEventListener("code", {counter.get(), &Counter::add});
    // The name matches but the type does not, so the cast to CodeEvent fails and the exception
    // leaves dispatchEvent.
    EXPECT_THROW(source->dispatchEvent(Event("code")), std::bad_cast);

    // An object on the stack has no shared owner whose end a listener could notice, so it is
    // refused when the listener is made.
    Counter unowned;
    EXPECT_THROW(Listener(&unowned, &Counter::addOne), std::logic_error);
}

} // namespace
