// The checks of a model's overlay, when it has one: its modes, its binding to a drawing
// surface and the instance, and drawing and mouse events in every mode on a surface with
// guard bytes around and between its rows.
#ifndef ULK_VALIDATE_OVERLAY_CHECK_H
#define ULK_VALIDATE_OVERLAY_CHECK_H

#include "check_reporter.h"
#include "ulk/ulk.h"

namespace ulk_validate {

/// Makes the model's overlay and reports "overlay modes", "overlay binding" and "overlay
/// events" (or one "overlay" line when making or deleting it throws); nothing when the model
/// offers no overlay. The instance must be the model's and stay alive meanwhile.
void CheckOverlay(ulkHostModel* model, ulkHostInstance* instance, const CheckReporter& reporter);

}  // namespace ulk_validate

#endif  // ULK_VALIDATE_OVERLAY_CHECK_H
