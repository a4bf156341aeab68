// Handing a file to the desktop's mail program, which opens a new message
// with the file attached; the user addresses and sends it there.
//
// The hand-over runs the desktop's mail helper (`xdg-email`) with the path
// as one argument of its own (no shell in between), so no character of the
// path (a comma, a space, a quote) changes what is attached. The call
// returns at once; a watcher reaps the helper when it ends and stops it
// when it has not ended within the time limit. Where no thread can be made
// for the watcher, the call itself waits for the helper so (it never leaves
// one unreaped). The program ignores the outcome; tests read it from the
// returned hand-over.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace qv {

enum class MailState {
    running,     // the helper is still at work
    handedOver,  // the helper ended with success
    failed,      // the helper ended with an error (no mail program, missing file)
    timedOut,    // the helper was stopped at the time limit
    notStarted,  // the helper could not be run
};

class MailHandOver {
public:
    MailState State() const;
    // The helper's exit status once it has ended by itself, else -1.
    int ExitCode() const;
    // Waits until the hand-over has ended or `milliseconds` have passed and
    // gives the state then.
    MailState Wait(int milliseconds) const;

    // For the watcher.
    void Finish(MailState state, int exitCode);

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    MailState state_ = MailState::running;
    int exitCode_ = -1;
};

constexpr int kMailTimeLimitMs = 60000;

// `path` is in the file system's own bytes. The helper is looked up in PATH.
std::shared_ptr<const MailHandOver> SendFileByMail(const std::string& path, int timeLimitMs = kMailTimeLimitMs);

}  // namespace qv
