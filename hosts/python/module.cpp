// The Python module ulk: every ULK effect on the search path as a function call on numpy
// arrays. ulk.models() lists the catalogue; ulk.Effect opens one model and renders with it.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "model_dict.h"
#include "py_effect.h"
#include "ulk_hostkit/catalogue.h"
#include "ulk_hostkit/services.h"

namespace py = pybind11;
namespace hk = ulk_hostkit;
using ulk_python::PyEffect;

namespace {

// The catalogue work runs with the GIL released, so other Python threads can run meanwhile.
// Building the dictionaries needs the GIL again, so it happens after the block. With reload true
// the catalogue is rebuilt before it is read.
py::list Models(bool reload) {
    std::vector<hk::ModelInfo> models;
    {
        py::gil_scoped_release release;
        if (reload) hk::ReloadCatalogue();
        models = hk::CatalogueModels();
    }
    py::list list;
    for (const auto& model : models) list.append(ulk_python::ModelDict(model));
    return list;
}

// The render context between calls, as properties of the effect.
void BindContext(py::class_<PyEffect>& effect) {
    effect
        .def_property(
            "total_frames", [](PyEffect& fx) { return fx.Context().totalFrames; },
            [](PyEffect& fx, int frames) {
                // The frame count must be at least 1, so 0 and negative values raise ValueError
                // and leave the old count in place.
                if (frames < 1) throw py::value_error("total_frames must be at least 1");
                fx.Context().totalFrames = frames;
            },
            "Frames in the clip: key frames and GetTime count on it.")
        .def_property(
            "rate", [](PyEffect& fx) { return fx.Context().rate; },
            [](PyEffect& fx, double rate) { fx.Context().rate = rate; }, "Frames per second.")
        .def_property(
            "pixel_aspect", [](PyEffect& fx) { return fx.Context().pixelAspect; },
            [](PyEffect& fx, double aspect) { fx.Context().pixelAspect = aspect; })
        .def_property(
            "quality", [](PyEffect& fx) { return fx.Context().quality; },
            [](PyEffect& fx, double quality) { fx.Context().quality = quality; })
        .def_property(
            "video_type",
            [](PyEffect& fx) { return ulk_python::VideoTypeText(fx.Context().videoType); },
            [](PyEffect& fx, const std::string& text) {
                // The setter stores what ParseVideoType makes of the text, and the getter turns it
                // back with VideoTypeText, so the property reads and writes as a string.
                fx.Context().videoType = ulk_python::ParseVideoType(text);
            },
            "'progressive' or 'interlaced'.")
        .def_property(
            "fields",
            [](PyEffect& fx) { return ulk_python::FieldModeText(fx.Context().fieldMode); },
            [](PyEffect& fx, const std::string& text) {
                // As with video_type, the field mode is kept as an enum and shown to Python as
                // text through FieldModeText and ParseFieldMode.
                fx.Context().fieldMode = ulk_python::ParseFieldMode(text);
            },
            "'frames' or 'fields'.")
        .def_property(
            "field_dominance",
            [](PyEffect& fx) { return static_cast<int>(fx.Context().fieldDominance); },
            [](PyEffect& fx, int field) {
                fx.Context().fieldDominance = static_cast<ulkField>(field);
            });
}

void BindParameters(py::class_<PyEffect>& effect) {
    // fx["id"] reads the value at frame 0, the same as fx.value("id"), and fx["id"] = v calls Set.
    effect.def("__setitem__", &PyEffect::Set, py::arg("id"), py::arg("value"))
        .def("__getitem__", [](PyEffect& fx, const std::string& id) { return fx.Value(id, 0); })
        .def("value", &PyEffect::Value, py::arg("id"), py::arg("frame") = 0,
             "The parameter's value text at frame.")
        .def("key", &PyEffect::Key, py::arg("id"), py::kw_only(), py::arg("value"),
             py::arg("frame") = py::none(), py::arg("time") = py::none(),
             "A key at frame (of total_frames) or at normalised time 0..1.")
        .def("load_keys", &PyEffect::LoadKeys, py::arg("path"))
        .def("save_keys", &PyEffect::SaveKeys, py::arg("path"))
        .def("keys", &PyEffect::Keys, "Every key as (id, time, text).")
        .def("reset", &PyEffect::Reset, "Every parameter back to its default, keys removed.")
        .def_property_readonly("parameters", &PyEffect::Parameters);
}

void BindRender(py::class_<PyEffect>& effect) {
    effect.def(
        "render",
        [](PyEffect& fx, py::args inputs, int frame, std::optional<int> totalFrames,
           std::optional<double> rate, std::optional<std::string> videoType,
           std::optional<std::string> fields, std::optional<int> fieldDominance,
           std::optional<double> pixelAspect, std::optional<double> quality,
           std::optional<std::pair<int, int>> size, py::object out, std::string format,
           py::object dtype) {
            // Each keyword argument is copied into a RenderRequest. A None argument stays an empty
            // optional, so Render can tell an unset value from a given one. For fx.render(a, b,
            // frame=5), inputs holds a and b, frame is 5 and format stays "RGBA".
            ulk_python::RenderRequest request;
            request.frame = frame;
            request.totalFrames = totalFrames;
            request.rate = rate;
            request.videoType = std::move(videoType);
            request.fields = std::move(fields);
            request.fieldDominance = fieldDominance;
            request.pixelAspect = pixelAspect;
            request.quality = quality;
            request.size = size;
            request.out = std::move(out);
            request.format = std::move(format);
            request.dtype = std::move(dtype);
            // The positional arrays go on as py::args, so the number of inputs is whatever the
            // caller passes.
            return fx.Render(inputs, request);
        },
        py::arg("frame") = 0, py::arg("total_frames") = py::none(), py::arg("rate") = py::none(),
        py::arg("video_type") = py::none(), py::arg("fields") = py::none(),
        py::arg("field_dominance") = py::none(), py::arg("pixel_aspect") = py::none(),
        py::arg("quality") = py::none(), py::arg("size") = py::none(), py::arg("out") = py::none(),
        py::arg("format") = "RGBA", py::arg("dtype") = py::none(),
        "render(*inputs, frame=0, ...): renders one frame into out or a new array.");
}

}  // namespace

