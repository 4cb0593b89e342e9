/*
 * Prepares a render job's inputs. ParseSources sorts each input text into a standard-input stream,
 * a test pattern, an image sequence or a still, and allows at most one stream. SettleSize then
 * reads stills whole and each sequence's first frame to fix a single size for the job. When no
 * input gives a size, it falls back to --size, --raw or a default. ChooseFrames takes the frames
 * from --frames or from the files a sequence matches. ReadSized reads a later frame and checks it
 * against the settled size. InputBits reports 16 when any read source is deeper than 8 bits.
 */
#include "frame_source.h"

#include <algorithm>

#include "ulk_tools/arguments.h"
#include "ulk_tools/image_io.h"

namespace ulk_tools {
namespace rendering {

namespace {

// Size of "pattern" when nothing else gives one.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 360;

bool ParseSource(const std::string& text, const RenderSettings& settings, Source* source,
                 std::string* error) {
    // Stills and sequences are only classified here. Their size and depth are read later by
    // ReadSourceSize.
    source->name = text;
    if (IsStream(text)) {
        if (!settings.raw) {
            *error = "input '-' reads raw RGBA frames: give their size with --raw WxH";
            return false;
        }
        source->kind = SourceKind::kStream;
        source->width = settings.rawWidth;
        source->height = settings.rawHeight;
        return true;
    }
    if (text == "pattern" || text.rfind("pattern:", 0) == 0) {
        source->kind = SourceKind::kPattern;
        // Every 'pattern:' form is longer than 7 characters, so a bare 'pattern:' passes an empty
        // size to ParseSize and fails. A bare 'pattern' keeps no size of its own.
        if (text.size() > 7 && !ParseSize(text.substr(8), &source->width, &source->height, error)) {
            *error = "input '" + text + "': " + *error;
            return false;
        }
        return true;
    }
    if (IsSequencePattern(text)) {
        source->kind = SourceKind::kSequence;
        if (!ParseSequencePattern(text, &source->sequence, error)) {
            *error = "input '" + text + "': " + *error;
            return false;
        }
        return true;
    }
    // Any other text is taken as a still's path. Whether the file can be read is found out only in
    // ReadSourceSize.
    source->kind = SourceKind::kStill;
    return true;
}

// Reads a still (kept whole) or a sequence's first frame for its size and depth.
bool ReadSourceSize(int firstFrame, Source* source, std::string* error) {
    if (source->kind == SourceKind::kStill) {
        if (!ReadDeepImage(source->name, &source->still, &source->depth, error)) return false;
        source->width = source->still.Width();
        source->height = source->still.Height();
    } else if (source->kind == SourceKind::kSequence) {
        Frame first;
        // The depth of a whole sequence is taken from its first frame.
        if (!ReadDeepImage(SequenceFramePath(source->sequence, firstFrame), &first, &source->depth,
                           error))
            return false;
        source->width = first.Width();
        source->height = first.Height();
    }
    return true;
}

}  // namespace

bool IsStream(const std::string& name) {
    return name == "-";
}

bool ReadSized(const std::string& path, int width, int height, int bits, Frame* frame,
               std::string* error) {
    // Inputs deeper than 8 bits go through the deep reader, which is not asked for their depth. A
    // frame of any size other than the job's is refused.
    if (!(bits > 8 ? ReadDeepImage(path, frame, nullptr, error) : ReadImage(path, frame, error)))
        return false;
    if (frame->Width() != width || frame->Height() != height) {
        *error = path + ": " + SizeText(frame->Width(), frame->Height()) + ", but the frames are " +
                 SizeText(width, height) + " (inputs must all have one size)";
        return false;
    }
    return true;
}

bool SettleSize(const RenderSettings& settings, int firstFrame, Job* job, bool* usage,
                std::string* error) {
    *usage = true;  // but for unreadable stills
    int width = 0, height = 0;
    std::string sizedBy;
    for (Source& source : job->sources) {
        if (!ReadSourceSize(firstFrame, &source, error)) return *usage = false;
        if (source.width == 0) continue;  // a pattern without a size of its own
        // The first sized input sets the size. With 'a.png' at 320x180 and a bare 'pattern', the
        // job settles at 320x180 because the pattern is skipped. A 640x360 'b.png' after 'a.png'
        // is refused, and the message names both inputs.
        if (width == 0) {
            width = source.width;
            height = source.height;
            sizedBy = source.name;
        } else if (source.width != width || source.height != height) {
            *error = "input '" + source.name + "' is " + SizeText(source.width, source.height) +
                     " but '" + sizedBy + "' is " + SizeText(width, height) +
                     " (inputs must all have one size)";
            return *usage = false;
        }
    }
    // When no input has a size, the fallbacks apply in order: --size, then --raw, then 640x360 if
    // there is at least one input. With no inputs at all, the size must be given.
    if (width == 0 && settings.hasSize) {
        width = settings.width;
        height = settings.height;
    } else if (width == 0 && settings.raw) {
        width = settings.rawWidth;
        height = settings.rawHeight;
    } else if (width == 0 && !job->sources.empty()) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    } else if (width == 0) {
        *error = "the effect has no image input: give the frame size with --size WxH";
        return false;
    }
    // Raw frames written to '-' must have exactly the size given by --raw.
    if (IsStream(settings.output) && settings.raw &&
        (width != settings.rawWidth || height != settings.rawHeight)) {
        *error = "the frames are " + SizeText(width, height) + " but --raw says " +
                 SizeText(settings.rawWidth, settings.rawHeight);
        return false;
    }
    job->width = width;
    job->height = height;
    *usage = false;
    return true;
}

int InputBits(const Job& job) {
    // Depth is set only by ReadSourceSize, so this gives the true answer only after SettleSize has
    // read the sources.
    for (const Source& source : job.sources)
        if (source.depth.bits > 8) return 16;
    return 8;
}

bool ParseSources(const RenderSettings& settings, Job* job, std::string* error) {
    // A failing input leaves the sources parsed so far in the job. job->stream must start
    // negative, since a non-negative value means a '-' input was already seen.
    for (const std::string& input : settings.inputs) {
        job->sources.emplace_back();
        if (!ParseSource(input, settings, &job->sources.back(), error)) return false;
        if (job->sources.back().kind != SourceKind::kStream) continue;
        if (job->stream >= 0) {
            *error = "only one input can be '-' (standard input)";
            return false;
        }
        job->stream = static_cast<int>(job->sources.size()) - 1;
    }
    return true;
}

bool ChooseFrames(const RenderSettings& settings, const Job& job, FrameRange* range,
                  std::string* error) {
    // With neither --frames nor any sequence among the inputs, the range stays as the caller set
    // it.
    if (settings.hasFrames) {
        *range = settings.frames;
        return true;
    }
    const auto sequence = std::find_if(job.sources.begin(), job.sources.end(), [](const Source& s) {
        return s.kind == SourceKind::kSequence;
    });
    if (sequence == job.sources.end()) return true;
    // Only the first sequence among the inputs decides the range. It runs from the front to the
    // back of the matched frame numbers, so numbers between them with no file are still inside it.
    const std::vector<int> found = ListSequenceFrames(sequence->sequence);
    if (found.empty()) {
        *error = "input '" + sequence->name + "': no files match it";
        return false;
    }
    *range = {found.front(), found.back()};
    return true;
}

}  // namespace rendering
}  // namespace ulk_tools
