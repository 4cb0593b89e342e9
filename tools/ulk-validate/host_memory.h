// The host's memory callbacks, counted: every block a model, instance or overlay asks the
// host for is counted until it is given back, so that what a plug-in never frees shows at the
// end of the model's life. The counts are process-wide; a model's child process installs the
// callbacks once, before the model is opened.
#ifndef ULK_VALIDATE_HOST_MEMORY_H
#define ULK_VALIDATE_HOST_MEMORY_H

#include <string>

namespace ulk_validate {

/// Hands the counting callbacks to the library for models, instances and overlays.
void InstallCountingAllocators();

/// "" when every counted block was given back; otherwise what is still held, per class
/// ("2 instance blocks (96 bytes), 1 overlay blocks (8 bytes)").
std::string BlocksStillHeld();

}  // namespace ulk_validate

#endif  // ULK_VALIDATE_HOST_MEMORY_H
