/*
 * Passes work from other threads to the thread that calls drain(), guarding the queue and job
 * count with one mutex and the wake-up with another.
 */
#include "platform/MainQueue.h"

#include <chrono>

namespace platform {

void MainQueue::post(Task task) {
    {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _cv.notify_all();
    // _mutex is already released here, so the wake-up may call drain() or busy(). It must not call
    // post() or setWakeup(), which need _wakeMutex.
    std::lock_guard wake(_wakeMutex);
    if (_wakeup) _wakeup();
}

std::size_t MainQueue::drain() {
    std::size_t ran = 0;
    for (;;) {
        Task task;
        {
            std::lock_guard lock(_mutex);
            if (_held || _tasks.empty()) break;
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        // Runs without the lock, so a task may post another, which this loop then runs too.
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
    std::lock_guard lock(_wakeMutex);
    _wakeup = std::move(wakeup);
}

void MainQueue::setHeld(bool held) {
    std::lock_guard lock(_mutex);
    _held = held;
}

}  // namespace platform
