// Running a piece of work in a child process with a time limit: a plug-in that crashes,
// hangs or throws there takes only the child with it. The catalogue describes modules this
// way, and ulk-validate runs its checks this way.
//
// The child writes lines to a pipe; the parent collects them until the child ends or the
// limit passes, when it kills the child. The child dies with its parent (a killed host leaves
// no hung child behind). Its standard output goes to standard error, so that whatever plug-in
// code prints never mixes with the parent's output.
//
// Threads: fork() copies only the calling thread. The body must therefore take no lock another
// thread of the parent may have held (in particular never RegistryLock(): RunInChild holds it
// across fork, so that no other hostkit thread is inside the registry or the loader at that
// moment, and the child's copy of it can never be taken). The child runs the body and ends
// with _exit: no exit handlers, no destructors of the parent's objects. While it runs, Log()
// writes straight to standard error instead of calling the host's sink.
#ifndef ULK_HOSTKIT_CHILD_PROCESS_H
#define ULK_HOSTKIT_CHILD_PROCESS_H

#include <functional>
#include <string>
#include <vector>

namespace ulk_hostkit {

/// How a child process ended and what it wrote.
struct ChildResult {
    enum Ending { kExited, kSignalled, kTimedOut, kNotStarted };
    Ending ending = kNotStarted;
    int code = 0;                    ///< exit status (kExited) or signal number (kSignalled)
    std::vector<std::string> lines;  ///< the complete lines written to the pipe, in order
    std::string error;               ///< why the child could not be started (kNotStarted)

    /// "exited with status 3", "crashed with SIGSEGV", "timed out after 20 s", ...
    std::string EndingText(int timeoutSeconds) const;
};

/// Forks; the child runs body(fd) with fd the pipe's writing end and then ends with _exit(0),
/// or _exit(70) when an exception leaves body. The parent waits at most timeoutSeconds, then
/// kills it. Safe to call from any thread; calls from several threads run one at a time.
ChildResult RunInChild(int timeoutSeconds, const std::function<void(int fd)>& body);

/// True in a child process RunInChild started.
bool InChildProcess();

/// Writes text and a newline to fd whole, retrying short writes; false when the pipe broke.
bool WriteLine(int fd, const std::string& text);

/// "SIGSEGV", "SIGABRT", ...; "signal N" for a number without a name.
std::string SignalName(int signal);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_CHILD_PROCESS_H
