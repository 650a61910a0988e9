/*
 * Runs jobs on a background worker while the test thread drains the queue itself, so completions
 * execute inside drain() and can fill a plain vector. Counters touched from other threads are
 * atomic instead. Where a worker or thread posts to the queue, the queue is built first and
 * outlives it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/MainQueue.h"
#include "platform/Worker.h"

namespace {
void settle(platform::MainQueue& queue) {
    // The bound of 200 rounds lets a queue that stays busy reach the caller's busy() check and
    // fail there instead of looping forever.
    for (int i = 0; i < 200 && queue.busy(); ++i) {
        queue.waitForWork(20);
        queue.drain();
    }
}
}  // namespace

TEST(Queues, CompletionsArriveInTheOrderTheJobsWereSubmitted) {
    platform::MainQueue queue;
    platform::Worker worker(queue);
    std::vector<int> done;
    // Every fifth job returns an empty completion, so 0, 5, 10 and so on leave no entry in done,
    // nor may they keep the queue busy.
    for (int i = 0; i < 50; ++i)
        worker.submit([i, &done] { return i % 5 ? platform::Worker::Completion([i, &done] { done.push_back(i); }) : nullptr; });
    settle(queue);
    EXPECT_FALSE(queue.busy());
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i)
        if (i % 5) expected.push_back(i);
    EXPECT_EQ(done, expected);
}

TEST(Queues, AHeldQueueKeepsItsCompletionsInOrderUntilLetGo) {
    platform::MainQueue queue;
    std::vector<int> done;
    queue.post([&] { done.push_back(1); });
    queue.setHeld(true);
    queue.post([&] { done.push_back(2); });
    // The hold also covers the completion posted before it.
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(queue.busy());
    queue.setHeld(false);
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
}

TEST(Queues, AWorkerFinishesItsJobsBeforeItGoes) {
    platform::MainQueue queue;
    std::atomic<int> ran{0};
    {
        platform::Worker worker(queue);
        for (int i = 0; i < 20; ++i)
            worker.submit([&ran] {
                // Slow jobs make it likely that some still wait when the scope closes, so the
                // count depends on the destructor finishing them.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                ++ran;
                return platform::Worker::Completion();
            });
    }
    EXPECT_EQ(ran, 20);
    EXPECT_FALSE(queue.busy());
}

// A wake-up that was replaced is never called again, even by a worker posting
// at that very moment: its owner may be gone once setWakeup returns.
TEST(Queues, AReplacedWakeupIsNeverCalledAgain) {
    for (int round = 0; round < 50; ++round) {
        platform::MainQueue queue;
        auto owner = std::make_shared<std::atomic<bool>>(true);
        std::atomic<int> afterEnd{0};
        // The closure shares ownership of the flag, so a late call can still read it and count
        // itself.
        queue.setWakeup([owner, &afterEnd] {
            if (!*owner) ++afterEnd;
            std::this_thread::yield();
        });
        std::atomic<bool> stop{false};
        std::thread poster([&] {
            while (!stop) queue.post([] {});
        });
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        queue.setWakeup(nullptr);
        *owner = false;  // the window is destroyed
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        stop = true;
        poster.join();
        queue.drain();
        EXPECT_EQ(afterEnd, 0) << round;
    }
}
