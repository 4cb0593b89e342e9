/*
 * Hosts an effect's overlay. ViewerOverlayContext owns the BGRA surface and reports its geometry
 * to the plug-in. OverlayHost makes the overlay through the model, binds it to the instance and
 * the context, and routes draw, mouse, key and mode calls to it through Guard. Without a
 * successful Create, the calls return true and leave *handled false. The destructor unbinds the
 * context, then the instance, before handing the overlay back to the model.
 */
#include "overlay_host.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace ulk_view {

bool ViewerOverlayContext::SetSurface(int width, int height, const ulkBounds& video) {
    // The context reports its geometry in 16 bits, the row delta included.
    if (width < 1 || height < 1 || width * 4 > std::numeric_limits<short>::max() ||
        height > std::numeric_limits<short>::max())
        return false;
    mWidth = width;
    mHeight = height;
    mVideo = video;
    // assign resizes the buffer and zeroes it, so the new surface starts transparent black.
    mPixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return true;
}

void ViewerOverlayContext::Clear() {
    // The size is kept; only the pixels are zeroed.
    std::fill(mPixels.begin(), mPixels.end(), 0);
}

OverlayHost::~OverlayHost() {
    // Create never produced an overlay, so there is nothing to release.
    if (!mOverlay) return;
    mContext.ReleaseOverlay();
    mOverlay->ReleaseInstance();
    try {
        mModel->DeleteOverlay(mOverlay);
    } catch (...) {
        // The plug-in's overlay destructor threw; the viewer is closing anyway.
    }
}

bool OverlayHost::Create(ulkHostModel* model, ulkHostInstance* instance, void* nativeWindow,
                         std::string* error) {
    // Cleared so that a model without an overlay returns false with an empty message, as the
    // header promises.
    error->clear();
    mModel = model;
    mContext.SetNativeWindow(nativeWindow);
    try {
        mOverlay = model->NewOverlay();
    } catch (const std::exception& e) {
        *error = std::string("the overlay threw while it was made: ") + e.what();
    } catch (const char* text) {
        *error = std::string("the overlay threw while it was made: ") + text;
    } catch (...) {
        *error = "the overlay threw while it was made";
    }
    // After a throw, or when NewOverlay returns null without throwing, mOverlay stays null and
    // Active() is false.
    if (!mOverlay) return false;
    mOverlay->SetInstance(instance);
    mContext.SetOverlay(mOverlay);
    return true;
}

// A call that returns without throwing still fails when the overlay reports an error afterward;
// warnings count as success. Example message: "overlay Draw: the plug-in threw: bad index".
bool OverlayHost::Guard(const char* what, const std::function<void()>& call, std::string* error) {
    const std::string prefix = std::string("overlay ") + what + ": ";
    try {
        call();
    } catch (const std::exception& e) {
        *error = prefix + "the plug-in threw: " + e.what();
        return false;
    } catch (const char* text) {
        *error = prefix + "the plug-in threw: " + text;
        return false;
    } catch (...) {
        *error = prefix + "the plug-in threw an exception";
        return false;
    }
    // Reads mOverlay, so every caller checks that an overlay exists before calling Guard.
    const ulkErrorStatus status = mOverlay->GetError();
    if (status == kErrorNone || status == kErrorPluginWarning) return true;
    *error = prefix + mOverlay->GetErrorString();
    return false;
}

bool OverlayHost::SetSurface(int width, int height, const ulkBounds& video, std::string* error) {
    if (mContext.SetSurface(width, height, video)) return true;
    *error = "the picture area (" + std::to_string(width) + "x" + std::to_string(height) +
             ") is too large for an overlay";
    return false;
}

bool OverlayHost::Draw(std::string* error) {
    // With no overlay, or no surface because SetSurface has not succeeded, nothing is drawn and
    // the call succeeds.
    if (!mOverlay || !mContext.GetBuffer()) return true;
    // Cleared first so the previous frame's drawing does not stay under the new one.
    mContext.Clear();
    return Guard(
        "Draw", [this] { mOverlay->Draw(true); }, error);
}

bool OverlayHost::Mouse(MouseEvent event, double x, double y, uint32_t flags, bool* handled,
                        std::string* error) {
    *handled = false;
    if (!mOverlay) return true;
    // The names follow the order of MouseEvent and are picked by the event's numeric value.
    static const char* const kNames[] = {"mouse down", "mouse move", "mouse up", "mouse over",
                                         "mouse idle"};
    return Guard(
        kNames[static_cast<int>(event)],
        [&] {
            switch (event) {
                case MouseEvent::kDown:
                    *handled = mOverlay->OnMouseDown(x, y, flags);
                    break;
                case MouseEvent::kMove:
                    *handled = mOverlay->OnMouseMove(x, y, flags);
                    break;
                case MouseEvent::kUp:
                    *handled = mOverlay->OnMouseUp(x, y, flags);
                    break;
                case MouseEvent::kOver:
                    *handled = mOverlay->OnMouseOver(x, y, flags);
                    break;
                case MouseEvent::kIdle:
                    *handled = mOverlay->OnMouseIdle(x, y, flags);
                    break;
            }
        },
        error);
}

bool OverlayHost::Key(bool down, int key, uint32_t flags, bool* handled, std::string* error) {
    *handled = false;
    if (!mOverlay) return true;
    return Guard(
        down ? "key down" : "key up",
        [&] { *handled = down ? mOverlay->OnKeyDown(key, flags) : mOverlay->OnKeyUp(key, flags); },
        error);
}

std::vector<std::string> OverlayHost::ModeNames() {
    std::vector<std::string> names;
    if (!mOverlay) return names;
    // The mode count is asked of the overlay on every call.
    for (int i = 0; i < mOverlay->GetNumModes(); ++i) {
        // The buffer is zeroed, so the name is terminated when the plug-in writes fewer than 256
        // bytes.
        char name[256] = {};
        mOverlay->GetModeName(i, name, sizeof name);
        names.push_back(name);
    }
    return names;
}

bool OverlayHost::SetMode(int mode, std::string* error) {
    // Without an overlay, changing the mode is a no-op that succeeds.
    if (!mOverlay) return true;
    return Guard(
        "mode change", [&] { mOverlay->SetMode(mode); }, error);
}

}  // namespace ulk_view
