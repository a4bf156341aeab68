// The process-wide state of a test binary put back after every test: each
// test finds the hooks, globals and settings as the test before found them,
// whatever it changed and however it ended (a failed assertion returns before
// the test's own clean-up). CTest runs every test in a process of its own;
// the whole binary run as one process must pass as well.
//
// Each test binary lists its state once, in one source file of its own
// folder, with `static const bool kept = state_guard::Install({...});`.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace state_guard {

// Takes what a piece of state holds before a test and gives back what puts
// it back after the test.
using Keep = std::function<std::function<void()>()>;

// A variable kept by copy.
template <class T>
Keep Variable(T& variable)
{
    return [&variable] { return [&variable, saved = variable] { variable = saved; }; };
}

// A hook kept through its setter, which returns the hook it replaces.
template <class Hook>
Keep Setter(Hook (*set)(Hook))
{
    return [set] {
        Hook saved = set(Hook{});
        set(saved);
        return [set, saved] { set(saved); };
    };
}

// State that cannot be read back, given the same value before and after
// every test (its value at start-up, or the defaults the program starts
// with).
inline Keep Reset(std::function<void()> reset)
{
    return [reset] {
        reset();
        return reset;
    };
}

class Listener : public ::testing::EmptyTestEventListener {
public:
    explicit Listener(std::vector<Keep> kept) : kept_(std::move(kept)) {}

    void OnTestStart(const ::testing::TestInfo&) override
    {
        restore_.clear();
        for (const Keep& keep : kept_)
            restore_.push_back(keep());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
            (*it)();
        restore_.clear();
    }

private:
    std::vector<Keep> kept_;
    std::vector<std::function<void()>> restore_;
};

// Puts the listed state back after every test of the binary; called once,
// during static initialisation.
inline bool Install(std::vector<Keep> kept)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new Listener(std::move(kept)));
    return true;
}

}  // namespace state_guard
