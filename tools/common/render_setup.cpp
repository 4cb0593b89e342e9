#include "render_setup.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "ulk_hostkit/description.h"
#include "ulk_hostkit/render_context.h"
#include "ulk_tools/image_io.h"
#include "ulk_tools/sequence.h"

namespace ulk_tools {
namespace rendering {

namespace {

using ulk_hostkit::Effect;
using ulk_hostkit::ImageFormatText;

// Orders the tools can hand an effect, most preferred first (RGBA needs no reordering).
const ulkImgFormat kOrders[] = {kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB,
                                kImgFormatABGR, kImgFormatRGB,  kImgFormatBGR};

bool Accepts(const ulkHostModel& model, ulkImgFormat order) {
    for (int i = 0; i < model.GetNumFormats(); ++i) {
        const ulkImageFormat* format = model.GetFormat(i);
        const bool code = format->GetFormat() == order || format->GetFormat() == kImgFormatAny;
        if (code && (format->GetBitDepth() == 8 || format->GetBitDepth() == 0)) return true;
    }
    return false;
}

}  // namespace

bool ChooseOrder(const Effect& effect, ulkImgFormat* order, std::string* note, std::string* error) {
    for (ulkImgFormat candidate : kOrders) {
        if (!Accepts(*effect.Model(), candidate)) continue;
        *order = candidate;
        if (candidate != kImgFormatRGBA)
            *note = effect.Name() + " does not take 8-bit RGBA; frames are converted to " +
                    ImageFormatText(candidate) + " and back";
        return true;
    }
    std::string formats;
    for (int i = 0; i < effect.Model()->GetNumFormats(); ++i) {
        const ulkImageFormat* format = effect.Model()->GetFormat(i);
        formats += (i ? ", " : "") + ImageFormatText(format->GetFormat()) + " " +
                   std::to_string(format->GetBitDepth()) + "-bit";
    }
    *error = effect.Name() + " takes none of the formats frames can be converted to " +
             "(8-bit RGBA, BGRA, ARGB, ABGR, RGB, BGR); it takes: " +
             (formats.empty() ? "nothing" : formats);
    return false;
}

bool SetUpEffect(const RenderSettings& settings, const ulk_hostkit::ModelAddress& address,
                 int totalFrames, Worker* worker, std::string* error) {
    if (!worker->effect.Open(address, error)) return false;
    ulk_hostkit::FrameContext context;
    context.totalFrames = totalFrames;
    context.rate = settings.rate;
    context.videoType = settings.videoType;
    context.fieldMode = settings.fieldMode;
    context.fieldDominance = settings.fieldDominance;
    context.pixelAspect = settings.pixelAspect;
    context.quality = settings.quality;
    ulk_hostkit::ApplyFrameContext(worker->effect.Instance(), context);
    return ApplyParameterSettings(worker->effect.Instance(), settings.parameters, error);
}

bool SetUpImages(const Job& job, ulkImgFormat order, Worker* worker, std::string* error) {
    ulkHostInstance* instance = worker->effect.Instance();
    worker->scratch.resize(job.sources.size());
    for (size_t i = 0; i < job.sources.size(); ++i) {
        worker->inputs.push_back(std::make_unique<EffectImage>());
        EffectImage& input = *worker->inputs[i];
        // Patterns and stream pictures are made in place; a scratch picture is needed only to
        // convert them to another order (sequence files bring their own).
        const SourceKind kind = job.sources[i].kind;
        const bool scratch = (kind == SourceKind::kPattern || kind == SourceKind::kStream) &&
                             order != kImgFormatRGBA;
        if (!input.Make(order, job.width, job.height) ||
            (scratch && !worker->scratch[i].Allocate(job.width, job.height)) ||
            !instance->SetInput(static_cast<int>(i), input.Image())) {
            *error = "cannot set up input " + std::to_string(i + 1) + " (out of memory?)";
            return false;
        }
    }
    if (!worker->output.Make(order, job.width, job.height) ||
        !instance->SetOutput(0, worker->output.Image())) {
        *error = "cannot set up the output (out of memory?)";
        return false;
    }
    return true;
}

long long PlanWorkers(const RenderSettings& settings, long long known, bool openEnded,
                      const Effect& effect, const std::function<void(const std::string&)>& notice) {
    const long long wanted =
        openEnded ? settings.threads : std::min<long long>(settings.threads, known);
    if (wanted > 1 && ulk_hostkit::CategoryKeepsState(effect.Model()->GetCategory())) {
        notice(effect.Name() + " keeps state between frames: rendering in order on one thread");
        return 1;
    }
    return std::max<long long>(1, wanted);
}

bool CheckInputCount(const Effect& effect, size_t given, std::string* error) {
    const ulkHostModel* model = effect.Model();
    const int required = model->GetRequiredInputs();
    const int all = model->GetNumInputs();
    if (static_cast<int>(given) >= required && static_cast<int>(given) <= all) {
        if (model->GetNumOutputs() >= 1) return true;
        *error = effect.Name() + " has no output";
        return false;
    }
    std::string names;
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
    if (!numbered && (openEnded || range.Count() > 1)) {
        *error = "output '" + output + "' has no frame number (as name.####.png) but " +
                 (openEnded ? std::string("the input is a stream")
                            : std::to_string(range.Count()) + " frames are rendered");
        return false;
    }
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
    const double picture = 4.0 * job.width * job.height;
    const double needed =
        2.0 * picture * static_cast<double>(job.sources.size() + 1) * static_cast<double>(workers);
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
    return static_cast<int>(std::min<long long>(range.last + 1LL, std::numeric_limits<int>::max()));
}

}  // namespace rendering
}  // namespace ulk_tools
