#include "ulk_hostkit/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "ulk_hostkit/services.h"

namespace ulk_hostkit {

namespace {

using Clock = std::chrono::steady_clock;

// Set only in the child, which has one thread.
bool gInChild = false;

// The time a child has used of its limit: the time since it started less the time its main
// thread spent waiting for a processor (the kernel's run-queue delay), so that a machine busy
// with other work does not run a healthy model out of time, while a model that computes or
// sleeps without end still reaches the limit. Without the kernel's figure, plain elapsed time.
class ChildClock {
  public:
    ChildClock(pid_t pid, int limitSeconds)
        : mStart(Clock::now()),
          mLast(mStart),
          mLimit(std::chrono::seconds(limitSeconds)),
          mProc("/proc/" + std::to_string(pid)) {}

    /// Milliseconds of the limit left, 0 once it is used up.
    int MillisecondsLeft() {
        const Clock::time_point now = Clock::now();
        const auto used = now - mStart - WaitedForProcessor(now);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(mLimit - used);
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }

  private:
    struct SchedStat {
        unsigned long long running = 0, waiting = 0, slices = 0;
    };

    // The file holds the nanoseconds run, the nanoseconds spent runnable but not running, and
    // the number of times the thread was put on a processor.
    bool ReadSchedStat(SchedStat* stat) const {
        FILE* file = std::fopen((mProc + "/schedstat").c_str(), "r");
        if (!file) return false;
        const bool read =
            std::fscanf(file, "%llu %llu %llu", &stat->running, &stat->waiting, &stat->slices) == 3;
        std::fclose(file);
        return read;
    }

    // Whether the child is runnable (running or queued for a processor).
    bool Runnable() const {
        FILE* file = std::fopen((mProc + "/stat").c_str(), "r");
        if (!file) return false;
        char line[512];
        const bool got = std::fgets(line, sizeof line, file) != nullptr;
        std::fclose(file);
        const char* close = got ? std::strrchr(line, ')') : nullptr;
        return close && close[1] == ' ' && close[2] == 'R';
    }

    // The kernel adds a wait to its figure only when the wait ends. A child that is runnable
    // yet neither ran nor was put on a processor since the last look has been waiting all
    // that time (queued behind other work, or the whole machine held up), so that stretch is
    // counted as waiting too until the kernel's figure takes it over. The last figures read
    // stand when the files cannot be read (the child already reaped).
    std::chrono::nanoseconds WaitedForProcessor(Clock::time_point now) {
        // Looks far enough apart that a running child's figure moves between them: the
        // kernel brings it up to date at every timer tick (10 ms or less).
        SchedStat stat;
        if (now - mLast >= std::chrono::milliseconds(40) && ReadSchedStat(&stat)) {
            const bool idleInQueue = stat.running == mStat.running &&
                                     stat.waiting == mStat.waiting &&
                                     stat.slices == mStat.slices && Runnable();
            mQueued = idleInQueue ? mQueued + (now - mLast) : Clock::duration::zero();
            mStat = stat;
            mLast = now;
        }
        return std::chrono::nanoseconds(mStat.waiting) +
               std::chrono::duration_cast<std::chrono::nanoseconds>(mQueued);
    }

