// The checks of a new instance's parameters, and the varied values frames are also rendered
// with.
#ifndef ULK_VALIDATE_PARAMETER_CHECK_H
#define ULK_VALIDATE_PARAMETER_CHECK_H

#include "check_reporter.h"
#include "ulk/ulk.h"

namespace ulk_validate {

/// Reports one "parameters" line: every parameter labelled, identified once, with a default
/// inside its range, list items, a terminated text, and a text form that reads back.
void CheckParameters(ulkHostInstance* instance, const CheckReporter& reporter);

/// Moves every number to three quarters of its range, flips every boolean and picks every
/// list's last item, so that effects that do nothing at their defaults render something.
void VaryParameters(ulkHostInstance* instance);

}  // namespace ulk_validate

#endif  // ULK_VALIDATE_PARAMETER_CHECK_H
