// A rendering thread's worker: its own effect, the runner that hands the effect its frames
// (converting them when it takes another layout), the pictures frames are read into, and the
// rendering of one frame on them. Pictures are made when the first frame needs them and kept
// for the frames after it.
#ifndef ULK_TOOLS_RENDER_WORKER_H
#define ULK_TOOLS_RENDER_WORKER_H

#include <memory>
#include <string>
#include <vector>

#include "frame_source.h"
#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/frame_runner.h"
#include "ulk_tools/frame.h"

namespace ulk_tools {
namespace rendering {

/// One thread's effect and pictures.
struct Worker {
    ulk_hostkit::Effect effect;
    std::unique_ptr<ulk_hostkit::FrameRunner> runner;  ///< over effect, once it is open
    std::vector<Frame> pictures;  ///< per input (sized by the caller): the picture read or made
    Frame result;                 ///< the output, at the job's depth

    /// Input i's picture, made job's size and depth when it is still empty; null when memory
    /// ran out.
    Frame* Picture(const Job& job, size_t i, int bits);
};

/// Renders frame with worker, whose stream picture (if any) has been read already. Answers the
/// result, or null with a message.
const Frame* RenderFrame(const Job& job, Worker* worker, int frame, std::string* error);

}  // namespace rendering
}  // namespace ulk_tools

#endif  // ULK_TOOLS_RENDER_WORKER_H
