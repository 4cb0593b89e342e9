// The bad plug-in corpus: one source built into several modules (model_faults, bad_corpus,
// bad_no_factory, bad_zero_models, bad_negative_models). The model index chooses the one step of
// opening a model, making an instance or making an overlay where the model fails; compile
// definitions choose what a whole module gets wrong (missing factory, nonsense model count).
//
// Every plug-in object takes a block from its host's per-class allocator (model: in
// DefineIdentity, instance: in DefineParameters, overlay: in DefineOverlay) and gives it back in
// its destructor, so a host counting live blocks sees any plug-in object the library forgot to
// delete. The module's shut-down, which the library cannot be asked about afterwards, is
// reported through the host attribute callback.
#ifndef ULK_TESTS_BAD_PLUGIN_H
#define ULK_TESTS_BAD_PLUGIN_H

enum FaultModel {
    kFaultFactoryNull = 0,    // the factory answers null
    kFaultFactoryThrows = 1,  // the factory throws
    kFaultNoName = 2,         // DefineIdentity true, type but no name
    kFaultNoType = 3,         // DefineIdentity true, name but no type
    kFaultIdentityError = 4,  // DefineIdentity records a plug-in error, false
    kFaultIdentityFalse = 5,  // DefineIdentity false, nothing recorded
    kFaultDefaultTitle = 6,   // a title with the default DefineEffect
    kFaultEffectWarning = 7,  // DefineEffect records a warning, false
    kFaultNoInstance = 8,     // NewInstance answers null
    kFaultParamsFalse = 9,    // DefineParameters false, nothing recorded
    kFaultParamsError = 10,   // DefineParameters records a plug-in error, false
    kFaultParamsThrow = 11,   // DefineParameters throws
    kFaultWorking = 12,       // a working filter
    kFaultPlain = 13,         // another working filter
    kFaultEffectThrows = 14,  // DefineEffect throws
    // Beyond the model count, so that tools going through the models never reach it.
    kFaultOverlayThrows = 15  // a working filter whose overlay's DefineOverlay throws
};

// Texts the faulty models record.
#define FAULT_IDENTITY_TEXT "no licence for this model"
#define FAULT_EFFECT_TEXT "lookup table missing"
#define FAULT_PARAMS_TEXT "parameter slots exhausted"

// The host attribute number the modules report their shut-down with; the value is null.
enum BadReport { kBadReportShutDown = 0x42414400 };

// Extra exports of every module that has a factory: live plug-in objects, and how often the
// module was told that a model was opened.
typedef int (*BadLiveObjectsProc)(void);
typedef int (*FaultModelsOpenedProc)(void);

#endif  // ULK_TESTS_BAD_PLUGIN_H
