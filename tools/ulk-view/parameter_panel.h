// The parameter panel: every parameter of the instance as its natural Dear ImGui control.
//
// Numbers are sliders over their range, snapped to their increment (integers in whole
// steps); booleans check boxes; lists combo boxes of their items; strings text fields;
// colours colour editors; points and rectangles one number field per channel. Groups are
// collapsible sections; a group's enable is the check box on its section's header and
// greys out the rest of the section when off. Hidden parameters are left out.
//
// A change goes through ParameterEditor: a key at the current frame in key mode, else the
// value for the whole shot. A parameter with a key at the current frame shows a button
// that deletes that key. Used on the viewer's one thread, between ImGui::Begin and End.
#ifndef ULK_VIEW_PARAMETER_PANEL_H
#define ULK_VIEW_PARAMETER_PANEL_H

#include <string>
#include <utility>
#include <vector>

#include "parameter_editor.h"
#include "ulk/ulk.h"
#include "viewer_layout.h"

namespace ulk_view {

/// Draws and edits the parameters of one instance.
class ParameterPanel {
  public:
    ParameterPanel(ulkHostInstance* instance, ParameterEditor* editor)
        : mInstance(instance), mEditor(editor) {}

    /// Draws the controls with the values at frame. True when a value or key changed;
    /// a change that failed leaves its message in *status.
    bool Draw(int frame, bool keyMode, std::string* status);

    /// Where each control was drawn, in window pixels, named "ID" or "ID.CHANNEL" (for tests,
    /// which click them).
    const std::vector<std::pair<std::string, PixelRect>>& ControlRects() const { return mRects; }

  private:
    // Draws one parameter's control; true with its new value's text when it was changed.
    bool DrawControl(ulkParameter* parameter, double time, std::string* text);
    bool DrawNumber(ulkPNumber* number, double time, std::string* text);
    bool DrawList(ulkPList* list, double time, std::string* text);
    bool DrawString(ulkPString* string, double time, std::string* text);
    bool DrawColour(ulkParameter* parameter, double time, std::string* text);
    bool DrawChannels(ulkParameter* parameter, double* values, std::string* text);
    void DrawGroup(ulkPGroup* group, double time);
    void DrawParameter(ulkParameter* parameter, double time);
    // Applies a changed value and offers to delete the key at the current frame.
    void Commit(ulkParameter* parameter, bool changed, const std::string& text);
    void Remember(const std::string& name);

    ulkHostInstance* mInstance;
    ParameterEditor* mEditor;
    std::vector<std::pair<std::string, PixelRect>> mRects;
    // State of the current Draw.
    int mFrame = 0;
    bool mKeyMode = false;
    bool mChanged = false;
    std::string* mStatus = nullptr;
};

}  // namespace ulk_view

#endif  // ULK_VIEW_PARAMETER_PANEL_H
