// The metadata MLT shows for a ULK service (`melt -query filter=ulk.<key>`), in the form of
// MLT's metadata schema (metaschema.yaml): the model's identity, and one entry per parameter
// the service reads, with its type, range, default, list values and whether it animates.
#ifndef ULK_MLT_SERVICE_METADATA_H
#define ULK_MLT_SERVICE_METADATA_H

#include <framework/mlt.h>

#include "ulk_hostkit/description.h"

namespace ulk_mlt {

/// The MLT service type a model becomes: filter, transition or producer; mlt_service_invalid_type
/// for kinds MLT has no service for.
mlt_service_type ServiceTypeOf(const ulk_hostkit::ModelInfo& model);

/// A new properties list describing model as a service of type (the caller owns it).
mlt_properties ServiceMetadata(const ulk_hostkit::ModelInfo& model, mlt_service_type type);

}  // namespace ulk_mlt

#endif  // ULK_MLT_SERVICE_METADATA_H
