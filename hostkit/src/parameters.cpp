/*
 * Lets a host change an instance's parameters by ID. SetValueText and SetNumber set a whole-shot
 * value and then keep only the key at time 0. SetKeyText, SetKeyAtFrame and ApplyKeys add keys at
 * given times, and CollectKeys lists every key as KeyLines that ApplyKeys can take back.
 * RememberDefaults copies each parameter's keys into a process-wide map keyed by instance address,
 * and the map is guarded by one mutex. ResetToDefaults restores those keys, falling back to the
 * plug-in's default storage. ForgetDefaults removes the entry, which otherwise stays under that
 * address.
 */
#include "ulk_hostkit/parameters.h"

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "parameter_text.h"
#include "ulk_hostkit/render_context.h"

namespace ulk_hostkit {

namespace {

std::string KnownIdentifiers(ulkHostInstance* instance) {
    std::string ids;
    for (int i = 0; i < instance->GetNumParameters(); ++i) {
        ulkParameter* parameter = instance->GetParameter(i);
        // Groups and parameters without an ID cannot be named, so they are left out of the list.
        if (parameter->IsGroup() || !parameter->GetID()) continue;
        ids += (ids.empty() ? "" : ", ") + std::string(parameter->GetID());
    }
    return ids.empty() ? "it has no parameters" : "it has: " + ids;
}

// Keeps only the key at time 0: the value for the whole shot.
void KeepOnlyFirstKey(ulkParameter* parameter) {
    const int kept = parameter->GetKeyIndex(0.0);
    // Keys are cleared from the last down. Clearing an index therefore never moves an index still
    // to be visited, and the index kept for time 0 is skipped.
    for (int i = parameter->GetNumKeys() - 1; i >= 0; --i)
        if (i != kept) parameter->ClearKey(i);
}

std::string Named(ulkParameter* parameter) {
    return "parameter '" + std::string(parameter->GetID() ? parameter->GetID() : "") + "'";
}

// The numbers SetNumber changes one of: the whole-shot value as it is now.
bool SetChannel(ulkParameter* parameter, int channel, double value, std::string* error) {
    // Reads all channels at time 0, replaces one and writes all back. A point at (1, 2) with
    // channel 1 set to 5 becomes (1, 5).
    const int channels = NumberChannels(parameter);
    if (channel < 0 || channel >= channels) {
        *error = Named(parameter) + " (" + parameter->ClassName() + ") has no channel " +
                 std::to_string(channel) + " (it has " + std::to_string(channels) + ")";
        return false;
    }
    double values[kMaxNumberChannels] = {};
    GetNumbers(parameter, 0.0, values);
    values[channel] = value;
    return SetNumbers(parameter, 0.0, values);
}

// The keys of a fresh instance, parameter by parameter, for ResetToDefaults.
struct SavedKey {
    // The key's raw value bytes, copied so they stay valid after the instance changes its keys.
    double time;
    std::vector<unsigned char> value;
};
using Snapshot = std::vector<std::vector<SavedKey>>;

// Function-local statics, built on first use, so no order of static initialisation matters.
std::mutex& SnapshotMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<const ulkHostInstance*, Snapshot>& Snapshots() {
    static std::map<const ulkHostInstance*, Snapshot> snapshots;
    return snapshots;
}

void ClearKeys(ulkParameter* parameter) {
    for (int k = parameter->GetNumKeys() - 1; k >= 0; --k) parameter->ClearKey(k);
}

}  // namespace

void RememberDefaults(ulkHostInstance* instance) {
    // Sized and indexed like GetParameter, so ResetToDefaults matches saved keys to parameters by
    // position.
    Snapshot snapshot(static_cast<size_t>(instance->GetNumParameters()));
    for (int i = 0; i < instance->GetNumParameters(); ++i) {
        ulkParameter* parameter = instance->GetParameter(i);
        for (int k = 0; k < parameter->GetNumKeys(); ++k) {
            const ulkParamKey* key = parameter->GetKey(k);
            const auto* bytes = static_cast<const unsigned char*>(key->GetValue());
            snapshot[i].push_back(
                {key->GetTime(),
                 std::vector<unsigned char>(bytes, bytes + (bytes ? key->GetValueSize() : 0))});
        }
    }
    // The lock covers only the map. A second call for the same instance replaces the earlier
    // snapshot.
    std::lock_guard<std::mutex> lock(SnapshotMutex());
    Snapshots()[instance] = std::move(snapshot);
}

void ForgetDefaults(ulkHostInstance* instance) {
    std::lock_guard<std::mutex> lock(SnapshotMutex());
    Snapshots().erase(instance);
}

ulkParameter* FindValueParameter(ulkHostInstance* instance, const std::string& id,
                                 std::string* error) {
    ulkParameter* parameter = instance->FindParameter(id.c_str());
    // A group found by its ID is reported as unknown, since it holds no value.
    if (!parameter || parameter->IsGroup()) {
        *error = "unknown parameter '" + id + "' (" + KnownIdentifiers(instance) + ")";
        return nullptr;
    }
    return parameter;
}

bool SetValueText(ulkHostInstance* instance, const std::string& id, const std::string& text,
                  std::string* error) {
    ulkParameter* parameter = FindValueParameter(instance, id, error);
    if (!parameter || !ParseStrict(parameter, 0.0, text, error)) return false;
    // Runs only after ParseStrict has set the time-0 value, so the parameter is left constant over
    // the shot.
    KeepOnlyFirstKey(parameter);
    return true;
}

bool SetKeyText(ulkHostInstance* instance, const std::string& id, double time,
                const std::string& text, std::string* error) {
    // Checked before the lookup, so a bad time is reported even for an unknown ID.
    if (!std::isfinite(time)) {
        *error = "parameter '" + id + "': the key's time is not a finite number";
        return false;
    }
    ulkParameter* parameter = FindValueParameter(instance, id, error);
    return parameter && ParseStrict(parameter, time, text, error);
}

bool SetKeyAtFrame(ulkHostInstance* instance, const std::string& id, int frame,
                   const std::string& text, std::string* error) {
    return SetKeyText(instance, id, FrameTime(instance, frame), text, error);
}

bool ApplyKeys(ulkHostInstance* instance, const std::vector<KeyLine>& keys,
               const std::string& fileName, std::string* error) {
    for (const KeyLine& key : keys) {
        // Keys are applied in order and the loop stops at the first failure; keys before it stay
        // applied. The file:line prefix matches ParseKeyText's messages.
        if (!SetKeyText(instance, key.id, key.time, key.text, error)) {
            *error = fileName + ":" + std::to_string(key.line) + ": " + *error;
            return false;
        }
    }
    return true;
}

bool SetNumber(ulkHostInstance* instance, const std::string& id, int channel, double value,
               std::string* error) {
    ulkParameter* parameter = FindValueParameter(instance, id, error);
    if (!parameter) return false;
    // Only NaN is refused here; infinities go on to the kind's own handling.
    if (std::isnan(value)) {
        *error = Named(parameter) + ": the value is not a number (NaN)";
        return false;
    }
    if (parameter->IsBoolean() && channel == 0) {
        // Any value other than zero, 0.5 included, sets true.
        static_cast<ulkPBoolean*>(parameter)->SetValue(0.0, value != 0);
    } else if (parameter->IsList() && channel == 0) {
        auto* list = static_cast<ulkPList*>(parameter);
        // Rounded to nearest: 1.6 picks item 2, and -0.4 rounds to -0, which passes the check as
        // item 0.
        const double index = std::round(value);
        if (index < 0 || index >= list->GetNumItems()) {
            *error = Named(parameter) + ": no item " +
                     std::to_string(static_cast<long long>(index)) + " (it has " +
                     std::to_string(list->GetNumItems()) + ")";
            return false;
        }
        list->SetValue(0.0, static_cast<int>(index));
    } else if (NumberChannels(parameter) > 0) {
        if (!SetChannel(parameter, channel, value, error)) return false;
    } else {
        *error = Named(parameter) + " (" + parameter->ClassName() + ") holds no number";
        return false;
    }
    KeepOnlyFirstKey(parameter);
    return true;
}

// One KeyLine per key, in parameter order and then key order. Each text is read at that key's
// time, and line is left at its default.
std::vector<KeyLine> CollectKeys(ulkHostInstance* instance) {
    std::vector<KeyLine> keys;
    for (int i = 0; i < instance->GetNumParameters(); ++i) {
        ulkParameter* parameter = instance->GetParameter(i);
        if (parameter->IsGroup() || !parameter->GetID()) continue;
        for (int k = 0; k < parameter->GetNumKeys(); ++k) {
            KeyLine key;
            key.id = parameter->GetID();
            key.time = parameter->GetKeyTime(k);
            key.text = ValueText(parameter, key.time);
            keys.push_back(key);
        }
    }
    return keys;
}

void ResetToDefaults(ulkHostInstance* instance) {
    // The snapshot is copied under the lock, so the parameters are changed without holding it.
    Snapshot snapshot;
    {
        std::lock_guard<std::mutex> lock(SnapshotMutex());
        const auto found = Snapshots().find(instance);
        if (found != Snapshots().end()) snapshot = found->second;
    }
    for (int i = 0; i < instance->GetNumParameters(); ++i) {
        ulkParameter* parameter = instance->GetParameter(i);
        if (parameter->IsGroup()) continue;
        // A remembered parameter is cleared and given its saved keys. If it had none, it is left
        // with no keys.
        if (static_cast<size_t>(i) < snapshot.size()) {
            ClearKeys(parameter);
            for (const SavedKey& key : snapshot[i])
                parameter->SetKeyTime(key.time, key.value.data(), key.value.size());
            continue;
        }
        // Not remembered: the default storage the plug-in gave, when it gave one.
        std::vector<unsigned char> value(parameter->GetValueSize());
        const size_t size = parameter->CopyDefaultValue(value.data(), value.size());
        // A parameter without default storage keeps its current keys.
        if (size == 0) continue;
        ClearKeys(parameter);
        parameter->SetKeyTime(0.0, value.data(), size);
    }
}

}  // namespace ulk_hostkit
