#include "description_check.h"

#include <algorithm>
#include <set>

#include "ulk_hostkit/description.h"

namespace ulk_validate {

using ulk_hostkit::ImageFormatText;

namespace {

bool IsRGBFamily(int32_t code) {
    return code >= kImgFormatRGB && code <= kImgFormatBGRA;
}

// Adds the model's formats to tried when the frame checks can build them, else their names to
// untried; answers the names of all of them.
std::vector<std::string> SortFormats(const ulkHostModel& model, std::vector<TriedFormat>* tried,
                                     std::vector<std::string>* untried) {
    std::vector<std::string> accepted;
    for (int i = 0; i < model.GetNumFormats(); ++i) {
        const ulkImageFormat* format = model.GetFormat(i);
        const int depth = format->GetBitDepth() == 0 ? 8 : format->GetBitDepth();
        accepted.push_back(ImageFormatText(format->GetFormat()) + "/" + std::to_string(depth));
        std::vector<ulkImgFormat> codes;
        if (format->GetFormat() == kImgFormatAny)
            codes = {kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB};
        else if (IsRGBFamily(format->GetFormat()))
            codes = {format->GetFormat()};
        if (codes.empty() || (depth != 8 && depth != 16)) {
            untried->push_back(accepted.back());
            continue;
        }
        for (ulkImgFormat code : codes) {
            const TriedFormat format{code, depth};
            if (std::find(tried->begin(), tried->end(), format) == tried->end())
                tried->push_back(format);
        }
    }
    return accepted;
}

// Hosts connect inputs and outputs by identifier: each port named, identified, once.
void CheckPorts(const ulkHostModel& model, bool inputs, std::vector<std::string>* problems) {
    std::set<std::string> ids;
    const int count = inputs ? model.GetNumInputs() : model.GetNumOutputs();
    for (int i = 0; i < count; ++i) {
        const ulkObjectInfo* port = inputs ? model.GetInputInfo(i) : model.GetOutputInfo(i);
        const std::string id = port ? Text(port->GetID()) : "";
        const std::string label = std::string(inputs ? "input " : "output ") + std::to_string(i);
        if (!port || Text(port->GetName()).empty()) problems->push_back(label + " has no name");
        if (id.empty())
            problems->push_back(label + " has no identifier");
        else if (!ids.insert(id).second)
            problems->push_back(label + " repeats the identifier '" + id + "'");
    }
}

// The inputs a model of its type needs, and an output.
void CheckInputsForType(const ulkHostModel& model, std::vector<std::string>* problems) {
    const ulkPluginType type = model.GetType();
    const int required = model.GetRequiredInputs();
    if (type == kPluginTypeFilter && required < 1)
        problems->push_back("a filter with no required input");
    if (type == kPluginTypeCompositor && required < 2)
        problems->push_back("a compositor with " + std::to_string(required) + " required inputs");
    if (type == kPluginTypeTitle && required != 0)
        problems->push_back("a title with " + std::to_string(required) + " required inputs");
    if (model.GetNumOutputs() < 1) problems->push_back("no output");
}

}  // namespace

std::string TriedFormat::Name() const {
    return ImageFormatText(code) + "/" + std::to_string(bitDepth);
}

void CheckIdentity(const ulkHostModel& model, const CheckReporter& reporter) {
    std::vector<std::string> problems;
    const std::string name = Text(model.GetName());
    if (name.empty()) problems.push_back("no name");
    const char* type = ulkHostModel::GetTypeName(model.GetType());
    if (!type)
        problems.push_back("type " + std::to_string(static_cast<int32_t>(model.GetType())) +
                           " is not Filter, Compositor or Title");
    if (!ulkHostModel::GetClassName(model.GetClass()))
        problems.push_back("class " + std::to_string(static_cast<int32_t>(model.GetClass())) +
                           " is not Image");
    const std::string identifier = Text(model.GetIdentifier());
    reporter.Report(
        problems.empty(), "identity",
        problems.empty()
            ? name + ", " + type + (identifier.empty() ? ", no identifier" : ", " + identifier)
            : Join(problems, "; "));
}

std::vector<TriedFormat> CheckDescription(const ulkHostModel& model,
                                          const CheckReporter& reporter) {
    std::vector<TriedFormat> tried;
    std::vector<std::string> problems, untried;
    const std::vector<std::string> accepted = SortFormats(model, &tried, &untried);
    if (accepted.empty()) problems.push_back("no pixel format");
    CheckInputsForType(model, &problems);
    CheckPorts(model, true, &problems);
    CheckPorts(model, false, &problems);

    std::string detail = "formats " + Join(accepted, ", ") +
                         "; inputs: " + std::to_string(model.GetNumInputs()) + " (" +
                         std::to_string(model.GetRequiredInputs()) +
                         " required), outputs: " + std::to_string(model.GetNumOutputs());
    if (!untried.empty()) detail += "; not exercised: " + Join(untried, ", ");
    reporter.Report(problems.empty(), "description",
                    problems.empty() ? detail : Join(problems, "; "));
    return tried;
}

}  // namespace ulk_validate
