// Set-up, the event loop and input handling of the viewer (drawing is in viewer_draw.cpp).
#include "viewer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "imgui.h"
#include "imgui_impl_sdl.h"
#include "imgui_impl_sdlrenderer.h"

namespace ulk_view {

namespace {

// Frames the timeline spans when neither --frames, --total-frames nor a sequence says.
constexpr int kDefaultFrames = 100;
// The mouse resting this long over the picture sends the overlay an idle event.
constexpr uint32_t kIdleMilliseconds = 500;

// Maps SDL's button mask to the overlay's button flags; any other buttons are dropped.
uint32_t ButtonFlags(uint32_t sdlButtons) {
    uint32_t flags = 0;
    if (sdlButtons & SDL_BUTTON_LMASK) flags |= kOverlayLeftButton;
    if (sdlButtons & SDL_BUTTON_RMASK) flags |= kOverlayRightButton;
    if (sdlButtons & SDL_BUTTON_MMASK) flags |= kOverlayMiddleButton;
    return flags;
}

}  // namespace

Viewer::Viewer() = default;

// CloseWindow checks each handle before freeing it, so it also runs when no window was opened.
Viewer::~Viewer() {
    CloseWindow();
}

bool Viewer::Open(const ViewerOptions& options, std::string* error) {
    mOptions = options;
    // The inputs come first because the frame range may come from a sequence, and the effect is
    // prepared against them before any parameter is set.
    if (!mSources.Open(options.inputs, options.hasSize, options.width, options.height, error))
        return false;
    // The frames: as asked, else the first sequence's files, else the whole clip.
    if (options.hasFrames) {
        mRange = options.frames;
    } else if (!mSources.SequenceFrames(&mRange, error)) {
        // False with an empty message means there is no sequence, so the range falls back; a
        // message means a real failure.
        if (!error->empty()) return false;
        const int total =
            options.context.totalFrames > 0 ? options.context.totalFrames : kDefaultFrames;
        // With no total frames given, this makes the range 0 to 99.
        mRange = {0, total - 1};
    }
    ulk_hostkit::FrameContext context = options.context;
    // Frames 10 to 49 with no total given give the effect 50 total frames.
    if (context.totalFrames <= 0) context.totalFrames = mRange.last + 1;
    context.frame = mRange.first;
    if (!mEffect.Open(options.model, context, error) || !mEffect.Prepare(mSources, error))
        return false;
    mFrame = mRange.first;
    mEffect.SetFrame(mFrame);
    // The editor needs the opened instance and the panel needs the editor, so they are made here
    // in this order.
    mEditor = std::make_unique<ParameterEditor>(mEffect.Instance());
    if (!mEditor->Apply(options.parameters, error)) return false;
    mPanel = std::make_unique<ParameterPanel>(mEffect.Instance(), mEditor.get());
    mKeyMode = options.keyMode;
    return true;
}

bool Viewer::OpenWindow(std::string* error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    const std::string title = "ulk-view: " + mEffect.Name();
    mWindow = SDL_CreateWindow(title.c_str(), 0, 0, mOptions.windowWidth, mOptions.windowHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    // If the window failed, mRenderer stays null, so one check reports either failure.
    if (mWindow) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!mRenderer) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_RaiseWindow(mWindow);
    SDL_SetWindowInputFocus(mWindow);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // the layout is fixed: nothing to remember
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(mWindow);
    ImGui_ImplSDLRenderer_Init(mRenderer);
    mImGui = true;

    void* native = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // The overlay gets the native window only under X11; elsewhere it gets null.
    if (SDL_GetWindowWMInfo(mWindow, &info) && info.subsystem == SDL_SYSWM_X11)
        native = reinterpret_cast<void*>(info.info.x11.window);
    std::string overlayError;
    // A failed overlay with an empty message is not shown, and the viewer runs on in either case.
    if (!mOverlay.Create(mEffect.Model(), mEffect.Instance(), native, &overlayError) &&
        !overlayError.empty())
        mStatus = overlayError;
    return UpdateLayout(error);
}

void Viewer::CloseWindow() {
    if (mImGui) {
        // ImGui's backends shut down before the renderer they draw with is destroyed, and the
        // textures go before their renderer.
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        mImGui = false;
    }
    if (mFrameTexture) SDL_DestroyTexture(mFrameTexture);
    if (mOverlayTexture) SDL_DestroyTexture(mOverlayTexture);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    mFrameTexture = mOverlayTexture = nullptr;
    mRenderer = nullptr;
    if (mWindow) SDL_Quit();
    mWindow = nullptr;
}

int Viewer::Run() {
    std::string error;
    if (!OpenWindow(&error)) {
        std::fprintf(stderr, "ulk-view: %s\n", error.c_str());
        return 1;
    }
    while (!mQuit) {
        SDL_Event event;
        // Sleep until something happens, but wake to play, to send idle events and to show
        // a frame still being rendered.
        const bool busy = mPlaying || mDirty || mPresented < 2 || mReportWanted;
        // A busy loop polls without blocking; otherwise it waits at most 100 ms, so Advance can
        // still send the idle event. All queued events are handled before one advance, render and
        // present.
        if (busy ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, 100)) {
            do HandleEvent(event);
            while (!mQuit && SDL_PollEvent(&event));
        }
        if (mQuit) break;
        Advance();
        if (mDirty) RenderFrame();
        Present();
    }
    return mExitStatus;
}

