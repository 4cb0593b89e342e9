/*
 * Sets up the process environment that GStreamer and hostkit read, so that tests see only this
 * build's plug-in directories, a registry and cache under the scratch folder, and a chosen ULK
 * search path. It also renders reference frames straight through hostkit. InitGstreamerForHarness
 * calls UseEnvironment before gst_init, and RenderDirect with TightBytes produce the bytes that
 * element tests compare against.
 */
#include "gst_test_environment.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>

#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/frame_runner.h"
#include "ulk_hostkit/parameters.h"
#include "test_paths.h"
#include "ulk_hostkit/services.h"

namespace gst_test {

std::string TestSearchPath() {
    std::string path;
    for (const char* name : {"levels", "blur", "crop", "wipe", "generator"})
        path += SamplePluginPath(name) + ":";
    // Entries are colon-separated, so each of the five sample paths ends in ':' and the two test
    // directories close the list without a trailing colon.
    return path + TestPluginPath("tool_effects") + ":" + TestPluginPath("effects");
}

void UseEnvironment(const std::string& registry, const std::string& ulkPath, bool systemPlugins) {
    const std::string scratch = ULK_GST_SCRATCH;
    // The cache folder is created up front because ULK_CACHE_DIR below points at it.
    std::filesystem::create_directories(scratch + "/cache");
    setenv("GST_REGISTRY", (scratch + "/" + registry).c_str(), 1);
    std::string plugins = GST_ULK_PLUGIN_DIR;
    if (systemPlugins) plugins += std::string(":") + GST_SYSTEM_PLUGIN_DIR;
    setenv("GST_PLUGIN_SYSTEM_PATH", plugins.c_str(), 1);
    // Cleared so that plug-ins on the caller's GST_PLUGIN_PATH are not scanned alongside the
    // system path set above.
    unsetenv("GST_PLUGIN_PATH");
    setenv("ULK_PLUGIN_PATH", ulkPath.c_str(), 1);
    setenv("ULK_CACHE_DIR", (scratch + "/cache").c_str(), 1);
    // In the sanitizer build libgstulk.so needs the sanitizer's runtime loaded first in the
    // programs GStreamer starts (gst-launch-1.0, the plug-in scanner); their own leaks are
    // not this tree's.
    if (std::strlen(ULK_ASAN_RUNTIME) > 0) {
        setenv("LD_PRELOAD", ULK_ASAN_RUNTIME, 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
}

void InitGstreamerForHarness() {
    // Returns early once GStreamer is up, so the environment is set and the registry built only on
    // the first call in the process.
    if (gst_is_initialized()) return;
    UseEnvironment("registry-harness.bin", TestSearchPath(), false);
    // Makes GStreamer scan plug-ins in this process instead of in a forked child.
    setenv("GST_REGISTRY_FORK", "no", 1);
    gst_init(nullptr, nullptr);
}

std::vector<uint8_t> TightBytes(const ulk_hostkit::HostFrame& frame) {
    const size_t bytes =
        static_cast<size_t>(frame.width) * ulk_hostkit::BytesPerPixel(frame.format);
    std::vector<uint8_t> tight;
    for (int y = 0; y < frame.height; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(frame.data) + static_cast<size_t>(y) * frame.rowBytes;
        tight.insert(tight.end(), row, row + bytes);
    }
    return tight;
}

bool RenderDirect(const std::string& key, const std::vector<NumberValue>& values,
                  const std::vector<ulk_hostkit::HostFrame>& inputs,
                  const ulk_hostkit::FrameContext& context, ulk_hostkit::OwnedFrame* output,
                  std::string* error) {
    ulk_hostkit::InstallHostServices();
    ulk_hostkit::Effect effect;
    if (!effect.Open(key, error)) return false;
    ulk_hostkit::ApplyFrameContext(effect.Instance(), context);
    // The first value that fails to set stops the render, with its message left in error.
    for (const NumberValue& value : values)
        if (!ulk_hostkit::SetNumber(effect.Instance(), value.id, value.channel, value.value, error))
            return false;
    // The first input gives the output's size and format. Without inputs, as for a generator, the
    // output's current view supplies them, so the caller must have sized it.
    const ulk_hostkit::HostFrame& shape = inputs.empty() ? output->View() : inputs[0];
    if (!output->Allocate(shape.width, shape.height, shape.format)) {
        *error = "no memory for the output";
        return false;
    }
    ulk_hostkit::FrameRunner runner(&effect);
    return runner.Run(inputs, output->View(), context, error);
}

}  // namespace gst_test
