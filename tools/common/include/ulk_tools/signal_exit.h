// Dying of a signal without leaving temporary files behind.
//
// SIGINT, SIGTERM, SIGHUP and SIGQUIT are blocked in every thread and awaited by one thread of
// their own. On the first of them, that thread removes the temporary files the process is
// writing (ulk_hostkit::RemoveTemporariesForExit, which also holds back new ones) and the
// process then dies of the same signal, so its parent sees the status it would have seen.
#ifndef ULK_TOOLS_SIGNAL_EXIT_H
#define ULK_TOOLS_SIGNAL_EXIT_H

namespace ulk_tools {

/// Sets the above up. Call first in main, before any other thread starts (threads inherit
/// the blocked signals); child processes started later should unblock them.
void CleanUpOnSignals();

}  // namespace ulk_tools

#endif  // ULK_TOOLS_SIGNAL_EXIT_H
