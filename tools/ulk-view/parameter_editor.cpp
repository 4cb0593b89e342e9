/*
 * Wraps one plug-in instance's parameter calls for the viewer. Every call that lets plug-in code
 * run is guarded, so an exception becomes a false return with a message. Keys are addressed by
 * frame through TimeAt, and KeyFrames and SaveKeys read the keys back for the timeline and the key
 * file.
 */
#include "parameter_editor.h"

#include <exception>

#include "ulk_tools/arguments.h"
#include "ulk_hostkit/key_file.h"
#include "ulk_hostkit/parameters.h"

namespace ulk_view {

bool ParameterEditor::Apply(const ulk_tools::ParameterSettings& settings, std::string* error) {
    // Plug-in code may run while a parameter takes a value; nothing it throws ends the viewer.
    try {
        // On success this returns straight from the settings call; only a throw reaches the false
        // at the end.
        return ulk_tools::ApplyParameterSettings(mInstance, settings, error);
    } catch (const std::exception& e) {
        *error = std::string("a parameter threw: ") + e.what();
    } catch (const char* text) {
        *error = std::string("a parameter threw: ") + text;
    } catch (...) {
        *error = "a parameter threw an exception";
    }
    return false;
}

bool ParameterEditor::SetText(const std::string& id, const std::string& text, bool atFrame,
                              int frame, std::string* error) {
    // A parameter may throw while it takes a value; nothing it throws ends the viewer.
    try {
        return atFrame ? ulk_hostkit::SetKeyAtFrame(mInstance, id, frame, text, error)
                       : ulk_hostkit::SetValueText(mInstance, id, text, error);
    } catch (const std::exception& e) {
        *error = "parameter '" + id + "' threw: " + e.what();
    } catch (const char* thrown) {
        *error = "parameter '" + id + "' threw: " + thrown;
    } catch (...) {
        *error = "parameter '" + id + "' threw an exception";
    }
    return false;
}

bool ParameterEditor::HasKeyAt(ulkParameter* parameter, int frame) const {
    return parameter->IsKeyTime(TimeAt(frame));
}

bool ParameterEditor::DeleteKeyAt(ulkParameter* parameter, int frame, std::string* error) {
    // A negative index means no key sits exactly at that frame's time.
    const int index = parameter->GetKeyIndex(TimeAt(frame));
    if (index < 0) {
        *error = std::string("parameter '") + parameter->GetID() + "' has no key at frame " +
                 std::to_string(frame);
        return false;
    }
    if (parameter->GetNumKeys() == 1) {
        *error = std::string("parameter '") + parameter->GetID() +
                 "': its only key stays (it holds the value)";
        return false;
    }
    return mInstance->ClearKey(parameter, index);
}

// Each frame is checked in turn and stops at its first keyed non-group parameter, so a frame
// appears at most once and the list comes out ascending. The cost is frames times parameters, and
// last below first gives an empty list.
std::vector<int> ParameterEditor::KeyFrames(int first, int last) const {
    std::vector<int> frames;
    for (int frame = first; frame <= last; ++frame) {
        const double time = TimeAt(frame);
        for (int i = 0; i < mInstance->GetNumParameters(); ++i) {
            ulkParameter* parameter = mInstance->GetParameter(i);
            if (parameter->IsGroup() || !parameter->IsKeyTime(time)) continue;
            frames.push_back(frame);
            break;
        }
    }
    return frames;
}

bool ParameterEditor::SaveKeys(const std::string& path, std::string* error) const {
    return ulk_hostkit::WriteKeyFile(path, ulk_hostkit::CollectKeys(mInstance), error);
}

std::string NumbersText(const double* values, int count) {
    std::string text;
    // The comma goes before every number but the first; a count of 0 gives an empty string.
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + ulk_tools::FormatDouble(values[i]);
    return text;
}

}  // namespace ulk_view
