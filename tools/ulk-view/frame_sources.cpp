/*
 * Turns input texts into picture sources and settles one frame size for all of them. Open parses
 * each text into a still, a sequence or a pattern, reads stills and each sequence's first file to
 * learn their size, and requires every sized input to match the first. Read then makes each
 * input's picture for a frame: stills are read once and copied, sequence files are read one by one
 * and checked against the settled size, and patterns are drawn at that size.
 */
#include "frame_sources.h"

#include "ulk_tools/image_io.h"
#include "ulk_tools/test_pattern.h"

namespace ulk_view {

namespace {

// The pattern's size when nothing gives one (ulk-render's too).
constexpr int kPatternWidth = 640;
constexpr int kPatternHeight = 360;

}  // namespace

bool FrameSources::Parse(const std::string& text, Input* input, std::string* error) const {
    input->name = text;
    if (text == "-") {
        *error = "input '-': the viewer cannot read raw frames from standard input";
        return false;
    }
    // rfind with position 0 only tests whether text starts with "pattern:".
    if (text == "pattern" || text.rfind("pattern:", 0) == 0) {
        input->kind = Kind::kPattern;
        // "pattern" is 7 characters, so any longer text here has a colon; "pattern:640x480" passes
        // "640x480" to ParseSize. Plain "pattern" keeps width 0, meaning the pattern has no size
        // of its own.
        if (text.size() > 7 &&
            !ulk_tools::ParseSize(text.substr(8), &input->width, &input->height, error)) {
            *error = "input '" + text + "': " + *error;
            return false;
        }
        return true;
    }
    if (ulk_tools::IsSequencePattern(text)) {
        input->kind = Kind::kSequence;
        if (!ulk_tools::ParseSequencePattern(text, &input->sequence, error)) {
            *error = "input '" + text + "': " + *error;
            return false;
        }
        return true;
    }
    // Any other text is taken as an image file; whether it exists is only found out by Measure.
    input->kind = Kind::kStill;
    return true;
}

// Reads a still, or a sequence's first file, for its size.
bool FrameSources::Measure(Input* input, std::string* error) const {
    // Patterns are not read here and keep the size Parse gave them, or 0.
    if (input->kind == Kind::kStill) {
        if (!ulk_tools::ReadImage(input->name, &input->still, error)) return false;
        input->width = input->still.Width();
        input->height = input->still.Height();
    } else if (input->kind == Kind::kSequence) {
        const std::vector<int> frames = ulk_tools::ListSequenceFrames(input->sequence);
        if (frames.empty()) {
            *error = "input '" + input->name + "': no files match it";
            return false;
        }
        ulk_tools::Frame first;
        // Only the first listed file is read; the other files are checked against the size in
        // Read.
        if (!ulk_tools::ReadImage(ulk_tools::SequenceFramePath(input->sequence, frames.front()),
                                  &first, error))
            return false;
        input->width = first.Width();
        input->height = first.Height();
    }
    return true;
}

bool FrameSources::Open(const std::vector<std::string>& inputs, bool hasSize, int width, int height,
                        std::string* error) {
    // On a failure, mInputs keeps the inputs parsed so far, including the failing one.
    mInputs.clear();
    std::string sizedBy;
    mWidth = mHeight = 0;
    for (const std::string& text : inputs) {
        mInputs.emplace_back();
        Input& input = mInputs.back();
        if (!Parse(text, &input, error) || !Measure(&input, error)) return false;
        // A pattern without a size neither sets the frame size nor is compared with it.
        if (input.width == 0) continue;
        if (mWidth == 0) {
            mWidth = input.width;
            mHeight = input.height;
            sizedBy = input.name;
        } else if (input.width != mWidth || input.height != mHeight) {
            *error = "input '" + input.name + "' is " +
                     ulk_tools::SizeText(input.width, input.height) + " but '" + sizedBy + "' is " +
                     ulk_tools::SizeText(mWidth, mHeight) + " (inputs must all have one size)";
            return false;
        }
    }
    // Order of precedence: a sized input wins, then --size, then 640 x 360 when all inputs are
    // unsized patterns; no inputs and no --size fails. Example: "pattern" with --size 800x600
    // gives 800 x 600.
    if (mWidth == 0 && hasSize) {
        mWidth = width;
        mHeight = height;
    } else if (mWidth == 0 && !mInputs.empty()) {
        mWidth = kPatternWidth;
        mHeight = kPatternHeight;
    } else if (mWidth == 0) {
        *error = "the effect has no image input: give the frame size with --size WxH";
        return false;
    }
    return true;
}

bool FrameSources::SequenceFrames(ulk_tools::FrameRange* range, std::string* error) const {
    for (const Input& input : mInputs) {
        // Only the first sequence among the inputs decides the range; without any sequence the
        // result is false and error is left as it was.
        if (input.kind != Kind::kSequence) continue;
        const std::vector<int> frames = ulk_tools::ListSequenceFrames(input.sequence);
        if (frames.empty()) {
            *error = "input '" + input.name + "': no files match it";
            return false;
        }
        *range = {frames.front(), frames.back()};
        return true;
    }
    return false;
}

bool FrameSources::Read(size_t index, int frame, ulk_tools::Frame* picture,
                        std::string* error) const {
    // index is not checked and must be below Count().
    const Input& input = mInputs[index];
    switch (input.kind) {
        case Kind::kStill:
            *picture = input.still;
            return true;
        case Kind::kPattern:
            // The picture is reallocated only when its size differs, so the same picture can be
            // redrawn every frame.
            if ((picture->Width() != mWidth || picture->Height() != mHeight) &&
                !picture->Allocate(mWidth, mHeight)) {
                *error = "out of memory for a " + ulk_tools::SizeText(mWidth, mHeight) + " frame";
                return false;
            }
            ulk_tools::FillTestPattern(picture, frame);
            return true;
        case Kind::kSequence:
            break;
    }
    // Only sequences get here, after falling out of the switch.
    const std::string path = ulk_tools::SequenceFramePath(input.sequence, frame);
    if (!ulk_tools::ReadImage(path, picture, error)) return false;
    // Every file is checked, because Measure only saw the sequence's first one.
    if (picture->Width() != mWidth || picture->Height() != mHeight) {
        *error = path + ": " + ulk_tools::SizeText(picture->Width(), picture->Height()) +
                 ", but the frames are " + ulk_tools::SizeText(mWidth, mHeight) +
                 " (inputs must all have one size)";
        return false;
    }
    return true;
}

}  // namespace ulk_view
