// ulk.Effect: one open model and one instance of it, rendering numpy arrays.
//
// Every call that reaches the library runs with the GIL released and under the effect's own
// mutex, so other Python threads (and other effects) run while an effect renders, and two
// threads that share one effect take turns. Opening and closing take hostkit's registry lock.
// The effect keeps its module loaded while it lives.
#ifndef ULK_PYTHON_PY_EFFECT_H
#define ULK_PYTHON_PY_EFFECT_H

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/frame_runner.h"
#include "ulk_hostkit/render_context.h"

namespace ulk_python {

/// What ulk.Error carries: the error record's text of a failed open or Execute.
class UlkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The keyword arguments of Effect.render(), unset ones taken from the effect.
struct RenderRequest {
    int frame = 0;
    std::optional<int> totalFrames;
    std::optional<double> rate, pixelAspect, quality;
    std::optional<std::string> videoType, fields;
    std::optional<int> fieldDominance;
    std::optional<std::pair<int, int>> size;  ///< width, height, for effects without inputs
    pybind11::object out = pybind11::none();  ///< the caller's output array, or None
    std::string format = "RGBA";
    pybind11::object dtype = pybind11::none();  ///< a new output's dtype without inputs
};

/// The Python object ulk.Effect.
class PyEffect {
  public:
    /// Opens the model text names (a catalogue key or "PATH[:MODEL]"), model selecting one
    /// of the module's models when given (number, name or identifier). UlkError when it fails.
    PyEffect(const std::string& text, pybind11::object model);
    PyEffect(const PyEffect&) = delete;
    PyEffect& operator=(const PyEffect&) = delete;

    /// fx[id] = value: one value for the whole shot.
    void Set(const std::string& id, pybind11::handle value);
    /// fx[id]: the value text at frame (the current context's clip).
    std::string Value(const std::string& id, int frame);
    /// A key at frame (of the effect's total_frames) or at normalised time.
    void Key(const std::string& id, pybind11::handle value, std::optional<int> frame,
             std::optional<double> time);
    void LoadKeys(const std::string& path);
    void SaveKeys(const std::string& path);
    /// Every key as (id, time, text) tuples.
    pybind11::list Keys();
    /// Every parameter back to its default, keys removed.
    void Reset();

    /// Renders inputs (as many as the model takes) into out or a new array, returned.
    pybind11::array Render(pybind11::args inputs, const RenderRequest& request);

    /// The render context between calls (total_frames, rate, fields, ...).
    ulk_hostkit::FrameContext& Context() { return mContext; }
    std::string Name() const { return mEffect.Name(); }
    std::string Type() const;
    const ulk_hostkit::ModelAddress& Address() const { return mEffect.Address(); }
    int InputCount() const { return mEffect.Model()->GetNumInputs(); }
    /// The instance's parameters as ulk.models() lists them.
    pybind11::list Parameters();

  private:
    // Runs work with the GIL released and the effect's mutex held.
    template <typename Work>
    auto Locked(Work&& work) {
        pybind11::gil_scoped_release release;
        std::lock_guard<std::mutex> lock(mMutex);
        return work();
    }
    ulk_hostkit::FrameContext ContextFor(const RenderRequest& request) const;

    ulk_hostkit::Effect mEffect;
    std::unique_ptr<ulk_hostkit::FrameRunner> mRunner;
    ulk_hostkit::FrameContext mContext;
    std::mutex mMutex;
};

/// ulkVideoType from "progressive", "interlaced" or a number; ValueError otherwise.
ulkVideoType ParseVideoType(const std::string& text);
/// ulkFieldMode from "frames", "fields" or a number; ValueError otherwise.
ulkFieldMode ParseFieldMode(const std::string& text);
std::string VideoTypeText(ulkVideoType type);
std::string FieldModeText(ulkFieldMode mode);

}  // namespace ulk_python

#endif  // ULK_PYTHON_PY_EFFECT_H
