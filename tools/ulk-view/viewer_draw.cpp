// Drawing of the viewer: the interface, the picture with its overlay, screenshots and the
// reports tests read.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <fstream>

#include "imgui.h"
#include "imgui_impl_sdl.h"
#include "imgui_impl_sdlrenderer.h"
#include "ulk_tools/image_io.h"
#include "viewer.h"

namespace ulk_view {

namespace {

// Windows placed by PlaceWindow from the layout each frame; these flags stop the user from moving,
// resizing or collapsing them, and stop ImGui from restoring saved positions over the layout.
constexpr ImGuiWindowFlags kFixedWindow = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                          ImGuiWindowFlags_NoCollapse |
                                          ImGuiWindowFlags_NoSavedSettings;

// Affects only the next ImGui::Begin, so it must be called just before each window is begun.
void PlaceWindow(const PixelRect& rect) {
    ImGui::SetNextWindowPos(ImVec2(float(rect.x), float(rect.y)));
    ImGui::SetNextWindowSize(ImVec2(float(rect.width), float(rect.height)));
}

SDL_Rect ToSdl(const PixelRect& rect) {
    return SDL_Rect{rect.x, rect.y, rect.width, rect.height};
}

}  // namespace

// Recomputes the layout from the renderer's output size and remakes the overlay texture at the
// picture area's size. The frame texture is made only when absent, so it keeps the source size of
// the first call. The overlay's surface is then resized. Returns false with *error set when a
// texture cannot be made or the overlay rejects the surface, and sets mDirty so the frame is
// rendered again.
bool Viewer::UpdateLayout(std::string* error) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(mRenderer, &width, &height);
    mLayout = ComputeLayout(width, height, mSources.Width(), mSources.Height(),
                            mEffect.Context().pixelAspect);
    // The overlay texture matches the picture area, whose size changes with the window, so it is
    // remade on every call.
    if (mOverlayTexture) SDL_DestroyTexture(mOverlayTexture);
    // BGRA bytes are SDL's ARGB8888 on a little-endian machine, RGBA bytes its ABGR8888.
    mOverlayTexture =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          mLayout.picture.width, mLayout.picture.height);
    if (!mFrameTexture)
        mFrameTexture =
            SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                              mSources.Width(), mSources.Height());
    if (!mOverlayTexture || !mFrameTexture) {
        *error = std::string("cannot make the picture's textures: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(mOverlayTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(mFrameTexture, SDL_BLENDMODE_BLEND);
    const PixelRect& v = mLayout.video;
    // The bounds are the last pixel column and row, not one past them: a video rectangle at x 10
    // with width 100 gives 10 and 109.
    const ulkBounds video = {v.x, v.y, v.x + v.width - 1, v.y + v.height - 1};
    if (mOverlay.Active() &&
        !mOverlay.SetSurface(mLayout.picture.width, mLayout.picture.height, video, error))
        return false;
    mDirty = true;
    return true;
}

// Renders the current frame through the effect into mPicture and uploads it into the frame
// texture.
void Viewer::RenderFrame() {
    // Cleared before rendering: once this runs the picture matches the current state, which
    // Present checks before writing a report.
    mDirty = false;
    std::string error;
    if (!mEffect.Render(mFrame, mSources, &mPicture, &error)) {
        mStatus = error;
        mRenderFailed = true;
        mPicture.Allocate(mSources.Width(), mSources.Height());  // nothing to show
    } else if (mRenderFailed) {
        mRenderFailed = false;
        mStatus.clear();
    }
    SDL_UpdateTexture(mFrameTexture, nullptr, mPicture.Data(),
                      static_cast<int>(mPicture.RowBytes()));
}

// The frame over black in the video rectangle, letterboxed in grey so that what the effect
// left transparent shows where the frame is, then what the overlay drew over both.
void Viewer::DrawPicture() {
    SDL_Rect picture = ToSdl(mLayout.picture);
    SDL_SetRenderDrawColor(mRenderer, 48, 48, 48, 255);
    SDL_RenderFillRect(mRenderer, &picture);
    SDL_Rect video = ToSdl(mLayout.video);
    // The video rectangle is in picture-area pixels, so it is shifted by the picture area's origin
    // to reach window pixels.
    video.x += picture.x;
    video.y += picture.y;
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderFillRect(mRenderer, &video);
    SDL_RenderCopy(mRenderer, mFrameTexture, nullptr, &video);
    if (!mOverlay.Active() || !mShowOverlay) return;
    std::string error;
    mEffect.SetFrame(mFrame);
    if (!mOverlay.Draw(&error)) mStatus = error;
    // The overlay's pixels are 4 bytes each, so a picture area 940 pixels wide has rows of 3760
    // bytes.
    SDL_UpdateTexture(mOverlayTexture, nullptr, mOverlay.Pixels(), mLayout.picture.width * 4);
    SDL_RenderCopy(mRenderer, mOverlayTexture, nullptr, &picture);
}

// Builds the ImGui frame first, since DrawInterface can change state; then it draws the picture
// under ImGui's output. Screenshots and reports read the back buffer before SDL_RenderPresent, so
// they capture exactly this frame.
void Viewer::Present() {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawInterface();
    ImGui::Render();
    SDL_SetRenderDrawColor(mRenderer, 30, 30, 30, 255);
    SDL_RenderClear(mRenderer);
    DrawPicture();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    ++mPresented;
    // ImGui lays its windows out in the first frame and shows them from the second. A report
    // waits for a frame that shows every change made so far.
    std::string error;
    // Settled means ImGui has shown its windows and nothing has changed since the last
    // RenderFrame.
    const bool settled = mPresented >= 2 && !mDirty;
    // With only a screenshot asked for, one is written on the first settled frame and the viewer
    // quits, with exit status 1 if writing failed.
    if (settled && mOptions.testReport.empty() && !mOptions.screenshot.empty()) {
        if (!WriteScreenshot(&error)) {
            std::fprintf(stderr, "ulk-view: %s\n", error.c_str());
            mExitStatus = 1;
        }
        mQuit = true;
    } else if (settled && !mOptions.testReport.empty() && (mReports == 0 || mReportWanted)) {
        mReportWanted = false;
        if ((!mOptions.screenshot.empty() && !WriteScreenshot(&error)) || !WriteReport(&error))
            mStatus = error;
    }
    SDL_RenderPresent(mRenderer);
}

void Viewer::DrawInterface() {
    // The key frames are queried from the editor only after a change marks them stale, not on
    // every frame.
    if (mKeyFramesDirty) {
        mKeyFrames = mEditor->KeyFrames(mRange.first, mRange.last);
        mKeyFramesDirty = false;
    }
    PlaceWindow(mLayout.panel);
    ImGui::Begin("Parameters", nullptr, kFixedWindow);
    DrawPanel();
    ImGui::End();
    PlaceWindow(mLayout.timeline);
    ImGui::Begin("Timeline", nullptr, kFixedWindow | ImGuiWindowFlags_NoTitleBar);
    DrawTimeline();
    ImGui::End();
}

void Viewer::DrawPanel() {
    ImGui::TextUnformatted(mEffect.Name().c_str());
    ImGui::Checkbox("Key mode (K)", &mKeyMode);
    ImGui::SameLine();
    if (ImGui::Button("Save keys")) SaveKeys();
    if (mOverlay.Active()) {
        ImGui::Checkbox("Overlay (O)", &mShowOverlay);
        const std::vector<std::string> modes = mOverlay.ModeNames();
        const int mode = mOverlay.Mode();
        ImGui::SameLine();
        ImGui::SetNextItemWidth(-1);
        if (ImGui::BeginCombo("##mode",
                              mode >= 0 && mode < int(modes.size()) ? modes[mode].c_str() : "")) {
            for (int i = 0; i < int(modes.size()); ++i) {
                std::string error;
                if (ImGui::Selectable(modes[i].c_str(), i == mode) && !mOverlay.SetMode(i, &error))
                    mStatus = error;
            }
            ImGui::EndCombo();
        }
    }
    ImGui::Separator();
    // A negative width leaves 110 pixels to the right of each control for its label.
    ImGui::PushItemWidth(-110);
    // A true result means a parameter changed, so the picture must be rendered again and the key
    // marks refreshed.
    if (mPanel->Draw(mFrame, mKeyMode, &mStatus)) mDirty = mKeyFramesDirty = true;
    ImGui::PopItemWidth();
}

void Viewer::DrawTimeline() {
    if (ImGui::Button(mPlaying ? "Pause" : "Play", ImVec2(52, 0))) {
        mPlaying = !mPlaying;
        // Toggling restarts the playback clock, in seconds, from the current frame.
        mPlayStart = SDL_GetTicks() / 1000.0;
        mPlayStartFrame = mFrame;
    }
    ImGui::SameLine();
    int frame = mFrame;
    ImGui::SetNextItemWidth(-1);
    // Taken before the slider is drawn, so the key ticks line up with the slider's left edge.
    const float left = ImGui::GetCursorScreenPos().x;
    // Dragging the slider stops playback.
    if (ImGui::SliderInt("##frame", &frame, mRange.first, mRange.last, "frame %d")) {
        mPlaying = false;
        SetFrame(frame);
    }
    DrawKeyMarks(left, ImGui::GetItemRectSize().x);
    ImGui::TextUnformatted(mStatus.empty() ? " " : mStatus.c_str());
}

// A tick under the frame slider at every frame that holds a key.
void Viewer::DrawKeyMarks(float left, float width) {
    const float bottom = ImGui::GetItemRectMax().y;
    const float grab = ImGui::GetStyle().GrabMinSize;
    // The grab's centre runs from left + grab/2 to left + width - grab/2. With left 0, width 400,
    // grab 10 and frames 0 to 100, frame 50 sits at 5 + 390 * 50/100 = 200. A span of at least 1
    // keeps a one-frame range from dividing by zero.
    const long long span = std::max<long long>(1, mRange.Count() - 1);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    for (int frame : mKeyFrames) {
        const float x =
            left + grab / 2 + (width - grab) * float(frame - mRange.first) / float(span);
        draw->AddTriangleFilled(ImVec2(x, bottom - 5), ImVec2(x - 4, bottom + 2),
                                ImVec2(x + 4, bottom + 2), IM_COL32(255, 190, 0, 255));
    }
}

// Reads the whole renderer output as RGBA bytes into a frame of the same size.
bool Viewer::ReadWindow(ulk_tools::Frame* window, std::string* error) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(mRenderer, &width, &height);
    if (!window->Allocate(width, height) ||
        SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, window->Data(),
                             static_cast<int>(window->RowBytes())) != 0) {
        *error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    // The window is opaque, whatever the renderer left in its alpha.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) window->Pixel(x, y)[3] = 255;
    return true;
}

