/*
 * Builds the MLT properties tree that describes a ULK model as a service. ServiceMetadata fills
 * the top-level identity fields, a tags sequence and a parameters sequence. AddParameter sends
 * each ParameterInfo, by kind, to one of the entry builders, and a fixed key-file entry goes last.
 * Nested lists are child properties attached with AddChild, so each parent closes its children.
 * Sequences are children keyed by their running count. ServiceTypeOf maps the model's type code to
 * the MLT service type, which TypeName turns back into text for the "type" field.
 */
#include "service_metadata.h"

#include <charconv>
#include <cmath>
#include <string>

#include "parameter_binding.h"
#include "service_state.h"

namespace ulk_mlt {

namespace {

using ulk_hostkit::ModelInfo;
using ulk_hostkit::ParameterInfo;

// Attaches child to parent under name; parent owns it.
mlt_properties AddChild(mlt_properties parent, const std::string& name) {
    mlt_properties child = mlt_properties_new();
    // The destructor given to set_data is mlt_properties_close, so the child is closed together
    // with the parent rather than by the caller.
    mlt_properties_set_data(parent, name.c_str(), child, 0,
                            reinterpret_cast<mlt_destructor>(mlt_properties_close), nullptr);
    return child;
}

// The next entry of a sequence (children named "0", "1", ...).
mlt_properties AddEntry(mlt_properties sequence) {
    // Naming by count gives keys "0", "1", "2" as entries are added. This holds only while nothing
    // else is set on sequence, because every property adds to the count.
    return AddChild(sequence, std::to_string(mlt_properties_count(sequence)));
}

// Same numbering as AddEntry, but the entry is a plain string value rather than a child list; tags
// and list values use it.
void AddText(mlt_properties sequence, const std::string& text) {
    mlt_properties_set(sequence, std::to_string(mlt_properties_count(sequence)).c_str(),
                       text.c_str());
}

// MLT writes a double with %g, so a million becomes "1e+06", which YAML (and with it MLT's
// metadata schema) takes for a string. Finite numbers are written out in full instead, in the
// shortest digits that read back exactly.
void SetNumber(mlt_properties properties, const char* name, double value) {
    // Fixed notation of any finite double fits in 400 bytes. One byte is held back, through text +
    // sizeof text - 1, so the terminator written below always has room.
    char text[400];
    const auto written =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed);
    // Infinities, NaN and any conversion failure fall back to MLT's own %g formatting. For example
    // 1000000 becomes "1000000" here, and 0.25 becomes "0.25".
    if (!std::isfinite(value) || written.ec != std::errc()) {
        mlt_properties_set_double(properties, name, value);
        return;
    }
    *written.ptr = '\0';
    mlt_properties_set(properties, name, text);
}

mlt_properties AddParameterEntry(mlt_properties parameters, const std::string& id,
                                 const std::string& title, const char* type) {
    // Every parameter entry is marked mutable, and all entries share these four fields.
    mlt_properties entry = AddEntry(parameters);
    mlt_properties_set(entry, "identifier", id.c_str());
    mlt_properties_set(entry, "title", title.c_str());
    mlt_properties_set(entry, "type", type);
    mlt_properties_set(entry, "mutable", "yes");
    return entry;
}

// Minimum and maximum are written only for a ranged parameter, but the default is written in every
// case, so an unranged number still has one.
void AddNumber(mlt_properties parameters, const ParameterInfo& p) {
    mlt_properties entry =
        AddParameterEntry(parameters, p.id, p.label, p.integer ? "integer" : "float");
    if (p.hasRange) {
        SetNumber(entry, "minimum", p.minimum);
        SetNumber(entry, "maximum", p.maximum);
    }
    SetNumber(entry, "default", p.defaultNumber);
    if (p.animates) mlt_properties_set(entry, "animation", "yes");
    mlt_properties_set(entry, "widget", "spinner");
}

void AddBoolean(mlt_properties parameters, const ParameterInfo& p) {
    mlt_properties entry = AddParameterEntry(parameters, p.id, p.label, "boolean");
    // Only the exact texts "true" and "1" count as on. Empty text, "TRUE" or "yes" all give 0.
    const bool on = p.defaultText == "true" || p.defaultText == "1";
    mlt_properties_set_int(entry, "default", on ? 1 : 0);
    mlt_properties_set(entry, "widget", "checkbox");
}

void AddTextParameter(mlt_properties parameters, const ParameterInfo& p) {
    mlt_properties entry = AddParameterEntry(parameters, p.id, p.label, "string");
    // An empty default text leaves "default" unset instead of setting an empty string.
    if (!p.defaultText.empty()) mlt_properties_set(entry, "default", p.defaultText.c_str());
    // A List gets a "values" sequence of its items and a combo widget. String and every other kind
    // that reaches here get a plain text field.
    if (p.kind == "List") {
        mlt_properties values = AddChild(entry, "values");
        for (const std::string& item : p.items) AddText(values, item);
        mlt_properties_set(entry, "widget", "combo");
    } else {
        mlt_properties_set(entry, "widget", "text");
    }
}

void AddChannels(mlt_properties parameters, const ParameterInfo& p) {
    // Each channel becomes a float entry of its own, with no range. For label "Colour", channelIDs
    // {"r","g"} and channelLabels {"Red"}, the titles are "Colour Red" and "Colour g", because a
    // missing label falls back to the ID.
    for (size_t c = 0; c < p.channelIDs.size(); ++c) {
        const std::string label =
            p.label + " " + (c < p.channelLabels.size() ? p.channelLabels[c] : p.channelIDs[c]);
        mlt_properties entry =
            AddParameterEntry(parameters, ChannelPropertyName(p, c), label, "float");
        // A channel without a default in channelDefaults gets no "default" field.
        if (c < p.channelDefaults.size()) SetNumber(entry, "default", p.channelDefaults[c]);
        if (p.animates) mlt_properties_set(entry, "animation", "yes");
        mlt_properties_set(entry, "widget", "spinner");
    }
}

void AddParameter(mlt_properties parameters, const ParameterInfo& p) {
    // The order of the checks matters. Hidden parameters and groups are dropped first, and Number
    // wins over channels. A kind that is neither List nor String and has no channelIDs falls
    // through to a text entry. Only the remaining kinds reach AddChannels.
    if (p.hidden || p.kind == "Group") return;
    if (p.kind == "Number") return AddNumber(parameters, p);
    if (p.kind == "Boolean" || p.kind == "GroupEnable") return AddBoolean(parameters, p);
    if (p.kind == "List" || p.kind == "String" || p.channelIDs.empty())
        return AddTextParameter(parameters, p);
    AddChannels(parameters, p);
}

void AddKeyFileParameter(mlt_properties parameters) {
    // The "keys" entry comes after the model's own parameters on every service, whatever the model
    // declares.
    mlt_properties entry = AddParameterEntry(parameters, "keys", "Key file", "string");
    mlt_properties_set(entry, "description",
                       "A ULK key file: lines of ID TIME TEXT, TIME the normalised time 0..1");
    mlt_properties_set(entry, "widget", "fileopen");
}

// Any type other than filter or transition, including mlt_service_invalid_type, is reported as
// "producer".
const char* TypeName(mlt_service_type type) {
    switch (type) {
        case mlt_service_filter_type:
            return "filter";
        case mlt_service_transition_type:
            return "transition";
        default:
            return "producer";
    }
}

}  // namespace

