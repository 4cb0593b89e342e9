// RunInChild's time limit: what a child does counts, its waits for a processor do not.
#include "ulk_hostkit/child_process.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

using ulk_hostkit::ChildResult;
using ulk_hostkit::RunInChild;

// A process that keeps processor 0 busy until its parent ends.
pid_t StartSpinner() {
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (volatile unsigned long n = 0;; n = n + 1) {
        }
    }
    return pid;
}

// The child shares one processor with two spinners and computes for 0.5 s of its own time:
// about 1.5 s pass, of which it spends 1 s waiting for the processor. A 1 s limit holds.
TEST(ChildProcess, WaitsForAProcessorDoNotCountAgainstTheLimit) {
    const ChildResult result = RunInChild(1, [](int fd) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(3);
        const pid_t spinners[] = {StartSpinner(), StartSpinner()};
        // The child has one thread: its processor time is the process's.
        for (const std::clock_t start = std::clock(); std::clock() - start < CLOCKS_PER_SEC / 2;) {
        }
        for (pid_t spinner : spinners) kill(spinner, SIGKILL);
        ulk_hostkit::WriteLine(fd, "done");
    });
    ASSERT_EQ(result.ending, ChildResult::kExited) << result.EndingText(1);
    EXPECT_EQ(result.code, 0);
    ASSERT_EQ(result.lines.size(), 1u);
}

// A host killed while a child hangs leaves no child behind: the child, handed to this process
// (made a subreaper) when the host goes, dies of SIGKILL.
TEST(ChildProcess, AHungChildDiesWithItsParent) {
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t host = fork();
    if (host == 0) {
        close(fds[0]);
        RunInChild(600, [&](int) {
            const pid_t self = getpid();
            if (write(fds[1], &self, sizeof self) != sizeof self) _exit(1);
            for (;;) pause();
        });
        _exit(0);
    }
    close(fds[1]);
    pid_t child = 0;
    ASSERT_EQ(read(fds[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
    close(fds[0]);
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    // The kernel signals the child as the host ends; allow a busy machine a minute.
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 6000 && (ended = waitpid(child, &status, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) kill(child, SIGKILL);  // not reaped: the pid is still the child's
    EXPECT_TRUE(ended == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
