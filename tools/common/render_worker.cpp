/*
 * Renders one frame on a worker. Each input's picture is fetched according to its source kind, the
 * output picture is made on first use, and the runner gets the job's context with only the frame
 * number changed. Pictures allocated for one frame stay in the worker and are reused for every
 * later frame, so each is allocated once per worker unless allocation fails.
 */
#include "render_worker.h"

#include "ulk_tools/frame_image.h"
#include "ulk_tools/test_pattern.h"

namespace ulk_tools {
namespace rendering {

Frame* Worker::Picture(const Job& job, size_t i, int bits) {
    Frame& picture = pictures[i];
    // Allocation happens only while the picture is empty, so once a picture exists, a later call
    // with other bits gets it back at its first depth.
    if (picture.Empty() && !picture.Allocate(job.width, job.height, bits)) return nullptr;
    return &picture;
}

namespace {

// The picture of input i for frame: a still as it is, the stream's as read, a pattern made
// and a sequence's file read into the worker's own.
const Frame* InputPicture(const Job& job, Worker* worker, size_t i, int frame, std::string* error) {
    const Source& source = job.sources[i];
    switch (source.kind) {
        case SourceKind::kStill:
            return &source.still;
        case SourceKind::kStream:
            return &worker->pictures[i];
        case SourceKind::kPattern: {
            // Patterns are always made at 8 bits, whatever job.bits is.
            Frame* picture = worker->Picture(job, i, 8);
            if (picture) FillTestPattern(picture, frame);
            if (!picture) *error = "out of memory for the test pattern";
            return picture;
        }
        case SourceKind::kSequence:
            return ReadSized(SequenceFramePath(source.sequence, frame), job.width, job.height,
                             job.bits, &worker->pictures[i], error)
                       ? &worker->pictures[i]
                       : nullptr;
    }
    return nullptr;
}

}  // namespace

const Frame* RenderFrame(const Job& job, Worker* worker, int frame, std::string* error) {
    std::vector<ulk_hostkit::HostFrame> inputs;
    for (size_t i = 0; i < job.sources.size(); ++i) {
        const Frame* picture = InputPicture(job, worker, i, frame, error);
        // InputPicture has already set error; the frame number is put in front so the message
        // names the failing frame.
        if (!picture) {
            *error = "frame " + std::to_string(frame) + ": " + *error;
            return nullptr;
        }
        inputs.push_back(HostView(*picture));
    }
    if (worker->result.Empty() && !worker->result.Allocate(job.width, job.height, job.bits)) {
        *error = "frame " + std::to_string(frame) + ": out of memory for the output";
        return nullptr;
    }
    ulk_hostkit::FrameContext context = job.context;
    context.frame = frame;
    if (!worker->runner->Run(inputs, HostView(worker->result), context, error)) return nullptr;
    return &worker->result;
}

}  // namespace rendering
}  // namespace ulk_tools
