#include <algorithm>
#include <string>
#include <gtest/gtest.h>

#include <vector>

#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Scope.h"
#include "platform/Ticker.h"

using platform::Event;
using platform::EventDispatcher;
using platform::Node;

TEST(EventDispatch, ListenersAddedOrRemovedDuringADispatch) {
    EventDispatcher d;
    std::vector<std::string> calls;
    // Filled in after the first listener is added, but captured by reference, so that listener
    // sees the real id when it runs.
    platform::ListenerId second = 0;
    d.addEventListener("e", [&](Event&) {
        calls.push_back("first");
        d.removeEventListener(second);  // not called any more, even in this dispatch
        d.addEventListener("e", [&](Event&) { calls.push_back("late"); });  // from the next dispatch on
    });
    second = d.addEventListener("e", [&](Event&) { calls.push_back("second"); });
    d.addEventListener("other", [&](Event&) { calls.push_back("other"); });
    d.dispatchEvent(Event("e"));
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    calls.clear();
    d.dispatchEvent(Event("e"));
    // One "late" only: the listener added during the first dispatch runs now, while the one added
    // in this dispatch waits for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventDispatch, BubblingStopsWhereAListenerStopsIt) {
    auto top = std::make_shared<Node>(), middle = std::make_shared<Node>(), leaf = std::make_shared<Node>();
    top->addChild(middle);
    middle->addChild(leaf);
    std::vector<std::string> seen;
    bool stopInMiddle = false;
    leaf->addEventListener("b", [&](Event& e) {
        seen.push_back("leaf");
        // The target stays the leaf all the way up; the current target changes with the node whose
        // listener runs.
        EXPECT_EQ(e.target(), leaf.get());
    });
    middle->addEventListener("b", [&](Event& e) {
        seen.push_back("middle");
        EXPECT_EQ(e.currentTarget(), middle.get());
        if (stopInMiddle) e.stopPropagation();
    });
    top->addEventListener("b", [&](Event&) { seen.push_back("top"); });
    leaf->dispatchEvent(Event("b", true));
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "middle", "top"}));
    seen.clear();
    stopInMiddle = true;
    leaf->dispatchEvent(Event("b", true));
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "middle"}));
    seen.clear();
    leaf->dispatchEvent(Event("b", false));  // a non-bubbling event stays on its target
    EXPECT_EQ(seen, std::vector<std::string>{"leaf"});
}

TEST(EventDispatch, ASubscriptionRemovesItsListenerWhenItGoes) {
    EventDispatcher d;
    int calls = 0;
    {
        auto handle = d.listen("e", [&](Event&) { ++calls; });
        d.dispatchEvent(Event("e"));
        platform::Subscription moved = std::move(handle);  // a move hands the listener on
        EXPECT_FALSE(handle.active());
        EXPECT_TRUE(moved.active());
        d.dispatchEvent(Event("e"));
    }
    d.dispatchEvent(Event("e"));
    // One call before the move and one after it. The third dispatch comes after the block has
    // destroyed the moved handle, so it adds nothing.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(d.hasEventListener("e"));

    // A handle that ends its own listener while it runs, and one that outlives its dispatcher.
    platform::Subscription self;
    // The handle is assigned after the lambda is made, so it has to be captured by reference for
    // the listener to reset it.
    self = d.listen("e", [&](Event&) {
        ++calls;
        self.reset();
    });
    d.dispatchEvent(Event("e"));
    d.dispatchEvent(Event("e"));
    EXPECT_EQ(calls, 3);
    platform::Subscription outliving;
    {
        EventDispatcher gone;
        outliving = gone.listen("e", [](Event&) {});
        EXPECT_TRUE(outliving.active());
    }
    EXPECT_FALSE(outliving.active());
    outliving.reset();  // nothing left to remove, and no crash
}

TEST(TickerHandles, RunWhileHeldAndReportActivity) {
    platform::Ticker ticker;
    std::vector<bool> activity;
    ticker.setActivityHandler([&](bool on) { activity.push_back(on); });
    int a = 0, b = 0;
    auto first = ticker.start([&] { ++a; });
    platform::Subscription second;
    second = ticker.start([&] {
        // Ends itself during the second tick, so the third raises only a, giving 3 and 2.
        if (++b == 2) second.reset();  // a callback that ends itself
    });
    for (int i = 0; i < 3; ++i) ticker.tick();
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(ticker.active());
    // Assigning an empty handle releases the old callback. It was the last one, so the ticker
    // becomes inactive.
    first = platform::Subscription();
    EXPECT_FALSE(ticker.active());
    ticker.tick();
    EXPECT_EQ(a, 3);
    // Activity is reported on changes only: on with the first callback, off with the last. The
    // second callback's start and end add no entry.
    EXPECT_EQ(activity, (std::vector<bool>{true, false}));
}

// The idle handler runs once per settling: not while a callback remains, not
// when the last one ends itself and starts the next in the same tick (a fade
// handing over to another), and at once when the last goes outside a tick.
TEST(TickerHandles, ReportOnceWhenWhatAnimatedHasSettled) {
    platform::Ticker ticker;
    std::vector<std::string> seen;
    ticker.setIdleHandler([&] { seen.push_back("idle"); });
    platform::Subscription fade, other, next;
    fade = ticker.start([&] {
        seen.push_back("fade");
        fade.reset();
    });
    other = ticker.start([&] {
        seen.push_back("other");
        other.reset();
        next = ticker.start([&] {
            seen.push_back("next");
            next.reset();
        });
    });
    ticker.tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"fade", "other"}));
    ticker.tick();
    ticker.tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"fade", "other", "next", "idle"}));
    auto held = ticker.start([] {});
    held.reset();  // the last one goes outside a tick: at once
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "idle"), 2);
}

TEST(Scopes, DropWhatWasBoundBeforeTheyChangedOrEnded) {
    std::vector<int> ran;
    std::function<void(int)> early, late, afterEnd;
    platform::Scope::Token token;
    {
        platform::Scope scope;
        early = scope.bind([&](int v) { ran.push_back(v); });
        token = scope.token();
        early(1);
        // Cuts off what was bound so far, but the scope stays usable: late, bound afterwards,
        // still runs with 3.
        scope.invalidate();
        EXPECT_FALSE(token.valid());
        late = scope.bind([&](int v) { ran.push_back(v); });
        early(2);  // bound before the change: dropped
        late(3);
        // Bound after the change and not called inside the block, so only the end of the scope can
        // be what stops it.
        afterEnd = scope.bind([&](int v) { ran.push_back(v); });
    }
    afterEnd(4);  // the scope has ended
    late(5);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}
