// Setting up a render: the workers' effects and images, the pixel order handed to the
// effect, how many workers run, and the checks made before anything is read or allocated.
#ifndef ULK_TOOLS_RENDER_SETUP_H
#define ULK_TOOLS_RENDER_SETUP_H

#include <cstddef>
#include <functional>
#include <string>

#include "frame_source.h"
#include "render_worker.h"
#include "ulk_hostkit/model_open.h"
#include "ulk_tools/render.h"

namespace ulk_tools {
namespace rendering {

/// Chooses the layout frames are rendered in: the deepest the effect takes that the inputs
/// have (job->bits is set), in the nearest order. note says, in one line, every conversion
/// that changes the frames or loses precision on the way in or out to outputFile (the first
/// output file; unused for the raw output): "" when none does. False with the layouts the
/// effect takes when it takes none hostkit converts to.
bool ChooseLayout(const ulk_hostkit::Effect& effect, const std::string& outputFile, Job* job,
                  std::string* note, std::string* error);

/// The render context of settings for a clip of totalFrames, but for the frame number.
ulk_hostkit::FrameContext RenderContext(const RenderSettings& settings, int totalFrames);

/// Opens the worker's effect and its runner, and sets its render context and parameters.
bool SetUpEffect(const RenderSettings& settings, const ulk_hostkit::ModelAddress& address,
                 const ulk_hostkit::FrameContext& context, Worker* worker, std::string* error);

/// How many workers render: as asked, at most one per known frame, and one for an effect that
/// keeps state between frames, which must see every frame in order on one instance.
long long PlanWorkers(const RenderSettings& settings, long long known, bool openEnded,
                      const ulk_hostkit::Effect& effect,
                      const std::function<void(const std::string&)>& notice);

/// The effect takes given inputs and has an output; else a message listing its inputs.
bool CheckInputCount(const ulk_hostkit::Effect& effect, size_t given, std::string* error);

/// An output file name must hold a frame number for several frames, and name a format.
bool CheckOutputName(const std::string& output, const FrameRange& range, bool openEnded,
                     std::string* error);

/// Refuses, before anything is allocated, a frame size and thread count whose pictures cannot
/// fit in the machine's memory.
bool FitsInMemory(const Job& job, size_t workers, std::string* error);

/// Frames in a clip that ends with range: one past its last frame, as far as an int reaches.
int ClipLength(const FrameRange& range);

}  // namespace rendering
}  // namespace ulk_tools

#endif  // ULK_TOOLS_RENDER_SETUP_H
