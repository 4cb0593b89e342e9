// Host services every host of this tree installs, and the process-wide lock that serialises
// registry and model calls.
//
// The library itself takes no locks: its module registry, callback slots and host texts are
// unsynchronised. A host that renders on several threads therefore holds RegistryLock()
// around every module open and close, model open and close, and instance creation and
// deletion; Execute runs without it, each thread driving instances of its own. hostkit's own
// Effect takes the lock for you.
#ifndef ULK_HOSTKIT_SERVICES_H
#define ULK_HOSTKIT_SERVICES_H

#include <functional>
#include <mutex>
#include <string>

namespace ulk_hostkit {

/// Installs malloc/free as the library's global and per-class memory callbacks, the console
/// callback (plug-in messages go to the log sink below), render play mode, and raises the
/// registry's bound on loaded modules. Safe to call any number of times from any thread:
/// only the first call does the work.
void InstallHostServices();

/// The process-wide lock around registry and model calls (recursive: hostkit's own calls
/// may nest inside a host's).
std::recursive_mutex& RegistryLock();

/// Where hostkit's warnings and plug-in console messages go (a host routes them to its own
/// log). The default writes "ulk: TEXT" lines to standard error. Set it before the first
/// catalogue load; the sink may be called from any thread.
void SetLogSink(std::function<void(const std::string&)> sink);
/// Sends one line to the log sink.
void Log(const std::string& text);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_SERVICES_H
