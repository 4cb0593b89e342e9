#include "parameter_editor.h"

#include <exception>

#include "ulk_tools/arguments.h"
#include "ulk_tools/key_file.h"

namespace ulk_view {

bool ParameterEditor::Apply(const ulk_tools::ParameterSettings& settings, std::string* error) {
    // Plug-in code may run while a parameter takes a value; nothing it throws ends the viewer.
    try {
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
    ulk_tools::ParameterSettings settings;
    ulk_tools::SetArgument set;
    set.id = id;
    set.text = text;
    set.hasTime = atFrame;
    set.time = frame;  // a frame number: it becomes the key time with the instance's formula
    settings.sets.push_back(set);
    return Apply(settings, error);
}

bool ParameterEditor::HasKeyAt(ulkParameter* parameter, int frame) const {
    return parameter->IsKeyTime(TimeAt(frame));
}

bool ParameterEditor::DeleteKeyAt(ulkParameter* parameter, int frame, std::string* error) {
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
    return ulk_tools::WriteKeyFile(path, ulk_tools::CollectKeys(mInstance), error);
}

std::string NumbersText(const double* values, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + ulk_tools::FormatDouble(values[i]);
    return text;
}

}  // namespace ulk_view
