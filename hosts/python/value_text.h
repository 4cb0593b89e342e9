// Python values as the value text of a parameter: what fx["id"] = value and fx.key() hand
// to hostkit, which checks the text against the parameter's kind.
#ifndef ULK_PYTHON_VALUE_TEXT_H
#define ULK_PYTHON_VALUE_TEXT_H

#include <pybind11/pybind11.h>

#include <string>

namespace ulk_python {

/// The text of value: booleans as true/false, integers and reals (numpy's too) with every
/// digit they need to read back the same, strings as they are (list items, strings or any
/// value text), tuples and lists of numbers joined by commas (colours, points, rectangles).
/// TypeError naming id for anything else.
std::string ValueText(pybind11::handle value, const std::string& id);

}  // namespace ulk_python

#endif  // ULK_PYTHON_VALUE_TEXT_H
