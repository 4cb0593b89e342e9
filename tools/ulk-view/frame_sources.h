// The pictures an effect is shown on, named as ulk-render names its inputs: an image file
// (one picture for every frame), a numbered sequence (read frame by frame) or the built-in
// test pattern, "pattern" or "pattern:WxH" (it moves from frame to frame).
//
// Everything that can be checked before the window opens is checked by Open: that the
// files exist and read, that sequences have files, that all inputs have one size. The
// messages are ulk-render's.
#ifndef ULK_VIEW_FRAME_SOURCES_H
#define ULK_VIEW_FRAME_SOURCES_H

#include <string>
#include <vector>

#include "ulk_tools/arguments.h"
#include "ulk_tools/frame.h"
#include "ulk_tools/sequence.h"

namespace ulk_view {

/// The inputs of one viewer session and the frame size they settle.
class FrameSources {
  public:
    /// Parses and reads the inputs. A title (no inputs) takes its size from hasSize; a pattern
    /// without a size takes the other inputs' size, else --size, else 640 x 360. False with
    /// a one-line message naming the input.
    bool Open(const std::vector<std::string>& inputs, bool hasSize, int width, int height,
              std::string* error);

    /// Frames the inputs hold: the first sequence's files, or none (false) without one.
    bool SequenceFrames(ulk_tools::FrameRange* range, std::string* error) const;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    size_t Count() const { return mInputs.size(); }

    /// Makes the picture of input index at frame (sized Width() x Height()). False with a
    /// message naming the file when a sequence frame cannot be read.
    bool Read(size_t index, int frame, ulk_tools::Frame* picture, std::string* error) const;

  private:
    enum class Kind { kStill, kSequence, kPattern };
    struct Input {
        Kind kind = Kind::kStill;
        std::string name;
        ulk_tools::SequencePattern sequence;
        ulk_tools::Frame still;
        int width = 0, height = 0;  // 0 for a pattern without a size of its own
    };
    bool Parse(const std::string& text, Input* input, std::string* error) const;
    bool Measure(Input* input, std::string* error) const;

    std::vector<Input> mInputs;
    int mWidth = 0, mHeight = 0;
};

}  // namespace ulk_view

#endif  // ULK_VIEW_FRAME_SOURCES_H
