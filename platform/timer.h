// Timers that run on the user-interface thread through the event loop.
#pragma once

#include <functional>
#include <memory>

namespace qv {

class Timer {
public:
    Timer();
    ~Timer();  // stops the timer
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Starts (or restarts) the timer: `onTimeout` runs after `milliseconds`,
    // once, or every `milliseconds` when `repeating`.
    void Start(int milliseconds, bool repeating, std::function<void()> onTimeout);
    void Stop();
    bool IsActive() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
