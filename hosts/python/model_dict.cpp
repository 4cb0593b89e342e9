/*
 * Turns hostkit model and parameter descriptions into plain Python dictionaries. ModelDict fills
 * the model's fields and calls ParameterDict for each parameter. ParameterDict uses DefaultValue
 * to give the default a Python type that suits the parameter. Keys for range, items and channels
 * appear only when the parameter has them.
 */
#include "model_dict.h"

#include <pybind11/stl.h>

namespace py = pybind11;

namespace ulk_python {
namespace {

py::object DefaultValue(const ulk_hostkit::ParameterInfo& parameter) {
    // A range is checked first, so a ranged parameter's default is an int or float whatever its
    // kind. An integer default of 3.7 becomes 3, since static_cast truncates toward zero.
    if (parameter.hasRange) {
        if (parameter.integer) return py::int_(static_cast<long long>(parameter.defaultNumber));
        return py::float_(parameter.defaultNumber);
    }
    if (parameter.kind == "Boolean" || parameter.kind == "GroupEnable")
        return py::bool_(parameter.defaultText == "true" || parameter.defaultText == "1");
    // A channelled parameter's default is a tuple of its channel defaults, and can be shorter than
    // the channel list.
    if (!parameter.channelIDs.empty()) return py::tuple(py::cast(parameter.channelDefaults));
    return py::str(parameter.defaultText);
}

py::list Ports(const std::vector<ulk_hostkit::PortInfo>& ports) {
    py::list list;
    for (const auto& port : ports)
        list.append(py::dict(py::arg("id") = port.id, py::arg("name") = port.name,
                             py::arg("optional") = port.optional));
    return list;
}

}  // namespace

py::dict ParameterDict(const ulk_hostkit::ParameterInfo& parameter) {
    // "text" keeps the raw default text next to the typed "default", so a caller can read both.
    py::dict entry(py::arg("id") = parameter.id, py::arg("label") = parameter.label,
                   py::arg("kind") = parameter.kind, py::arg("default") = DefaultValue(parameter),
                   py::arg("text") = parameter.defaultText, py::arg("group") = parameter.group,
                   py::arg("hidden") = parameter.hidden, py::arg("animates") = parameter.animates);
    // minimum, maximum, increment and integer are all present only when the parameter has a range.
    if (parameter.hasRange) {
        entry["minimum"] = parameter.minimum;
        entry["maximum"] = parameter.maximum;
        entry["increment"] = parameter.increment;
        entry["integer"] = parameter.integer;
    }
    if (!parameter.items.empty()) entry["items"] = parameter.items;
    if (!parameter.channelIDs.empty()) {
        entry["channels"] = parameter.channelIDs;
        entry["channel_labels"] = parameter.channelLabels;
    }
    return entry;
}

py::dict ModelDict(const ulk_hostkit::ModelInfo& model) {
    py::list formats, parameters;
    for (const auto& format : model.formats)
        formats.append(format.bitDepth ? format.name + std::to_string(format.bitDepth)
                                       : format.name);
    for (const auto& parameter : model.parameters) parameters.append(ParameterDict(parameter));
    return py::dict(py::arg("key") = model.Key(), py::arg("name") = model.name,
                    py::arg("identifier") = model.identifier, py::arg("vendor") = model.vendor,
                    py::arg("category") = model.category,
                    py::arg("description") = model.description, py::arg("type") = model.type,
                    py::arg("path") = model.modulePath, py::arg("index") = model.index,
                    py::arg("version") = model.pluginVersion, py::arg("formats") = formats,
                    py::arg("inputs") = Ports(model.inputs),
                    py::arg("outputs") = Ports(model.outputs), py::arg("parameters") = parameters);
}

}  // namespace ulk_python
