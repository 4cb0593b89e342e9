/*
 * Copies an MLT service's properties into a worker's ULK instance on each frame. ApplyParameters
 * first applies the "keys" file when its path has changed, then walks the model's parameters.
 * Numbers, booleans and channels go through ReadNumber, which evaluates MLT animations at the clip
 * position; lists and strings go through ReadText. Refused values are logged through the service
 * state. Unset properties are skipped, so the instance keeps its earlier values.
 */
#include "parameter_binding.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>

#include "ulk_hostkit/key_file.h"
#include "ulk_hostkit/parameters.h"

namespace ulk_mlt {

namespace {

using ulk_hostkit::ParameterInfo;

// What one frame's reading needs.
struct Reader {
    ServiceState* state;
    ulkHostInstance* instance;
    mlt_service service;
    mlt_properties properties;
    ClipPosition clip;

    // Logs a value a parameter would not take; the parameter keeps its previous value.
    void Refused(const std::string& property, const std::string& text, const std::string& why) {
        state->LogOnce(service, "property " + property + ": value '" + text + "' not used: " + why);
    }
};

// Any '=' marks an MLT key-frame string such as "0=0;24=12".
bool IsAnimation(const char* text) {
    return std::strchr(text, '=') != nullptr;
}

// True only when strtod consumes the whole text, apart from trailing spaces and tabs, without a
// range error; "1.5 " passes, "1.5x" and "" do not.
bool IsNumber(const char* text) {
    char* end = nullptr;
    errno = 0;
    std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    return end != text && end && *end == '\0' && errno == 0;
}

// A number, boolean or channel: plain numbers and MLT animations.
void ReadNumber(Reader& reader, const std::string& property, const std::string& id, int channel,
                bool integer) {
    // A copy: reading the animation below may replace the property's own text.
    const char* stored = mlt_properties_get(reader.properties, property.c_str());
    if (!stored) return;
    const std::string copy = stored;
    const char* text = copy.c_str();
    // Only channel 0 may try the text form, and that sets the whole parameter by its id.
    if (!IsAnimation(text) && !IsNumber(text)) {
        std::string error;
        // Booleans and lists also read their own text forms ("true", an item text).
        if (channel == 0 && ulk_hostkit::SetValueText(reader.instance, id, text, &error)) return;
        reader.Refused(property, text, "not a number or an MLT animation");
        return;
    }
    // Evaluates the key frames at clip.position within clip.length; integer parameters use MLT's
    // integer reading, which is then passed on as a double.
    const double value =
        integer ? mlt_properties_anim_get_int(reader.properties, property.c_str(),
                                              reader.clip.position, reader.clip.length)
                : mlt_properties_anim_get_double(reader.properties, property.c_str(),
                                                 reader.clip.position, reader.clip.length);
    std::string error;
    if (!ulk_hostkit::SetNumber(reader.instance, id, channel, value, &error))
        reader.Refused(property, text, error);
}

// A list or string: the text at the frame.
void ReadText(Reader& reader, const ParameterInfo& parameter) {
    const char* property = parameter.id.c_str();
    // An absent property is skipped, so the parameter keeps its earlier value.
    if (!mlt_properties_get(reader.properties, property)) return;
    const char* stored = mlt_properties_anim_get(reader.properties, property,
                                                 reader.clip.position, reader.clip.length);
    // A null animated value becomes empty text.
    const std::string copy = stored ? stored : "";
    const char* text = copy.c_str();
    std::string error;
    if (ulk_hostkit::SetValueText(reader.instance, parameter.id, text, &error)) return;
    std::string indexError;
    // A list falls back to a numeric index when no item text matches, for example "2".
    if (parameter.kind == "List" && IsNumber(text) &&
        ulk_hostkit::SetNumber(reader.instance, parameter.id, 0, std::atof(text), &indexError))
        return;
    // The logged reason is the text error, not the index error.
    reader.Refused(parameter.id, text, error);
}

void ReadParameter(Reader& reader, const ParameterInfo& parameter) {
    const std::string& kind = parameter.kind;
    if (kind == "Group") return;
    if (kind == "Number")
        return ReadNumber(reader, parameter.id, parameter.id, 0, parameter.integer);
    if (kind == "Boolean" || kind == "GroupEnable")
        return ReadNumber(reader, parameter.id, parameter.id, 0, true);
    // Kinds not named above that have no channel IDs are read as text.
    if (kind == "List" || kind == "String" || parameter.channelIDs.empty())
        return ReadText(reader, parameter);
    // Compound: the whole value as text, then any channel on its own.
    ReadText(reader, parameter);
    // Channels are read after the whole value, so "tint.red" overrides the red channel set by
    // "tint".
    for (size_t c = 0; c < parameter.channelIDs.size(); ++c)
        ReadNumber(reader, ChannelPropertyName(parameter, c), parameter.id, static_cast<int>(c),
                   false);
}

void ApplyKeyFile(Reader& reader, Worker* worker) {
    const char* path = mlt_properties_get(reader.properties, "keys");
    const std::string keyFile = path ? path : "";
    // The file is applied only when the path changes, including a change to empty.
    if (keyFile == worker->keyFile) return;
    worker->keyFile = keyFile;
    // Resetting first means a changed or cleared key file leaves none of its earlier keys behind.
    ulk_hostkit::ResetToDefaults(reader.instance);
    if (keyFile.empty()) return;
    std::vector<ulk_hostkit::KeyLine> keys;
    std::string error;
    if (!ulk_hostkit::ReadKeyFile(keyFile, &keys, &error) ||
        !ulk_hostkit::ApplyKeys(reader.instance, keys, keyFile, &error))
        reader.state->LogOnce(reader.service, "keys: " + error);
}

}  // namespace

std::string ChannelPropertyName(const ParameterInfo& parameter, size_t channel) {
    // channel must be below channelIDs.size(); it is not checked here.
    return parameter.id + "." + parameter.channelIDs[channel];
}

void ApplyParameters(ServiceState* state, Worker* worker, mlt_service service,
                     const ClipPosition& clip) {
    Reader reader{state, worker->effect.Instance(), service, MLT_SERVICE_PROPERTIES(service), clip};
    // The key file goes first, so property values read afterwards take precedence over its keys.
    ApplyKeyFile(reader, worker);
    for (const ParameterInfo& parameter : state->Model().parameters)
        ReadParameter(reader, parameter);
}

}  // namespace ulk_mlt
