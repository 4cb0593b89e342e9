// The checks of one model, run inside the child process ulk-validate starts for it.
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ulk/ulk.h"
#include "ulk_hostkit/child_process.h"
#include "ulk_hostkit/description.h"
#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/model_open.h"
#include "ulk_hostkit/services.h"
#include "ulk_tools/validate.h"
#include "ulk_tools/validate_image.h"

namespace ulk_tools {

using ulk_hostkit::ImageFormatText;
using ulk_hostkit::InstallHostServices;
using ulk_hostkit::InstanceErrorText;
using ulk_hostkit::LoaderPath;
using ulk_hostkit::ModelErrorText;
using ulk_hostkit::NewInstanceOf;

namespace {

// ------------------------------------------------------------------ host memory accounting

// The per-class callbacks count the blocks they hand out, so that what a plug-in never gives
// back shows at the end of the model's life.
enum MemoryClass { kModelMemory, kInstanceMemory, kOverlayMemory, kMemoryClasses };
// Indexed by MemoryClass, so the order must follow the enum: kModelMemory is "model",
// kInstanceMemory is "instance", kOverlayMemory is "overlay". Only CheckMemory's leak message uses
// these names.
const char* const kMemoryClassNames[kMemoryClasses] = {"model", "instance", "overlay"};

struct BlockCount {
    long long blocks = 0;
    long long bytes = 0;
};
// One live count per class, shared by the whole process and never reset. CountedAlloc adds to it,
// CountedFree subtracts, and CheckMemory reads what is left at the end.
BlockCount gLive[kMemoryClasses];

// A header in front of each block keeps its size; 16 bytes keep the block aligned.
constexpr size_t kBlockHeader = 16;

template <int kClass>
void* CountedAlloc(size_t size) {
    // The block is the 16-byte header followed by the caller's bytes. A request for 100 bytes
    // mallocs 116 and hands back the address 16 bytes past the start.
    auto* block = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
    if (!block) return nullptr;
    // The size goes into the header because the plug-in frees with a pointer only. CountedFree can
    // then subtract exactly the bytes this call added.
    std::memcpy(block, &size, sizeof size);
    ++gLive[kClass].blocks;
    gLive[kClass].bytes += static_cast<long long>(size);
    // Skipping a whole 16-byte header keeps whatever alignment malloc gave, up to 16 bytes.
    return block + kBlockHeader;
}

template <int kClass>
void CountedFree(void* p) {
    // A null free changes no count, as free(nullptr) does nothing.
    if (!p) return;
    // Steps back to the header CountedAlloc wrote. The counts stay right only when p came from
    // CountedAlloc of the same class.
    unsigned char* block = static_cast<unsigned char*>(p) - kBlockHeader;
    size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    --gLive[kClass].blocks;
    gLive[kClass].bytes -= static_cast<long long>(size);
    std::free(block);
}

// Each class gets its own template instance, so leaks are told apart by class. Run installs these
// before the model exists, so that every block is counted from the start.
void InstallCountingAllocators() {
    ulkHostModel::SetAllocCallback(CountedAlloc<kModelMemory>);
    ulkHostModel::SetFreeCallback(CountedFree<kModelMemory>);
    ulkHostInstance::SetAllocCallback(CountedAlloc<kInstanceMemory>);
    ulkHostInstance::SetFreeCallback(CountedFree<kInstanceMemory>);
    ulkHostOverlay::SetAllocCallback(CountedAlloc<kOverlayMemory>);
    ulkHostOverlay::SetFreeCallback(CountedFree<kOverlayMemory>);
}

// ------------------------------------------------------------------ helpers

std::string Text(const char* text) {
    // A null text becomes empty, so that plug-in answers can be joined into messages and tested
    // with empty().
    return text ? text : "";
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string all;
    // A separator goes in only once something is already there: {"a", "b"} with ", " gives "a, b",
    // and an empty list gives "". If the first part is empty, the second part also gets no
    // separator in front of it.
    for (const std::string& part : parts) all += (all.empty() ? "" : separator) + part;
    return all;
}

// Runs call; an exception of any type becomes a message in thrown and a false answer.
template <class Call>
bool NoThrow(Call call, std::string* thrown) {
    // Only a call that returns normally answers true. Each kind of throw is caught below, so no
    // exception leaves the plug-in's code.
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        *thrown = std::string("threw: ") + e.what();
    } catch (const char* text) {
        *thrown = std::string("threw: ") + Text(text);
    } catch (...) {
        *thrown = "threw an exception of unknown type";
    }
    // Reached only through one of the catches, after thrown has been set.
    return false;
}

// The first place a kind of fault was seen, and how often.
struct Finding {
    int count = 0;
    std::string first;