void Viewer::HandleEvent(const SDL_Event& event) {
    // ImGui sees every event first, so its state is current before the viewer checks WantTextInput
    // or IsAnyItemActive.
    ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
        case SDL_QUIT:
            mQuit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                std::string error;
                if (!UpdateLayout(&error)) mStatus = error;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            break;
        default:
            break;
    }
}

// Whether a mouse event at window pixel (x, y) is the overlay's: over the picture, while no
// ImGui control is held and no ImGui popup is open.
bool Viewer::OverlayWantsMouse(int x, int y) const {
    return mOverlay.Active() && mShowOverlay && mLayout.picture.Contains(x, y) &&
           !ImGui::IsAnyItemActive() && !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
}

void Viewer::ForwardMouse(MouseEvent kind, int x, int y, uint32_t buttons) {
    bool handled = false;
    std::string error;
    mEffect.SetFrame(mFrame);  // the overlay keys at the instance's current time
    // Overlay coordinates are relative to the picture's top-left corner.
    if (!mOverlay.Mouse(kind, x - mLayout.picture.x, y - mLayout.picture.y,
                        ButtonFlags(buttons) | Modifiers(), &handled, &error))
        mStatus = error;
    // A drag belongs to the overlay only if the overlay took the press, and any release ends it.
    if (kind == MouseEvent::kDown) mDragging = handled;
    if (kind == MouseEvent::kUp) mDragging = false;
    ulkHostInstance* instance = mEffect.Instance();
    // Either a handled event or a parameter the overlay changed forces a re-render and a new
    // key-frame list. The flag is cleared so the next event is judged on its own.
    if (handled || instance->GetHostParametersModified()) {
        instance->SetHostParametersModified(false);
        mDirty = true;
        mKeyFramesDirty = true;
    }
}

void Viewer::HandleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        mMouseX = event.motion.x;
        mMouseY = event.motion.y;
        mLastMotion = SDL_GetTicks();
        mIdleSent = false;
        // While dragging, moves go to the overlay wherever the pointer is; hover moves go only
        // with no button held and the pointer over the picture.
        if (mDragging)
            ForwardMouse(MouseEvent::kMove, mMouseX, mMouseY, event.motion.state);
        else if (event.motion.state == 0 && OverlayWantsMouse(mMouseX, mMouseY))
            ForwardMouse(MouseEvent::kOver, mMouseX, mMouseY, 0);
        return;
    }
    const int x = event.button.x, y = event.button.y;
    // The event's own button is added to the current state so the overlay sees which button went
    // down or up.
    const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    if (event.type == SDL_MOUSEBUTTONDOWN && !mDragging && OverlayWantsMouse(x, y))
        ForwardMouse(MouseEvent::kDown, x, y, buttons | SDL_BUTTON(event.button.button));
    else if (event.type == SDL_MOUSEBUTTONUP && mDragging)
        ForwardMouse(MouseEvent::kUp, x, y, buttons | SDL_BUTTON(event.button.button));
}

uint32_t Viewer::Modifiers() const {
    const SDL_Keymod mod = SDL_GetModState();
    uint32_t flags = 0;
    if (mod & KMOD_SHIFT) flags |= kOverlayShift;
    if (mod & KMOD_CTRL) flags |= kOverlayControl;
    if (mod & KMOD_ALT) flags |= kOverlayAlt;
    return flags;
}

