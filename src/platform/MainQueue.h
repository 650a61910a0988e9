#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

// The UI thread's inbox. Worker threads post completions here; the UI thread
// runs them in drain(). The desktop host drains on a wake-up from Qt's event
// loop; tests and the script driver drain by hand, so they are deterministic.
class MainQueue {
public:
    using Task = std::function<void()>;

    void post(Task task);
    // Runs every task queued so far, in order. Returns how many ran.
    std::size_t drain();

    // Outstanding jobs: started on a worker and not yet delivered.
    void beginJob();
    void endJob();
    bool busy() const;

    // Blocks until a task is queued or no job is outstanding, at most timeoutMs.
    void waitForWork(int timeoutMs);
    // Called (from any thread) after a post; the desktop wakes its event loop.
    // Once setWakeup returns, the wake-up it replaced is no longer running and
    // is never called again, so its owner may go.
    void setWakeup(std::function<void()> wakeup);

    // While held, drain() runs nothing: completions wait, in order (tests act
    // while a statement, a picture or a page is still pending this way).
    void setHeld(bool held);

private:
    mutable std::mutex _mutex;
    std::condition_variable _cv;
    std::deque<Task> _tasks;
    int _jobs = 0;
    bool _held = false;
    std::mutex _wakeMutex;  // held while the wake-up runs and while it is replaced
    std::function<void()> _wakeup;
};

}  // namespace platform
