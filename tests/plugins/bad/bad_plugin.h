// The bad plug-in corpus: one source built into several modules. The model
// index chooses whether the overlay misbehaves; compile definitions choose what
// a whole module gets wrong (missing factory, nonsense model count).
//
// Every plug-in object takes a block from its host's per-class allocator
// (model: in DefineIdentity, instance: in DefineParameters, overlay: in
// DefineOverlay) and gives it back in its destructor, so a host counting live
// blocks sees any plug-in object the library forgot to delete. The module's
// shut-down, which the library cannot be asked about afterwards, is reported
// through the host attribute callback.
#ifndef ULK_TESTS_BAD_PLUGIN_H
#define ULK_TESTS_BAD_PLUGIN_H

enum BadModel {
    kBadPlain = 0,          // a working filter with a scratch block everywhere
    kBadOverlayThrows = 1,  // an overlay whose DefineOverlay throws after adding a mode
    kBadModelCount = 2
};

// What DefineOverlay throws (std::logic_error's text).
#define BAD_OVERLAY_TEXT "overlay refuses"

// The host attribute number the modules report their shut-down with; the value is null.
enum BadReport { kBadReportShutDown = 0x42414400 };

// Extra export of every module that has a factory: live plug-in objects.
typedef int (*BadLiveObjectsProc)(void);

#endif  // ULK_TESTS_BAD_PLUGIN_H
