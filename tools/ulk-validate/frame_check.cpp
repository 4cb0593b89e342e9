#include "frame_check.h"

#include "clip_timing.h"
#include "parameter_check.h"

namespace ulk_validate {

namespace {

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

FrameCheck::FrameCheck(ulkHostModel* model, ulkHostInstance* instance,
                       std::vector<TriedFormat> formats, bool quick, const CheckReporter& reporter)
    : mModel(model),
      mInstance(instance),
      mFormats(std::move(formats)),
      mQuick(quick),
      mReporter(reporter) {}

void FrameCheck::SetMedia(const TriedFormat& format, FrameSize size) {
    mInputs.clear();
    mOutputs.clear();
    mInputBytes.clear();
    for (int i = 0; i < mModel->GetNumInputs(); ++i) {
        mInputs.push_back(std::make_unique<GuardedImage>(format.code, format.bitDepth, size.width,
                                                         size.height, 17 + i));
        mInputBytes.push_back(mInputs.back()->Buffer().Bytes());
        mInstance->SetInput(i, mInputs.back()->Image());
    }
    for (int i = 0; i < mModel->GetNumOutputs(); ++i) {
        mOutputs.push_back(std::make_unique<GuardedImage>(format.code, format.bitDepth, size.width,
                                                          size.height, 71 + i));
        mInstance->SetOutput(i, mOutputs.back()->Image());
    }
}

// Renders once into the media set and sorts what went wrong into the findings.
void FrameCheck::ExecuteOnce(const std::string& where) {
    mReporter.Step("execute", where);
    bool done = false;
    std::string thrown;
    if (!NoThrow([&] { done = mInstance->Execute(nullptr); }, &thrown))
        mExceptions.Add(where + ": HasEffect, InPlace, PreProcess or PostProcess " + thrown);
    else if (!done && mInstance->GetError() == kErrorUnhandledException)
        mExceptions.Add(where + ": Execute threw (" + Text(mInstance->GetErrorString()) + ")");
    else if (!done)
        mExecuteFaults.Add(where + ": answered false: " + Text(mInstance->GetErrorString()));
    CheckMedia(where);
}

// Damage is repaired, so that the next frame is judged on its own.
void FrameCheck::CheckMedia(const std::string& where) {
    for (size_t i = 0; i < mOutputs.size(); ++i) {
        GuardedBuffer& buffer = mOutputs[i]->Buffer();
        const std::string damage = buffer.GuardDamage();
        if (damage.empty()) continue;
        mBoundsFaults.Add(where + ": output " + std::to_string(i) + ": wrote " + damage);
        buffer.RepairGuards();
    }
    for (size_t i = 0; i < mInputs.size(); ++i) {
        GuardedBuffer& buffer = mInputs[i]->Buffer();
        const std::string change = buffer.Difference(mInputBytes[i]);
        if (change.empty()) continue;
        mInputFaults.Add(where + ": input " + std::to_string(i) + " changed, " + change);
        buffer.Restore(mInputBytes[i]);
    }
}

void FrameCheck::CheckPrePostProcess() {
    if (mFormats.empty()) return;
    SetMedia(mFormats.front(), {17, 9});
    const std::string where = mFormats.front().Name() + " 17x9";
    std::vector<std::string> problems;
    auto call = [&](const char* what, auto operation) {
        mReporter.Step("pre/post-process", what);
        std::string thrown;
        if (!NoThrow(operation, &thrown)) problems.push_back(std::string(what) + " " + thrown);
    };
    // A run of frames the host brackets itself, then a frame the library brackets, then a run
    // ended by CleanUp: the plug-in must be able to prepare again after each end.
    for (int run = 0; run < 2; ++run) {
        call("PreProcess", [&] {
            if (!mInstance->PreProcess())
                problems.push_back("PreProcess answered false: " +
                                   Text(mInstance->GetErrorString()));
        });
        for (const Timing& timing : {kTimings[0], kTimings[1]}) {
            ApplyTiming(mInstance, timing);
            ExecuteOnce(where + " " + timing.label + " inside PreProcess/PostProcess");
        }
        if (run == 0) {
            call("PostProcess", [&] { mInstance->PostProcess(); });
            ApplyTiming(mInstance, kMiddle);
            ExecuteOnce(where + " t=0.5 after PostProcess");
        } else {
            call("CleanUp", [&] { mInstance->CleanUp(); });
        }
    }
    mReporter.Report(
        problems.empty(), "pre/post-process",
        problems.empty() ? "two runs of frames prepared and ended" : Join(problems, "; "));
}

// Every format at every size; large frames once, small ones at every time and field.
int FrameCheck::ExecuteAll(const std::vector<FrameSize>& sizes, const char* setting) {
    int frames = 0;
    for (const TriedFormat& format : mFormats) {
        for (FrameSize size : sizes) {
            SetMedia(format, size);
            const bool large = size.width > 100;
            for (const Timing& timing : kTimings) {
                if (large && &timing != &kMiddle) continue;
                ApplyTiming(mInstance, timing);
                ExecuteOnce(format.Name() + " " + SizeText(size.width, size.height) + " " +
                            timing.label + ", " + setting + " parameters");
                ++frames;
            }
        }
    }
    return frames;
}

void FrameCheck::CheckExecute() {
    if (mFormats.empty()) {
        mReporter.Report(true, "execute", "skipped: no 8- or 16-bit RGB-family format accepted");
        return;
    }
    std::vector<FrameSize> sizes = {{1, 1}, {17, 9}};
    if (!mQuick) sizes.push_back({1920, 1080});
    int frames = ExecuteAll(sizes, "default");
    std::string thrown;
    if (!NoThrow([&] { VaryParameters(mInstance); }, &thrown))
        mExceptions.Add("setting varied parameters " + thrown);
    frames += ExecuteAll(sizes, "varied");

    std::vector<std::string> names, sizeTexts;
    for (const TriedFormat& format : mFormats) names.push_back(format.Name());
    for (FrameSize size : sizes) sizeTexts.push_back(SizeText(size.width, size.height));
    mReporter.ReportFinding("execute", mExecuteFaults,
                            std::to_string(frames) + " frames in " + Join(names, ", ") + " at " +
                                Join(sizeTexts, ", ") +
                                "; t=0, 0.5, 1 and both fields; default and varied parameters");
    mReporter.ReportFinding("output bounds", mBoundsFaults,
                            "nothing written outside the output rows");
    if (mModel->GetNumInputs() > 0)
        mReporter.ReportFinding("input unchanged", mInputFaults,
                                "no input pixel or guard byte changed");
}

void FrameCheck::ReportExceptions() const {
    mReporter.ReportFinding("exceptions", mExceptions, "none left the plug-in");
}

}  // namespace ulk_validate
