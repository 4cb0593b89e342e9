/*
 * Turns the results of inspecting modules into either an indented text report or a JSON document
 * whose keys keep their insertion order. Both forms walk each module, then its models, then each
 * model's formats, ports and parameters. The text form appends everything to one shared
 * ostringstream. The JSON form builds nested values from the bottom up and serializes them once.
 * In both, a model with an empty type counts as never opened, so only its index and error appear,
 * and a module's own error comes before its models.
 */
#include "ulk_tools/model_info.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "ulk_hostkit/number_text.h"

namespace ulk_tools {

namespace {

// Produces "<minimum> to <maximum> step <increment>", adding ", integer" only for integer
// parameters; each number goes through FormatNumber.
std::string RangeText(const ParameterInfo& p) {
    std::ostringstream out;
    out << ulk_hostkit::FormatNumber(p.minimum) << " to " << ulk_hostkit::FormatNumber(p.maximum)
        << " step " << ulk_hostkit::FormatNumber(p.increment) << (p.integer ? ", integer" : "");
    return out.str();
}

std::string Join(const std::vector<std::string>& texts, const char* separator) {
    std::string joined;
    // The separator goes before each text except while joined is still empty, so an empty first
    // text also suppresses the separator before the second: {"", "a"} gives "a".
    for (const std::string& text : texts) joined += (joined.empty() ? "" : separator) + text;
    return joined;
}

nlohmann::ordered_json PortsJson(const std::vector<PortInfo>& ports) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PortInfo& port : ports)
        list.push_back({{"name", port.name}, {"id", port.id}, {"optional", port.optional}});
    return list;
}

nlohmann::ordered_json ParameterJson(const ParameterInfo& p) {
    nlohmann::ordered_json json = {{"kind", p.kind},   {"label", p.label},
                                   {"id", p.id},       {"default", p.defaultText},
                                   {"group", p.group}, {"hidden", p.hidden}};
    // The range keys appear only when the parameter has a range, so readers must treat them as
    // optional.
    if (p.hasRange) {
        json["minimum"] = p.minimum;
        json["maximum"] = p.maximum;
        json["increment"] = p.increment;
        json["integer"] = p.integer;
    }
    // Items are emitted only for list parameters, while the text report prints items whenever the
    // list is non-empty.
    if (p.kind == ulkPList::className) json["items"] = p.items;
    nlohmann::ordered_json channels = nlohmann::ordered_json::array();
    // channelIDs and channelLabels are read at the same index, so channelLabels must have at least
    // as many entries as channelIDs.
    for (size_t c = 0; c < p.channelIDs.size(); ++c)
        channels.push_back({{"id", p.channelIDs[c]}, {"label", p.channelLabels[c]}});
    // "channels" is always present, as an empty array when there are no channels.
    json["channels"] = channels;
    return json;
}

nlohmann::ordered_json ModelJson(const ModelInfo& m) {
    nlohmann::ordered_json json = {{"index", m.index}};
    // The error is added before the type check, so a model that failed to open still reports why.
    if (!m.error.empty()) json["error"] = m.error;
    if (m.type.empty()) return json;  // never opened: nothing more is known
    json["name"] = m.name;
    json["vendor"] = m.vendor;
    json["category"] = m.category;
    json["identifier"] = m.identifier;
    json["description"] = m.description;
    json["type"] = m.type;
    json["class"] = m.pluginClass;
    json["plugin_version"] = m.pluginVersion;
    json["interface_version"] = m.interfaceVersion;
    nlohmann::ordered_json formats = nlohmann::ordered_json::array();
    for (const FormatInfo& f : m.formats)
        formats.push_back({{"format", f.name}, {"code", f.code}, {"bit_depth", f.bitDepth}});
    json["formats"] = formats;
    json["inputs"] = PortsJson(m.inputs);
    json["outputs"] = PortsJson(m.outputs);
    json["has_ui"] = m.hasUI;
    json["has_overlay"] = m.hasOverlay;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
    for (const ParameterInfo& p : m.parameters) parameters.push_back(ParameterJson(p));
    json["parameters"] = parameters;
    return json;
}

