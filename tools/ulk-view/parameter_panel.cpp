/*
 * Draws each visible parameter of the instance as an ImGui control at one frame's time and turns
 * edits into value text for ParameterEditor. Draw resets the per-draw state and then walks the
 * top-level parameters, with groups recursing through DrawGroup. Each other parameter goes first
 * through DrawControl, which picks a control by type and returns its new text. It then goes
 * through Commit, which hands that text to the editor and may offer a key-delete button. Remember
 * records the rectangle of the item just drawn, so it must directly follow its control.
 */
#include "parameter_panel.h"

#include <algorithm>
#include <cmath>

#include "imgui.h"
#include "imgui_stdlib.h"
#include "ulk_tools/arguments.h"

namespace ulk_view {

namespace {

const char* Text(const char* text) {
    return text ? text : "";
}

// A printf format showing as many decimals as the increment has.
std::string NumberFormat(double increment) {
    // An increment of 0.01 gives 2 decimals, 0.25 gives 1, and 5 gives 0 (clamped up from a
    // negative count); a zero or negative increment keeps 3. The small offset keeps a power of ten
    // such as 0.001 at 3 decimals even if the logarithm lands slightly above a whole number.
    int decimals = 3;
    if (increment > 0)
        decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(increment) - 1e-9)), 0, 6);
    return "%." + std::to_string(decimals) + "f";
}

}  // namespace

void ParameterPanel::Remember(const std::string& name) {
    // Rectangle of ImGui's last item, cut to whole pixels as x, y, width and height.
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    mRects.emplace_back(
        name, PixelRect{static_cast<int>(min.x), static_cast<int>(min.y),
                        static_cast<int>(max.x - min.x), static_cast<int>(max.y - min.y)});
}

bool ParameterPanel::DrawNumber(ulkPNumber* number, double time, std::string* text) {
    const char* label = Text(number->GetLabel());
    if (number->GetType() == kPNumberInteger) {
        int value = static_cast<int>(std::lround(number->GetValue(time)));
        // The bounds are pulled inside the range, so minimum 0.5 and maximum 9.7 give whole steps
        // 1 to 9.
        const bool changed =
            ImGui::SliderInt(label, &value, static_cast<int>(std::ceil(number->GetMinimum())),
                             static_cast<int>(std::floor(number->GetMaximum())));
        *text = std::to_string(value);
        return changed;
    }
    double value = number->GetValue(time);
    const double minimum = number->GetMinimum(), maximum = number->GetMaximum();
    const double increment = number->GetIncrement();
    if (!ImGui::SliderScalar(label, ImGuiDataType_Double, &value, &minimum, &maximum,
                             NumberFormat(increment).c_str()))
        return false;
    // Snaps to a grid anchored at minimum: minimum 0, increment 0.25 and a dragged 0.6 give
    // round(2.4) = 2, so 0.5. The clamp then keeps a snapped value from passing maximum.
    if (increment > 0) value = minimum + std::round((value - minimum) / increment) * increment;
    *text = ulk_tools::FormatDouble(std::clamp(value, minimum, maximum));
    return true;
}

