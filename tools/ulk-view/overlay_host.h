// The viewer's side of an effect's overlay: the drawing context the overlay draws into and
// the overlay itself, made through the model and bound to the instance and the context.
//
// The surface is a BGRA buffer the size of the picture area; the video rectangle is where
// the frame is shown in it. Coordinates of mouse events are surface pixels (x right, y
// down, from the picture area's top-left corner); flags are the buttons and modifiers
// below; keys are SDL key codes. Every call into the overlay catches what plug-in code
// throws and reports it, with any error the plug-in recorded, as a one-line message.
// Used on the viewer's one thread.
#ifndef ULK_VIEW_OVERLAY_HOST_H
#define ULK_VIEW_OVERLAY_HOST_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ulk/ulk.h"

namespace ulk_view {

/// Event flags the viewer sends: mouse buttons held, modifier keys held.
enum OverlayFlags : uint32_t {
    kOverlayLeftButton = 1u << 0,
    kOverlayRightButton = 1u << 1,
    kOverlayMiddleButton = 1u << 2,
    kOverlayShift = 1u << 8,
    kOverlayControl = 1u << 9,
    kOverlayAlt = 1u << 10,
};

/// The surface an overlay draws on: BGRA pixels, 8 bits per sample, tight rows.
class ViewerOverlayContext : public ulkBaseOverlayContext {
  public:
    /// Sizes the surface (its pixels cleared) and places the video rectangle on it. False
    /// when the surface is too large for the context's 16-bit geometry.
    bool SetSurface(int width, int height, const ulkBounds& video);
    /// Makes every pixel transparent black.
    void Clear();
    /// The window handed to the plug-in as the native window.
    void SetNativeWindow(void* window) { mWindow = window; }

    unsigned char* GetBuffer() override { return mPixels.empty() ? nullptr : mPixels.data(); }
    void* GetNativeWindow() override { return mWindow; }
    void GetVidRect(ulkBounds& rect) override { rect = mVideo; }
    short GetWidth() override { return static_cast<short>(mWidth); }
    short GetHeight() override { return static_cast<short>(mHeight); }
    short GetRowDelta() override { return static_cast<short>(mWidth * 4); }

  private:
    std::vector<unsigned char> mPixels;
    int mWidth = 0, mHeight = 0;
    ulkBounds mVideo = {0, 0, -1, -1};
    void* mWindow = nullptr;
};

/// The kinds of mouse event an overlay takes.
enum class MouseEvent { kDown, kMove, kUp, kOver, kIdle };

/// One overlay of one instance.
class OverlayHost {
  public:
    OverlayHost() = default;
    /// Unbinds and gives the overlay back to its model.
    ~OverlayHost();
    OverlayHost(const OverlayHost&) = delete;
    OverlayHost& operator=(const OverlayHost&) = delete;

    /// Asks model for its overlay and binds it to instance and to this host's context.
    /// True when the model has an overlay; false (error empty) when it has none, or with a
    /// message when making it failed. model must outlive this object.
    bool Create(ulkHostModel* model, ulkHostInstance* instance, void* nativeWindow,
                std::string* error);
    bool Active() const { return mOverlay != nullptr; }

    /// Sizes the surface to the picture area with the video rectangle on it.
    bool SetSurface(int width, int height, const ulkBounds& video, std::string* error);
    /// Clears the surface and lets the overlay draw. False with a message on failure.
    bool Draw(std::string* error);
    /// The surface's pixels (BGRA, rows of width x 4 bytes).
    const unsigned char* Pixels() { return mContext.GetBuffer(); }

    /// Forwards a mouse event at surface pixel (x, y); *handled is the overlay's answer.
    bool Mouse(MouseEvent event, double x, double y, uint32_t flags, bool* handled,
               std::string* error);
    /// Forwards a key going down or up; *handled is the overlay's answer.
    bool Key(bool down, int key, uint32_t flags, bool* handled, std::string* error);

    /// The overlay's mode names, in order.
    std::vector<std::string> ModeNames();
    int Mode() { return mOverlay ? mOverlay->GetMode() : 0; }
    /// Makes mode current.
    bool SetMode(int mode, std::string* error);

  private:
    /// Runs call, turning a throw or an error the plug-in recorded into a message.
    bool Guard(const char* what, const std::function<void()>& call, std::string* error);

    ulkHostModel* mModel = nullptr;
    ulkHostOverlay* mOverlay = nullptr;
    ViewerOverlayContext mContext;
};

}  // namespace ulk_view

#endif  // ULK_VIEW_OVERLAY_HOST_H
