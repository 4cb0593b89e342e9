/*
 * Describes every model in a plug-in module as plain data: identity, accepted image formats,
 * ports, UI and overlay flags, and each parameter of a fresh instance. DescribeModule holds the
 * registry guard and keeps the module loaded while it builds one ModelInfo per model index through
 * DescribeModel. DescribeModel opens the model, reads identity and media, probes for an overlay,
 * then makes a temporary instance just to read its parameters, and closes the model again.
 * Failures are written into the module's or the model's error text instead of stopping, so one
 * broken model still leaves its siblings described.
 */
#include "ulk_hostkit/description.h"

#include <algorithm>

#include "parameter_text.h"
#include "registry_guard.h"
#include "ulk_hostkit/model_open.h"
#include "ulk_hostkit/number_text.h"
#include "ulk_hostkit/parameters.h"

namespace ulk_hostkit {

namespace {

// Plug-ins may return null for any text; it becomes an empty string, so a std::string is never
// built from a null pointer.
std::string Text(const char* text) {
    return text ? text : "";
}

void DescribeIdentity(ulkHostModel& model, ModelInfo* info) {
    info->name = Text(model.GetName());
    info->vendor = Text(model.GetVendor());
    info->category = Text(model.GetCategory());
    info->identifier = Text(model.GetIdentifier());
    info->description = Text(model.GetDescription());
    info->typeCode = model.GetType();
    info->type = PluginTypeText(model.GetType());
    const char* className = ulkHostModel::GetClassName(model.GetClass());
    // When the registry has no name for the class, the class number itself is kept as text.
    info->pluginClass = className ? className : std::to_string(model.GetClass());
    // Versions are floats: kept as the number their shortest text says (0.1, not 0.100000001).
    info->pluginVersion = ShortestFloatValue(model.GetPluginVersion());
    info->interfaceVersion = ShortestFloatValue(model.GetULKVersion());
}

void DescribeMedia(ulkHostModel& model, ModelInfo* info) {
    for (int i = 0; i < model.GetNumFormats(); ++i) {
        const ulkImageFormat* format = model.GetFormat(i);
        info->formats.push_back(
            {format->GetFormat(), ImageFormatText(format->GetFormat()), format->GetBitDepth()});
    }
    for (int i = 0; i < model.GetNumInputs(); ++i) {
        const ulkObjectInfo* port = model.GetInputInfo(i);
        info->inputs.push_back(
            {Text(port->GetName()), Text(port->GetID()), port->IsOptional() != 0});
    }
    for (int i = 0; i < model.GetNumOutputs(); ++i) {
        const ulkObjectInfo* port = model.GetOutputInfo(i);
        // No optional flag is read for outputs; each output is stored as not optional.
        info->outputs.push_back({Text(port->GetName()), Text(port->GetID()), false});
    }
}

void DescribeModel(const std::string& path, ModelInfo* info) {
    ulkHostModel model(static_cast<short>(info->index));
    // On failure only the error text is filled; every other field keeps its default.
    if (!OpenModel(&model, path, &info->error)) return;
    DescribeIdentity(model, info);
    DescribeMedia(model, info);
    info->hasUI = model.HasUI();
    // The overlay is created only to learn that one exists, and is deleted at once.
    if (ulkHostOverlay* overlay = model.NewOverlay()) {
        info->hasOverlay = true;
        model.DeleteOverlay(overlay);
    }
    ulkHostInstance* instance = NewInstanceOf(&model, &info->error);
    if (!instance) {
        // NewInstanceOf may already have put a message in the error; the model's own explanation
        // is used only when it left none.
        if (info->error.empty()) info->error = InstanceErrorText(model);
    } else {
        // Parameters are read from the live instance, so they are described only when one could be
        // made; it is deleted before the model is closed.
        info->parameters = DescribeParameters(instance);
        model.DeleteInstance(instance);
    }
    model.Close();
}

ParameterInfo DescribeParameter(ulkParameter* parameter) {
    ParameterInfo p;
    p.kind = parameter->ClassName();
    p.label = Text(parameter->GetLabel());
    p.id = Text(parameter->GetID());
    // Read at time 0.0 on an untouched instance, so this text is the parameter's default.
    p.defaultText = ValueText(parameter, 0.0);
    // Range fields are set only for number parameters; other kinds keep ParameterInfo's defaults
    // and hasRange stays false.
    if (parameter->IsNumber()) {
        auto* number = static_cast<ulkPNumber*>(parameter);
        p.hasRange = true;
        p.minimum = number->GetMinimum();
        p.maximum = number->GetMaximum();
        p.increment = number->GetIncrement();
        p.integer = number->GetType() == kPNumberInteger;
        p.defaultNumber = number->GetValue(0.0);
    }
    p.animates = NumberChannels(parameter) > 0;
    if (parameter->IsList()) {
        auto* list = static_cast<ulkPList*>(parameter);
        for (int item = 0; item < list->GetNumItems(); ++item)
            p.items.push_back(Text(list->GetListItem(item)));
    }
    for (int c = 0; c < parameter->GetNumChannels(); ++c) {
        p.channelIDs.push_back(Text(parameter->GetChannelID(c)));
        p.channelLabels.push_back(Text(parameter->GetChannelLabel(c)));
    }
    // Per-channel defaults are kept only for two or more number channels; a single-channel number
    // uses defaultNumber. The zeroed buffer holds up to kMaxNumberChannels values, and only the
    // first NumberChannels are copied, so a three-channel colour gives three entries.
    if (NumberChannels(parameter) > 1) {
        double values[kMaxNumberChannels] = {};
        GetNumbers(parameter, 0.0, values);
        p.channelDefaults.assign(values, values + NumberChannels(parameter));
    }
    // The group is kept by its ID; an ungrouped parameter gets an empty group.
    if (ulkParameter* group = parameter->GetGroup()) p.group = Text(group->GetID());
    p.hidden = parameter->IsHidden();
    return p;
}

}  // namespace

// The identifier wins when set. Otherwise the key is the file name without ".so" plus the index:
// "/lib/fx/blur.so", model 2, gives "blur.2". With no '/', find_last_of returns npos, npos + 1
// wraps to 0, and the whole path is kept.
std::string ModelInfo::Key() const {
    if (!identifier.empty()) return identifier;
    std::string file = modulePath.substr(modulePath.find_last_of('/') + 1);
    // The size test keeps a file named just ".so" whole instead of stripping it to nothing.
    if (file.size() > 3 && file.compare(file.size() - 3, 3, ".so") == 0)
        file.resize(file.size() - 3);
    return file + "." + std::to_string(index);
}

bool ModelInfo::KeepsState() const {
    return CategoryKeepsState(category.c_str());
}

// True only when the category ends in "/stateful": "Blur/stateful" is true, while "stateful" alone
// is false because the slash is part of the suffix. A null category reads as empty, so it is
// false.
bool CategoryKeepsState(const char* category) {
    static const std::string kSuffix = "/stateful";
    const std::string text = category ? category : "";
    return text.size() >= kSuffix.size() &&
           text.compare(text.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

// A module with no load error and no models counts as Ok.
bool ModuleInfo::Ok() const {
    return error.empty() && std::all_of(models.begin(), models.end(),
                                        [](const ModelInfo& model) { return model.error.empty(); });
}

ModuleInfo DescribeModule(const std::string& path) {
    RegistryGuard lock;
    ModuleInfo module;
    module.path = path;
    std::string error;
    LoadedModule loaded;
    if (!loaded.Load(path, &error)) {
        module.error = error.substr(path.size() + 2);  // without the "PATH: " prefix
        return module;
    }
    // Each model is described even when an earlier one failed; the failure stays on that model's
    // error.
    for (int i = 0; i < loaded.NumModels(); ++i) {
        ModelInfo model;
        model.modulePath = path;
        model.index = i;
        DescribeModel(path, &model);
        module.models.push_back(model);
    }
    return module;
}

std::vector<ParameterInfo> DescribeParameters(ulkHostInstance* instance) {
    std::vector<ParameterInfo> parameters;
    for (int i = 0; i < instance->GetNumParameters(); ++i)
        parameters.push_back(DescribeParameter(instance->GetParameter(i)));
    return parameters;
}

// Unknown types come back as their decimal number.
std::string PluginTypeText(ulkPluginType type) {
    const char* name = ulkHostModel::GetTypeName(type);
    return name ? name : std::to_string(static_cast<int32_t>(type));
}

// The table is indexed by the format code, so its order must follow the code values. For example,
// 2 gives "RGBA". Anything outside the 15 entries, such as 15 or -1, comes back as its decimal
// number.
std::string ImageFormatText(int32_t format) {
    static const char* const kNames[] = {"Any",  "RGB",  "RGBA", "BGR",        "ABGR",
                                         "ARGB", "BGRA", "YUV",  "YUV422",     "YUYV",
                                         "UYVY", "YUVA", "AVUY", "UYVY+Alpha", "YUYV+Alpha"};
    if (format >= 0 && format < static_cast<int32_t>(sizeof kNames / sizeof kNames[0]))
        return kNames[format];
    return std::to_string(format);
}

}  // namespace ulk_hostkit
