// The names GStreamer knows ULK models and parameters by, derived mechanically from the
// model's key and the parameters' identifiers so that saved pipelines keep working.
#ifndef ULK_GST_ELEMENT_NAMES_H
#define ULK_GST_ELEMENT_NAMES_H

#include <string>

namespace ulk_gst {

/// "ulk-" and key in lower case with every character other than [a-z0-9] replaced by '-'
/// ("com.ulk.samples.blur" becomes "ulk-com-ulk-samples-blur").
std::string ElementName(const std::string& key);

/// A GObject property name for a parameter identifier (or "ID-CHANNEL" for one channel of a
/// compound parameter): every character other than [A-Za-z0-9-] becomes '-', and a name that
/// does not start with a letter gets "p-" in front.
std::string PropertyName(const std::string& id);

/// A GType name made of prefix and name: characters a type name cannot hold become '-'.
std::string TypeName(const std::string& prefix, const std::string& name);

}  // namespace ulk_gst

#endif  // ULK_GST_ELEMENT_NAMES_H