PYBIND11_MODULE(ulk, m) {
    m.doc() = "ULK video effects on numpy arrays";
    // Host services are installed when the module is imported, before any Effect can be made from
    // Python.
    hk::InstallHostServices();
    // ulk.Error is a subclass of RuntimeError, so except RuntimeError also catches errors raised
    // as UlkError.
    py::register_exception<ulk_python::UlkError>(m, "Error", PyExc_RuntimeError);
    // With reload=True the catalogue is rebuilt before the list is made, so newly installed
    // plug-ins can appear.
    m.def("models", &Models, py::arg("reload") = false,
          "Every model on the search path (ULK_PLUGIN_PATH, then the installed plug-ins).");

    py::class_<PyEffect> effect(m, "Effect", "One open model and one instance of it.");
    effect
        .def(py::init<const std::string&, py::object>(), py::arg("name"),
             py::arg("model") = py::none())
        .def_property_readonly("name", &PyEffect::Name)
        .def_property_readonly("type", &PyEffect::Type)
        .def_property_readonly("path", [](PyEffect& fx) { return fx.Address().path; })
        .def_property_readonly("index", [](PyEffect& fx) { return fx.Address().index; })
        .def_property_readonly("inputs", &PyEffect::InputCount)
        .def("__repr__", [](PyEffect& fx) {
            // The text has the form "<ulk.Effect NAME (TYPE) from PATH>", with PATH the module
            // path of the opened model.
            return "<ulk.Effect " + fx.Name() + " (" + fx.Type() + ") from " + fx.Address().path +
                   ">";
        });
    // The three helpers add their methods and properties to this same class object.
    BindContext(effect);
    BindParameters(effect);
    BindRender(effect);
}
