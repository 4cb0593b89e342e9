// The property values of one element, and handing them to its ULK instance.
//
// GObject's property calls (from the application or from GStreamer's controller) may come
// from any thread while the streaming thread renders, so values are kept here under a lock
// and reach the instance only between frames, when something changed.
#ifndef ULK_GST_PROPERTY_VALUES_H
#define ULK_GST_PROPERTY_VALUES_H

#include <glib-object.h>

#include <mutex>
#include <string>
#include <vector>

#include "property_table.h"
#include "ulk/ulk.h"
#include "ulk_hostkit/key_file.h"

namespace ulk_gst {

/// Values of the parameter properties of one element, the `keys` file and `total-frames`.
class PropertyValues {
  public:
    /// Every property at its default.
    explicit PropertyValues(const PropertyTable& table);
    ~PropertyValues();
    PropertyValues(const PropertyValues&) = delete;
    PropertyValues& operator=(const PropertyValues&) = delete;

    /// Stores the value of the table's property id; false when id is not the table's.
    bool Set(guint id, const GValue* value);
    /// Copies the value of the table's property id; false when id is not the table's.
    bool Get(guint id, GValue* value) const;

    void SetKeyFile(const std::string& path);
    std::string KeyFile() const;
    void SetTotalFrames(int frames);
    int TotalFrames() const;

    /// When anything changed since the last call (or force is true): the instance's defaults,
    /// then every property the user set, then the key file's keys. False with a message naming
    /// the property or the key file's line.
    bool Apply(ulkHostInstance* instance, bool force, std::string* error);

  private:
    struct Entry {
        GValue value = G_VALUE_INIT;
        bool set = false;  ///< set by the user or the controller since the element was made
    };
    bool ApplyEntry(ulkHostInstance* instance, const PropertySlot& slot, const GValue& value,
                    std::string* error) const;

    const PropertyTable& mTable;
    mutable std::mutex mMutex;
    std::vector<Entry> mEntries;
    std::string mKeyFile;
    int mTotalFrames = 0;
    bool mChanged = true;
    // The keys of the file last read (only the streaming thread, in Apply, uses them).
    std::string mLoadedKeyFile;
    std::vector<ulk_hostkit::KeyLine> mKeys;
};

}  // namespace ulk_gst

#endif  // ULK_GST_PROPERTY_VALUES_H
