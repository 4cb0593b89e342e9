// The three kinds of MLT service a ULK model becomes: filter models as filters, compositor
// models as transitions (input 0 the A frame, input 1 the B frame), title models as
// producers. Each service keeps its ServiceState in its properties.
#ifndef ULK_MLT_SERVICES_H
#define ULK_MLT_SERVICES_H

#include <framework/mlt.h>

#include "ulk_hostkit/description.h"

namespace ulk_mlt {

/// A filter over model, or null.
mlt_filter NewFilter(const ulk_hostkit::ModelInfo& model);
/// A transition over model, or null.
mlt_transition NewTransition(const ulk_hostkit::ModelInfo& model);
/// A producer over model, or null.
mlt_producer NewProducer(mlt_profile profile, const ulk_hostkit::ModelInfo& model);

}  // namespace ulk_mlt

#endif  // ULK_MLT_SERVICES_H
