// What a module offers, as plain data: the identity, description and parameters of each of
// its models, read by opening every model and making one instance of it.
//
// The structures are what every host builds its own names and metadata from (MLT services,
// GStreamer elements and properties, Python's ulk.models(), ulk-info's text and JSON). They
// are copied freely and hold no library objects, so they outlive the module they describe
// and can be cached on disk (see catalogue.h).
#ifndef ULK_HOSTKIT_DESCRIPTION_H
#define ULK_HOSTKIT_DESCRIPTION_H

#include <cstdint>
#include <string>
#include <vector>

#include "ulk/ulk.h"

namespace ulk_hostkit {

/// One parameter of a fresh instance.
struct ParameterInfo {
    std::string kind;  ///< the class name: "Number", "Boolean", "List", "String", "ColorRGB",
                       ///< "ColorHSV", "Point2D", "Rect2D", "Group", "GroupEnable", ...
    std::string label;
    std::string id;
    std::string defaultText;  ///< the value at time 0 in its text form ("" for groups)
    bool hasRange = false;    ///< numbers: minimum, maximum, increment below are set
    double minimum = 0, maximum = 0, increment = 0;
    double defaultNumber = 0;  ///< numbers: the default as a number
    bool integer = false;      ///< numbers: integer rather than real
    bool animates =
        false;  ///< the kind interpolates between keys (numbers, colours, points, rectangles)
    std::vector<std::string> items;          ///< lists: the item texts, in order
    std::vector<std::string> channelIDs;     ///< compound kinds: one per channel
    std::vector<std::string> channelLabels;  ///< compound kinds: one per channel
    std::vector<double> channelDefaults;     ///< compound kinds: the default of each channel
    std::string group;                       ///< identifier of the enclosing group, "" at top level
    bool hidden = false;
};

/// One accepted pixel format.
struct FormatInfo {
    int32_t code = 0;  ///< ulkImgFormat; 0 accepts any format
    std::string name;  ///< "RGBA", "Any", ...
    int bitDepth = 0;  ///< 0: any depth
};

/// One input or output.
struct PortInfo {
    std::string name;
    std::string id;
    bool optional = false;
};

/// One model of a module; error is set when it could not be opened or instantiated.
struct ModelInfo {
    std::string modulePath;  ///< the module file it belongs to
    int index = 0;           ///< its model index in the module
    std::string error;
    std::string name, vendor, category, identifier, description;
    std::string type;      ///< "Filter", "Compositor", "Title" or the number
    int32_t typeCode = 0;  ///< ulkPluginType
    std::string pluginClass;
    double pluginVersion = 0, interfaceVersion = 0;
    std::vector<FormatInfo> formats;
    std::vector<PortInfo> inputs, outputs;
    bool hasUI = false;
    bool hasOverlay = false;
    std::vector<ParameterInfo> parameters;

    /// True when the model keeps memory between frames, so that a frame's output depends on
    /// the frames its instance rendered before: a host renders it in order on one instance.
    /// A model says so with a category ending in "/stateful" ("frei0r/stateful").
    bool KeepsState() const;

    /// The name every host knows the model by: its identifier, or "<module file name>.<index>"
    /// when it has none (the file name without folder and without ".so").
    std::string Key() const;
};

/// One module; error is set when it could not be loaded, started or described.
struct ModuleInfo {
    std::string path;
    std::string error;
    std::vector<ModelInfo> models;
    /// True when the module and every model opened.
    bool Ok() const;
};

/// Opens every model of the module at path and describes it, in this process (the
/// catalogue calls it in a child process; call it directly only for modules you trust).
ModuleInfo DescribeModule(const std::string& path);

/// Describes the parameters of an instance.
std::vector<ParameterInfo> DescribeParameters(ulkHostInstance* instance);

/// True for a category that ends in "/stateful" (see ModelInfo::KeepsState); null is false.
bool CategoryKeepsState(const char* category);

/// "Filter", "Compositor", "Title" or the number.
std::string PluginTypeText(ulkPluginType type);
/// "RGBA", "UYVY", ..., "Any" or the number.
std::string ImageFormatText(int32_t format);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_DESCRIPTION_H
