/*
 * Runs submitted jobs in order on one thread, or on the main queue where there is none. Each job
 * is bracketed by beginJob and endJob on that queue, and its completion runs from there.
 */
#include "platform/Worker.h"

#include "platform/Threads.h"

namespace platform {

Worker::Worker(MainQueue& queue) : _queue(queue) {
    if constexpr (BACKGROUND_THREADS) _thread = std::thread([this] { run(); });
}

Worker::~Worker() {
    if (!_thread.joinable()) return;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _cv.notify_all();
    _thread.join();
}

void Worker::submit(Job job) {
    // Announced before the job is queued, so its endJob cannot come first.
    _queue.beginJob();
    if (!_thread.joinable()) {
        // Without threads, the job runs from the UI thread's queue, in order, and
        // its completion right after it, as the main queue would deliver it.
        MainQueue& queue = _queue;
        queue.post([&queue, job = std::move(job)] {
            Completion done = job();
            queue.endJob();
            if (done) done();
        });
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _cv.notify_all();
}

void Worker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _cv.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Stopping ends the loop only once the deque is empty, so the destructor waits for
            // jobs already submitted.
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs unlocked, so submit is not blocked meanwhile.
        Completion done = job();
        if (done) {
            // The posted lambda captures the queue, not this worker, which may be gone by then.
            MainQueue& queue = _queue;
            queue.post([&queue, done = std::move(done)] {
                queue.endJob();
                done();
            });
        } else {
            _queue.endJob();
        }
    }
}

}  // namespace platform
