// hostkit's model descriptions as the plain Python dictionaries ulk.models() lists.
#ifndef ULK_PYTHON_MODEL_DICT_H
#define ULK_PYTHON_MODEL_DICT_H

#include <pybind11/pybind11.h>

#include "ulk_hostkit/description.h"

namespace ulk_python {

/// One model: key, identity, type, module path and index, inputs, formats and parameters.
pybind11::dict ModelDict(const ulk_hostkit::ModelInfo& model);

/// One parameter: id, label, kind, default, and range, items or channels by kind.
pybind11::dict ParameterDict(const ulk_hostkit::ParameterInfo& parameter);

}  // namespace ulk_python

#endif  // ULK_PYTHON_MODEL_DICT_H
