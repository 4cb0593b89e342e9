// What the MLT module's tests share: a scratch folder for the whole run, an MLT module folder
// holding the built module, the plug-in search path of the sample plug-ins and the probe,
// commands run with that environment, and files read back.
#ifndef ULK_MLT_TEST_ENV_H
#define ULK_MLT_TEST_ENV_H

#include <cstdint>
#include <string>
#include <vector>

#include "../tools/tool_runner.h"  // ReadTextFile

namespace mlt_test {

/// The run's scratch folder (made on first use, removed at exit).
std::string Scratch(const std::string& name);

/// A profile file (written anew on each call) of 64 x 48 progressive frames at 25 a second with the
/// pixel aspect aspectNum:aspectDen, for melt -profile and Mlt::Profile.
std::string Profile(int aspectNum, int aspectDen);

/// A module folder made by ulk-mlt-modules, then cut down to what the tests need: MLT's core,
/// avformat (melt's raw consumer) and xine (its deinterlacer) modules and the ULK module.
std::string ModuleFolder();

/// ULK_PLUGIN_PATH of the tests: the sample plug-ins and the host probe.
std::string PluginPath();

/// Sets ULK_PLUGIN_PATH (plugin path) and the run's own ULK_CACHE_DIR in this process.
void UsePluginPath(const std::string& pluginPath);

/// Runs command through the shell; stdout and stderr go to the given files. Answers the
/// exit status.
int Run(const std::string& command, const std::string& out, const std::string& err);
/// The environment prefix for a melt command: MLT_REPOSITORY, ULK_PLUGIN_PATH, a fresh
/// ULK_CACHE_DIR and, in a sanitizer build, the sanitizer runtime preloaded.
std::string MeltEnvironment(const std::string& pluginPath);

}  // namespace mlt_test

#endif  // ULK_MLT_TEST_ENV_H
