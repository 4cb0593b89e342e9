/*
 * Writes ModuleInfo to nlohmann JSON and reads it back, with one fixed-key object per module,
 * model, format, port and parameter. The *ToJson and *FromJson functions mirror each other key for
 * key, so a key renamed on one side must be renamed on the other. Readers use at() and typed
 * get(), so a missing key or a wrong type throws json::exception. ModuleFromJson catches that once
 * at the top and returns it as an error message. A model's modulePath is not written per model; it
 * is restored from the module's path. JSON has no infinities or NaN, so Number writes them as
 * strings and ReadNumber parses them back.
 */
#include "description_json.h"

#include <cmath>
#include <cstdlib>

namespace ulk_hostkit {

namespace {

using nlohmann::json;

// Finite values stay numbers; NaN becomes "nan", +infinity "inf" and -infinity "-inf".
json Number(double value) {
    if (std::isfinite(value)) return value;
    return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
}

double ReadNumber(const json& value) {
    // strtod parses "inf", "-inf" and "nan" back to those values; a string it cannot parse gives
    // 0.
    if (value.is_string()) return std::strtod(value.get<std::string>().c_str(), nullptr);
    // Any other JSON type than number or string makes get<double> throw, which ModuleFromJson
    // reports.
    return value.get<double>();
}

std::vector<double> ReadNumbers(const json& list) {
    std::vector<double> values;
    for (const json& value : list) values.push_back(ReadNumber(value));
    return values;
}

json ParameterToJson(const ParameterInfo& p) {
    json numbers = json::array();
    // Each channel default goes through Number, so non-finite defaults survive the round trip.
    for (double value : p.channelDefaults) numbers.push_back(Number(value));
    return {{"kind", p.kind},
            {"label", p.label},
            {"id", p.id},
            {"default", p.defaultText},
            {"has_range", p.hasRange},
            {"minimum", Number(p.minimum)},
            {"maximum", Number(p.maximum)},
            {"increment", Number(p.increment)},
            {"default_number", Number(p.defaultNumber)},
            {"integer", p.integer},
            {"animates", p.animates},
            {"items", p.items},
            {"channel_ids", p.channelIDs},
            {"channel_labels", p.channelLabels},
            {"channel_defaults", numbers},
            {"group", p.group},
            {"hidden", p.hidden}};
}

// Every key is required: at() throws json::out_of_range when one is absent, and the whole module
// read fails.
ParameterInfo ParameterFromJson(const json& j) {
    ParameterInfo p;
    p.kind = j.at("kind").get<std::string>();
    p.label = j.at("label").get<std::string>();
    p.id = j.at("id").get<std::string>();
    p.defaultText = j.at("default").get<std::string>();
    p.hasRange = j.at("has_range").get<bool>();
    p.minimum = ReadNumber(j.at("minimum"));
    p.maximum = ReadNumber(j.at("maximum"));
    p.increment = ReadNumber(j.at("increment"));
    p.defaultNumber = ReadNumber(j.at("default_number"));
    p.integer = j.at("integer").get<bool>();
    p.animates = j.at("animates").get<bool>();
    p.items = j.at("items").get<std::vector<std::string>>();
    p.channelIDs = j.at("channel_ids").get<std::vector<std::string>>();
    p.channelLabels = j.at("channel_labels").get<std::vector<std::string>>();
    p.channelDefaults = ReadNumbers(j.at("channel_defaults"));
    p.group = j.at("group").get<std::string>();
    p.hidden = j.at("hidden").get<bool>();
    return p;
}

json PortsToJson(const std::vector<PortInfo>& ports) {
    json list = json::array();
    for (const PortInfo& port : ports)
        list.push_back({{"name", port.name}, {"id", port.id}, {"optional", port.optional}});
    return list;
}

// Each entry must be an object with all three keys; the entries keep the array's order.
std::vector<PortInfo> PortsFromJson(const json& list) {
    std::vector<PortInfo> ports;
    for (const json& j : list)
        ports.push_back({j.at("name").get<std::string>(), j.at("id").get<std::string>(),
                         j.at("optional").get<bool>()});
    return ports;
}

// Formats are written inline, not by a helper, and ModelFromJson reads the same three keys.
json ModelToJson(const ModelInfo& m) {
    json formats = json::array();
    for (const FormatInfo& f : m.formats)
        formats.push_back({{"code", f.code}, {"name", f.name}, {"bit_depth", f.bitDepth}});
    json parameters = json::array();
    for (const ParameterInfo& p : m.parameters) parameters.push_back(ParameterToJson(p));
    return {{"index", m.index},
            {"error", m.error},
            {"name", m.name},
            {"vendor", m.vendor},
            {"category", m.category},
            {"identifier", m.identifier},
            {"description", m.description},
            {"type", m.type},
            {"type_code", m.typeCode},
            {"class", m.pluginClass},
            {"plugin_version", Number(m.pluginVersion)},
            {"interface_version", Number(m.interfaceVersion)},
            {"formats", formats},
            {"inputs", PortsToJson(m.inputs)},
            {"outputs", PortsToJson(m.outputs)},
            {"has_ui", m.hasUI},
            {"has_overlay", m.hasOverlay},
            {"parameters", parameters}};
}

// The path is passed in because model objects carry no path of their own in the JSON.
ModelInfo ModelFromJson(const json& j, const std::string& path) {
    ModelInfo m;
    m.modulePath = path;
    m.index = j.at("index").get<int>();
    m.error = j.at("error").get<std::string>();
    m.name = j.at("name").get<std::string>();
    m.vendor = j.at("vendor").get<std::string>();
    m.category = j.at("category").get<std::string>();
    m.identifier = j.at("identifier").get<std::string>();
    m.description = j.at("description").get<std::string>();
    m.type = j.at("type").get<std::string>();
    // Both the type text and its numeric code are stored, so a reader needs no table to map one to
    // the other.
    m.typeCode = j.at("type_code").get<int32_t>();
    m.pluginClass = j.at("class").get<std::string>();
    m.pluginVersion = ReadNumber(j.at("plugin_version"));
    m.interfaceVersion = ReadNumber(j.at("interface_version"));
    for (const json& f : j.at("formats"))
        m.formats.push_back({f.at("code").get<int32_t>(), f.at("name").get<std::string>(),
                             f.at("bit_depth").get<int>()});
    m.inputs = PortsFromJson(j.at("inputs"));
    m.outputs = PortsFromJson(j.at("outputs"));
    m.hasUI = j.at("has_ui").get<bool>();
    m.hasOverlay = j.at("has_overlay").get<bool>();
    for (const json& p : j.at("parameters")) m.parameters.push_back(ParameterFromJson(p));
    return m;
}

}  // namespace

json ModuleToJson(const ModuleInfo& module) {
    json models = json::array();
    for (const ModelInfo& model : module.models) models.push_back(ModelToJson(model));
    return {{"path", module.path}, {"error", module.error}, {"models", models}};
}

// The result is built in a local copy and moved out only on success, so *module is left untouched
// when reading fails, and *error is written only then.
bool ModuleFromJson(const json& j, ModuleInfo* module, std::string* error) {
    try {
        ModuleInfo read;
        read.path = j.at("path").get<std::string>();
        read.error = j.at("error").get<std::string>();
        for (const json& model : j.at("models"))
            read.models.push_back(ModelFromJson(model, read.path));
        *module = std::move(read);
        return true;
    } catch (const json::exception& e) {
        *error = std::string("not a module description: ") + e.what();
        return false;
    }
}

std::string JsonLine(const json& j) {
    // An indent of -1 gives one line with no newlines. ensure_ascii false keeps non-ASCII text as
    // UTF-8. The replace handler puts U+FFFD in place of invalid bytes instead of throwing
    // type_error.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace ulk_hostkit
