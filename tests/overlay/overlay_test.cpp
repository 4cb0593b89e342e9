// Host overlays: the surface image a drawing context backs, modes, the binding between
// contexts and overlays with either side destroyed first, and the overlays a real module
// makes, drawing into the context's memory and dragging the bound instance's point.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../plugins/library_probe/library_probe.h"
#include "host_image.h"
#include "host_test.h"
#include "ulk/overlay/host_overlay.h"
#include "ulk/overlay/overlay_context.h"

namespace {

// A drawing context backed by ordinary memory, as a host supplies one for an off-screen
// viewer; rows may be padded (row delta above width x 4).
class MemoryContext : public ulkBaseOverlayContext {
  public:
    MemoryContext(short width, short height, short rowDelta)
        : mPixels(static_cast<size_t>(rowDelta) * height, 0),
          mWidth(width),
          mHeight(height),
          mRowDelta(rowDelta) {}

    unsigned char* GetBuffer() override { return mPixels.data(); }
    void* GetNativeWindow() override { return nullptr; }
    void GetVidRect(ulkBounds& rect) override { rect = mVidRect; }
    short GetWidth() override { return mWidth; }
    short GetHeight() override { return mHeight; }
    short GetRowDelta() override { return mRowDelta; }

    std::vector<unsigned char> mPixels;
    short mWidth, mHeight, mRowDelta;
    ulkBounds mVidRect = {2, 3, 17, 12};
};

bool Bound(MemoryContext& context, ulkHostOverlay& overlay) {
    return context.GetOverlay() == &overlay && overlay.GetContext() == &context;
}

TEST(HostOverlay, ModeNamesAreTruncatedAndPaddedAndBadArgumentsWriteNothing) {
    ulkHostOverlay overlay;
    EXPECT_TRUE(overlay.AddMode("Move"));
    EXPECT_TRUE(overlay.AddMode("ULK Plug-in Overlay"));
    EXPECT_FALSE(overlay.AddMode(nullptr));
    EXPECT_EQ(overlay.GetNumModes(), 2);
    const struct {
        int index, size;
        const char* text;  // null: nothing written
    } rows[] = {{1, 63, "ULK Plug-in Overlay"},
                {1, 4, "ULK"},
                {0, 1, ""},
                {2, 64, nullptr},
                {-1, 64, nullptr},
                {0, 0, nullptr}};
    char buffer[64];
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.index << "/" << row.size);
        std::memset(buffer, 'x', sizeof buffer);
        overlay.GetModeName(row.index, buffer, row.size);
        if (!row.text) {
            EXPECT_EQ(buffer[0], 'x');
            continue;
        }
        EXPECT_STREQ(buffer, row.text);
        EXPECT_EQ(buffer[row.size], 'x') << "never a byte more";
        EXPECT_EQ(buffer[row.size - 1], '\0') << "padded to the size";
    }
    overlay.GetModeName(0, nullptr, 64);
}

TEST(OverlayContext, BindingFromEitherSideAndItsEdgeCases) {
    MemoryContext first(8, 8, 32), second(8, 8, 32);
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
    std::string mPath = TestPluginPath("library_probe");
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

TEST_F(PluginOverlayTest, DeleteWithTheContextBoundOrAlreadyGone) {
    ulkHostModel model(kCentreDragModel);
    ASSERT_TRUE(model.Open(mPath.c_str(), 0, nullptr));
    auto context = std::make_unique<MemoryContext>(8, 8, 40);
    ulkHostOverlay* overlay = model.NewOverlay();
    ASSERT_NE(overlay, nullptr);
    context->SetOverlay(overlay);
    model.DeleteOverlay(overlay);  // the overlay goes first: the context is left unbound
    EXPECT_FALSE(context->HasOverlay());
    EXPECT_TRUE(context->IsGoodContext());

    overlay = model.NewOverlay();
    overlay->SetContext(context.get());
    context.reset();  // the context goes first: the overlay no longer reaches it
    EXPECT_EQ(overlay->GetOverlayBuffer(), nullptr);
    overlay->Draw(false);  // the plug-in finds no surface and draws nothing
    model.DeleteOverlay(overlay);
}

TEST_F(PluginOverlayTest, DrawsOutlineAndDragsThePoint) {
    ulkHostModel model(kCentreDragModel);
    ASSERT_TRUE(model.Open(mPath.c_str(), 0, nullptr));
    ulkHostInstance* instance = model.NewInstance();
    ASSERT_NE(instance, nullptr);
    instance->SetTotalFrames(11);
    instance->SetCurrentFrame(5);  // time 0.5
    ulkHostOverlay* overlay = model.NewOverlay();
    ASSERT_NE(overlay, nullptr);
    overlay->SetMode(1);
    overlay->SetMode(1);  // the current mode again still notifies
    EXPECT_STREQ(overlay->GetErrorString(), "mode 1, change 2");

    // 20 x 14 pixels in rows of 96 bytes: 16 bytes of padding a row.
    MemoryContext context(20, 14, 96);
    std::memset(context.mPixels.data(), 0x5A, context.mPixels.size());
    context.SetOverlay(overlay);
    overlay->SetInstance(instance);

    // The probe outlines the video rectangle (2, 3)-(17, 12) in the context's padded rows.
    overlay->Draw(true);
    EXPECT_EQ(context.mPixels[3 * 96 + 17 * 4], 0x20) << "top right corner";
    EXPECT_EQ(context.mPixels[12 * 96 + 2 * 4 + 3], 0xFF) << "bottom left corner";
    EXPECT_EQ(context.mPixels[7 * 96 + 8 * 4], 0x5A) << "inside";
    EXPECT_EQ(context.mPixels[12 * 96 + 80], 0x5A) << "the padding stays the host's";

    auto* centre = static_cast<ulkPPoint2D*>(instance->FindParameter("centre"));
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(overlay->OnMouseDown(6, 5, 1));
    EXPECT_TRUE(overlay->OnMouseMove(10, 8, 1));
    EXPECT_TRUE(overlay->OnMouseUp(14, 11, 0));
    // The video rectangle is 16 x 10 pixels starting at (2, 3).
    EXPECT_TRUE(centre->IsKeyTime(0.5));
    EXPECT_DOUBLE_EQ(centre->GetValue(0.5).x, 12.0 / 16.0);
    EXPECT_DOUBLE_EQ(centre->GetValue(0.5).y, 8.0 / 10.0);

    overlay->ReleaseInstance();  // without an instance the plug-in has nothing to drag
    EXPECT_FALSE(overlay->OnMouseDown(6, 5, 1));
    model.DeleteOverlay(overlay);
    model.DeleteInstance(instance);
}

}  // namespace
