// The checks of rendering: PreProcess / Execute / PostProcess / CleanUp in the orders a host
// uses them, and Execute on every format the model accepts that can be built, at several
// sizes, times and fields, with default and varied parameters. Every frame is rendered into
// guarded buffers: a byte written outside the output rows, or into an input, is found.
#ifndef ULK_VALIDATE_FRAME_CHECK_H
#define ULK_VALIDATE_FRAME_CHECK_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "check_reporter.h"
#include "description_check.h"
#include "guarded_buffer.h"
#include "ulk/ulk.h"

namespace ulk_validate {

/// Renders frames through one instance and gathers what went wrong.
class FrameCheck {
  public:
    /// model and instance stay the caller's and outlive this; formats come from
    /// CheckDescription; quick leaves out the 1920x1080 frames.
    FrameCheck(ulkHostModel* model, ulkHostInstance* instance, std::vector<TriedFormat> formats,
               bool quick, const CheckReporter& reporter);

    /// Reports "pre/post-process": two runs of frames, ended by PostProcess and by CleanUp.
    void CheckPrePostProcess();
    /// Reports "execute", "output bounds" and, with inputs, "input unchanged".
    void CheckExecute();
    /// Reports "exceptions": whatever left the plug-in during the frames above.
    void ReportExceptions() const;

  private:
    struct FrameSize {
        int width, height;
    };
    void SetMedia(const TriedFormat& format, FrameSize size);
    void ExecuteOnce(const std::string& where);
    int ExecuteAll(const std::vector<FrameSize>& sizes, const char* setting);
    void CheckMedia(const std::string& where);

    ulkHostModel* mModel;
    ulkHostInstance* mInstance;
    std::vector<TriedFormat> mFormats;
    bool mQuick;
    const CheckReporter& mReporter;
    std::vector<std::unique_ptr<GuardedImage>> mInputs, mOutputs;
    std::vector<std::vector<uint8_t>> mInputBytes;  // the inputs as they were set
    Finding mExecuteFaults, mBoundsFaults, mInputFaults, mExceptions;
};

}  // namespace ulk_validate

#endif  // ULK_VALIDATE_FRAME_CHECK_H
