// MLT properties into a ULK instance, frame by frame.
//
// Every parameter is an MLT property named by its identifier; a compound parameter (colour,
// point, rectangle) is also one property per channel, "<identifier>.<channel identifier>"
// ("centre.x", "tint.red"). Numbers, booleans and channels are read with MLT's animation
// functions at the frame's position, so MLT key-frame strings ("0=0;24=12;47=0", with
// smooth "~=" and discrete "|=" keys) animate them; lists and strings take the text at the
// frame (list items by their text or index). The property "keys" names a ULK key file, applied
// whenever it changes; values MLT holds win over the file's keys for the same parameter.
// A value the parameter refuses is logged once and the parameter keeps what it had.
#ifndef ULK_MLT_PARAMETER_BINDING_H
#define ULK_MLT_PARAMETER_BINDING_H

#include <framework/mlt.h>

#include <string>

#include "frame_context.h"
#include "service_state.h"

namespace ulk_mlt {

/// The property a channel of a compound parameter is read from: "<id>.<channel id>".
std::string ChannelPropertyName(const ulk_hostkit::ParameterInfo& parameter, size_t channel);

/// Gives the worker's instance the key file and every value the service's properties hold,
/// at clip.
void ApplyParameters(ServiceState* state, Worker* worker, mlt_service service,
                     const ClipPosition& clip);

}  // namespace ulk_mlt

#endif  // ULK_MLT_PARAMETER_BINDING_H