    Clock::time_point mStart;
    Clock::time_point mLast;
    Clock::duration mLimit;
    std::string mProc;
    SchedStat mStat;
    Clock::duration mQueued{0};
};

// Splits what arrived into complete lines; a partial line waits in pending.
void TakeLines(std::string* pending, std::vector<std::string>* lines) {
    size_t start = 0;
    for (size_t end; (end = pending->find('\n', start)) != std::string::npos; start = end + 1)
        lines->push_back(pending->substr(start, end - start));
    pending->erase(0, start);
}

// Waits for the child while it has time left; false when it is still running then.
bool WaitWhileTimeLeft(pid_t pid, ChildClock* clock, int* status) {
    for (;;) {
        const pid_t done = waitpid(pid, status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) return true;
        if (clock->MillisecondsLeft() == 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void WriteError(const char* text) {
    if (write(STDERR_FILENO, text, std::strlen(text)) < 0) return;
}

[[noreturn]] void RunChild(pid_t parent, int fd, const std::function<void(int fd)>& body) {
    gInChild = true;
    // The child dies with the thread that forked it, which waits for it: a killed host leaves
    // no child behind. The parent may have died before the request took effect.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(71);
    // Whatever plug-in code prints goes with the diagnostics, not into the parent's output.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    // A crash must end the child with its signal, not in a handler inherited from the parent.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, SIG_DFL);
    signal(SIGPIPE, SIG_IGN);
    // Nothing may unwind out of here: the child would go on running the parent's code.
    try {
        body(fd);
    } catch (const std::exception& e) {
        WriteError("ulk: an exception escaped the child process: ");
        WriteError(e.what());
        WriteError("\n");
        _exit(70);
    } catch (...) {
        WriteError("ulk: an exception escaped the child process\n");
        _exit(70);
    }
    std::fflush(stderr);
    close(fd);
    _exit(0);
}

// Reads lines from fd until the child closes it or its time is up.
void CollectLines(int fd, ChildClock* clock, std::vector<std::string>* lines) {
    std::string pending;
    char buffer[4096];
    bool open = true;
    for (int left; open && (left = clock->MillisecondsLeft()) > 0;) {
        pollfd wait = {fd, POLLIN, 0};
        // Woken at least every 100 ms to count the time the child waited for a processor.
        const int ready = poll(&wait, 1, left < 100 ? left : 100);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            open = false;  // the child closed its end: it is ending
        else
            pending.append(buffer, static_cast<size_t>(n));
        TakeLines(&pending, lines);
    }
}

}  // namespace

std::string ChildResult::EndingText(int timeoutSeconds) const {
    switch (ending) {
        case kExited:
            return "exited with status " + std::to_string(code) + " before finishing";
        case kSignalled:
            return "crashed with " + SignalName(code);
        case kTimedOut:
            return "timed out after " + std::to_string(timeoutSeconds) + " s";
        case kNotStarted:
            break;
    }
    return "could not be started: " + error;
}

bool InChildProcess() {
    return gInChild;
}

bool WriteLine(int fd, const std::string& text) {
    const std::string line = text + "\n";
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string SignalName(int signal) {
    const char* name = sigabbrev_np(signal);
    return name ? std::string("SIG") + name : "signal " + std::to_string(signal);
}

// Starts the child; answers its pid (or -1 with errno set) and the pipe's reading end.
static pid_t StartChild(const std::function<void(int fd)>& body, int* readEnd) {
    // No other hostkit thread is in the registry or the loader while the process is copied
    // (see the header), and no other child started here inherits this child's pipe.
    std::lock_guard<std::recursive_mutex> lock(RegistryLock());
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    const pid_t parent = getpid();
    // Buffered output would otherwise be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunChild(parent, fds[1], body);
    }
    const int saved = errno;
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        errno = saved;
        return -1;
    }
    *readEnd = fds[0];
    return pid;
}

ChildResult RunInChild(int timeoutSeconds, const std::function<void(int fd)>& body) {
    ChildResult result;
    int readEnd = -1;
    const pid_t pid = StartChild(body, &readEnd);
    if (pid < 0) {
        result.error = std::strerror(errno);
        return result;
    }

    ChildClock clock(pid, timeoutSeconds);
    CollectLines(readEnd, &clock, &result.lines);
    close(readEnd);

    int status = 0;
    if (!WaitWhileTimeLeft(pid, &clock, &status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        result.ending = ChildResult::kTimedOut;
    } else if (WIFSIGNALED(status)) {
        result.ending = ChildResult::kSignalled;
        result.code = WTERMSIG(status);
    } else {
        result.ending = ChildResult::kExited;
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
}

}  // namespace ulk_hostkit
