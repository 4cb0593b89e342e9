/*
 * Provides the set-up steps of Render. It chooses the working pixel format and gathers notes on
 * what conversion loses, builds the frame context, and opens and configures one effect per worker.
 * It also decides the thread count and checks the input count, output name and memory estimate.
 * Each check returns false with a message ready to show.
 */
#include "render_setup.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "ulk_hostkit/description.h"
#include "ulk_hostkit/render_context.h"
#include "ulk_tools/image_io.h"
#include "ulk_tools/sequence.h"

namespace ulk_tools {
namespace rendering {

namespace {

using ulk_hostkit::Effect;
using ulk_hostkit::ImageFormatText;
using ulk_hostkit::PixelFormat;

// What the conversion from RGBA into working loses besides bits, for the note.
std::string LayoutLoss(const Effect& effect, const PixelFormat& working) {
    // RGB and BGR formats carry no alpha channel, and UYVY and YUYV carry 4:2:2 chroma; other
    // formats add no note.
    if (working.code == kImgFormatRGB || working.code == kImgFormatBGR)
        return effect.Name() + " takes no alpha: alpha is dropped";
    if (working.code == kImgFormatUYVY || working.code == kImgFormatYUYV)
        return effect.Name() + " takes 4:2:2 only: colour is halved across each pixel pair";
    return "";
}

// The notes on precision: floating-point inputs clipped, 16 bits cut to 8 on the way in or out.
void PrecisionNotes(const Effect& effect, const Job& job, int inputBits, int workingBits,
                    const std::string& outputFile, std::vector<std::string>* notes) {
    // Each floating-point source gets its own note.
    for (const Source& source : job.sources)
        if (source.depth.real)
            notes->push_back("'" + source.name +
                             "' has floating-point samples: values outside 0..1 are clipped "
                             "(frames hold integers of at most 16 bits)");
    // Warns when samples above 8 bits meet an effect that works in 8 bits only.
    if (inputBits > 8 && workingBits == 8)
        notes->push_back(effect.Name() + " takes 8-bit samples only: 16-bit input is cut to 8");
    // A 16-bit result loses precision when written raw or to a format whose writer holds under 16
    // bits.
    if (job.bits > 8 && (job.rawOut || ImageWriteBits(outputFile) < 16))
        notes->push_back(std::string(job.rawOut ? "the raw output" : "'" + outputFile + "'") +
                         " holds 8-bit samples: the 16-bit result is cut to 8");
}

}  // namespace

bool ChooseLayout(const Effect& effect, const std::string& outputFile, Job* job, std::string* note,
                  std::string* error) {
    const int inputBits = InputBits(*job);
    PixelFormat working;
    // Asks for the accepted format nearest to RGBA at the input's bit depth; on failure the effect
    // name is put before the message.
    if (!ulk_hostkit::NearestAcceptedFormat(*effect.Model(), {kImgFormatRGBA, inputBits}, &working,
                                            error)) {
        *error = effect.Name() + ": " + *error;
        return false;
    }
    // 16 bits are kept only if both the input and the working format exceed 8. For example, 16-bit
    // input to an effect that takes only 8-bit RGB gives 8.
    job->bits = inputBits > 8 && working.bitDepth > 8 ? 16 : 8;
    std::vector<std::string> notes;
    // The working bit depth is mentioned only when it differs from job->bits.
    if (working.code != kImgFormatRGBA)
        notes.push_back(effect.Name() + " does not take " + std::to_string(job->bits) +
                        "-bit RGBA; frames are converted to " + ImageFormatText(working.code) +
                        (working.bitDepth != job->bits
                             ? " " + std::to_string(working.bitDepth) + "-bit"
                             : std::string()) +
                        " and back");
    const std::string loss = LayoutLoss(effect, working);
    if (!loss.empty()) notes.push_back(loss);
    PrecisionNotes(effect, *job, inputBits, working.bitDepth, outputFile, &notes);
    note->clear();
    // The notes are joined into one line separated by "; ", which is empty when there is nothing
    // to say.
    for (const std::string& text : notes) *note += (note->empty() ? "" : "; ") + text;
    return true;
}

ulk_hostkit::FrameContext RenderContext(const RenderSettings& settings, int totalFrames) {
    ulk_hostkit::FrameContext context;
    context.totalFrames = totalFrames;
    context.rate = settings.rate;
    context.videoType = settings.videoType;
    context.fieldMode = settings.fieldMode;
    context.fieldDominance = settings.fieldDominance;
    context.pixelAspect = settings.pixelAspect;
    context.quality = settings.quality;
    return context;
}

bool SetUpEffect(const RenderSettings& settings, const ulk_hostkit::ModelAddress& address,
                 const ulk_hostkit::FrameContext& context, Worker* worker, std::string* error) {
    if (!worker->effect.Open(address, error)) return false;
    // The tools say once, at set-up, how frames are converted.
    worker->runner = std::make_unique<ulk_hostkit::FrameRunner>(&worker->effect, false);
    ulk_hostkit::ApplyFrameContext(worker->effect.Instance(), context);
    return ApplyParameterSettings(worker->effect.Instance(), settings.parameters, error);
}

long long PlanWorkers(const RenderSettings& settings, long long known, bool openEnded,
                      const Effect& effect, const std::function<void(const std::string&)>& notice) {
    // Threads are capped at the frame count unless the input is open-ended: 8 threads for 3 frames
    // gives 3.
    const long long wanted =
        openEnded ? settings.threads : std::min<long long>(settings.threads, known);
    // Effects whose category keeps state must see frames in order, so they get one worker; the
    // notice appears only when more were wanted.
    if (wanted > 1 && ulk_hostkit::CategoryKeepsState(effect.Model()->GetCategory())) {
        notice(effect.Name() + " keeps state between frames: rendering in order on one thread");
        return 1;
    }
    // At least one worker is returned, even when threads or known is 0.
    return std::max<long long>(1, wanted);
}

bool CheckInputCount(const Effect& effect, size_t given, std::string* error) {
    const ulkHostModel* model = effect.Model();
    const int required = model->GetRequiredInputs();
    const int all = model->GetNumInputs();
    // Accepts from the required count up to all inputs, then still needs at least one output.
    if (static_cast<int>(given) >= required && static_cast<int>(given) <= all) {
        if (model->GetNumOutputs() >= 1) return true;
        *error = effect.Name() + " has no output";
        return false;
    }
    std::string names;
    // Builds the list of input names for the message. For example, required 1, all 2 and given 3
    // gives "takes 1 to 2 inputs (A, B (optional)); 3 given".
    for (int i = 0; i < all; ++i) {
        const ulkObjectInfo* input = model->GetInputInfo(i);
        names += std::string(i ? ", " : "") + (input->GetName() ? input->GetName() : "?") +
                 (input->IsOptional() ? " (optional)" : "");
    }
    *error = effect.Name() + " takes " +
             (required == all ? std::to_string(all)
                              : std::to_string(required) + " to " + std::to_string(all)) +
             " input" + (all == 1 ? "" : "s") + (names.empty() ? "" : " (" + names + ")") + "; " +
             std::to_string(given) + " given";
    return false;
}

bool CheckOutputName(const std::string& output, const FrameRange& range, bool openEnded,
                     std::string* error) {
    SequencePattern pattern;
    std::string ignored;
    const bool numbered = ParseSequencePattern(output, &pattern, &ignored);
    // A name without a frame number is allowed only for a single, finite frame.
    if (!numbered && (openEnded || range.Count() > 1)) {
        *error = "output '" + output + "' has no frame number (as name.####.png) but " +
                 (openEnded ? std::string("the input is a stream")
                            : std::to_string(range.Count()) + " frames are rendered");
        return false;
    }
    // Checks that an image writer exists for the first frame's actual path.
    if (!CanWriteImage(numbered ? SequenceFramePath(pattern, range.first) : output)) {
        *error = "output '" + output + "': no image format for this file name";
        return false;
    }
    return true;
}

// Every worker holds its inputs and output, and an effect (or a conversion) may well hold as
// much again.
bool FitsInMemory(const Job& job, size_t workers, std::string* error) {
    const double page = static_cast<double>(sysconf(_SC_PAGESIZE));
    const double memory = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * page;
    // job.bits/2 bytes per pixel: 8-bit RGBA uses 4, and 16-bit uses 8.
    const double picture = (job.bits / 2.0) * job.width * job.height;
    // Counts each input plus the output, doubled, for every worker. For example, a 1920x1080 8-bit
    // picture is about 8.3 MB, so one source on 4 workers needs about 66 MB.
    const double needed =
        2.0 * picture * static_cast<double>(job.sources.size() + 1) * static_cast<double>(workers);
    // If sysconf reports no memory size, the check is skipped rather than failed.
    if (memory <= 0 || needed <= memory) return true;
    char text[160];
    std::snprintf(text, sizeof text,
                  "%s frames on %zu thread%s need about %.1f GB, more than this machine's "
                  "%.1f GB of memory: use fewer threads or smaller frames",
                  SizeText(job.width, job.height).c_str(), workers, workers == 1 ? "" : "s",
                  needed / 1e9, memory / 1e9);
    *error = text;
    return false;
}

int ClipLength(const FrameRange& range) {
    // Frame count from 0 through range.last, capped at the largest int so that a range ending
    // there does not overflow.
    return static_cast<int>(std::min<long long>(range.last + 1LL, std::numeric_limits<int>::max()));
}

}  // namespace rendering
}  // namespace ulk_tools
