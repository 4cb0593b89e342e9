/*
 * Applies command-line parameter settings to an instance in three passes: untimed values first,
 * then each key file, then timed values as keys at their frames. The first failure stops the work
 * and leaves earlier changes in place.
 */
#include "ulk_tools/parameter_settings.h"

#include "ulk_hostkit/parameters.h"

namespace ulk_tools {

bool ApplyParameterSettings(ulkHostInstance* instance, const ParameterSettings& settings,
                            std::string* error) {
    for (const SetArgument& set : settings.sets)
        if (!set.hasTime && !ulk_hostkit::SetValueText(instance, set.id, set.text, error))
            return false;
    for (const KeyFileKeys& file : settings.keyFiles)
        if (!ulk_hostkit::ApplyKeys(instance, file.keys, file.path, error)) return false;
    for (const SetArgument& set : settings.sets) {
        if (!set.hasTime) continue;
        // The parameter is looked up first, so an unknown id fails with that lookup's error before
        // any key is set.
        if (!ulk_hostkit::FindValueParameter(instance, set.id, error)) return false;
        if (!ulk_hostkit::SetKeyAtFrame(instance, set.id, static_cast<int>(set.time), set.text,
                                        error))
            return false;
    }
    return true;
}

}  // namespace ulk_tools
