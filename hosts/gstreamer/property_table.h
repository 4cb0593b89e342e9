// The GObject properties of one element type: one per parameter of its model, one per
// channel of a compound parameter, made once when the type's class is built.
#ifndef ULK_GST_PROPERTY_TABLE_H
#define ULK_GST_PROPERTY_TABLE_H

#include <glib-object.h>

#include <string>
#include <vector>

#include "ulk_hostkit/description.h"

namespace ulk_gst {

/// How a property's value reaches the parameter behind it.
enum class SlotKind {
    kNumber,   ///< a real or integer number, a boolean or a list index: hostkit's SetNumber
    kChannel,  ///< one channel of a colour, point or rectangle: SetNumber on that channel
    kText      ///< a string: the parameter's text form
};

/// One property and the parameter (and channel) it sets.
struct PropertySlot {
    std::string parameterId;
    int channel = 0;
    SlotKind kind = SlotKind::kNumber;
    GParamSpec* pspec = nullptr;  ///< owned by the class it is installed in
};

/// Every parameter property of one element type, numbered from a first property id.
class PropertyTable {
  public:
    /// Makes the properties of parameters (groups have none) and installs them in klass with
    /// ids from firstId on. A name the class already has (an inherited property) gets "param-"
    /// in front. Compound parameters get one double per channel, named "ID-CHANNEL". List
    /// parameters get an enumeration type named after typePrefix.
    void Install(GObjectClass* klass, const std::string& typePrefix,
                 const std::vector<ulk_hostkit::ParameterInfo>& parameters, guint firstId);
    /// The slot of property id, or null when id is not one of the table's.
    const PropertySlot* Slot(guint id) const;
    /// The slots in property id order.
    const std::vector<PropertySlot>& Slots() const { return mSlots; }
    guint FirstId() const { return mFirstId; }

  private:
    void AddChannels(GObjectClass* klass, const ulk_hostkit::ParameterInfo& parameter);
    std::string FreeName(GObjectClass* klass, const std::string& id) const;
    void Add(GObjectClass* klass, PropertySlot slot);
    std::vector<PropertySlot> mSlots;
    guint mFirstId = 1;
};

}  // namespace ulk_gst

#endif  // ULK_GST_PROPERTY_TABLE_H
