// What the three kinds of ULK element (filter, compositor, source) share at the class level:
// the model an element type stands for, its metadata and properties, and the GObject
// plumbing that connects an instance to its ElementCore.
#ifndef ULK_GST_ELEMENT_CLASS_H
#define ULK_GST_ELEMENT_CLASS_H

#include <gst/gst.h>

#include <string>

#include "element_core.h"
#include "property_table.h"
#include "ulk_hostkit/description.h"

GST_DEBUG_CATEGORY_EXTERN(ulk_gst_debug);
#ifndef GST_CAT_DEFAULT
#define GST_CAT_DEFAULT ulk_gst_debug
#endif

namespace ulk_gst {

/// Property ids every ULK element has; the parameters' follow.
enum CommonProperty : guint { kPropertyKeys = 1, kPropertyTotalFrames, kFirstParameterProperty };

/// The model behind one element type, kept for the life of the process (GLib never unloads
/// a type's class).
struct ElementClassData {
    ulk_hostkit::ModelInfo model;
    std::string elementName;
    PropertyTable properties;
};

/// Sets the class up: the property handlers, `keys`, `total-frames` and one property per
/// parameter, the metadata (klass is GStreamer's classification, e.g. "Filter/Effect/Video").
void InitElementClass(GObjectClass* objectClass, ElementClassData* data, const char* klass);

/// Pad templates with the model's caps: one "src", and a "sink" template when sinkName is given.
void AddPadTemplates(GstElementClass* elementClass, const ulk_hostkit::ModelInfo& model,
                     const char* sinkName, GstPadPresence sinkPresence);

/// The property handlers: the common ones here, the parameters' through the core's values.
void SetCoreProperty(ElementCore* core, GObject* object, guint id, const GValue* value,
                     GParamSpec* pspec);
void GetCoreProperty(ElementCore* core, GObject* object, guint id, GValue* value, GParamSpec* pspec);

/// Opens the core's instance, or posts an element error with the reason (false).
bool StartCore(GstElement* element, ElementCore* core);
/// Posts the element error of a frame that could not be rendered; GST_FLOW_ERROR.
GstFlowReturn RenderFailed(GstElement* element, const std::string& error);

/// Registers the element type of one catalogue model with the plug-in; false (logged) when
/// the type cannot be made or its name is taken.
bool RegisterModelElement(GstPlugin* plugin, const ulk_hostkit::ModelInfo& model);

/// The GObject functions of an element struct Element { Base parent; ElementCore* core; ... }
/// with a static InitInstance(Element*) for the rest of its fields, whose class struct is
/// Class { BaseClass parent; ElementClassData* data; }.
template <typename Element, typename Class>
struct ElementGlue {
    static void InstanceInit(GTypeInstance* instance, gpointer klass) {
        const ElementClassData* data = reinterpret_cast<Class*>(klass)->data;
        Element* self = reinterpret_cast<Element*>(instance);
        self->core = new ElementCore(data->model, data->properties);
        Element::InitInstance(self);
    }
    static void Finalize(GObject* object) {
        Element* self = reinterpret_cast<Element*>(object);
        delete self->core;
        self->core = nullptr;
        G_OBJECT_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)))->finalize(object);
    }
    static void SetProperty(GObject* object, guint id, const GValue* value, GParamSpec* pspec) {
        SetCoreProperty(reinterpret_cast<Element*>(object)->core, object, id, value, pspec);
    }
    static void GetProperty(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
        GetCoreProperty(reinterpret_cast<Element*>(object)->core, object, id, value, pspec);
    }
    /// Sets the class's data and GObject functions, then InitElementClass.
    static void ClassInit(Class* klass, ElementClassData* data, const char* classification) {
        klass->data = data;
        GObjectClass* objectClass = G_OBJECT_CLASS(klass);
        objectClass->finalize = Finalize;
        objectClass->set_property = SetProperty;
        objectClass->get_property = GetProperty;
        InitElementClass(objectClass, data, classification);
    }
    /// Registers the type derived from parent with class_init, named after data.
    static GType Register(GType parent, GClassInitFunc classInit, ElementClassData* data) {
        GTypeInfo info = {};
        info.class_size = sizeof(Class);
        info.class_init = classInit;
        info.class_data = data;
        info.instance_size = sizeof(Element);
        info.instance_init = InstanceInit;
        const std::string typeName = "Gst" + data->elementName;
        return g_type_register_static(parent, typeName.c_str(), &info, GTypeFlags(0));
    }
};

}  // namespace ulk_gst

#endif  // ULK_GST_ELEMENT_CLASS_H
