/*
 * Runs a whole render. It parses the sources, chooses the frame range and checks the output name.
 * It then loads the model's module once, creates the workers with their opened effects, settles
 * the frame size and pixel layout, checks memory and may save keys. Finally it hands the frames to
 * the Schedule with a progress bar and fills the summary. Failures caused by the request set
 * summary->usageError through Usage, while other failures return false with only the error set.
 */
#include "ulk_tools/render.h"

#include <chrono>
#include <memory>

#include "frame_source.h"
#include "render_schedule.h"
#include "render_setup.h"
#include "render_worker.h"
#include "ulk_hostkit/model_open.h"
#include "ulk_tools/key_file.h"
#include "ulk_tools/progress.h"
#include "ulk_tools/sequence.h"

namespace ulk_tools {

namespace {

using namespace rendering;

// Records that the render stopped at a usage error; for "return Usage(summary);".
bool Usage(RenderSummary* summary) {
    summary->usageError = true;
    return false;
}

}  // namespace

bool Render(const RenderSettings& settings, const std::function<void(const std::string&)>& notice,
            RenderSummary* summary, std::string* error) {
    Job job;
    job.settings = &settings;
    job.rawOut = IsStream(settings.output);
    if (!ParseSources(settings, &job, error)) return Usage(summary);
    // The frames: as asked, else the first sequence's files, else frame 0 (or, for a stream,
    // frames from 0 until it ends).
    FrameRange range;
    // Open-ended means no frames were asked for and one input is the raw stream, so frames run
    // until the stream ends.
    const bool openEnded = !settings.hasFrames && job.stream >= 0;
    if (!ChooseFrames(settings, job, &range, error)) return false;
    if (!job.rawOut && !CheckOutputName(settings.output, range, openEnded, error))
        return Usage(summary);
    // The clip length comes from the settings if given, 1 for a stream, else ClipLength: a range
    // 10..19 gives 20, counting from frame 0.
    job.context = RenderContext(settings, settings.totalFrames > 0 ? settings.totalFrames
                                          : openEnded              ? 1
                                                                   : ClipLength(range));

    // Every model and instance is made here, before any worker runs; they share one start-up
    // of the module.
    ulk_hostkit::ModelAddress address;
    if (!ulk_hostkit::ResolveModel(
            settings.model.empty() ? settings.plugin : settings.plugin + ":" + settings.model,
            &address, error))
        return false;
    ulk_hostkit::LoadedModule module;
    if (!module.Load(address.path, error)) return false;
    // The number of frames is unknown for a stream, so progress and thread planning get 0.
    const long long known = openEnded ? 0 : range.Count();
    std::vector<std::unique_ptr<Worker>> workers;
    // count starts at 1. After the first worker's effect is set up, PlanWorkers replaces count, so
    // the first effect decides how many more workers are made. Later workers skip the checks.
    for (long long i = 0, count = 1; i < count; ++i) {
        workers.push_back(std::make_unique<Worker>());
        workers.back()->pictures.resize(job.sources.size());
        if (!SetUpEffect(settings, address, job.context, workers.back().get(), error)) return false;
        if (i > 0) continue;
        if (!CheckInputCount(workers[0]->effect, job.sources.size(), error)) return Usage(summary);
        count = PlanWorkers(settings, known, openEnded, workers[0]->effect, notice);
    }
    // SettleSize may itself mark a usage error through the pointer it is given.
    if (!SettleSize(settings, range.first, &job, &summary->usageError, error)) return false;
    std::string note;
    const std::string outputFile =
        job.rawOut ? "" : SequenceFramePath(settings.output, range.first);
    if (!ChooseLayout(workers[0]->effect, outputFile, &job, &note, error)) return false;
    // Pictures are made as frames arrive; only their size is checked here.
    if (!FitsInMemory(job, workers.size(), error)) return Usage(summary);
    if (!note.empty()) notice(note);
    // Keys are collected from the first worker's instance after its parameters were applied.
    if (!settings.saveKeys.empty() &&
        !WriteKeyFile(settings.saveKeys, CollectKeys(workers[0]->effect.Instance()), error))
        return false;

    // The bar is hidden for a stream, since its total is unknown.
    ProgressBar bar(known, settings.quiet || openEnded);
    const auto start = std::chrono::steady_clock::now();
    Schedule schedule(job, range, openEnded);
    if (!schedule.Run(workers, &bar, error)) return false;
    bar.Finish();
    // A stream that ended before its first frame counts as a failure, not as an empty render.
    if (openEnded && schedule.Done() == 0) {
        *error = "standard input held no frame (raw " + SizeText(job.width, job.height) +
                 " RGBA frames expected)";
        return false;
    }
    summary->frames = schedule.Done();
    // Only the schedule is timed; set-up before it is excluded.
    summary->seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

}  // namespace ulk_tools