    // Only the first location is kept; later ones just raise the count.
    void Add(const std::string& where) {
        if (count++ == 0) first = where;
    }
    std::string Text() const {
        // Three faults whose first was at "x" read "x (and 2 more)". A single fault is just its
        // location.
        return count > 1 ? first + " (and " + std::to_string(count - 1) + " more)" : first;
    }
};

// A pixel format the validator can fill: interleaved RGB family, 8 or 16 bits.
struct TriedFormat {
    ulkImgFormat code;
    int bitDepth;
    // The format's text and depth joined by a slash. It begins every execute location and the
    // execute summary.
    std::string Name() const { return ImageFormatText(code) + "/" + std::to_string(bitDepth); }
    // Lets CheckDescription add each code and depth pair to mFormats only once.
    bool operator==(const TriedFormat& o) const { return code == o.code && bitDepth == o.bitDepth; }
};

// Treats every code from kImgFormatRGB to kImgFormatBGRA, both included, as the RGB family.
bool IsRGBFamily(int32_t code) {
    return code >= kImgFormatRGB && code <= kImgFormatBGRA;
}

// When in a clip a frame is rendered: three progressive times, then both fields of the middle
// frame of interlaced video. The clip has 101 frames, so frames 0, 50 and 100 are the times
// 0, 0.5 and 1.
struct Timing {
    const char* label;
    bool interlaced;
    int frame;
    ulkField field;
};
// Both interlaced entries use frame 50, so the fields are compared at the same moment as the
// "t=0.5" entry.
const Timing kTimings[] = {{"t=0", false, 0, kFieldOne},
                           {"t=0.5", false, 50, kFieldOne},
                           {"t=1", false, 100, kFieldOne},
                           {"field 1", true, 50, kFieldOne},
                           {"field 2", true, 50, kFieldTwo}};
// A reference into the array, not a copy: CheckExecute picks out the middle timing by comparing
// addresses with its loop variable.
const Timing& kMiddle = kTimings[1];
constexpr int kClipFrames = 101;

// Sets every timing field on each call, so nothing from an interlaced timing is left over when a
// progressive one follows. The rate is always 25 frames per second.
void ApplyTiming(ulkHostInstance* instance, const Timing& timing) {
    instance->SetFrameRate(25.0);
    instance->SetTotalFrames(kClipFrames);
    instance->SetCurrentFrame(timing.frame);
    instance->SetVideoType(timing.interlaced ? kVideoTypeInterlaced : kVideoTypeProgressive);
    instance->SetFieldMode(timing.interlaced ? kFieldModeFields : kFieldModeFrames);
    instance->SetNumFields(timing.interlaced ? 2 : 1);
    instance->SetFieldDominance(kFieldOne);
    instance->SetFieldTopness(kFieldOne);
    // Dominance and topness are always field one; only the field being rendered changes.
    instance->SetField(timing.field);
}

struct FrameSize {
    int width, height;
};

// A drawing surface with guard bytes around and between its rows.
class GuardedSurface : public ulkBaseOverlayContext {
  public:
    static constexpr short kWidth = 64, kHeight = 48;
    // Rows of 64 four-byte pixels (256 bytes) are placed 32 bytes further apart than their length,
    // which leaves room for guards between rows.
    GuardedSurface() : mBuffer(kWidth * 4, kWidth * 4 + 32, kHeight, 99) {}

    unsigned char* GetBuffer() override { return mBuffer.Pixels(); }
    void* GetNativeWindow() override { return &mWindowToken; }
    // The video rectangle lies inside the surface, inset from every edge.
    void GetVidRect(ulkBounds& rect) override { rect = {8, 6, kWidth - 9, kHeight - 7}; }
    short GetWidth() override { return kWidth; }
    short GetHeight() override { return kHeight; }
    // The buffer's row delta, narrowed to the short the overlay interface uses.
    short GetRowDelta() override { return static_cast<short>(mBuffer.RowDelta()); }

