// The library's probe module: see library_probe.h.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "library_probe.h"

namespace {

// ---------------------------------------------------------------- Probe

ProbeControl gControl;
// Set by ulkSetAttribute when the host hands over kAttributeRenderFlagFunction. Record and
// ProbeRenderFlag call it to read the render flag, and both answer -1 while it is still null.
ulkModeFunction gRenderFlag = nullptr;

class ProbeInstance : public ulkInstance_v1 {
  public:
    // Each answer is recorded before it may throw, so a test still finds the call in the event
    // list when the answer is an exception.
    bool HasEffect() override {
        Record('H');
        if (gControl.hasEffectThrows) throw std::logic_error("has-effect refuses");
        return gControl.hasEffect;
    }
    bool InPlace() override {
        Record('I');
        return gControl.inPlace;
    }
    bool PreProcess() override {
        Record('P');
        // The warning is set before the answer, so a host sees it whether preProcess is true or
        // false.
        if (gControl.preProcessWarning) SetPluginWarning(gControl.preProcessWarning);
        return gControl.preProcess;
    }
    void PostProcess() override { Record('O'); }

    bool Execute(const ulkBounds* bounds) override {
        Record('E');
        // The bounds are stored and the call recorded before any throw. The output is filled
        // before executeError is set, so a frame that fails still carries the fill byte when the
        // output is an image.
        gControl.bounds = *bounds;
        if (gControl.executeThrows) throw std::runtime_error("probe");
        if (ulkImage* out = dynamic_cast<ulkImage*>(GetOutput(0))) Fill(out);
        if (gControl.executeError) SetPluginError(gControl.executeError);
        return gControl.execute;
    }

    bool ShowUIWindow(const ulkBounds* bounds) override {
        Record('U');
        gControl.bounds = *bounds;
        // An int is thrown rather than a std::exception.
        if (gControl.showUIThrows) throw 42;
        return gControl.showUI;
    }

  private:
    // Events past the 32nd are dropped and numEvents stays at 32, which keeps writes inside
    // events[32].
    void Record(char call) {
        if (gControl.numEvents >= 32) return;
        ProbeEvent& event = gControl.events[gControl.numEvents++];
        event.call = call;
        event.renderFlag = gRenderFlag ? gRenderFlag() : -1;
        event.state = ULKState::kStateIdle;
        // Each integer from idle to kStateShowUIWindow is tried in turn. The highest-numbered
        // state the host instance reports wins, and idle is kept when none match.
        for (int32_t s = ULKState::kStateIdle; s <= ULKState::kStateShowUIWindow; ++s)
            if (mHostInstance->IsState(static_cast<ULKState::State>(s))) event.state = s;
    }

    // Fills an interleaved 8-bit image, row by row.
    static void Fill(ulkImage* out) {
        // Bytes per row, for example 4 pixels × 4 channels = 16. Rows are written one by one
        // through GetRowPtr, so any bytes between rows stay untouched.
        const size_t row = static_cast<size_t>(out->GetWidth()) * out->GetNumChannels();
        for (int y = 0; y < out->GetHeight(); ++y)
            std::memset(out->GetRowPtr(y, 0), gControl.fill, row);
    }
};

// A filter named name whose instances are Instance objects.
template <class Instance>
class FilterModel : public ulkModel_v1 {
  public:
    // Only the pointer is kept, so name must outlive the model; both callers pass string literals.
    explicit FilterModel(const char* name) : mName(name) {}
    bool DefineIdentity() override {
        SetName(mName);
        SetType(kPluginTypeFilter);
        return true;
    }
    // Every call makes a new instance, and the model keeps no pointer to it.
    ulkInstance_v1* NewInstance() override { return new Instance; }

  private:
    const char* mName;
};

// ---------------------------------------------------------------- Centre

// Outline colour, in the buffer's BGRA order.
const unsigned char kOutline[4] = {0x20, 0x80, 0xF0, 0xFF};

// Execute renders nothing. The instance only holds the "centre" parameter that DragOverlay finds
// by that id and keys.
class CentreInstance : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        ulkPPoint2D* centre = ulkPPoint2D::New("Centre", "centre", &mCentre, sizeof mCentre);
        // Fails when ulkPPoint2D::New answers null or AddParameter refuses the parameter.
        return centre && AddParameter(centre, nullptr) != nullptr;
    }
    bool Execute(const ulkBounds*) override { return true; }

    ulkPoint2D mCentre = {0.5, 0.5};
};

// Puts one outline pixel, honouring the surface's row delta.
void Plot(ulkImage* buffer, int x, int y) {
    // Outline pixels that fall outside the buffer are skipped.
    if (x < 0 || y < 0 || x >= buffer->GetWidth() || y >= buffer->GetHeight()) return;
    unsigned char* row = static_cast<unsigned char*>(buffer->GetRowPtr(y, 0));
    // Assumes 4 bytes per pixel, laid out in kOutline's BGRA order.
    for (int c = 0; c < 4; ++c) row[x * 4 + c] = kOutline[c];
}

class DragOverlay : public ulkOverlay_v1 {
  public:
    void DefineOverlay() override {
        // The modes are added in this order, and OnModeChanged reports the mode number the host
        // passes.
        AddMode("Move");
        AddMode("Frame");
    }

    void Draw(bool) override {
        ulkImage* buffer = GetOverlayBuffer();
        if (!buffer) return;
        ulkBounds video;
        GetVidRect(video);
        // Right and bottom are inclusive, so the edges reach the last pixel and each corner is
        // plotted twice.
        for (int x = video.left; x <= video.right; ++x) {
            Plot(buffer, x, video.top);
            Plot(buffer, x, video.bottom);
        }
        for (int y = video.top; y <= video.bottom; ++y) {
            Plot(buffer, video.left, y);
            Plot(buffer, video.right, y);
        }
    }

