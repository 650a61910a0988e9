/*
 * Passes jobs through a locked deque to one background thread and posts their completions to the
 * main queue. Each submitted job is counted there by beginJob and matched by one endJob, whether
 * or not it has a completion.
 */
#include "platform/Worker.h"

namespace platform {

Worker::Worker(MainQueue& queue) : _queue(queue), _thread([this] { run(); }) {}

Worker::~Worker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _cv.notify_all();
    _thread.join();
}

void Worker::submit(Job job) {
    _queue.beginJob();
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
            // Stopping alone does not end the loop: queued jobs run first, and the destructor's
            // join waits for them.
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        Completion done = job();
        if (done) {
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