void Viewer::HandleKey(const SDL_Event& event) {
    const int key = event.key.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    const bool control = (event.key.keysym.mod & KMOD_CTRL) != 0;
    // The viewer's own shortcuts with Ctrl or a function key come first, even while a field
    // is being typed into; then the overlay; then the plain-key shortcuts the overlay left.
    if (down && (control || key == SDLK_F12) && HandleShortcut(key, control)) return;
    // Keys typed into an ImGui text field reach neither the overlay nor the plain shortcuts.
    if (ImGui::GetIO().WantTextInput) return;
    bool handled = false;
    if (mOverlay.Active() && mShowOverlay) {
        std::string error;
        mEffect.SetFrame(mFrame);
        if (!mOverlay.Key(down, key, Modifiers(), &handled, &error)) mStatus = error;
        if (handled || mEffect.Instance()->GetHostParametersModified()) {
            mEffect.Instance()->SetHostParametersModified(false);
            mDirty = mKeyFramesDirty = true;
        }
    }
    // Ctrl keys other than S and Q can reach the overlay but never the plain shortcuts.
    if (down && !handled && !control && !ImGui::GetIO().WantCaptureKeyboard)
        HandleShortcut(key, false);
}

bool Viewer::HandleShortcut(int key, bool control) {
    if (control) {
        if (key == SDLK_s) SaveKeys();
        if (key == SDLK_q) mQuit = true;
        // Only Ctrl+S and Ctrl+Q count as handled; any other Ctrl key falls through to the
        // overlay.
        return key == SDLK_s || key == SDLK_q;
    }
    switch (key) {
        case SDLK_F12:
            mReportWanted = true;
            return true;
        case SDLK_SPACE:
            mPlaying = !mPlaying;
            // Both starting and stopping record the time and frame, so Advance counts from the
            // latest toggle.
            mPlayStart = SDL_GetTicks() / 1000.0;
            mPlayStartFrame = mFrame;
            return true;
        case SDLK_LEFT:
            SetFrame(mFrame - 1);
            return true;
        case SDLK_RIGHT:
            SetFrame(mFrame + 1);
            return true;
        case SDLK_k:
            mKeyMode = !mKeyMode;
            return true;
        case SDLK_m:
            CycleMode();
            return true;
        case SDLK_o:
            mShowOverlay = !mShowOverlay;
            return true;
        default:
            return false;
    }
}

void Viewer::CycleMode() {
    const int count = static_cast<int>(mOverlay.ModeNames().size());
    if (count < 2) return;
    std::string error;
    // Wraps to the first mode: with 3 modes, mode 2 goes to 0.
    if (!mOverlay.SetMode((mOverlay.Mode() + 1) % count, &error)) mStatus = error;
}

void Viewer::SetFrame(int frame) {
    // The frame is clamped, not wrapped: Left at the first frame stays there, and nothing
    // re-renders.
    frame = std::clamp(frame, mRange.first, mRange.last);
    if (frame == mFrame) return;
    mFrame = frame;
    mDirty = true;
}

// Moves on while playing, at the clip's rate, round the timeline.
void Viewer::Advance() {
    if (!mPlaying) {
        // One idle event is sent per rest. Motion clears mIdleSent, and it starts true, so no idle
        // event is sent before the mouse first moves.
        if (!mIdleSent && !mDragging && SDL_GetTicks() - mLastMotion >= kIdleMilliseconds &&
            OverlayWantsMouse(mMouseX, mMouseY)) {
            mIdleSent = true;
            ForwardMouse(MouseEvent::kIdle, mMouseX, mMouseY, 0);
        }
        return;
    }
    const double elapsed = SDL_GetTicks() / 1000.0 - mPlayStart;
    const long long count = mRange.Count();
    const long long step = static_cast<long long>(elapsed * mEffect.Context().rate);
    // Frames 10 to 19, started at 17, with 0.5 s at rate 24: the step is 12, and (7 + 12) % 10 =
    // 9, so frame 19. The modulo wraps play back to the first frame.
    SetFrame(mRange.first + static_cast<int>((mPlayStartFrame - mRange.first + step) % count));
}

void Viewer::SaveKeys() {
    // Without --save-keys there is no path, so Ctrl+S only reports that.
    if (mOptions.saveKeys.empty()) {
        mStatus = "no key file to save to: start the viewer with --save-keys FILE";
        return;
    }
    std::string error;
    if (mEditor->SaveKeys(mOptions.saveKeys, &error))
        mStatus = "keys saved to " + mOptions.saveKeys;
    else
        mStatus = error;
}

}  // namespace ulk_view
