/*
 * Turns a Python value into a parameter's value text. Strings pass through, Python and numpy
 * booleans become true or false, integers print in full and reals in their shortest round-tripping
 * form. Tuples and lists of numbers are joined by commas, and anything else is a TypeError naming
 * the id.
 */
#include "value_text.h"

#include <charconv>

namespace py = pybind11;

namespace ulk_python {
namespace {

bool IsBoolean(py::handle value) {
    if (py::isinstance<py::bool_>(value)) return true;
    // numpy.bool_ is not a Python bool, and not a number either.
    return py::hasattr(value, "dtype") && py::hasattr(value.attr("dtype"), "kind") &&
           value.attr("dtype").attr("kind").cast<std::string>() == "b";
}

// A number's text, or false when value is not a number.
bool NumberText(py::handle value, std::string* text) {
    // Booleans are refused here because Python's bool passes PyIndex_Check and would print as 1 or
    // 0.
    if (IsBoolean(value)) return false;
    if (PyIndex_Check(value.ptr())) {
        *text = py::str(py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr())));
        return true;
    }
    if (!PyFloat_Check(value.ptr()) && !py::hasattr(value, "__float__")) return false;
    const double number = value.cast<double>();
    char buffer[32];
    // to_chars with no format gives the shortest text that reads back as the same double.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    *text = std::string(buffer, end);
    return true;
}

std::string TypeName(py::handle value) {
    return py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>();
}

}  // namespace

std::string ValueText(py::handle value, const std::string& id) {
    if (py::isinstance<py::str>(value)) return value.cast<std::string>();
    if (IsBoolean(value)) return PyObject_IsTrue(value.ptr()) == 1 ? "true" : "false";
    std::string text;
    if (NumberText(value, &text)) return text;
    if (py::isinstance<py::tuple>(value) || py::isinstance<py::list>(value)) {
        std::string joined;
        for (py::handle item : value) {
            if (!NumberText(item, &text))
                throw py::type_error(id + ": a " + TypeName(item) +
                                     " in a tuple of channel values; expected numbers");
            // For example, (1, 0.5, 0) gives "1,0.5,0", and an empty tuple gives empty text.
            joined += (joined.empty() ? "" : ",") + text;
        }
        return joined;
    }
    throw py::type_error(id + ": a " + TypeName(value) +
                         " is no parameter value; give a number, a boolean, a string or a "
                         "tuple of numbers");
}

}  // namespace ulk_python