    GuardedBuffer& Buffer() { return mBuffer; }

  private:
    GuardedBuffer mBuffer;
    int mWindowToken = 0;
};

// ------------------------------------------------------------------ the model's life

class ModelRun {
  public:
    ModelRun(const std::string& path, int index, const ValidateOptions& options,
             const ValidationSink& sink)
        : mPath(path), mIndex(index), mOptions(options), mSink(sink) {}

    void Run();

  private:
    // Checks leave only through the sink; with no check callback they are dropped.
    void Report(bool passed, const std::string& name, const std::string& detail) {
        if (mSink.check) mSink.check(CheckLine{passed, name, detail});
    }
    void Step(const std::string& name, const std::string& where = std::string()) {
        if (mSink.step) mSink.step(name, where);
    }
    // Passes exactly when nothing was found. On a failure the detail is the first location and the
    // count of further ones.
    void ReportFinding(const std::string& name, const Finding& finding,
                       const std::string& passDetail) {
        Report(finding.count == 0, name, finding.count == 0 ? passDetail : finding.Text());
    }

    bool Open();
    void CheckIdentity();
    void CheckDescription();
    void CheckParameters();
    void CheckPrePostProcess();
    void CheckExecute();
    void CheckOverlay();
    void CheckCleanUp();
    void CheckMemory();

    void SetMedia(const TriedFormat& format, FrameSize size);
    void ExecuteOnce(const std::string& where);
    void VaryParameters();

