/*
 * Keeps one GValue per table slot, in slot order, so id minus FirstId indexes a property's entry.
 * Set, Get and the key-file and total-frames accessors all take the mutex. Apply copies the set
 * entries and the key file name under the lock, then releases it before calling into the instance.
 * Only entries marked set reach the instance; the others stay at the instance's defaults.
 */
#include "property_values.h"

#include "ulk_hostkit/parameters.h"

namespace ulk_gst {

PropertyValues::PropertyValues(const PropertyTable& table)
    : mTable(table), mEntries(table.Slots().size()) {
    for (size_t i = 0; i < mEntries.size(); ++i) {
        GParamSpec* pspec = table.Slots()[i].pspec;
        // Each value starts with its spec's type and default, so Get answers before any Set.
        g_value_init(&mEntries[i].value, G_PARAM_SPEC_VALUE_TYPE(pspec));
        g_param_value_set_default(pspec, &mEntries[i].value);
    }
}

PropertyValues::~PropertyValues() {
    for (Entry& entry : mEntries) g_value_unset(&entry.value);
}

bool PropertyValues::Set(guint id, const GValue* value) {
    // An id outside the table returns false before the lock is taken.
    if (!mTable.Slot(id)) return false;
    std::lock_guard<std::mutex> lock(mMutex);
    Entry& entry = mEntries[id - mTable.FirstId()];
    if (entry.set && g_param_values_cmp(mTable.Slot(id)->pspec, &entry.value, value) == 0)
        return true;  // the controller sets every value at every frame; most do not change
    g_value_copy(value, &entry.value);
    entry.set = true;
    mChanged = true;
    return true;
}

bool PropertyValues::Get(guint id, GValue* value) const {
    if (!mTable.Slot(id)) return false;
    std::lock_guard<std::mutex> lock(mMutex);
    g_value_copy(&mEntries[id - mTable.FirstId()].value, value);
    return true;
}

void PropertyValues::SetKeyFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mMutex);
    mKeyFile = path;
    // A new key file name marks the values changed, so the next Apply rereads and applies it.
    mChanged = true;
}

std::string PropertyValues::KeyFile() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mKeyFile;
}

void PropertyValues::SetTotalFrames(int frames) {
    std::lock_guard<std::mutex> lock(mMutex);
    mTotalFrames = frames;
}

int PropertyValues::TotalFrames() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mTotalFrames;
}

bool PropertyValues::Apply(ulkHostInstance* instance, bool force, std::string* error) {
    std::vector<std::pair<const PropertySlot*, GValue>> values;
    std::string keyFile;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // mChanged starts true, so the first Apply runs even without force.
        if (!mChanged && !force) return true;
        mChanged = false;
        keyFile = mKeyFile;
        for (size_t i = 0; i < mEntries.size(); ++i) {
            if (!mEntries[i].set) continue;
            // Copies are taken so the instance can be set after the lock is released, while other
            // threads keep calling Set.
            values.emplace_back(&mTable.Slots()[i], GValue(G_VALUE_INIT));
            g_value_init(&values.back().second, G_VALUE_TYPE(&mEntries[i].value));
            g_value_copy(&mEntries[i].value, &values.back().second);
        }
    }
    // Resetting first and then reapplying every set value and key leaves nothing from an earlier
    // key file or earlier values in place.
    ulk_hostkit::ResetToDefaults(instance);
    bool ok = true;
    for (auto& [slot, value] : values) {
        // After the first failure no further value is applied, but every copy is still unset.
        if (ok) ok = ApplyEntry(instance, *slot, value, error);
        g_value_unset(&value);
    }
    if (!ok || keyFile.empty()) return ok;
    if (keyFile != mLoadedKeyFile) {
        // Read once per file name: the controller makes values change at every frame.
        mKeys.clear();
        // Clearing first means a failed read leaves no loaded name, so a later Apply reads the
        // file again instead of using partial keys.
        mLoadedKeyFile.clear();
        if (!ulk_hostkit::ReadKeyFile(keyFile, &mKeys, error)) return false;
        mLoadedKeyFile = keyFile;
    }
    return ulk_hostkit::ApplyKeys(instance, mKeys, keyFile, error);
}

bool PropertyValues::ApplyEntry(ulkHostInstance* instance, const PropertySlot& slot,
                                const GValue& value, std::string* error) const {
    double number = 0;
    switch (G_VALUE_TYPE(&value)) {
        case G_TYPE_DOUBLE:
            number = g_value_get_double(&value);
            break;
        case G_TYPE_INT:
            number = g_value_get_int(&value);
            break;
        case G_TYPE_BOOLEAN:
            number = g_value_get_boolean(&value) ? 1 : 0;
            break;
        case G_TYPE_STRING: {
            const char* text = g_value_get_string(&value);
            // A null string reaches the instance as empty text.
            return ulk_hostkit::SetValueText(instance, slot.parameterId, text ? text : "", error);
        }
        // Enum values carry their own registered type rather than G_TYPE_ENUM, so list properties
        // land here.
        default:  // lists
            number = g_value_get_enum(&value);
            break;
    }
    // Slots that are not channels keep channel 0.
    return ulk_hostkit::SetNumber(instance, slot.parameterId, slot.channel, number, error);
}

}  // namespace ulk_gst
