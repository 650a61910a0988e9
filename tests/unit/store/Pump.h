#pragma once
#include <gtest/gtest.h>

#include <chrono>

#include "platform/MainQueue.h"

namespace storage_test {

// Delivers completions until nothing is outstanding: every started job has been
// delivered (or has finished without a completion). The deadline only guards
// against a hang; it plays no part in what the tests check.
inline void pump(platform::MainQueue& queue) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (queue.busy()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "queue still busy after 60 s";
            return;
        }
        queue.waitForWork(100);
        queue.drain();
    }
}

}  // namespace storage_test