bool Viewer::WriteScreenshot(std::string* error) {
    ulk_tools::Frame window;
    return ReadWindow(&window, error) && ulk_tools::WriteImage(mOptions.screenshot, window, error);
}

// The state a test needs, one "name values" line each, written through a temporary file so
// that a reader never sees half a report.
bool Viewer::WriteReport(std::string* error) {
    auto rect = [](const PixelRect& r) {
        return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) +
               " " + std::to_string(r.height);
    };
    // Stays 0 unless the window runs under X11.
    unsigned long window = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(mWindow, &info) && info.subsystem == SDL_SYSWM_X11)
        window = info.info.x11.window;
    // Writing next to the report and then renaming over it replaces the report in one step.
    const std::string temporary = mOptions.testReport + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "report " << mReports << "\n"
            << "window " << window << "\n"
            << "frame " << mFrame << "\n"
            << "picture " << rect(mLayout.picture) << "\n"
            << "video " << rect(mLayout.video) << "\n"
            << "mode " << mOverlay.Mode() << "\n"
            << "keymode " << (mKeyMode ? 1 : 0) << "\n";
        for (const auto& control : mPanel->ControlRects())
            out << "control " << control.first << " " << rect(control.second) << "\n";
        out << "status " << mStatus << "\n";
        // The flush reports any earlier write failure before the file is closed.
        if (!out.flush()) {
            *error = mOptions.testReport + ": cannot write the report";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), mOptions.testReport.c_str()) != 0) {
        *error = mOptions.testReport + ": cannot write the report";
        return false;
    }
    // Counts only reports written in full, so the first report carries number 0.
    ++mReports;
    return true;
}

}  // namespace ulk_view