bool ParameterPanel::DrawList(ulkPList* list, double time, std::string* text) {
    const int current = list->GetValue(time);
    // An index outside the items shows an empty combo label instead of reading past the list.
    const char* shown =
        current >= 0 && current < list->GetNumItems() ? Text(list->GetListItem(current)) : "";
    bool changed = false;
    if (ImGui::BeginCombo(Text(list->GetLabel()), shown)) {
        for (int i = 0; i < list->GetNumItems(); ++i) {
            if (ImGui::Selectable(Text(list->GetListItem(i)), i == current)) {
                *text = Text(list->GetListItem(i));
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    return changed;
}

bool ParameterPanel::DrawString(ulkPString* string, double time, std::string* text) {
    // The buffer has at least two zeroed bytes (size 0 gives 2, size 5 gives 6), so it ends in a
    // zero even when GetValue writes nothing; a failed read shows an empty string.
    std::vector<char> buffer(std::max<size_t>(string->GetValueSize(), 1) + 1, 0);
    if (!string->GetValue(time, buffer.data(), buffer.size())) buffer[0] = 0;
    *text = buffer.data();
    return ImGui::InputText(Text(string->GetLabel()), text);
}

bool ParameterPanel::DrawColour(ulkParameter* parameter, double time, std::string* text) {
    double values[3];
    ImGuiColorEditFlags flags = ImGuiColorEditFlags_Float;
    if (parameter->IsColorRGB()) {
        const ulkColorRGB c = static_cast<ulkPColorRGB*>(parameter)->GetValue(time);
        values[0] = c.red, values[1] = c.green, values[2] = c.blue;
    } else {
        const ulkColorHSV c = static_cast<ulkPColorHSV*>(parameter)->GetValue(time);
        values[0] = c.hue, values[1] = c.saturation, values[2] = c.value;
        flags |= ImGuiColorEditFlags_InputHSV | ImGuiColorEditFlags_DisplayHSV;
    }
    // ColorEdit3 edits floats, so the doubles are narrowed for the widget and widened back after a
    // change; the HSV flags make the three floats read as hue, saturation and value.
    float shown[3] = {float(values[0]), float(values[1]), float(values[2])};
    if (!ImGui::ColorEdit3(Text(parameter->GetLabel()), shown, flags)) return false;
    for (int i = 0; i < 3; ++i) values[i] = shown[i];
    *text = NumbersText(values, 3);
    return true;
}

// Points and rectangles: one number field per channel, under the parameter's label.
bool ParameterPanel::DrawChannels(ulkParameter* parameter, double* values, std::string* text) {
    ImGui::TextUnformatted(Text(parameter->GetLabel()));
    bool changed = false;
    for (int c = 0; c < parameter->GetNumChannels(); ++c) {
        // The visible text is the channel label; the part after ## keeps each field's ImGui ID
        // distinct, as in ID.0 and ID.1.
        const std::string label = std::string(Text(parameter->GetChannelLabel(c))) + "##" +
                                  Text(parameter->GetID()) + "." + std::to_string(c);
        changed |= ImGui::InputDouble(label.c_str(), &values[c], 0.01, 0.1, "%.6g");
        // Recorded per channel as ID.CHANNEL, which is why DrawParameter skips Remember for points
        // and rectangles.
        Remember(std::string(Text(parameter->GetID())) + "." + Text(parameter->GetChannelID(c)));
    }
    if (changed) *text = NumbersText(values, parameter->GetNumChannels());
    return changed;
}

bool ParameterPanel::DrawControl(ulkParameter* parameter, double time, std::string* text) {
    if (parameter->IsNumber()) return DrawNumber(static_cast<ulkPNumber*>(parameter), time, text);
    if (parameter->IsBoolean()) {
        bool value = static_cast<ulkPBoolean*>(parameter)->GetValue(time);
        *text = "false";
        if (!ImGui::Checkbox(Text(parameter->GetLabel()), &value)) return false;
        *text = value ? "true" : "false";
        return true;
    }
    if (parameter->IsList()) return DrawList(static_cast<ulkPList*>(parameter), time, text);
    if (parameter->IsString()) return DrawString(static_cast<ulkPString*>(parameter), time, text);
    if (parameter->IsColorRGB() || parameter->IsColorHSV())
        return DrawColour(parameter, time, text);
    if (parameter->IsPoint2D()) {
        const ulkPoint2D p = static_cast<ulkPPoint2D*>(parameter)->GetValue(time);
        double values[2] = {p.x, p.y};
        return DrawChannels(parameter, values, text);
    }
    if (parameter->IsRect2D()) {
        const ulkRect2D r = static_cast<ulkPRect2D*>(parameter)->GetValue(time);
        double values[4] = {r.x1, r.y1, r.x2, r.y2};
        return DrawChannels(parameter, values, text);
    }
    // Types without a control show their label and class name greyed, and they never report a
    // change.
    ImGui::TextDisabled("%s (%s)", Text(parameter->GetLabel()), parameter->ClassName());
    return false;
}

void ParameterPanel::Commit(ulkParameter* parameter, bool changed, const std::string& text) {
    if (changed) {
        std::string error;
        if (mEditor->SetText(Text(parameter->GetID()), text, mKeyMode, mFrame, &error))
            mChanged = true;
        else
            *mStatus = error;
    }
    // The delete button appears only when the parameter has a key at this frame and at least one
    // other key, matching DeleteKeyAt's refusal to drop the last key.
    if (!mEditor->HasKeyAt(parameter, mFrame) || parameter->GetNumKeys() < 2) return;
    ImGui::SameLine();
    const std::string button = std::string("del key##") + Text(parameter->GetID());
    if (!ImGui::SmallButton(button.c_str())) return;
    std::string error;
    if (mEditor->DeleteKeyAt(parameter, mFrame, &error))
        mChanged = true;
    else
        *mStatus = error;
}

void ParameterPanel::DrawParameter(ulkParameter* parameter, double time) {
    if (parameter->IsHidden()) return;
    if (parameter->IsGroup()) {
        DrawGroup(static_cast<ulkPGroup*>(parameter), time);
        return;
    }
    // Pushing the parameter's ID keeps controls with equal labels in different parameters from
    // colliding.
    ImGui::PushID(Text(parameter->GetID()));
    std::string text;
    const bool changed = DrawControl(parameter, time, &text);
    // Taken right after DrawControl, while its control is still ImGui's last item.
    if (!parameter->IsPoint2D() && !parameter->IsRect2D()) Remember(Text(parameter->GetID()));
    Commit(parameter, changed, text);
    ImGui::PopID();
}

void ParameterPanel::DrawGroup(ulkPGroup* group, double time) {
    ImGui::PushID(Text(group->GetID()));
    // The group's enable, if it has one, is the switch on the section's header.
    ulkPBoolean* enable = nullptr;
    // Takes the first group-enable child; the loop stops once one is found.
    for (int i = 0; i < group->GetNumParameters() && !enable; ++i)
        if (group->GetParameter(i)->IsGroupEnable())
            enable = static_cast<ulkPBoolean*>(group->GetParameter(i));
    // Overlap is allowed so the check box drawn over the header's right end still takes clicks.
    const ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_AllowItemOverlap |
                                     (group->GetAutoOpen() ? ImGuiTreeNodeFlags_DefaultOpen : 0);
    const bool open = ImGui::CollapsingHeader(Text(group->GetLabel()), flags);
    bool on = true;
    if (enable) {
        on = enable->GetValue(time);
        // Puts the check box on the header's line, one frame height in from the right edge of the
        // content region.
        ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - ImGui::GetFrameHeight());
        const bool changed = ImGui::Checkbox("##enable", &on);
        Remember(Text(enable->GetID()));
        // Commit runs even when nothing changed, so the enable can still show its key-delete
        // button.
        Commit(enable, changed, on ? "true" : "false");
    }
    if (open) {
        ImGui::Indent();
        // While the enable is off, the children are still drawn, but greyed and not editable.
        ImGui::BeginDisabled(!on);
        for (int i = 0; i < group->GetNumParameters(); ++i)
            if (group->GetParameter(i) != enable) DrawParameter(group->GetParameter(i), time);
        ImGui::EndDisabled();
        ImGui::Unindent();
    }
    ImGui::PopID();
}

bool ParameterPanel::Draw(int frame, bool keyMode, std::string* status) {
    // The rectangles are rebuilt on each draw, so ControlRects describes only the latest one;
    // mStatus points at the caller's string for this call only.
    mRects.clear();
    mFrame = frame;
    mKeyMode = keyMode;
    mChanged = false;
    mStatus = status;
    const double time = mEditor->TimeAt(frame);
    for (int i = 0; i < mInstance->GetNumTopLevelParameters(); ++i)
        DrawParameter(mInstance->GetTopLevelParameter(i), time);
    return mChanged;
}

}  // namespace ulk_view
