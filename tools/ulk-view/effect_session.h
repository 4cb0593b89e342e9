// The effect the viewer shows: one open model and one instance, its render context, and the
// pictures it renders from and into.
//
// Inputs come from FrameSources as RGBA pictures; hostkit's frame runner hands them to the
// effect as they are, or converted to the nearest layout it takes, and the output comes back
// as an 8-bit RGBA picture. Used on the viewer's one thread.
#ifndef ULK_VIEW_EFFECT_SESSION_H
#define ULK_VIEW_EFFECT_SESSION_H

#include <memory>
#include <string>
#include <vector>

#include "frame_sources.h"
#include "ulk/ulk.h"
#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/frame_runner.h"
#include "ulk_hostkit/render_context.h"
#include "ulk_tools/frame.h"
#include "ulk_tools/frame_image.h"

namespace ulk_view {

/// One effect and the images it renders with.
class EffectSession {
  public:
    EffectSession() = default;
    EffectSession(const EffectSession&) = delete;
    EffectSession& operator=(const EffectSession&) = delete;

    /// Opens the model model names ("PATH[:MODEL]" or a catalogue key), makes an instance and
    /// sets its render context (context's frame is the first one shown). False with
    /// "PATH: reason".
    bool Open(const std::string& model, const ulk_hostkit::FrameContext& context,
              std::string* error);
    /// Checks that the model takes as many inputs as sources has and makes the images for
    /// its frame size. False with ulk-render's message otherwise.
    bool Prepare(const FrameSources& sources, std::string* error);

    /// Renders frame from sources into output (RGBA, the sources' size). False with
    /// "MODEL: frame N: ..." when an input cannot be read or Execute fails.
    bool Render(int frame, const FrameSources& sources, ulk_tools::Frame* output,
                std::string* error);

    ulkHostModel* Model() const { return mEffect.Model(); }
    ulkHostInstance* Instance() const { return mEffect.Instance(); }
    /// The model's name, or "model N".
    std::string Name() const { return mEffect.Name(); }
    const ulk_hostkit::FrameContext& Context() const { return mContext; }
    /// Makes frame the instance's current frame (and field), as overlays and keys need.
    void SetFrame(int frame);

  private:
    ulk_hostkit::Effect mEffect;
    ulk_hostkit::FrameContext mContext;
    std::unique_ptr<ulk_hostkit::FrameRunner> mRunner;
    std::vector<ulk_tools::Frame> mInputPixels;  // one picture per input, read each frame
};

}  // namespace ulk_view

#endif  // ULK_VIEW_EFFECT_SESSION_H
