// ulk-view: shows an effect on its inputs in a window, with its overlay, its parameters and
// a timeline, and saves the keys set there for ulk-render.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ulk_tools/arguments.h"
#include "ulk_hostkit/services.h"
#include "ulk_tools/key_file.h"
#include "viewer.h"

namespace {

// The text shown at the top of --help.
const char kDescription[] =
    "Shows an effect on its inputs: the frame, the effect's overlay over it (drag its handles),\n"
    "every parameter as a control and a timeline. Inputs are those of ulk-render: image files,\n"
    "numbered sequences (shot.####.png, %04d) and the test pattern, pattern[:WxH].\n"
    "\n"
    "Keys: Space play/pause, Left/Right step a frame, K key mode (changes set a key at the\n"
    "current frame), M next overlay mode, O show/hide the overlay, Ctrl+S save the keys\n"
    "(--save-keys), Ctrl+Q quit. The saved file renders the same with ulk-render --keys FILE\n"
    "given the same --total-frames.\n";

// Usage errors exit with 2; errors found while running exit with 1.
int Usage(const std::string& message) {
    std::fprintf(stderr, "ulk-view: %s\n(try ulk-view --help)\n", message.c_str());
    return 2;
}

// The option texts before they are checked and converted.
struct OptionTexts {
    std::string plugin, frames, size, window;
    // Defaults used when the options are not given.
    int videoType = kVideoTypeProgressive, fieldMode = kFieldModeFrames, dominance = 1;
    std::vector<std::string> sets, keyFiles;
};

// Options that need checking or converting go into t; the rest are written straight into o by the
// parser.
void Declare(CLI::App& app, OptionTexts* t, ulk_view::ViewerOptions* o) {
    app.add_option("PLUGIN[:MODEL]", t->plugin,
                   "module file, with a model number, name or identifier")
        ->required();
    app.add_option("INPUT", o->inputs, "image file, numbered sequence or pattern[:WxH]");
    app.add_option("--set", t->sets, "ID=TEXT: value for the whole shot; ID@FRAME=TEXT: a key");
    app.add_option("--keys", t->keyFiles, "keys from a key file (ID TIME TEXT lines)");
    app.add_option("--save-keys", o->saveKeys, "where Ctrl+S and the Save button write the keys");
    app.add_option("--frames", t->frames,
                   "A-B: frames of the timeline (default: the sequence's, else 0-99)");
    app.add_option("--total-frames", o->context.totalFrames,
                   "frames in the clip, for key times (default: B + 1)")
        ->check(CLI::Range(1, 1 << 30));
    app.add_option("--rate", o->context.rate, "frame rate (default 25)")
        ->check(CLI::PositiveNumber);
    // A named choice or any number the instance is to be told.
    const std::map<std::string, int> videoTypes{{"progressive", 0}, {"interlaced", 1}};
    const std::map<std::string, int> fieldModes{{"frames", 0}, {"fields", 1}};
    app.add_option("--video-type", t->videoType, "progressive (default), interlaced or a number")
        ->transform(CLI::Transformer(videoTypes));
    app.add_option("--fields", t->fieldMode, "field mode: frames (default), fields or a number")
        ->transform(CLI::Transformer(fieldModes));
    // Only 1 or 2 gets past this check.
    app.add_option("--field-dominance", t->dominance, "1 (default) or 2")
        ->check(CLI::IsMember({1, 2}));
    app.add_option("--pixel-aspect", o->context.pixelAspect, "pixel aspect ratio (default 1)")
        ->check(CLI::PositiveNumber);
    app.add_option("--quality", o->context.quality,
                   "render quality handed to the effect (default 1)");
    app.add_option("--size", t->size, "WxH: frame size for effects without inputs");
    app.add_option("--window", t->window, "WxH: window size (default 1100x620)");
    app.add_flag("--key-mode", o->keyMode, "start in key mode");
    app.add_option("--screenshot", o->screenshot,
                   "write the window to FILE after the first frame (at --frames' first) and exit");
    app.add_option("--test-report", o->testReport,
                   "for tests: write the viewer's state to FILE when ready and on F12 (with "
                   "--screenshot, the window too), and keep running");
}

// Checks and converts the texts into options; "" or the usage message.
std::string Convert(const OptionTexts& t, ulk_view::ViewerOptions* o) {
    // The first text that fails to parse returns its message, and the rest are not looked at.
    std::string error;
    o->model = t.plugin;
    for (const std::string& text : t.sets) {
        ulk_tools::SetArgument set;
        if (!ulk_tools::ParseSetArgument(text, &set, &error)) return error;
        o->parameters.sets.push_back(set);
    }
    if (!t.frames.empty() && !ulk_tools::ParseFrameRange(t.frames, &o->frames, &error))
        return error;
    // hasFrames records whether --frames was given, since o->frames alone cannot tell.
    o->hasFrames = !t.frames.empty();
    if (!t.size.empty() && !ulk_tools::ParseSize(t.size, &o->width, &o->height, &error))
        return error;
    o->hasSize = !t.size.empty();
    if (!t.window.empty() &&
        !ulk_tools::ParseSize(t.window, &o->windowWidth, &o->windowHeight, &error))
        return error;
    // The numbers are cast as given, so a value outside the named choices reaches the instance
    // unchanged.
    o->context.videoType = static_cast<ulkVideoType>(t.videoType);
    o->context.fieldMode = static_cast<ulkFieldMode>(t.fieldMode);
    // Any value other than 2 means field one.
    o->context.fieldDominance = t.dominance == 2 ? kFieldTwo : kFieldOne;
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(kDescription, "ulk-view");
    OptionTexts texts;
    ulk_view::ViewerOptions options;
    options.context.totalFrames = 0;  // the last frame + 1 unless given
    Declare(app, &texts, &options);
    try {
        // Parsing throws for --help and for bad arguments; both are handled below.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Help goes to standard output and exits with 0.
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        return Usage(e.what());
    }
    // Convert runs after parsing because it works on the texts the parser has filled in.
    const std::string usage = Convert(texts, &options);
    if (!usage.empty()) return Usage(usage);
    std::string error;
    // Every key file is read before the viewer opens, and the first one that fails ends the run
    // with 1.
    for (const std::string& path : texts.keyFiles) {
        // The entry is added first and then filled in place through back(), so the keys are read
        // straight into the options.
        options.parameters.keyFiles.push_back({path, {}});
        if (!ulk_tools::ReadKeyFile(path, &options.parameters.keyFiles.back().keys, &error)) {
            std::fprintf(stderr, "ulk-view: %s\n", error.c_str());
            return 1;
        }
    }
    // Host services are installed before the viewer opens any model.
    ulk_hostkit::InstallHostServices();
    // Stays 1 when the viewer fails to open.
    int status = 1;
    {
        ulk_view::Viewer viewer;
        if (viewer.Open(options, &error))
            status = viewer.Run();
        else
            std::fprintf(stderr, "ulk-view: %s\n", error.c_str());
    }
    ulkHostGlobal::FreeULKGlobalMemory();
    return status;
}
