// ulkHostModel: opening real modules, every way an open or a new instance
// fails, and the model's life from open to close.
#include <stdexcept>
#include <string>

#include "../plugins/bad/bad_plugin.h"
#include "host_image.h"
#include "host_test.h"

namespace {

// Fixture over HostTest giving the paths of the model_faults and effects test modules and a count
// of the objects a model's module reports alive.
class HostModelTest : public HostTest {
  protected:
    static std::string Faults() { return TestPluginPath("model_faults"); }
    static std::string Effects() { return TestPluginPath("effects"); }

    // Looks up BadLiveObjects in the model's loaded module and calls it; -1 when the lookup gives
    // no function, so a missing symbol cannot pass as a zero count.
    static int LiveObjects(const ulkHostModel& model) {
        auto counter = ModuleSymbol<BadLiveObjectsProc>(model, "BadLiveObjects");
        return counter ? counter() : -1;
    }
};

// Each row must fail to open twice with the same status and text, and afterwards the model must
// hold no model, module or formats while no module stays loaded.
TEST_F(HostModelTest, EveryFailedOpenReportsItsStatusAndReleasesTheModule) {
    struct Row {
        std::string path;  // empty: no path at all
        int index;
        ulkErrorStatus status;
        const char* text;  // null: the status's own message
        // The open must let a std::runtime_error escape instead of returning false.
        bool throws = false;
    };
    // A module that cannot load, has no factory, or whose factory returns null or throws leaves
    // the status at kErrorNone; faults in identity or effect definition report their own status,
    // with the plug-in's text where it gave one.
    const Row rows[] = {
        {"", 0, kErrorNullDLLPathname, nullptr},
        {"/nonexistent/effects.so", 0, kErrorNone, nullptr},
        {TestPluginPath("bad_no_factory"), 0, kErrorNone, nullptr},
        {Faults(), kFaultFactoryNull, kErrorNone, nullptr},
        {Faults(), kFaultFactoryThrows, kErrorNone, nullptr},
        {Faults(), kFaultNoName, kErrorDefineIdentity, nullptr},
        {Faults(), kFaultNoType, kErrorDefineIdentity, nullptr},
        {Faults(), kFaultIdentityFalse, kErrorDefineIdentity, nullptr},
        {Faults(), kFaultIdentityError, kErrorPlugin, FAULT_IDENTITY_TEXT},
        {Faults(), kFaultDefaultTitle, kErrorDefineEffect, nullptr},
        {Faults(), kFaultEffectWarning, kErrorPluginWarning, FAULT_EFFECT_TEXT},
        {Faults(), kFaultEffectThrows, kErrorNone, nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path + " model " + std::to_string(row.index));
        ulkHostModel model(static_cast<short>(row.index));
        // The first open stores the path; the second reopens from it and fails the same way.
        for (bool reopen : {false, true}) {
            auto open = [&] {
                const char* path = row.path.empty() ? nullptr : row.path.c_str();
                // The two-argument Open reuses the path the first attempt stored, so the
                // empty-path row checks a reopen with no path stored.
                return reopen ? model.Open(0, nullptr) : model.Open(path, 0, nullptr);
            };
            // A throwing row skips the status checks for that attempt, but the release checks
            // after the loop still run for it.
            if (row.throws) {
                EXPECT_THROW(open(), std::runtime_error);
                continue;
            }
            EXPECT_FALSE(open());
            EXPECT_EQ(model.GetError(), row.status);
            EXPECT_STREQ(model.GetErrorString(),
                         row.text ? row.text : ulkError::GetMessage(row.status));
        }
        EXPECT_EQ(model.GetModel(), nullptr);
        EXPECT_EQ(model.GetDLL(), nullptr);
        EXPECT_EQ(model.GetNumFormats(), 0);
        // Zero here shows the module was unloaded even when the open threw.
        EXPECT_EQ(ulkDLLMaker::GetNumLoaded(), 0);
    }
}

// Each row opens the model successfully, so any failure comes from NewInstance alone, and must
// leave no instance and no plug-in objects beyond the model.
TEST_F(HostModelTest, EveryFailedNewInstanceLeavesNoInstanceBehind) {
    struct Row {
        int index;
        ulkErrorStatus status;
        const char* text;
        bool throws = false;
    };
    const Row rows[] = {
        {kFaultNoInstance, kErrorNone, nullptr},
        {kFaultParamsFalse, kErrorInvalidPluginMethod, nullptr},
        {kFaultParamsError, kErrorPlugin, FAULT_PARAMS_TEXT},  // outlives its instance
        {kFaultParamsThrow, kErrorNone, nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        ulkHostModel model(static_cast<short>(row.index));
        ASSERT_TRUE(model.Open(Faults().c_str(), 0, nullptr));
        if (row.throws) {
            EXPECT_THROW(model.NewInstance(), std::runtime_error);
        } else {
            EXPECT_EQ(model.NewInstance(), nullptr);
            EXPECT_EQ(model.GetError(), row.status);
            EXPECT_STREQ(model.GetErrorString(),
                         row.text ? row.text : ulkError::GetMessage(row.status));
        }
        EXPECT_EQ(model.GetInstanceRefCount(), 0);
        // One live object means the plug-in model itself; a failed instance would raise it to two
        // or more.
        EXPECT_EQ(LiveObjects(model), 1);  // the plug-in model only
    }
}

TEST_F(HostModelTest, OpenDefinesTheModelAndKeepsItOpenUntilClose) {
    ulkHostModel model(kFaultPlain), second(kFaultWorking);
    ASSERT_TRUE(model.Open(Faults().c_str(), 0, nullptr));
    ulkDLL* dll = model.GetDLL();
    auto opened = ModuleSymbol<FaultModelsOpenedProc>(model, "FaultModelsOpened");
    ASSERT_TRUE(dll && opened);
    // The model_faults module declares 15 models, one for each fault index.
    EXPECT_EQ(dll->GetNumModels(), 15);
    // Open on an open model changes nothing, even with another path.
    EXPECT_TRUE(model.Open(Effects().c_str(), 0, nullptr));
    EXPECT_EQ(model.GetDLL(), dll);
    EXPECT_EQ(opened(), 1);
    // Each model opened is told to the module, which both share.
    ASSERT_TRUE(second.Open(Faults().c_str(), 0, nullptr));
    EXPECT_EQ(opened(), 2);
    // Both models share one load of the module.
    EXPECT_EQ(ulkDLLMaker::GetNumLoaded(), 1);

    second.Close();
    model.Close();
    EXPECT_EQ(model.GetDLL(), nullptr);
    // The module unloads only after the last model using it closes.
    EXPECT_EQ(ulkDLLMaker::GetNumLoaded(), 0);
    ASSERT_TRUE(model.Open(0, nullptr));  // reopened from the stored path
    EXPECT_EQ(model.GetNumInputs(), 1);
}

TEST_F(HostModelTest, AMissingFreeCallbackOrAFailedPathCopyIsReported) {
    ulkHostModel model(0);
    // A null free callback makes FreeMem record kErrorNullCallback instead of freeing.
    ulkHostModel::SetFreeCallback(nullptr);
    model.FreeMem(nullptr);
    EXPECT_EQ(model.GetError(), kErrorNullCallback);
    // An allocator that always returns null makes the path copy fail, so Open fails with
    // kErrorOutOfMemory and loads no module.
    ulkHostModel::SetAllocCallback([](size_t) -> void* { return nullptr; });
    EXPECT_FALSE(model.Open(Effects().c_str(), 0, nullptr));
    EXPECT_EQ(model.GetError(), kErrorOutOfMemory);
    EXPECT_EQ(ulkDLLMaker::GetNumLoaded(), 0);
}

}  // namespace
