#include "platform/mail.h"

#include <chrono>
#include <csignal>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv {

MailState MailHandOver::State() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

int MailHandOver::ExitCode() const
{
    std::lock_guard lock(mutex_);
    return exitCode_;
}

MailState MailHandOver::Wait(int milliseconds) const
{
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return state_ != MailState::running; });
    return state_;
}

void MailHandOver::Finish(MailState state, int exitCode)
{
    {
        std::lock_guard lock(mutex_);
        state_ = state;
        exitCode_ = exitCode;
    }
    ended_.notify_all();
}

namespace {

// Reaps the helper; stops it (and only it: a mail program it started keeps
// running) when it outlives the limit.
void Watch(pid_t pid, int timeLimitMs, std::shared_ptr<MailHandOver> handOver)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeLimitMs);
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(status))
                handOver->Finish(WEXITSTATUS(status) == 0 ? MailState::handedOver : MailState::failed,
                                 WEXITSTATUS(status));
            else
                handOver->Finish(MailState::failed, -1);
            return;
        }
        if (r < 0) {  // reaped elsewhere
            handOver->Finish(MailState::failed, -1);
            return;
        }
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            handOver->Finish(MailState::timedOut, -1);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    handOver->Finish(MailState::timedOut, -1);
}

// The helper's process, handed from the call that starts it to the
// watcher made before it; 0 until then, -1 when it did not start.
struct HelperStart {
    std::mutex mutex;
    std::condition_variable handed;
    pid_t pid = 0;

    void Hand(pid_t started)
    {
        {
            std::lock_guard lock(mutex);
            pid = started;
        }
        handed.notify_all();
    }
    pid_t Await()
    {
        std::unique_lock lock(mutex);
        handed.wait(lock, [this] { return pid != 0; });
        return pid;
    }
};

}  // namespace

std::shared_ptr<const MailHandOver> SendFileByMail(const std::string& path, int timeLimitMs)
{
    auto handOver = std::make_shared<MailHandOver>();
    if (path.empty() || path.find('\0') != std::string::npos) {
        handOver->Finish(MailState::notStarted, -1);
        return handOver;
    }
    // --utf8: the path's bytes are UTF-8 already; without it the helper
    // would convert them from the locale's character set.
    std::string program = "xdg-email";
    std::string utf8 = "--utf8";
    std::string attach = "--attach";
    std::string file = path;
    std::vector<char*> argv = {program.data(), utf8.data(), attach.data(), file.data(), nullptr};

    // The watcher is made before the helper starts: once the helper runs,
    // nothing may fail before it is waited for. Where no thread can be
    // made, the helper is waited for here, the limit the same.
    auto start = std::make_shared<HelperStart>();
    std::thread watcher;
    try {
        watcher = std::thread([start, timeLimitMs, handOver] {
            const pid_t started = start->Await();
            if (started > 0)
                Watch(started, timeLimitMs, handOver);
        });
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_init(&attr);
    // The helper starts with default signal handling and nothing blocked,
    // whatever the program has set for itself.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        handOver->Finish(MailState::notStarted, -1);
    if (watcher.joinable()) {
        start->Hand(rc == 0 ? pid : -1);
        watcher.detach();
    } else if (rc == 0) {
        Watch(pid, timeLimitMs, handOver);
    }
    return handOver;
}

}  // namespace qv
