// Host overlays: the binding between drawing contexts and overlays with either side
// destroyed first, and the overlays a real module makes, with their modes. Drawing into a
// context's padded rows and dragging a parameter are shown with the crop sample
// (CropTest.OverlayDrawsTheRectangleAndDragsKeyIt).
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "../plugins/library_probe/library_probe.h"
#include "host_test.h"
#include "ulk/overlay/host_overlay.h"
#include "ulk/overlay/overlay_context.h"

namespace {

// A drawing context of 8 x 8 pixels backed by ordinary memory, as a host supplies one for an
// off-screen viewer.
class MemoryContext : public ulkBaseOverlayContext {
  public:
    unsigned char* GetBuffer() override { return mPixels.data(); }
    void* GetNativeWindow() override { return nullptr; }
    void GetVidRect(ulkBounds& rect) override { rect = {0, 0, 7, 7}; }
    short GetWidth() override { return 8; }
    short GetHeight() override { return 8; }
    short GetRowDelta() override { return 32; }

    std::vector<unsigned char> mPixels = std::vector<unsigned char>(8 * 32);
};

bool Bound(MemoryContext& context, ulkHostOverlay& overlay) {
    return context.GetOverlay() == &overlay && overlay.GetContext() == &context;
}

TEST(OverlayContext, BindingFromEitherSideAndItsEdgeCases) {
    MemoryContext first, second;
    ulkHostOverlay a, b;
    first.ReleaseOverlay();  // unbound: nothing to do
    first.SetOverlay(&a);
    first.SetOverlay(&a);  // the same overlay again changes nothing
    EXPECT_TRUE(Bound(first, a));
    a.ReleaseContext();  // the overlay's side ends both ends
    EXPECT_FALSE(first.HasOverlay());
    EXPECT_EQ(a.GetContext(), nullptr);
    a.SetContext(&first);  // and binds from its side
    EXPECT_TRUE(Bound(first, a));

    first.SetOverlay(&b);  // a context releases its overlay in favour of a new one
    EXPECT_TRUE(Bound(first, b));
    EXPECT_EQ(a.GetContext(), nullptr);
    b.SetContext(&second);  // an overlay keeps its first context
    EXPECT_TRUE(Bound(first, b));
    EXPECT_FALSE(second.HasOverlay());
    second.SetOverlay(&a);
    second.SetOverlay(&b);  // a context refuses an overlay bound elsewhere and keeps its own
    EXPECT_TRUE(Bound(first, b));
    EXPECT_TRUE(Bound(second, a));

    b.ReleaseContext();
    b.SetContext(&second);  // an overlay takes over a context held by another
    EXPECT_TRUE(Bound(second, b));
    EXPECT_EQ(a.GetContext(), nullptr);
    second.SetOverlay(nullptr);  // null releases and binds nothing
    EXPECT_FALSE(second.HasOverlay());
    EXPECT_EQ(b.GetContext(), nullptr);

    // A copy starts unbound; an assignment keeps the target's own binding.
    second.SetOverlay(&a);
    MemoryContext copy(second);
    EXPECT_FALSE(copy.HasOverlay());
    first = second;
    EXPECT_FALSE(first.HasOverlay());
    second = copy;
    EXPECT_TRUE(Bound(second, a));
}

class PluginOverlayTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_TRUE(mModel->Open(TestPluginPath("library_probe").c_str(), 0, nullptr));
    }
    void TearDown() override {
        mModel.reset();  // its memory goes back while the host's allocator is still installed
        HostTest::TearDown();
    }
    std::optional<ulkHostModel> mModel{std::in_place, kCentreDragModel};
};

TEST_F(PluginOverlayTest, NoOverlayWithoutModuleOrFactory) {
    ulkHostModel closed(0);
    EXPECT_EQ(closed.NewOverlay(), nullptr);  // no module to ask
    closed.DeleteOverlay(nullptr);

    ulkHostModel noFactory(kCentreDragModel);
    ASSERT_TRUE(noFactory.Open(TestPluginPath("library_probe_no_overlays").c_str(), 0, nullptr));
    noFactory.SetPluginWarning("left by the host");
    EXPECT_EQ(noFactory.NewOverlay(), nullptr);
    EXPECT_EQ(noFactory.GetError(), kErrorPluginWarning);  // no status of its own
}

// The probe's overlay adds the modes "Move" and "Frame"; names are copied bounded and padded
// (as the version texts are, see HostGlobalTest) and bad arguments write nothing.
TEST_F(PluginOverlayTest, ModesComeFromTheModuleAndEachChoiceIsNotified) {
    ulkHostOverlay* overlay = mModel->NewOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->AddMode(nullptr));
    ASSERT_EQ(overlay->GetNumModes(), 2);
    char name[8];
    overlay->GetModeName(1, name, 4);
    EXPECT_STREQ(name, "Fra");
    const int bad[][2] = {{2, 8}, {-1, 8}, {0, 0}};  // index, size
    for (const auto& b : bad) {
        std::memset(name, 'x', sizeof name);
        overlay->GetModeName(b[0], name, b[1]);
        EXPECT_EQ(name[0], 'x') << b[0] << "/" << b[1];
    }
    overlay->GetModeName(0, nullptr, 8);
    overlay->SetMode(1);
    overlay->SetMode(1);  // the current mode again still notifies
    EXPECT_STREQ(overlay->GetErrorString(), "mode 1, change 2");
    mModel->DeleteOverlay(overlay);
}

TEST_F(PluginOverlayTest, DeleteWithTheContextBoundOrAlreadyGone) {
    auto context = std::make_unique<MemoryContext>();
    ulkHostOverlay* overlay = mModel->NewOverlay();
    ASSERT_NE(overlay, nullptr);
    context->SetOverlay(overlay);
    mModel->DeleteOverlay(overlay);  // the overlay goes first: the context is left unbound
    EXPECT_FALSE(context->HasOverlay());
    EXPECT_TRUE(context->IsGoodContext());

    overlay = mModel->NewOverlay();
    overlay->SetContext(context.get());
    context.reset();  // the context goes first: the overlay no longer reaches it
    EXPECT_EQ(overlay->GetOverlayBuffer(), nullptr);
    overlay->Draw(false);  // the plug-in finds no surface and draws nothing
    mModel->DeleteOverlay(overlay);
}

}  // namespace
