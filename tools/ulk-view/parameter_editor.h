// Parameter changes made in the viewer, in the terms of ulk-render's command line: a change
// either becomes the value for the whole shot (every key replaced, as --set ID=TEXT) or a key
// at the current frame (as --set ID@FRAME=TEXT), and the keys are saved in ulk-render's
// key-file form, so that `ulk-render --keys` renders what the viewer showed.
//
// Values go in as the parameter's text form. Nothing here throws: an exception thrown while
// a parameter takes a value comes back as the message. Used on the viewer's one thread.
#ifndef ULK_VIEW_PARAMETER_EDITOR_H
#define ULK_VIEW_PARAMETER_EDITOR_H

#include <string>
#include <vector>

#include "ulk/ulk.h"
#include "ulk_hostkit/render_context.h"
#include "ulk_tools/parameter_settings.h"

namespace ulk_view {

/// Edits the parameters of one instance, whose render context is already set.
class ParameterEditor {
  public:
    explicit ParameterEditor(ulkHostInstance* instance) : mInstance(instance) {}

    /// Applies command-line settings (--set, --keys) in ulk-render's order.
    bool Apply(const ulk_tools::ParameterSettings& settings, std::string* error);

    /// Gives parameter id the value text: a key at frame when atFrame, else the value for
    /// the whole shot. False with a message naming the parameter.
    bool SetText(const std::string& id, const std::string& text, bool atFrame, int frame,
                 std::string* error);

    /// True when parameter holds a key at frame.
    bool HasKeyAt(ulkParameter* parameter, int frame) const;
    /// Removes parameter's key at frame; false when it has none there. The last key of a
    /// parameter is kept (a parameter always has a value): false with a message then.
    bool DeleteKeyAt(ulkParameter* parameter, int frame, std::string* error);
    /// The frames from first to last at which any parameter holds a key, ascending.
    std::vector<int> KeyFrames(int first, int last) const;

    /// Writes every key to path in key-file form.
    bool SaveKeys(const std::string& path, std::string* error) const;

    /// The normalised time the instance keys on at frame.
    double TimeAt(int frame) const { return ulk_hostkit::FrameTime(mInstance, frame); }

  private:
    ulkHostInstance* mInstance;
};

/// "a,b,c" with every digit each number needs to read back the same.
std::string NumbersText(const double* values, int count);

}  // namespace ulk_view

#endif  // ULK_VIEW_PARAMETER_EDITOR_H
