/*
 * Wraps one opened hostkit effect for Python. The constructor opens the model and builds a
 * FrameRunner over it, and the parameter, key and reset calls each do their library work inside
 * Locked, which releases the GIL and holds the effect's mutex. The locked work touches no Python
 * objects. Failures come out of it as an Outcome plus a message, and Raise turns them into Python
 * exceptions only after Locked has returned. Python lists are also built after the lock, with the
 * GIL held again.
 */
#include "py_effect.h"

#include "model_dict.h"
#include "ulk_hostkit/description.h"
#include "ulk_hostkit/key_file.h"
#include "ulk_hostkit/parameters.h"
#include "value_text.h"

namespace py = pybind11;
namespace hk = ulk_hostkit;

namespace ulk_python {
namespace {

// The outcome of a parameter call: which Python exception its message becomes.
enum class Outcome { kDone, kUnknownParameter, kBadValue, kBadFile };

// Turns an outcome into its Python exception: an unknown id becomes KeyError, a rejected value
// becomes ValueError, and a key file that cannot be read or written becomes ulk.Error. kDone
// returns without throwing.
void Raise(Outcome outcome, const std::string& message) {
    switch (outcome) {
        case Outcome::kDone:
            return;
        case Outcome::kUnknownParameter:
            throw py::key_error(message);
        case Outcome::kBadValue:
            throw py::value_error(message);
        case Outcome::kBadFile:
            throw UlkError(message);
    }
}

}  // namespace

PyEffect::PyEffect(const std::string& text, py::object model) {
    std::string name = text;
    // For a model such as 2 and text "fx.so", the name becomes "fx.so:2". py::str lets a number
    // and a name go the same way.
    if (!model.is_none()) name += ":" + py::str(model).cast<std::string>();
    std::string error;
    const bool opened = Locked([&] { return mEffect.Open(name, &error); });
    if (!opened) throw UlkError(error);
    // The runner is made only once the open has succeeded, and it points at mEffect, which lives
    // as long as this object.
    mRunner = std::make_unique<hk::FrameRunner>(&mEffect);
}

void PyEffect::Set(const std::string& id, py::handle value) {
    // The text is made before locking, because it reads Python objects, and a TypeError then
    // leaves the effect untouched.
    const std::string text = ValueText(value, id);
    std::string error;
    const Outcome outcome = Locked([&] {
        // Looking the id up first makes an unknown id a KeyError rather than a ValueError from the
        // setter.
        if (!hk::FindValueParameter(mEffect.Instance(), id, &error))
            return Outcome::kUnknownParameter;
        return hk::SetValueText(mEffect.Instance(), id, text, &error) ? Outcome::kDone
                                                                      : Outcome::kBadValue;
    });
    Raise(outcome, error);
}

std::string PyEffect::Value(const std::string& id, int frame) {
    if (frame < 0) throw py::value_error(id + ": frame must not be negative");
    // This works on a copy, so mContext is unchanged. The clip grows to hold the frame: frame 99
    // in a 24-frame clip reads as a 100-frame clip.
    hk::FrameContext context = mContext;
    context.totalFrames = std::max(context.totalFrames, frame + 1);
    std::string error, text;
    const Outcome outcome = Locked([&] {
        ulkParameter* parameter = hk::FindValueParameter(mEffect.Instance(), id, &error);
        if (!parameter) return Outcome::kUnknownParameter;
        text = hk::ValueText(parameter, hk::FrameTime(mEffect.Instance(), context, frame));
        return Outcome::kDone;
    });
    Raise(outcome, error);
    return text;
}

void PyEffect::Key(const std::string& id, py::handle value, std::optional<int> frame,
                   std::optional<double> time) {
    // Exactly one of frame= and time= must be given.
    if (frame.has_value() == time.has_value())
        throw py::value_error(id + ": give a key either frame= or time=");
    // Unlike Value, a key's frame does not extend the clip: it must lie from 0 to totalFrames - 1.
    if (frame && (*frame < 0 || *frame >= mContext.totalFrames))
        throw py::value_error(id + ": frame " + std::to_string(*frame) +
                              " is outside the clip of " + std::to_string(mContext.totalFrames) +
                              " frames; set total_frames first");
    const std::string text = ValueText(value, id);
    const hk::FrameContext context = mContext;
    std::string error;
    const Outcome outcome = Locked([&] {
        ulkHostInstance* instance = mEffect.Instance();
        if (!hk::FindValueParameter(instance, id, &error)) return Outcome::kUnknownParameter;
        // The instance gets the effect's current context before the key is written.
        hk::ApplyFrameContext(instance, context);
        const bool done = frame ? hk::SetKeyAtFrame(instance, id, *frame, text, &error)
                                : hk::SetKeyText(instance, id, *time, text, &error);
        return done ? Outcome::kDone : Outcome::kBadValue;
    });
    Raise(outcome, error);
}

void PyEffect::LoadKeys(const std::string& path) {
    std::string error;
    const Outcome outcome = Locked([&] {
        std::vector<hk::KeyLine> keys;
        // The whole file is read before any key is applied, so a read failure changes nothing. A
        // key the instance rejects becomes ValueError.
        if (!hk::ReadKeyFile(path, &keys, &error)) return Outcome::kBadFile;
        return hk::ApplyKeys(mEffect.Instance(), keys, path, &error) ? Outcome::kDone
                                                                     : Outcome::kBadValue;
    });
    Raise(outcome, error);
}

void PyEffect::SaveKeys(const std::string& path) {
    std::string error;
    const Outcome outcome = Locked([&] {
        return hk::WriteKeyFile(path, hk::CollectKeys(mEffect.Instance()), &error)
                   ? Outcome::kDone
                   : Outcome::kBadFile;
    });
    Raise(outcome, error);
}

py::list PyEffect::Keys() {
    const std::vector<hk::KeyLine> keys =
        Locked([&] { return hk::CollectKeys(mEffect.Instance()); });
    py::list list;
    for (const hk::KeyLine& key : keys) list.append(py::make_tuple(key.id, key.time, key.text));
    return list;
}

void PyEffect::Reset() {
    Locked([&] { hk::ResetToDefaults(mEffect.Instance()); });
}

std::string PyEffect::Type() const {
    // This reads the model without taking the lock.
    return hk::PluginTypeText(mEffect.Model()->GetType());
}

py::list PyEffect::Parameters() {
    // Descriptions are taken under the lock, and ParameterDict builds the Python dicts after it.
    const auto parameters = Locked([&] { return hk::DescribeParameters(mEffect.Instance()); });
    py::list list;
    for (const auto& parameter : parameters) list.append(ParameterDict(parameter));
    return list;
}

}  // namespace ulk_python