    bool OnMouseDown(double x, double y, uint32_t) override {
        // A drag starts only if the first key could be set. Moves and releases without a drag are
        // refused.
        mDragging = MoveCentre(x, y);
        return mDragging;
    }
    bool OnMouseMove(double x, double y, uint32_t) override {
        return mDragging && MoveCentre(x, y);
    }
    bool OnMouseUp(double x, double y, uint32_t) override {
        if (!mDragging) return false;
        mDragging = false;
        return MoveCentre(x, y);
    }
    // Reports every notification through the error record, where the host sees it.
    void OnModeChanged(int mode) override {
        char text[64];
        // mModeChanges counts over the overlay's life, so a second change to mode 1 gives "mode 1,
        // change 2".
        std::snprintf(text, sizeof text, "mode %d, change %d", mode, ++mModeChanges);
        SetPluginWarning(text);
    }

  private:
    // Sets a key of the bound instance's centre at its current time: the
    // mouse position inside the video rectangle, 0 to 1 across it.
    bool MoveCentre(double x, double y) {
        ulkInstance_v1* instance = GetInstance();
        if (!instance) return false;
        ulkParameter* parameter = instance->FindParameter("centre");
        if (!parameter || !parameter->IsPoint2D()) return false;
        ulkCoordinateConverter converter;
        GetConverter(converter);
        const ulkBounds& video = converter.mVidRect;
        // Inclusive width: left 10 and right 109 give 100, so a mouse at x = 60 maps to (60 - 10)
        // / 100 = 0.5.
        const double width = video.right - video.left + 1;
        const double height = video.bottom - video.top + 1;
        ulkPoint2D point = {(x - video.left) / width, (y - video.top) / height};
        // The key goes at the instance's current time, not at a fixed frame.
        static_cast<ulkPPoint2D*>(parameter)->SetValue(instance->GetTime(), point);
        return true;
    }

    bool mDragging = false;
    int mModeChanges = 0;
};

// ---------------------------------------------------------------- start-up

ModuleProbe* gModule = nullptr;

// Attributes past the 16th are dropped. Nothing is recorded without a ModuleProbe.
void RecordAttribute(int32_t attribute) {
    if (gModule && gModule->attributeCount < 16)
        gModule->attributes[gModule->attributeCount++] = attribute;
}

}  // namespace

ULK_PLUGIN_EXPORT bool ulkStartUp_v1([[maybe_unused]] unsigned char* startUpArg) {
    // Only the registry suites' builds take the start-up argument for a ModuleProbe: a host
    // model hands every module a pointer to its one-byte start-up flag.
#ifdef LIBRARY_PROBE_RECORDS_START_UP
    gModule = reinterpret_cast<ModuleProbe*>(startUpArg);
#endif
    // Without a ModuleProbe, start-up always succeeds and nothing is counted. This is the case in
    // builds without LIBRARY_PROBE_RECORDS_START_UP.
    if (!gModule) return true;
    ++gModule->startUps;
    return gModule->startUpResult;
}

ULK_PLUGIN_EXPORT void ulkShutDown_v1(void) {
    if (gModule) ++gModule->shutDowns;
}

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    // Without a ModuleProbe, both models are offered. Otherwise the probe's numModels is returned,
    // 1 by default.
    if (!gModule) return 2;
    ++gModule->numModelsCalls;
    return gModule->numModels;
}

ULK_PLUGIN_EXPORT void ulkSetAttribute(int, int32_t attribute, void* value, void* output8) {
    // The render-flag function is kept even without a ModuleProbe, so Record and ProbeRenderFlag
    // work in every build.
    if (attribute == kAttributeRenderFlagFunction)
        gRenderFlag = reinterpret_cast<ulkModeFunction>(value);
    RecordAttribute(attribute);
    if (!gModule) return;
    if (output8) static_cast<unsigned char*>(output8)[7] = 0;  // the 8 bytes are writable
    if (attribute == kAttributeRenderFlagFunction) gModule->renderFlag = gRenderFlag;
    if (attribute == kAttributeHostAppInfo) gModule->hostInfo = value;
    if (attribute == kAttributeOpticalFlowFunction)
        gModule->opticalFlow = reinterpret_cast<ulkModeFunction>(value);
}

ULK_PLUGIN_EXPORT void ulkGetModelAttributes_v1ext(int, int32_t attribute, void* value) {
    RecordAttribute(attribute);
    if (!gModule) return;
    if (attribute == kAttributePlayModeFunction)
        gModule->playMode = reinterpret_cast<ulkModeFunction>(value);
    if (attribute == kAttributeHostCallback) gModule->hostCallback = value;
}

// Any other index, for example when numModels is set above 2, gives null.
ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short modelIndex) {
    if (modelIndex == kProbeModel) return new FilterModel<ProbeInstance>("Probe");
    if (modelIndex == kCentreDragModel) return new FilterModel<CentreInstance>("Centre Drag");
    return nullptr;
}

#ifndef LIBRARY_PROBE_NO_OVERLAYS
ULK_PLUGIN_EXPORT ulkOverlay_v1* ulkNewOverlay_v1(unsigned short modelIndex) {
    // Only Centre Drag has an overlay. The Probe model's index gives null.
    return modelIndex == kCentreDragModel ? new DragOverlay : nullptr;
}
#endif

ULK_PLUGIN_EXPORT ProbeControl* ProbeGetControl(void) {
    // One block per loaded module: every Probe instance in it records into it and answers from it.
    return &gControl;
}

ULK_PLUGIN_EXPORT int32_t ProbeRenderFlag(void) {
    // Reads the flag the same way Record does, -1 before the host has passed the function.
    return gRenderFlag ? gRenderFlag() : -1;
}
