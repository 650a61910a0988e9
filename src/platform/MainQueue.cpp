#include "platform/MainQueue.h"

#include <chrono>

namespace platform {

void MainQueue::post(Task task) {
    std::function<void()> wakeup;
    {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
        wakeup = _wakeup;
    }
    _cv.notify_all();
    if (wakeup) wakeup();
}

std::size_t MainQueue::drain() {
    std::size_t ran = 0;
    for (;;) {
        Task task;
        {
            std::lock_guard lock(_mutex);
            if (_tasks.empty()) break;
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        task();
        ++ran;
    }
    return ran;
}

void MainQueue::beginJob() {
    std::lock_guard lock(_mutex);
    ++_jobs;
}

void MainQueue::endJob() {
    {
        std::lock_guard lock(_mutex);
        --_jobs;
    }
    _cv.notify_all();
}

bool MainQueue::busy() const {
    std::lock_guard lock(_mutex);
    return _jobs > 0 || !_tasks.empty();
}

void MainQueue::waitForWork(int timeoutMs) {
    std::unique_lock lock(_mutex);
    _cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                 [this] { return !_tasks.empty() || _jobs == 0; });
}

void MainQueue::setWakeup(std::function<void()> wakeup) {
    std::lock_guard lock(_mutex);
    _wakeup = std::move(wakeup);
}

}  // namespace platform
