#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/MainQueue.h"

namespace platform {

// One background thread that runs jobs one at a time, in the order submitted.
// A job returns its completion, which is delivered on the UI thread through the
// main queue; an empty completion delivers nothing.
class Worker {
public:
    using Completion = std::function<void()>;
    using Job = std::function<Completion()>;

    explicit Worker(MainQueue& queue);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void submit(Job job);

private:
    void run();

    MainQueue& _queue;
    std::mutex _mutex;
    std::condition_variable _cv;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace platform
