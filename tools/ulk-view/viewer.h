// ulk-view's window: the rendered frame letterboxed in the picture area with the effect's
// overlay over it, the parameter panel, the timeline and a status line.
//
// The frame is rendered again whenever a parameter, a key or the frame changes and after
// every overlay event the overlay handled (it may have changed parameters). The overlay is
// drawn each time the frame is shown. Failures (a failed Execute, an exception from plug-in
// code in an overlay call or a parameter change) go to the status line; the window stays.
//
// SDL2 draws with its software renderer, so the viewer runs on any X server, Xvfb
// included. Everything runs on the thread that calls Run.
#ifndef ULK_VIEW_VIEWER_H
#define ULK_VIEW_VIEWER_H

#include <memory>
#include <string>
#include <vector>

#include "effect_session.h"
#include "frame_sources.h"
#include "overlay_host.h"
#include "parameter_editor.h"
#include "parameter_panel.h"
#include "ulk_tools/arguments.h"
#include "ulk_tools/frame.h"
#include "ulk_tools/parameter_settings.h"
#include "viewer_layout.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace ulk_view {

/// What the command line asks for.
struct ViewerOptions {
    std::string model;                ///< "PLUGIN[:MODEL]" or a catalogue key
    std::vector<std::string> inputs;  ///< files, sequences, "pattern[:WxH]"
    bool hasSize = false;             ///< --size, for effects without inputs
    int width = 0, height = 0;
    ulk_tools::ParameterSettings parameters;  ///< --set and --keys
    std::string saveKeys;                     ///< where Ctrl+S writes the keys, or ""
    bool hasFrames = false;                   ///< --frames given
    ulk_tools::FrameRange frames;             ///< the frames the timeline spans
    ulk_hostkit::FrameContext context;        ///< totalFrames 0: the last frame + 1
    int windowWidth = 1100, windowHeight = 620;
    bool keyMode = false;    ///< changes set keys at the current frame from the start
    std::string screenshot;  ///< write the window here after the first frame, then exit
    std::string testReport;  ///< for tests: write the state here when ready and on F12
};

/// The viewer: set up from options, then run until the window closes.
class Viewer {
  public:
    Viewer();
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    /// Opens the effect and the inputs and applies the parameter settings, all before any
    /// window opens. False with a one-line message.
    bool Open(const ViewerOptions& options, std::string* error);
    /// Opens the window and runs until it is closed (or the screenshot is written). The exit
    /// status: 0, or 1 with a message on standard error when the window or the screenshot
    /// could not be made.
    int Run();

  private:
    bool OpenWindow(std::string* error);
    void CloseWindow();
    void HandleEvent(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    bool HandleShortcut(int key, bool control);
    void ForwardMouse(MouseEvent kind, int x, int y, uint32_t buttons);
    bool OverlayWantsMouse(int x, int y) const;
    void Advance();
    void SetFrame(int frame);
    void CycleMode();
    void SaveKeys();

    void DrawInterface();
    void DrawPanel();
    void DrawTimeline();
    void DrawKeyMarks(float left, float width);
    void RenderFrame();
    bool UpdateLayout(std::string* error);
    void Present();
    void DrawPicture();
    bool ReadWindow(ulk_tools::Frame* window, std::string* error);
    bool WriteScreenshot(std::string* error);
    bool WriteReport(std::string* error);
    uint32_t Modifiers() const;

    ViewerOptions mOptions;
    FrameSources mSources;
    EffectSession mEffect;
    std::unique_ptr<ParameterEditor> mEditor;
    std::unique_ptr<ParameterPanel> mPanel;
    OverlayHost mOverlay;  // after mEffect: given back to the model before it closes
    ulk_tools::FrameRange mRange;

    // The window.
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mFrameTexture = nullptr;
    SDL_Texture* mOverlayTexture = nullptr;
    ViewerLayout mLayout;
    bool mImGui = false;

    // What is shown.
    ulk_tools::Frame mPicture;  // the rendered frame, RGBA
    int mFrame = 0;
    bool mDirty = true;  // the frame must be rendered again
    bool mRenderFailed = false;
    bool mPlaying = false;
    double mPlayStart = 0;  // seconds and frame at which playing started
    int mPlayStartFrame = 0;
    bool mKeyMode = false;
    bool mShowOverlay = true;
    std::vector<int> mKeyFrames;
    bool mKeyFramesDirty = true;
    std::string mStatus;

    // The mouse, for drags and idle events.
    bool mDragging = false;
    int mMouseX = -1, mMouseY = -1;
    uint32_t mLastMotion = 0;
    bool mIdleSent = true;

    // Screenshots and test reports.
    int mPresented = 0;
    int mReports = 0;
    bool mReportWanted = false;
    bool mQuit = false;
    int mExitStatus = 0;
};

}  // namespace ulk_view

#endif  // ULK_VIEW_VIEWER_H
