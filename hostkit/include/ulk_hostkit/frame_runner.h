// Running an effect's instance on host frames: images bound to the host's memory, the render
// context set, Execute called, the error record's text on failure.
//
// When the model accepts the host's layout, the frames are handed over without a copy (the
// row stride goes to the image's row delta). Otherwise the runner converts each input to the
// nearest layout the model accepts and the output back, in buffers it keeps between frames,
// and says so once through the log sink ("MODEL: converting RGBA8 to BGRA8 and back"). A
// runner belongs to one Effect and one thread at a time.
#ifndef ULK_HOSTKIT_FRAME_RUNNER_H
#define ULK_HOSTKIT_FRAME_RUNNER_H

#include <memory>
#include <string>
#include <vector>

#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/host_frame.h"
#include "ulk_hostkit/render_context.h"

namespace ulk_hostkit {

/// The layout of those the model accepts that is nearest to host (host itself when it is
/// accepted): same family and depth first, then the same family at another depth, then the
/// other family. False with a message listing the model's formats when none is usable.
bool NearestAcceptedFormat(const ulkHostModel& model, const PixelFormat& host, PixelFormat* chosen,
                           std::string* error);

/// Runs one Effect frame by frame.
class FrameRunner {
  public:
    /// effect must stay open while the runner lives. logConversion false: the caller reports
    /// conversions itself, the runner says nothing.
    explicit FrameRunner(Effect* effect, bool logConversion = true);
    ~FrameRunner();
    FrameRunner(const FrameRunner&) = delete;
    FrameRunner& operator=(const FrameRunner&) = delete;

    /// Renders one frame: inputs (as many as the model has; none for a title) into output,
    /// all of one size, after setting the context. With in-place models output may be the
    /// same memory as inputs[0]. False with "MODEL: frame N: the error record's text" when
    /// the frames do not fit or Execute fails; output is then unspecified.
    bool Run(const std::vector<HostFrame>& inputs, const HostFrame& output,
             const FrameContext& context, std::string* error);

    /// The layout the effect renders in for host frames of format host (after Run or
    /// NearestAcceptedFormat), for a host that wants to avoid conversions.
    PixelFormat WorkingFormat(const PixelFormat& host);

  private:
    struct State;
    Effect* mEffect;
    std::unique_ptr<State> mState;
};

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_FRAME_RUNNER_H
