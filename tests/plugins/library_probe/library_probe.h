// The library's own probe module, shared by the instance and overlay suites.
//
// Model 0, "Probe", is driven by a control block the module exports (ProbeGetControl()): a
// test sets what its instance answers and reads back what the instance saw, the order of its
// calls, and the render flag and the instance state at each. Model 1, "Centre Drag", has an
// overlay with modes of its own that draws the video rectangle's outline and drags the
// instance's centre; the other has none. Built a second time as library_probe_no_overlays,
// without the overlay factory, and as probe_a to probe_d, which the registry suites load side
// by side: these take their start-up argument for a ModuleProbe and record in it what they
// receive until they are unloaded.
#ifndef ULK_TESTS_LIBRARY_PROBE_H
#define ULK_TESTS_LIBRARY_PROBE_H

#include <cstdint>

#include "ulk/ulk.h"

/// Model indexes of the module.
enum ProbeModel {
    kProbeModel = 0,       // a filter driven by the control block
    kCentreDragModel = 1,  // a filter with an overlay
};

/// One call into the probe instance.
struct ProbeEvent {
    char call;           // 'P' PreProcess, 'E' Execute, 'O' PostProcess, 'U' ShowUIWindow,
                         // 'H' HasEffect, 'I' InPlace
    int32_t renderFlag;  // the render flag read through the module's attribute 0
    int32_t state;       // the host instance's ULKState::State
};

struct ProbeControl {
    // --- what the probe answers
    bool hasEffect = true;
    bool hasEffectThrows = false;  // a std::logic_error, which the library does not catch
    bool inPlace = false;
    bool preProcess = true;
    bool execute = true;
    bool executeThrows = false;  // a std::runtime_error
    bool showUI = true;
    bool showUIThrows = false;                // an int, not even a std::exception
    const char* executeError = nullptr;       // recorded with SetPluginError before answering
    const char* preProcessWarning = nullptr;  // recorded with SetPluginWarning before answering
    unsigned char fill = 0x5A;                // Execute writes this into every output sample

    // --- what the probe saw
    int numEvents = 0;
    ProbeEvent events[32] = {};
    ulkBounds bounds = {-1, -1, -1, -1};  // the last region handed to Execute or ShowUIWindow
};

typedef ProbeControl* (*ProbeGetControlProc)(void);
/// The render flag as the module reads it (attribute 0).
typedef int32_t (*ProbeRenderFlagProc)(void);

/// What the module records about its start-up, attributes and shut-down.
struct ModuleProbe {
    // --- what the module answers
    bool startUpResult = true;
    int numModels = 1;

    // --- what it received
    int startUps = 0;
    int shutDowns = 0;
    int numModelsCalls = 0;
    int attributes[16] = {};
    int attributeCount = 0;
    ulkModeFunction renderFlag = nullptr;
    ulkModeFunction opticalFlow = nullptr;
    ulkModeFunction playMode = nullptr;
    void* hostInfo = nullptr;
    void* hostCallback = nullptr;
};

#endif  // ULK_TESTS_LIBRARY_PROBE_H