// Prints a header line followed by one indented line per port, numbered from 0; an empty list puts
// " none" on the header itself.
void PrintPorts(std::ostringstream& out, const char* title, const std::vector<PortInfo>& ports) {
    out << "    " << title << ":";
    if (ports.empty()) out << " none";
    out << "\n";
    for (size_t i = 0; i < ports.size(); ++i)
        out << "      " << i << ": " << ports[i].name << " (" << ports[i].id << ")"
            << (ports[i].optional ? ", optional" : "") << "\n";
}

void PrintModel(std::ostringstream& out, const ModelInfo& m) {
    out << "  model " << m.index;
    // An unopened model gets a single line with its error and nothing else.
    if (m.type.empty()) {
        out << ": FAILED: " << m.error << "\n";
        return;
    }
    out << ": " << m.name << "\n";
    // An opened model can still carry an error; it is printed under the name, and the full details
    // still follow.
    if (!m.error.empty()) out << "    FAILED: " << m.error << "\n";
    out << "    vendor: " << m.vendor << "\n    category: " << m.category
        << "\n    identifier: " << m.identifier << "\n    description: " << m.description
        << "\n    type: " << m.type << ", class: " << m.pluginClass
        << "\n    version: " << ulk_hostkit::FormatFloatNumber(m.pluginVersion)
        << ", interface: " << ulk_hostkit::FormatFloatNumber(m.interfaceVersion)
        << "\n    formats:";
    for (const FormatInfo& f : m.formats) out << " " << f.name << "/" << f.bitDepth;
    out << "\n";
    PrintPorts(out, "inputs", m.inputs);
    PrintPorts(out, "outputs", m.outputs);
    out << "    user interface: " << (m.hasUI ? "yes" : "no")
        << ", overlay: " << (m.hasOverlay ? "yes" : "no") << "\n    parameters:";
    if (m.parameters.empty()) out << " none";
    out << "\n";
    for (const ParameterInfo& p : m.parameters) {
        // Parameters that belong to a group get two extra spaces of indent.
        out << "      " << (p.group.empty() ? "" : "  ") << p.id << " (" << p.kind << ") \""
            << p.label << "\"";
        // Group parameters have no value, so no default is shown for them.
        if (p.kind != ulkPGroup::className) out << " = " << p.defaultText;
        if (p.hasRange) out << ", " << RangeText(p);
        if (!p.items.empty()) out << ", items: " << Join(p.items, " | ");
        // Channels are listed only when there is more than one.
        if (p.channelIDs.size() > 1) out << ", channels: " << Join(p.channelIDs, ",");
        if (!p.group.empty()) out << ", in " << p.group;
        if (p.hidden) out << ", hidden";
        out << "\n";
    }
}

}  // namespace

std::string ModulesAsText(const std::vector<ModuleInfo>& modules) {
    std::ostringstream out;
    for (const ModuleInfo& module : modules) {
        out << module.path << "\n";
        if (!module.error.empty()) out << "  FAILED: " << module.error << "\n";
        for (const ModelInfo& model : module.models) PrintModel(out, model);
    }
    return out.str();
}

std::string ModulesAsJson(const std::vector<ModuleInfo>& modules) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ModuleInfo& module : modules) {
        // "ok" comes from module.Ok(); "error" is added only when non-empty.
        nlohmann::ordered_json json = {{"path", module.path}, {"ok", module.Ok()}};
        if (!module.error.empty()) json["error"] = module.error;
        nlohmann::ordered_json models = nlohmann::ordered_json::array();
        for (const ModelInfo& model : module.models) models.push_back(ModelJson(model));
        json["models"] = models;
        list.push_back(json);
    }
    // Invalid UTF-8 from a module's texts is replaced rather than thrown about.
    return nlohmann::ordered_json({{"modules", list}})
               .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
           "\n";
}

}  // namespace ulk_tools
