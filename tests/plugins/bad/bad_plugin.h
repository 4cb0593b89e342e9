// The bad plug-in corpus: one source built into several modules. The model
// index chooses which plug-in call misbehaves; compile definitions choose what
// a whole module gets wrong (start-up, missing factory, nonsense model count).
//
// Every plug-in object takes a block from its host's per-class allocator
// (model: in DefineIdentity, instance: in DefineParameters, overlay: in
// DefineOverlay) and gives it back in its destructor, so a host counting live
// blocks sees any plug-in object the library forgot to delete. Events the
// library cannot be asked about afterwards (the module's shut-down, a
// PostProcess after a throw) are reported through the host attribute callback.
#ifndef ULK_TESTS_BAD_PLUGIN_H
#define ULK_TESTS_BAD_PLUGIN_H

enum BadModel {
    kBadPlain = 0,              // a working filter with a scratch block everywhere
    kBadExecuteThrowsInt = 1,   // Execute and ShowUIWindow throw an int
    kBadExecuteThrowsStd = 2,   // ... a std::runtime_error
    kBadExecuteThrowsText = 3,  // ... a const char*
    kBadPreProcessFalse = 4,    // PreProcess false
    kBadHasEffectThrows = 5,    // HasEffect throws a std::logic_error
    kBadOverlayNoMode = 6,      // an overlay whose DefineOverlay adds no mode
    kBadOverlayThrows = 7,      // an overlay whose DefineOverlay throws after adding a mode
    kBadModelCount = 8
};

// What HasEffect and DefineOverlay throw (std::logic_error's text).
#define BAD_HAS_EFFECT_TEXT "has-effect refuses"
#define BAD_OVERLAY_TEXT "overlay refuses"

// Host attribute numbers the modules report with; the value is null.
enum BadReport {
    kBadReportShutDown = 0x42414400,  // ulkShutDown_v1 ran
    kBadReportExecute = 0x42414401,   // the plug-in's Execute was entered
    kBadReportPreProcess = 0x42414402,
    kBadReportPostProcess = 0x42414403
};

// Extra export of every module that has a factory: live plug-in objects.
typedef int (*BadLiveObjectsProc)(void);

#endif  // ULK_TESTS_BAD_PLUGIN_H