    std::string mPath;
    int mIndex;
    ValidateOptions mOptions;
    ValidationSink mSink;
    // Owned here and released in Run before CheckMemory, so its own blocks are back before leaks
    // are counted.
    std::unique_ptr<ulkHostModel> mModel;
    // Made by the model in Run and deleted through the model in CheckCleanUp, which then sets it
    // back to null.
    ulkHostInstance* mInstance = nullptr;
    // Filled by CheckDescription. CheckPrePostProcess and CheckExecute read it, so it must run
    // before both.
    std::vector<TriedFormat> mFormats;
    std::vector<std::unique_ptr<GuardedImage>> mInputs, mOutputs;
    // Parallel to mInputs: entry i is input i's bytes right after SetMedia. ExecuteOnce compares
    // against it and restores from it.
    std::vector<std::vector<uint8_t>> mInputBytes;  // the inputs as they were set
    // These add up over the whole run. mExceptions collects throws from both CheckPrePostProcess
    // and CheckExecute and is reported once after both.
    Finding mExecuteFaults, mBoundsFaults, mInputFaults, mExceptions;
};

void ModelRun::Run() {
    InstallHostServices();
    InstallCountingAllocators();
    // The model index is narrowed to a short.
    mModel = std::make_unique<ulkHostModel>(static_cast<short>(mIndex));
    if (Open()) {
        CheckIdentity();
        CheckDescription();
        Step("instance");
        std::string thrown;
        mInstance = NewInstanceOf(mModel.get(), &thrown);
        Report(mInstance != nullptr, "instance",
               mInstance
                   ? "made one, " + std::to_string(mInstance->GetNumParameters()) + " parameters"
                   : (thrown.empty() ? InstanceErrorText(*mModel) : thrown));
        // Every check from here to cleanup needs a live instance. CheckCleanUp deletes it, so it
        // has to come last.
        if (mInstance) {
            CheckParameters();
            CheckPrePostProcess();
            CheckExecute();
            ReportFinding("exceptions", mExceptions, "none left the plug-in");
            CheckOverlay();
            CheckCleanUp();
        }
        // Close is called only for a model that opened.
        Step("close");
        std::string thrown2;
        if (!NoThrow([&] { mModel->Close(); }, &thrown2))
            Report(false, "close", "closing the model " + thrown2);
    }
    mModel.reset();  // releases the model's copy of the path
    // Runs even when Open failed, so blocks handed out during a failed open are still counted.
    CheckMemory();
}

bool ModelRun::Open() {
    Step("open");
    // Clears any pending dynamic-loader message, so an older one cannot be read as this open's
    // error.
    dlerror();
    bool opened = false;
    std::string thrown;
    if (!NoThrow([&] { opened = mModel->Open(LoaderPath(mPath).c_str(), 0, nullptr); }, &thrown)) {
        Report(false, "open", "opening the model " + thrown);
        return false;
    }
    if (!opened) {
        Report(false, "open", ModelErrorText(*mModel));
        return false;
    }
    // The identity is sent straight after the open, before any check that might crash the child.
    // The parent can then name the model and check its identifier even if the child dies later.
    if (mSink.identity) mSink.identity(Text(mModel->GetName()), Text(mModel->GetIdentifier()));
    Report(true, "open", "opened model " + std::to_string(mIndex));
    return true;
}

void ModelRun::CheckIdentity() {
    std::vector<std::string> problems;
    const std::string name = Text(mModel->GetName());
    if (name.empty()) problems.push_back("no name");
    // GetTypeName answers null for a type it does not know; that null is the test for an unknown
    // type.
    const char* type = ulkHostModel::GetTypeName(mModel->GetType());
    if (!type)
        problems.push_back("type " + std::to_string(static_cast<int32_t>(mModel->GetType())) +
                           " is not Filter, Compositor or Title");
    if (!ulkHostModel::GetClassName(mModel->GetClass()))
        problems.push_back("class " + std::to_string(static_cast<int32_t>(mModel->GetClass())) +
                           " is not Image");
    const std::string identifier = Text(mModel->GetIdentifier());
    // The passing text uses type only when there are no problems, so type is non-null there.
    Report(problems.empty(), "identity",
           problems.empty()
               ? name + ", " + type + (identifier.empty() ? ", no identifier" : ", " + identifier)
               : Join(problems, "; "));
}

void ModelRun::CheckDescription() {
    std::vector<std::string> problems, accepted, untried;
    for (int i = 0; i < mModel->GetNumFormats(); ++i) {
        const ulkImageFormat* format = mModel->GetFormat(i);
        // A depth of 0 counts as 8 bits.
        const int depth = format->GetBitDepth() == 0 ? 8 : format->GetBitDepth();
        accepted.push_back(ImageFormatText(format->GetFormat()) + "/" + std::to_string(depth));
        std::vector<ulkImgFormat> codes;
        // A model taking any format is tried in three four-channel orders.
        if (format->GetFormat() == kImgFormatAny)
            codes = {kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB};
        else if (IsRGBFamily(format->GetFormat()))
            codes = {format->GetFormat()};
        // Formats outside the RGB family, or deeper or shallower than 8 and 16 bits, are listed as
        // not exercised rather than failed.
        if (codes.empty() || (depth != 8 && depth != 16)) {
            untried.push_back(accepted.back());
            continue;
        }
        for (ulkImgFormat code : codes) {
            const TriedFormat tried{code, depth};
            bool known = false;
            // Keeps mFormats free of repeats. Accepting Any/8 and RGBA/8, for example, tries
            // RGBA/8 once.
            for (const TriedFormat& f : mFormats) known = known || f == tried;
            if (!known) mFormats.push_back(tried);
        }
    }
    if (accepted.empty()) problems.push_back("no pixel format");

    const ulkPluginType type = mModel->GetType();
    const int required = mModel->GetRequiredInputs();
    // Filters need at least one required input, compositors at least two, and titles none.
    if (type == kPluginTypeFilter && required < 1)
        problems.push_back("a filter with no required input");
    if (type == kPluginTypeCompositor && required < 2)
        problems.push_back("a compositor with " + std::to_string(required) + " required inputs");
    if (type == kPluginTypeTitle && required != 0)
        problems.push_back("a title with " + std::to_string(required) + " required inputs");
    if (mModel->GetNumOutputs() < 1) problems.push_back("no output");

    // Hosts connect inputs and outputs by identifier.
    auto checkPorts = [&](int count, const ulkObjectInfo* (ulkHostModel::*get)(int) const,
                          const char* what) {
        std::set<std::string> ids;
        for (int i = 0; i < count; ++i) {
            const ulkObjectInfo* port = (mModel.get()->*get)(i);
            const std::string id = port ? Text(port->GetID()) : "";
            const std::string label = std::string(what) + " " + std::to_string(i);
            // A null port is reported as having neither a name nor an identifier.
            if (!port || Text(port->GetName()).empty()) problems.push_back(label + " has no name");
            if (id.empty())
                problems.push_back(label + " has no identifier");
            else if (!ids.insert(id).second)
                problems.push_back(label + " repeats the identifier '" + id + "'");
        }
    };
    checkPorts(mModel->GetNumInputs(), &ulkHostModel::GetInputInfo, "input");
    checkPorts(mModel->GetNumOutputs(), &ulkHostModel::GetOutputInfo, "output");

    std::string detail = "formats " + Join(accepted, ", ") +
                         "; inputs: " + std::to_string(mModel->GetNumInputs()) + " (" +
                         std::to_string(required) +
                         " required), outputs: " + std::to_string(mModel->GetNumOutputs());
    if (!untried.empty()) detail += "; not exercised: " + Join(untried, ", ");
    Report(problems.empty(), "description", problems.empty() ? detail : Join(problems, "; "));
}

void ModelRun::CheckParameters() {
    Step("parameters");
    std::vector<std::string> problems;
    std::set<std::string> ids;
    const int count = mInstance->GetNumParameters();
    for (int i = 0; i < count; ++i) {
        ulkParameter* p = mInstance->GetParameter(i);
        const std::string id = Text(p->GetID());
        const std::string label =
            "parameter " + std::to_string(i) + (id.empty() ? std::string() : " '" + id + "'");
        if (Text(p->GetLabel()).empty()) problems.push_back(label + " has no label");
        if (id.empty())
            problems.push_back(label + " has no identifier");
        else if (!ids.insert(id).second)
            problems.push_back(label + ": the identifier is used twice");
        // Groups get only the label and identifier checks; they have no value to test.
        if (p->IsGroup()) continue;
        // Every non-group parameter needs at least one key. Without one it is reported once and
        // skipped.
        if (p->GetNumKeys() < 1) {
            problems.push_back(label + " has no value");
            continue;
        }
        if (p->IsNumber()) {
            auto* number = static_cast<ulkPNumber*>(p);
            const double lo = number->GetMinimum(), hi = number->GetMaximum();
            const double value = number->GetValue(0.0);
            // NaN or infinite bounds fail here. The next test is written as !(value >= lo && value
            // <= hi), so a NaN default also counts as outside.
            if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi)
                problems.push_back(label + ": the range is not a range");
            else if (!(value >= lo && value <= hi))
                problems.push_back(label + ": the default lies outside the range");
        } else if (p->IsList()) {
            auto* list = static_cast<ulkPList*>(p);
            const int items = list->GetNumItems();
            // Starts false when there are no items, so an empty list fails the same way as a list
            // with an item without text.
            bool named = items > 0;
            for (int item = 0; item < items; ++item)
                named = named && !Text(list->GetListItem(item)).empty();
            const int value = list->GetValue(0.0);
            if (!named)
                problems.push_back(label + ": an item without text, or no items");
            else if (value < 0 || value >= items)
                problems.push_back(label + ": the default names no item");
        } else if (p->IsString()) {
            const size_t size = p->GetValueSize();
            // The buffer is one byte longer than size and filled with 1s, so a zero at size - 1
            // can only have come from the plug-in.
            std::vector<char> text(size + 1, 1);
            // Size is checked first, so size - 1 below is never taken of 0.
            if (size < 1 || size > 256)
                problems.push_back(label + ": a text size outside 1 to 256");
            else if (!static_cast<ulkPString*>(p)->GetValue(0.0, text.data(), size) ||
                     text[size - 1] != '\0')
                problems.push_back(label + ": the default text is not terminated inside its size");
        }
        // What a host saves must read back.
        ulkMemoryFile file;
        // Writes the value at time 0 to text and parses it back. A failure in either direction
        // counts as one problem.
        if (!p->WriteValue(0.0, &file) || !p->ParseValue(0.0, file.GetText()))
            problems.push_back(label + ": its text form does not read back");
    }
    // Only the first three problems are reported, to keep the line short.
    if (problems.size() > 3) problems.resize(3);
    Report(
        problems.empty(), "parameters",
        problems.empty() ? "all " + std::to_string(count) + " well formed" : Join(problems, "; "));
}

