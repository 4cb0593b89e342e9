/*
 * Turns a model's parameter descriptions into GObject property specs installed on an element
 * class. For each installed property it keeps a slot recording how the value reaches its
 * parameter. Install walks the parameters in order and skips groups. It splits compound parameters
 * into one double per channel. Otherwise it picks a spec by kind: double or int for numbers,
 * boolean for Boolean and GroupEnable, an enum for non-empty lists, and a string for everything
 * else. Add numbers properties consecutively from firstId, so Slot maps a property id back to its
 * slot by subtraction.
 */
#include "property_table.h"

#include <gst/gst.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "element_names.h"

namespace ulk_gst {
namespace {

using ulk_hostkit::ParameterInfo;

// Every property is writable while playing; kAnimated also makes it controllable and is used for
// every kind except text.
const GParamFlags kFlags = static_cast<GParamFlags>(G_PARAM_READWRITE | GST_PARAM_MUTABLE_PLAYING);
const GParamFlags kAnimated = static_cast<GParamFlags>(kFlags | GST_PARAM_CONTROLLABLE);

bool IsBooleanKind(const std::string& kind) {
    return kind == "Boolean" || kind == "GroupEnable";
}

bool TextIsTrue(const std::string& text) {
    return text == "true" || text == "1";
}

// The enumeration type of a list parameter: value i is item i, nick the item in lower case.
// Types live as long as the process, as GLib wants, so their tables are never freed.
GType ListEnumType(const std::string& typePrefix, const ParameterInfo& parameter) {
    const std::string typeName = TypeName(typePrefix, "-" + parameter.id);
    // GType names must be unique, so an enum type already registered under this name is reused
    // rather than registered again.
    if (GType known = g_type_from_name(typeName.c_str())) return known;
    // One extra zeroed entry terminates the value table that g_enum_register_static reads.
    GEnumValue* values = g_new0(GEnumValue, parameter.items.size() + 1);
    std::vector<std::string> nicks;
    for (size_t i = 0; i < parameter.items.size(); ++i) {
        std::string nick = PropertyName(parameter.items[i]);
        std::transform(nick.begin(), nick.end(), nick.begin(),
                       [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
        if (std::find(nicks.begin(), nicks.end(), nick) != nicks.end())
            nick += "-" + std::to_string(i);
        nicks.push_back(nick);
        values[i].value = static_cast<gint>(i);
        values[i].value_name = g_strdup(parameter.items[i].c_str());
        values[i].value_nick = g_strdup(nick.c_str());
    }
    // g_intern_string keeps the type name alive for the life of the process, as the static
    // registration needs.
    return g_enum_register_static(g_intern_string(typeName.c_str()), values);
}

gint ListDefault(const ParameterInfo& parameter) {
    const auto item =
        std::find(parameter.items.begin(), parameter.items.end(), parameter.defaultText);
    if (item != parameter.items.end()) return static_cast<gint>(item - parameter.items.begin());
    // With items {"Low","High"}, a defaultText of "High" gives 1 and "1" also gives 1. Both "5"
    // and "abc" fall back to 0.
    const long index = std::strtol(parameter.defaultText.c_str(), nullptr, 10);
    return index >= 0 && static_cast<size_t>(index) < parameter.items.size()
               ? static_cast<gint>(index)
               : 0;
}

GParamSpec* NumberSpec(const std::string& name, const ParameterInfo& parameter) {
    const double low = parameter.hasRange ? parameter.minimum : -G_MAXDOUBLE;
    // Taking the max with low collapses a reversed range to its minimum: minimum 5 and maximum 2
    // give [5,5].
    const double high = parameter.hasRange ? std::max(parameter.maximum, low) : G_MAXDOUBLE;
    // The default is clamped into the range, because a GParamSpec's default must lie within its
    // bounds.
    const double fallback = std::clamp(parameter.defaultNumber, low, high);
    if (!parameter.integer)
        return g_param_spec_double(name.c_str(), parameter.label.c_str(), parameter.label.c_str(),
                                   low, high, fallback, kAnimated);
    const auto toInt = [](double value) {
        // Clamping before the cast keeps the conversion in gint range, so an unranged parameter
        // spans G_MININT to G_MAXINT.
        return static_cast<gint>(std::clamp(value, double{G_MININT}, double{G_MAXINT}));
    };
    return g_param_spec_int(name.c_str(), parameter.label.c_str(), parameter.label.c_str(),
                            toInt(low), toInt(high), toInt(fallback), kAnimated);
}

}  // namespace

void PropertyTable::Install(GObjectClass* klass, const std::string& typePrefix,
                            const std::vector<ParameterInfo>& parameters, guint firstId) {
    mFirstId = firstId;
    for (const ParameterInfo& parameter : parameters) {
        if (parameter.kind == "Group") continue;
        // A compound parameter gets only channel properties, never one of its own.
        if (!parameter.channelIDs.empty()) {
            AddChannels(klass, parameter);
            continue;
        }
        const std::string name = FreeName(klass, parameter.id);
        const char* label = parameter.label.c_str();
        PropertySlot slot;
        slot.parameterId = parameter.id;
        if (parameter.kind == "Number") {
            slot.pspec = NumberSpec(name, parameter);
        } else if (IsBooleanKind(parameter.kind)) {
            slot.pspec = g_param_spec_boolean(name.c_str(), label, label,
                                             TextIsTrue(parameter.defaultText), kAnimated);
        } else if (parameter.kind == "List" && !parameter.items.empty()) {
            slot.pspec =
                g_param_spec_enum(name.c_str(), label, label, ListEnumType(typePrefix, parameter),
                                  ListDefault(parameter), kAnimated);
        } else {
            // Strings, and any kind without numbers, through their text form.
            slot.kind = SlotKind::kText;
            slot.pspec = g_param_spec_string(name.c_str(), label, label,
                                            parameter.defaultText.c_str(), kFlags);
        }
        Add(klass, std::move(slot));
    }
}

void PropertyTable::AddChannels(GObjectClass* klass, const ParameterInfo& parameter) {
    for (size_t c = 0; c < parameter.channelIDs.size(); ++c) {
        // For example, a parameter "colour" with channel "r" becomes "colour-r", with "param-"
        // prepended if the class already has that name.
        const std::string name = FreeName(klass, parameter.id + "-" + parameter.channelIDs[c]);
        // A missing channel label falls back to the channel id, and a missing default falls back
        // to 0.0.
        const std::string channel = c < parameter.channelLabels.size() ? parameter.channelLabels[c]
                                                                       : parameter.channelIDs[c];
        const std::string nick = parameter.label + ": " + channel;
        const double fallback =
            c < parameter.channelDefaults.size() ? parameter.channelDefaults[c] : 0.0;
        PropertySlot slot;
        slot.parameterId = parameter.id;
        slot.kind = SlotKind::kChannel;
        slot.channel = static_cast<int>(c);
        // Channel properties have no range, whatever range the parameter itself has.
        slot.pspec = g_param_spec_double(name.c_str(), nick.c_str(), nick.c_str(), -G_MAXDOUBLE,
                                        G_MAXDOUBLE, fallback, kAnimated);
        Add(klass, std::move(slot));
    }
}

std::string PropertyTable::FreeName(GObjectClass* klass, const std::string& id) const {
    // A parameter called like an inherited property ("name", "qos") keeps both usable.
    const std::string name = PropertyName(id);
    // Only the exact name is checked, so the "param-" form is used as it comes.
    return g_object_class_find_property(klass, name.c_str()) ? "param-" + name : name;
}

void PropertyTable::Add(GObjectClass* klass, PropertySlot slot) {
    // The id is firstId plus the number of slots so far, which keeps ids contiguous and in slot
    // order.
    g_object_class_install_property(klass, mFirstId + static_cast<guint>(mSlots.size()), slot.pspec);
    mSlots.push_back(std::move(slot));
}

const PropertySlot* PropertyTable::Slot(guint id) const {
    // id is checked against mFirstId before subtracting, so the unsigned subtraction cannot wrap.
    if (id < mFirstId || id - mFirstId >= mSlots.size()) return nullptr;
    return &mSlots[id - mFirstId];
}

}  // namespace ulk_gst
