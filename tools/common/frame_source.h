// A render's inputs as frame sources: what each input names (a still image read once, a
// numbered sequence, the test pattern, the raw input stream), how the frame size and the
// frames to render are settled from them, and the job the workers share.
#ifndef ULK_TOOLS_FRAME_SOURCE_H
#define ULK_TOOLS_FRAME_SOURCE_H

#include <string>
#include <vector>

#include "ulk_hostkit/render_context.h"
#include "ulk_tools/frame.h"
#include "ulk_tools/image_io.h"
#include "ulk_tools/render.h"
#include "ulk_tools/sequence.h"

namespace ulk_tools {
namespace rendering {

/// What an input names.
enum class SourceKind { kStill, kSequence, kPattern, kStream };

/// One input of the render.
struct Source {
    SourceKind kind = SourceKind::kStill;
    std::string name;           ///< the input as given
    SequencePattern sequence;   ///< kSequence: the file names
    Frame still;                ///< kStill: the picture, read once
    ImageFileDepth depth;       ///< kStill, kSequence: what the (first) file's samples were
    int width = 0, height = 0;  ///< 0 until known (a pattern without a size of its own)
};

/// The job as the workers see it: read-only while they run.
struct Job {
    const RenderSettings* settings = nullptr;
    std::vector<Source> sources;
    int width = 0, height = 0;  ///< the frame size
    int bits = 8;  ///< depth of the pictures read and rendered: 16 when an input has more than
                   ///< 8 bits and the effect takes 16
    ulk_hostkit::FrameContext context;  ///< the render context but for the frame number
    int stream = -1;                    ///< the source read from the raw input stream, or -1
    bool rawOut = false;                ///< results go to the raw output stream in frame order
};

/// True for the name of the raw streams ("-").
bool IsStream(const std::string& name);

/// Parses every input into job's sources; at most one may be the stream.
bool ParseSources(const RenderSettings& settings, Job* job, std::string* error);

/// Reads the sizes of the inputs (and the stills, keeping their depth) and settles the frame
/// size. *usage tells
/// whether a failure is the user's (sizes that do not fit) rather than an unreadable file.
bool SettleSize(const RenderSettings& settings, int firstFrame, Job* job, bool* usage,
                std::string* error);

/// The frames asked for, else those of the first sequence's files, else frame 0.
bool ChooseFrames(const RenderSettings& settings, const Job& job, FrameRange* range,
                  std::string* error);

/// The most bits per sample an input's pictures have: 16 or 8.
int InputBits(const Job& job);

/// Reads the picture of a file or a sequence frame, 16-bit when bits allows and the file has
/// them, and checks its size.
bool ReadSized(const std::string& path, int width, int height, int bits, Frame* frame,
               std::string* error);

}  // namespace rendering
}  // namespace ulk_tools

#endif  // ULK_TOOLS_FRAME_SOURCE_H
