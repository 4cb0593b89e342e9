// The checks of what an open model says about itself: its identity (name, type, class) and
// its description (pixel formats, inputs and outputs for its type, port names and
// identifiers), and from the formats, the ones the frame checks can build and fill.
#ifndef ULK_VALIDATE_DESCRIPTION_CHECK_H
#define ULK_VALIDATE_DESCRIPTION_CHECK_H

#include <string>
#include <vector>

#include "check_reporter.h"
#include "ulk/ulk.h"

namespace ulk_validate {

/// A pixel format the frame checks can fill: interleaved RGB family, 8 or 16 bits.
struct TriedFormat {
    ulkImgFormat code;  ///< kImgFormatRGB to kImgFormatBGRA
    int bitDepth;       ///< 8 or 16
    /// "RGBA/8".
    std::string Name() const;
    bool operator==(const TriedFormat& o) const { return code == o.code && bitDepth == o.bitDepth; }
};

/// Reports the "identity" line.
void CheckIdentity(const ulkHostModel& model, const CheckReporter& reporter);

/// Reports the "description" line and answers the formats the frame checks will try, each
/// once, in the model's order ("Any" stands for RGBA, BGRA and ARGB).
std::vector<TriedFormat> CheckDescription(const ulkHostModel& model, const CheckReporter& reporter);

}  // namespace ulk_validate

#endif  // ULK_VALIDATE_DESCRIPTION_CHECK_H