// Throws away the previous media and makes new images for every input and output. Each input's
// bytes are saved before the instance is given it.
void ModelRun::SetMedia(const TriedFormat& format, FrameSize size) {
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

// Renders once into the media set and sorts what went wrong into the findings; damage is
// repaired so that the next frame is judged on its own.
void ModelRun::ExecuteOnce(const std::string& where) {
    // The step is announced first, so if the child dies during Execute, the parent blames this
    // location.
    Step("execute", where);
    bool done = false;
    std::string thrown;
    // A throw that reaches NoThrow is filed as an exception. So is a false answer with
    // kErrorUnhandledException. Any other false answer is an execute fault with the plug-in's
    // error text.
    if (!NoThrow([&] { done = mInstance->Execute(nullptr); }, &thrown))
        mExceptions.Add(where + ": HasEffect, InPlace, PreProcess or PostProcess " + thrown);
    else if (!done && mInstance->GetError() == kErrorUnhandledException)
        mExceptions.Add(where + ": Execute threw (" + Text(mInstance->GetErrorString()) + ")");
    else if (!done)
        mExecuteFaults.Add(where + ": answered false: " + Text(mInstance->GetErrorString()));
    for (size_t i = 0; i < mOutputs.size(); ++i) {
        GuardedBuffer& buffer = mOutputs[i]->Buffer();
        const std::string damage = buffer.GuardDamage();
        if (damage.empty()) continue;
        mBoundsFaults.Add(where + ": output " + std::to_string(i) + ": wrote " + damage);
        // Guards are repaired and inputs restored, so each later frame's faults are its own.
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

void ModelRun::CheckPrePostProcess() {
    // With no format that can be filled, this check is skipped without a report.
    if (mFormats.empty()) return;
    SetMedia(mFormats.front(), {17, 9});
    const std::string where = mFormats.front().Name() + " 17x9";
    std::vector<std::string> problems;
    // A throw from operation is recorded here. A false answer from PreProcess is recorded inside
    // the operation itself.
    auto call = [&](const char* what, auto operation) {
        Step("pre/post-process", what);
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
        // The frames run here add to the execute, bounds and input findings, which CheckExecute
        // reports later.
        for (const Timing& timing : {kTimings[0], kTimings[1]}) {
            ApplyTiming(mInstance, timing);
            ExecuteOnce(where + " " + timing.label + " inside PreProcess/PostProcess");
        }
        if (run == 0) {
            call("PostProcess", [&] { mInstance->PostProcess(); });
            // This frame is rendered with no PreProcess around it, after the first run has ended.
            ApplyTiming(mInstance, kMiddle);
            ExecuteOnce(where + " t=0.5 after PostProcess");
        } else {
            call("CleanUp", [&] { mInstance->CleanUp(); });
        }
    }
    Report(problems.empty(), "pre/post-process",
           problems.empty() ? "two runs of frames prepared and ended" : Join(problems, "; "));
}

// Moves every number to three quarters of its range, flips every boolean and picks every
// list's last item, so that effects that do nothing at their defaults render something.
void ModelRun::VaryParameters() {
    // For a number from 0 to 10 this gives 7.5, or 7 when the number is an integer. Booleans flip
    // from their current value and lists take their last item. Text parameters are left alone.
    for (int i = 0; i < mInstance->GetNumParameters(); ++i) {
        ulkParameter* p = mInstance->GetParameter(i);
        if (p->IsNumber()) {
            auto* number = static_cast<ulkPNumber*>(p);
            double value =
                number->GetMinimum() + 0.75 * (number->GetMaximum() - number->GetMinimum());
            if (number->GetType() == kPNumberInteger) value = std::floor(value);
            number->SetValue(0.0, value);
        } else if (p->IsBoolean()) {
            auto* flag = static_cast<ulkPBoolean*>(p);
            flag->SetValue(0.0, !flag->GetValue(0.0));
        } else if (p->IsList()) {
            auto* list = static_cast<ulkPList*>(p);
            if (list->GetNumItems() > 0) list->SetValue(0.0, list->GetNumItems() - 1);
        }
    }
}

void ModelRun::CheckExecute() {
    // Passes rather than fails, since CheckDescription already lists the formats that were not
    // exercised.
    if (mFormats.empty()) {
        Report(true, "execute", "skipped: no 8- or 16-bit RGB-family format accepted");
        return;
    }
    std::vector<FrameSize> sizes = {{1, 1}, {17, 9}};
    // Quick runs leave out the 1920x1080 frame.
    if (!mOptions.quick) sizes.push_back({1920, 1080});
    int frames = 0;
    for (const char* setting : {"default", "varied"}) {
        if (std::strcmp(setting, "varied") == 0) {
            std::string thrown;
            // A throw while varying is recorded, and the varied frames still render with whatever
            // settings took hold.
            if (!NoThrow([&] { VaryParameters(); }, &thrown))
                mExceptions.Add("setting varied parameters " + thrown);
        }
        for (const TriedFormat& format : mFormats) {
            for (FrameSize size : sizes) {
                SetMedia(format, size);
                // Large frames once per setting; small ones at every time and field.
                const bool large = size.width > 100;
                for (const Timing& timing : kTimings) {
                    if (large && &timing != &kMiddle) continue;
                    ApplyTiming(mInstance, timing);
                    ExecuteOnce(format.Name() + " " + std::to_string(size.width) + "x" +
                                std::to_string(size.height) + " " + timing.label + ", " + setting +
                                " parameters");
                    // Per format and setting, the small sizes give 5 frames each and the large one
                    // 1. A full run on two formats renders 2 × 2 × (5 + 5 + 1) = 44 frames.
                    ++frames;
                }
            }
        }
    }
    std::vector<std::string> names;
    for (const TriedFormat& format : mFormats) names.push_back(format.Name());
    std::string sizeText;
    for (FrameSize size : sizes)
        sizeText += (sizeText.empty() ? "" : ", ") + std::to_string(size.width) + "x" +
                    std::to_string(size.height);
    ReportFinding("execute", mExecuteFaults,
                  std::to_string(frames) + " frames in " + Join(names, ", ") + " at " + sizeText +
                      "; t=0, 0.5, 1 and both fields; default and varied parameters");
    ReportFinding("output bounds", mBoundsFaults, "nothing written outside the output rows");
    // A model without inputs gets no input report at all.
    if (mModel->GetNumInputs() > 0)
        ReportFinding("input unchanged", mInputFaults, "no input pixel or guard byte changed");
}

void ModelRun::CheckOverlay() {
    Step("overlay");
    ulkHostOverlay* overlay = nullptr;
    std::string thrown;
    if (!NoThrow([&] { overlay = mModel->NewOverlay(); }, &thrown)) {
        Report(false, "overlay", "the overlay factory " + thrown);
        return;
    }
    // A null overlay with no throw means the module offers none; nothing is reported.
    if (!overlay) return;  // the module offers none

    // Modes: each named, each selectable.
    std::vector<std::string> problems, names;
    const int modes = overlay->GetNumModes();
    for (int i = 0; i < modes; ++i) {
        // Zeroed, with its size passed, so a plug-in that writes nothing leaves an empty name.
        char name[256] = {};
        overlay->GetModeName(i, name, sizeof name);
        names.push_back(name);
        if (name[0] == '\0') problems.push_back("mode " + std::to_string(i) + " has no name");
        std::string error;
        if (!NoThrow([&] { overlay->SetMode(i); }, &error))
            problems.push_back("selecting mode " + std::to_string(i) + " " + error);
        else if (overlay->GetMode() != i)
            problems.push_back("mode " + std::to_string(i) + " cannot be selected");
    }
    Report(problems.empty(), "overlay modes",
           problems.empty()
               ? std::to_string(modes) + " modes" + (names.empty() ? "" : ": " + Join(names, ", "))
               : Join(problems, "; "));

    GuardedSurface surface;
    {
        std::string error;
        NoThrow(
            [&] {
                overlay->SetInstance(mInstance);
                surface.SetOverlay(overlay);
            },
            &error);
        // The binding counts only if each side names the other and the overlay's instance is the
        // plug-in's side of mInstance.
        const bool bound = overlay->GetContext() == &surface && surface.GetOverlay() == overlay &&
                           overlay->GetInstance() == mInstance->GetPluginInstance();
        Report(bound && error.empty(), "overlay binding",
               !error.empty() ? "binding " + error
               : bound        ? "bound to a 64x48 surface and the instance"
                              : "the overlay and the surface do not name each other");
    }

    // A few events in every mode, as a user would give them.
    Finding faults;
    ApplyTiming(mInstance, kMiddle);
    // The centre of the 64x48 surface is (32, 24); the drag below moves to (37, 27) and releases
    // there.
    const double x = GuardedSurface::kWidth / 2.0, y = GuardedSurface::kHeight / 2.0;
    // Runs at least once, so an overlay with no modes still gets its events.
    for (int mode = 0; mode < (modes > 0 ? modes : 1); ++mode) {
        const std::string where = "mode " + std::to_string(mode) + ": ";
        auto event = [&](const char* what, auto call) {
            Step("overlay events", where + what);
            std::string error;
            if (!NoThrow(call, &error)) faults.Add(where + what + " " + error);
            // Guards are checked after every single event, so damage is put on the event that
            // caused it, then repaired for the next one.
            const std::string damage = surface.Buffer().GuardDamage();
            if (damage.empty()) return;
            faults.Add(where + what + " wrote " + damage + " of the surface");
            surface.Buffer().RepairGuards();
        };
        event("SetMode", [&] { overlay->SetMode(mode); });
        event("Draw", [&] { overlay->Draw(true); });
        event("OnMouseDown", [&] { overlay->OnMouseDown(x, y, 0); });
        event("OnMouseMove", [&] { overlay->OnMouseMove(x + 5, y + 3, 0); });
        event("OnMouseUp", [&] { overlay->OnMouseUp(x + 5, y + 3, 0); });
        event("Draw", [&] { overlay->Draw(true); });
    }
    ReportFinding(
        "overlay events", faults,
        "draw, mouse down, move and up in " + std::to_string(modes > 0 ? modes : 1) + " modes");

    Step("overlay", "DeleteOverlay");
    // Context and instance are released before the overlay is deleted.
    overlay->ReleaseContext();
    overlay->ReleaseInstance();
    // thrown is still empty here, because a throw from the factory returned early.
    if (!NoThrow([&] { mModel->DeleteOverlay(overlay); }, &thrown))
        Report(false, "overlay", "deleting the overlay " + thrown);
}

// PreProcess with no frame after it leaves a run pending, which CleanUp must end.
void ModelRun::CheckCleanUp() {
    Step("cleanup");
    std::string thrown;
    bool prepared = true;
    const bool clean = NoThrow(
        [&] {
            prepared = mInstance->PreProcess();
            mInstance->CleanUp();
        },
        &thrown);
    // The instance is deleted only if PreProcess and CleanUp did not throw. It is forgotten either
    // way, and its images are dropped only after that.
    if (clean) NoThrow([&] { mModel->DeleteInstance(mInstance); }, &thrown);
    mInstance = nullptr;
    mInputs.clear();
    mOutputs.clear();
    Report(thrown.empty() && prepared, "cleanup",
           !thrown.empty() ? (clean ? "deleting the instance " : "CleanUp ") + thrown
           : prepared      ? "CleanUp ended a pending run; the instance was deleted"
                           : "PreProcess answered false before CleanUp");
}

void ModelRun::CheckMemory() {
    std::vector<std::string> leaks;
    // Any class with a non-zero block count at the end is reported with its byte total.
    for (int c = 0; c < kMemoryClasses; ++c)
        if (gLive[c].blocks != 0)
            leaks.push_back(std::to_string(gLive[c].blocks) + " " + kMemoryClassNames[c] +
                            " blocks (" + std::to_string(gLive[c].bytes) + " bytes)");
    Report(leaks.empty(), "host memory",
           leaks.empty() ? "every block from the host's callbacks was given back"
                         : Join(leaks, ", ") + " never given back");
}

}  // namespace

// gLive is never reset, so the totals describe one model only when each model runs in a fresh
// process. The validator runs each model in its own child.
void ValidateModelHere(const std::string& path, int modelIndex, const ValidateOptions& options,
                       const ValidationSink& sink) {
    ModelRun(path, modelIndex, options, sink).Run();
}

}  // namespace ulk_tools