mlt_service_type ServiceTypeOf(const ModelInfo& model) {
    // Type codes other than these three give mlt_service_invalid_type.
    switch (model.typeCode) {
        case kPluginTypeFilter:
            return mlt_service_filter_type;
        case kPluginTypeCompositor:
            return mlt_service_transition_type;
        case kPluginTypeTitle:
            return mlt_service_producer_type;
        default:
            return mlt_service_invalid_type;
    }
}

mlt_properties ServiceMetadata(const ModelInfo& model, mlt_service_type type) {
    mlt_properties metadata = mlt_properties_new();
    // The schema wants a float, and MLT would write 7.0 as "7".
    mlt_properties_set(metadata, "schema_version", "7.0");
    mlt_properties_set(metadata, "type", TypeName(type));
    // The identifier is the service name, "ulk.<key>", and not the bare catalogue key.
    mlt_properties_set(metadata, "identifier", ServiceName(model.Key()).c_str());
    // The title falls back to the catalogue key when the model has no name.
    mlt_properties_set(metadata, "title", (model.name.empty() ? model.Key() : model.name).c_str());
    if (!model.description.empty())
        mlt_properties_set(metadata, "description", model.description.c_str());
    if (!model.vendor.empty()) mlt_properties_set(metadata, "creator", model.vendor.c_str());
    mlt_properties_set_double(metadata, "version", model.pluginVersion);
    mlt_properties_set(metadata, "language", "en");
    mlt_properties tags = AddChild(metadata, "tags");
    // "Video" is always the first tag, and the model's category follows when it has one.
    AddText(tags, "Video");
    if (!model.category.empty()) AddText(tags, model.category);
    mlt_properties parameters = AddChild(metadata, "parameters");
    for (const ParameterInfo& parameter : model.parameters) AddParameter(parameters, parameter);
    AddKeyFileParameter(parameters);
    return metadata;
}

}  // namespace ulk_mlt
