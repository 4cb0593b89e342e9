// The library's own probe module, shared by the instance, parameter and overlay suites.
//
// Model 0, "Probe", is driven by a control block the module exports (ProbeGetControl()): a
// test sets what its instance answers and reads back what the instance saw, the order of its
// calls, the render flag and the instance state at each, and what the host's services
// answered it. Model 1, "Levels", scales the colour of RGBA pixels by a keyframed gain and
// records its parameter variables at each Execute (ParamProbeGetRecord()). Model 2, "Centre
// Drag", has an overlay with modes of its own that draws the video rectangle's outline and
// drags the instance's centre; the others have none. Built a second time as
// library_probe_no_overlays, without the overlay factory.
#ifndef ULK_TESTS_LIBRARY_PROBE_H
#define ULK_TESTS_LIBRARY_PROBE_H

#include <cstdint>

#include "ulk/ulk.h"

/// Model indexes of the module.
enum ProbeModel {
    kProbeModel = 0,       // a filter driven by the control block
    kLevelsModel = 1,      // a filter with parameters that records their values
    kCentreDragModel = 2,  // a filter with an overlay
};

/// Host services the probe calls from its Execute and ShowUIWindow.
enum ProbeAction : uint32_t {
    kProbeDraw = 1u,      // DrawToVideoBuffer(buffer, 1, 2, 3)
    kProbeAbort = 2u,     // Aborted()
    kProbeAltFrame = 4u,  // GetAlternateFrame(3, 7, input 0, kFieldTwo)
    kProbeConsole = 8u,   // ConsolePrintf("100% done")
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
    bool inPlace = false;
    bool preProcess = true;
    bool execute = true;
    bool executeThrows = false;
    bool showUI = true;
    bool showUIThrows = false;
    const char* executeError = nullptr;       // recorded with SetPluginError before answering
    const char* preProcessWarning = nullptr;  // recorded with SetPluginWarning before answering
    uint32_t actions = 0;                     // ProbeAction bits
    unsigned char fill = 0x5A;                // Execute writes this into every output sample

    // --- what the probe saw
    int numEvents = 0;
    ProbeEvent events[32] = {};
    ulkBounds bounds = {-1, -1, -1, -1};  // the last region handed to Execute or ShowUIWindow
    bool aborted = false;
    bool altFrame = false;
    int console = -1;
    unsigned char drawBuffer[4] = {9, 9, 9, 9};
};

typedef ProbeControl* (*ProbeGetControlProc)(void);
/// The render flag as the module reads it (attribute 0).
typedef int32_t (*ProbeRenderFlagProc)(void);

/// The plug-in variables the parameters write into.
struct LevelsValues {
    double gain;       // "gain": real number 0 to 4, default 1
    int steps;         // "steps": integer number 0 to 10, in group "advanced"
    bool enabled;      // "enabled": boolean, in group "advanced"
    ulkColorRGB tint;  // "tint": RGB colour
};

struct ParamProbeRecord {
    int executes = 0;
    LevelsValues seen[16] = {};         // the variables at each Execute
    ulkParameter* secondAdd = nullptr;  // what adding "gain" a second time answered
    LevelsValues* live = nullptr;       // the variables of the newest instance
};

typedef ParamProbeRecord* (*ParamProbeRecordProc)(void);

#endif  // ULK_TESTS_LIBRARY_PROBE_H
