/*
 * Class-level setup shared by the filter, compositor and source element types.
 * RegisterModelElement derives an element name from a model key, picks the type builder for the
 * model's type code and registers the type it gets. A type's class init calls InitElementClass,
 * which installs the keys, total-frames and parameter properties and sets the metadata. At run
 * time the property handlers send the two common ids to the core's values and every other id to
 * its parameter lookup. StartCore and RenderFailed turn core failures into posted element errors.
 */
#include "element_class.h"

#include "element_names.h"
#include "elements.h"
#include "ulk_hostkit/services.h"
#include "video_formats.h"

namespace ulk_gst {

void InitElementClass(GObjectClass* objectClass, ElementClassData* data, const char* klass) {
    g_object_class_install_property(
        objectClass, kPropertyKeys,
        g_param_spec_string("keys", "Key file",
                            "A ULK key file (lines of ID TIME TEXT, TIME the normalised time "
                            "0..1 in the clip) applied after the properties",
                            "",
                            static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
    g_object_class_install_property(
        objectClass, kPropertyTotalFrames,
        g_param_spec_int("total-frames", "Total frames",
                         "Frames in the clip, for key times (0: upstream's duration; when that "
                         "is unknown too, the effect sees the time 0 at every frame)",
                         0, G_MAXINT, 0,
                         static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
    // Parameter properties take ids from kFirstParameterProperty on, after the two common ones, so
    // no id is used twice.
    data->properties.Install(objectClass, "GstUlkList-" + data->elementName, data->model.parameters,
                             kFirstParameterProperty);

    const ulk_hostkit::ModelInfo& model = data->model;
    // The fallbacks keep the metadata from being empty, and the model key is always appended to
    // the description.
    const std::string longName = model.name.empty() ? model.Key() : model.name;
    std::string description = model.description.empty() ? longName : model.description;
    description += " (ULK model " + model.Key() + ")";
    const std::string author = model.vendor.empty() ? "unknown" : model.vendor;
    gst_element_class_set_metadata(GST_ELEMENT_CLASS(objectClass), longName.c_str(), klass,
                                   description.c_str(), author.c_str());
}

void AddPadTemplates(GstElementClass* elementClass, const ulk_hostkit::ModelInfo& model,
                     const char* sinkName, GstPadPresence sinkPresence) {
    GstCaps* caps = ModelCaps(model);
    // gst_pad_template_new takes its own reference to caps, so both templates can share it and the
    // local reference is dropped at the end.
    gst_element_class_add_pad_template(
        elementClass, gst_pad_template_new("src", GST_PAD_SRC, GST_PAD_ALWAYS, caps));
    if (sinkName)
        gst_element_class_add_pad_template(
            elementClass, gst_pad_template_new(sinkName, GST_PAD_SINK, sinkPresence, caps));
    gst_caps_unref(caps);
}

void SetCoreProperty(ElementCore* core, GObject* object, guint id, const GValue* value,
                     GParamSpec* pspec) {
    switch (id) {
        case kPropertyKeys: {
            const char* path = g_value_get_string(value);
            // Setting the property to NULL clears the key file by handing over an empty path.
            core->Values().SetKeyFile(path ? path : "");
            return;
        }
        case kPropertyTotalFrames:
            core->Values().SetTotalFrames(g_value_get_int(value));
            return;
        default:
            // An id the core's values do not know gets GLib's invalid-property warning.
            if (!core->Values().Set(id, value)) G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    }
}

void GetCoreProperty(ElementCore* core, GObject* object, guint id, GValue* value,
                     GParamSpec* pspec) {
    switch (id) {
        case kPropertyKeys:
            g_value_set_string(value, core->Values().KeyFile().c_str());
            return;
        case kPropertyTotalFrames:
            g_value_set_int(value, core->Values().TotalFrames());
            return;
        default:
            if (!core->Values().Get(id, value)) G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    }
}

bool StartCore(GstElement* element, ElementCore* core) {
    std::string error;
    // The error reaches the bus as a LIBRARY/INIT element error, and the false result makes the
    // caller's start fail.
    if (core->Start(&error)) return true;
    GST_ELEMENT_ERROR(element, LIBRARY, INIT, ("%s", error.c_str()), (nullptr));
    return false;
}

GstFlowReturn RenderFailed(GstElement* element, const std::string& error) {
    GST_ELEMENT_ERROR(element, STREAM, FAILED, ("%s", error.c_str()), (nullptr));
    return GST_FLOW_ERROR;
}

bool RegisterModelElement(GstPlugin* plugin, const ulk_hostkit::ModelInfo& model) {
    const std::string name = ElementName(model.Key());
    // Register would create the type "Gst" + name, so that name is looked up first and a second
    // model mapping to it is skipped.
    if (g_type_from_name(("Gst" + name).c_str())) {
        // Two keys that differ only in the characters the name replaces.
        ulk_hostkit::Log(model.modulePath + ": model " + model.Key() + " skipped, element " + name +
                         " is taken");
        return false;
    }
    // Freed below only when no type is made; once a type exists, its class holds on to it.
    auto* data = new ElementClassData{model, name, {}};  // lives as long as the type
    GType type = 0;
    switch (model.typeCode) {
        case kPluginTypeFilter:
            type = FilterElementType(data);
            break;
        case kPluginTypeCompositor:
            type = CompositorElementType(data);
            break;
        case kPluginTypeTitle:
            type = SourceElementType(data);
            break;
        default:
            ulk_hostkit::Log(model.modulePath + ": model " + model.Key() + " of type " +
                             model.type + " has no GStreamer element");
    }
    // type stays 0 for a type code with no element, and a builder that returns 0 takes the same
    // path.
    if (type == 0) {
        delete data;
        return false;
    }
    // GST_RANK_NONE keeps auto-plugging from choosing these elements, so they are used only when
    // named.
    return gst_element_register(plugin, name.c_str(), GST_RANK_NONE, type);
}

}  // namespace ulk_gst
