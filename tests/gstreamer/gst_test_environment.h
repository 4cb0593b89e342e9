// What the GStreamer plug-in's tests share: an environment in which GStreamer and hostkit
// see only this build's modules, registries and a ULK cache of the tests' own, and renders
// made directly through hostkit to compare elements with.
#ifndef ULK_TESTS_GST_TEST_ENVIRONMENT_H
#define ULK_TESTS_GST_TEST_ENVIRONMENT_H

#include <gst/gst.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ulk_hostkit/host_frame.h"
#include "ulk_hostkit/render_context.h"

namespace gst_test {

/// The ULK search path of the tests: the five samples, tool_effects and effects (module files).
std::string TestSearchPath();

/// Sets this process's environment (which programs it starts inherit) so that GStreamer
/// reads and writes the registry file named registry below the tests' scratch folder, finds
/// libgstulk.so (and Debian's plug-ins when systemPlugins is true) and nothing else, and
/// hostkit searches ulkPath with the tests' own cache.
void UseEnvironment(const std::string& registry, const std::string& ulkPath, bool systemPlugins);

/// GStreamer initialised once in this process for harness tests: libgstulk.so alone, scanned
/// in this process, over TestSearchPath().
void InitGstreamerForHarness();

/// The bytes of a frame's pixels row by row, without row padding.
std::vector<uint8_t> TightBytes(const ulk_hostkit::HostFrame& frame);

/// One value for the whole shot: parameter id, channel, number.
struct NumberValue {
    std::string id;
    int channel = 0;
    double value = 0;
};

/// Renders the catalogue model key through hostkit (Effect and FrameRunner) with values set,
/// into a fresh tight frame of output's size and format. False with a message.
bool RenderDirect(const std::string& key, const std::vector<NumberValue>& values,
                  const std::vector<ulk_hostkit::HostFrame>& inputs,
                  const ulk_hostkit::FrameContext& context, ulk_hostkit::OwnedFrame* output,
                  std::string* error);

}  // namespace gst_test

#endif  // ULK_TESTS_GST_TEST_ENVIRONMENT_H
