// ulk-render: renders one effect over a run of frames.
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/services.h"
#include "ulk_tools/arguments.h"
#include "ulk_tools/command_line.h"
#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/services.h"
#include "ulk_tools/key_file.h"
#include "ulk_tools/render.h"
#include "ulk_tools/signal_exit.h"

namespace {

const char kTool[] = "ulk-render";

const char kDescription[] =
    "Renders one effect over frames. MODEL is a model number, name or identifier (default\n"
    "0). Give as many inputs as the model has (optional ones may be left out):\n"
    "  shot.png              one picture, used for every frame\n"
    "  shot.####.exr, %04d   a numbered sequence, read frame by frame\n"
    "  pattern[:WxH]         the built-in test pattern (moves from frame to frame)\n"
    "  -                     raw RGBA frames on standard input (needs --raw)\n"
    "OUTPUT is a file (one frame), a numbered sequence, or - for raw RGBA on standard\n"
    "output; the file name's extension picks the image format.\n"
    "\n"
    "Parameters: --set ID=TEXT gives the value for the whole shot (replacing every key);\n"
    "--set ID@FRAME=TEXT a key at frame FRAME (a frame number, not a time: it becomes the\n"
    "key time FRAME/(total frames - 1) for progressive video). Key files hold one key per\n"
    "line, ID TIME TEXT, where TIME is the normalised key time 0..1; '#' starts a comment.\n"
    "Whole-shot values apply first, then key files, then keys at frames.\n"
    "\n"
    "Frames: --frames defaults to the input sequence's frames, else frame 0, and with a raw\n"
    "input to every frame until the stream ends. --threads renders frames at once, each\n"
    "thread with its own instance; the output is the same as with one thread. Effects that\n"
    "keep state between frames (category ending in /stateful, e.g. frei0r's baltan,\n"
    "nervous, vertigo) always render in order on one thread. Effects seeded at random (frei0r's\n"
    "glitch0r, nervous, rgbnoise, partik0l, ...) differ from run to run, threads or not.\n"
    "\n"
    "Precision: an effect that takes 16-bit samples gets them when an input has more than 8\n"
    "bits (16-bit PNG or TIFF, OpenEXR, ...), and outputs that hold 16 bits (PNG, TIFF,\n"
    "OpenEXR) keep them; a note says when a step cuts them to 8. Samples are integers from 0\n"
    "to 1: floating-point values outside that (an OpenEXR 3.0) are clipped before the effect.\n";

const char kFooter[] =
    "Exit status: 0 rendered, 1 failed (message on stderr), 2 usage error.\n"
    "\n"
    "Examples:\n"
    "  ulk-render levels.so --set gain=1.5 -o out.png in.png\n"
    "  ulk-render levels.so --set gain@0=0 --set gain@47=2 --frames 0-47 \\\n"
    "      -o out/shot.####.png pattern:640x360\n"
    "  ulk-render wipe.so --set progress=0.5 -o mix.####.exr a.####.exr b.####.exr\n"
    "  ulk-render generator.so --size 1920x1080 --frames 0-99 -o card.%04d.png\n"
    "  ffmpeg -i in.mp4 -f rawvideo -pix_fmt rgba - | \\\n"
    "    ulk-render blur.so --raw 1280x720 --set radius=4 -o - - | \\\n"
    "    ffmpeg -f rawvideo -pix_fmt rgba -s 1280x720 -r 25 -i - out.mp4\n";

// What the command line gives, before it becomes RenderSettings.
struct CommandLine {
    // Option callbacks write straight into these settings; the other fields hold raw values that
    // RenderCommand still has to translate.
    ulk_tools::RenderSettings settings;
    std::vector<std::string> positional;
    std::vector<std::string> keyFiles;
    // 0 stands for one thread per processor and is resolved in RenderCommand.
    int threads = 1;
    // Limited to 1 or 2 at parse time and turned into kFieldOne or kFieldTwo in RenderCommand.
    int dominance = 1;
};

// A parser for a named choice or a whole number.
template <typename Enum>
ulk_tools::TextParser Choice(const char* zero, const char* one, Enum* value) {
    // The names are held as pointers, so they must outlive the parser, as string literals do. With
    // progressive and interlaced: "interlaced" gives 1, "2" gives 2, and "fast" fails with "bad
    // value 'fast' (progressive, interlaced or a number)".
    return [zero, one, value](const std::string& text, std::string* error) {
        int number = 0;
        if (text == zero || text == one) {
            *value = static_cast<Enum>(text == zero ? 0 : 1);
        } else if (ulk_tools::ParseInt(text, &number)) {
            *value = static_cast<Enum>(number);
        } else {
            *error = "bad value '" + text + "' (" + zero + ", " + one + " or a number)";
            return false;
        }
        return true;
    };
}

void AddParameterOptions(CLI::App* app, CommandLine* line) {
    ulk_tools::RenderSettings& s = line->settings;
    // The callback holds a reference to the settings inside the CommandLine, so that object must
    // outlive parsing. TakeAll keeps every --set in command-line order instead of only the last
    // one.
    ulk_tools::AddParsedOption(
        app, "--set",
        [&s](const std::string& text, std::string* error) {
            ulk_tools::SetArgument set;
            // A malformed argument fails the option with ParseSetArgument's message and appends
            // nothing.
            if (!ulk_tools::ParseSetArgument(text, &set, error)) return false;
            s.parameters.sets.push_back(set);
            return true;
        },
        "a value for the whole shot, or a key at FRAME (repeatable)")
        ->type_name("ID[@FRAME]=TEXT")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // Only the paths are collected here; the files are read after parsing, in ReadKeyFiles.
    app->add_option("--keys", line->keyFiles, "keys from a file (ID TIME TEXT lines)")
        ->type_name("FILE")
        ->allow_extra_args(false);
    app->add_option("--save-keys", s.saveKeys, "write every key of every parameter in that form")
        ->type_name("FILE");
}

void AddContextOptions(CLI::App* app, CommandLine* line) {
    using ulk_tools::AddParsedOption;
    using ulk_tools::RealNumber;
    ulk_tools::RenderSettings& s = line->settings;
    AddParsedOption(
        app, "--frames",
        [&s](const std::string& text, std::string* error) {
            // A failed parse leaves hasFrames false and also rejects the option.
            s.hasFrames = ulk_tools::ParseFrameRange(text, &s.frames, error);
            return s.hasFrames;
        },
        "frames to render (default: the input sequence's, else 0)")
        ->type_name("A-B");
    // Zero and negative counts are rejected at parse time; the upper bound is the largest 32-bit
    // int.
    app->add_option("--total-frames", s.totalFrames,
                    "frames in the whole clip, for key times (default: B + 1)")
        ->type_name("N")
        ->check(CLI::Range(1, 2147483647));
    // The predicate rejects 0 and negative rates, and the error message uses "above 0".
    AddParsedOption(app, "--rate",
                    RealNumber(
                        &s.rate, [](double v) { return v > 0; }, "above 0"),
                    "frame rate (default 25)")
        ->type_name("FPS");
    AddParsedOption(app, "--video-type", Choice("progressive", "interlaced", &s.videoType),
                    "progressive (default), interlaced, or a number")
        ->type_name("T");
    AddParsedOption(app, "--fields", Choice("frames", "fields", &s.fieldMode),
                    "field mode: frames (default), fields, or a number")
        ->type_name("MODE");
    // IsMember guarantees that RenderCommand only ever sees 1 or 2.
    app->add_option("--field-dominance", line->dominance,
                    "1 (default) or 2; the field every frame is rendered as")
        ->type_name("F")
        ->check(CLI::IsMember({1, 2}));
    AddParsedOption(app, "--pixel-aspect",
                    RealNumber(
                        &s.pixelAspect, [](double v) { return v > 0; }, "a ratio above 0"),
                    "pixel aspect ratio (default 1)")
        ->type_name("R");
    // The predicate accepts every value, so any real number passes through to the effect.
    AddParsedOption(app, "--quality",
                    RealNumber(
                        &s.quality, [](double) { return true; }, "a number"),
                    "render quality handed to the effect (default 1)")
        ->type_name("Q");
}

void AddFrameOptions(CLI::App* app, CommandLine* line) {
    ulk_tools::RenderSettings& s = line->settings;
    ulk_tools::AddParsedOption(
        app, "--size",
        [&s](const std::string& text, std::string* error) {
            // This follows the same pattern as --frames: hasSize records whether a valid WxH was
            // given.
            s.hasSize = ulk_tools::ParseSize(text, &s.width, &s.height, error);
            return s.hasSize;
        },
        "frame size for effects without inputs")
        ->type_name("WxH");
    ulk_tools::AddParsedOption(
        app, "--raw",
        [&s](const std::string& text, std::string* error) {
            // One size serves raw frames in both directions, standard input and standard output.
            s.raw = ulk_tools::ParseSize(text, &s.rawWidth, &s.rawHeight, error);
            return s.raw;
        },
        "size of raw RGBA frames on standard input/output")
        ->type_name("WxH");
    // 0 is allowed here and is replaced later by the processor count.
    app->add_option("--threads", line->threads,
                    "frames rendered at once (default 1; 0: one per processor)")
        ->type_name("N")
        ->check(CLI::Range(0, ulk_tools::kMaxThreads));
    app->add_flag("-q,--quiet", s.quiet, "no progress bar (none either off a terminal)");
}

// Reads the key files the command line names; false after printing why.
bool ReadKeyFiles(const std::vector<std::string>& paths, ulk_tools::ParameterSettings* parameters) {
    for (const std::string& path : paths) {
        // The entry is appended before reading, so the keys are filled in place and keep the order
        // of the files.
        parameters->keyFiles.push_back({path, {}});
        std::string error;
        // Reading stops at the first file that fails, and the files after it are never opened.
        if (!ulk_tools::ReadKeyFile(path, &parameters->keyFiles.back().keys, &error)) {
            std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
            return false;
        }
    }
    return true;
}

int RenderCommand(CommandLine* line) {
    ulk_tools::RenderSettings& settings = line->settings;
    settings.fieldDominance = line->dominance == 1 ? kFieldOne : kFieldTwo;
    // hardware_concurrency may return 0 when the count is unknown; the max keeps at least one
    // thread. For example, --threads 0 gives 8 on eight processors and 1 when the count is
    // unknown.
    settings.threads = line->threads > 0
                           ? line->threads
                           : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // main has already refused an empty positional list, so element 0 exists here.
    ulk_hostkit::SplitModelArgument(line->positional[0], &settings.plugin, &settings.model);
    // Everything after the plug-in argument becomes an input, in the order given.
    settings.inputs.assign(line->positional.begin() + 1, line->positional.end());
    // Key files are read before signal handling and host services are set up, so a bad file ends
    // the run before any plug-in work starts.
    if (!ReadKeyFiles(line->keyFiles, &settings.parameters)) return 1;

    ulk_tools::CleanUpOnSignals();
    // A reader that closes the pipe is reported as a failed write, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    ulk_hostkit::InstallHostServices();
    ulk_tools::RenderSummary summary;
    std::string error;
    const bool rendered = ulk_tools::Render(
        settings,
        [](const std::string& note) {
            std::fprintf(stderr, "%s: note: %s\n", kTool, note.c_str());
        },
        &summary, &error);
    // Runs on every path through Render, success or failure, before the exit status is chosen.
    ulkHostGlobal::FreeULKGlobalMemory();
    // Render flags problems with the settings themselves, which are reported as usage errors
    // rather than as failures with status 1.
    if (!rendered && summary.usageError) return ulk_tools::UsageError(kTool, error);
    if (!rendered) {
        std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(kDescription, kTool);
    ulk_tools::SetUpCommandLine(&app, "ulk-render [options] PLUGIN[:MODEL] -o OUTPUT [INPUT...]");
    app.footer(kFooter);
    CommandLine line;
    // A single positional option collects the plug-in first and then every input, which
    // RenderCommand splits apart.
    app.add_option("PLUGIN[:MODEL] INPUT...", line.positional,
                   "the plug-in module (a file path), then the inputs")
        ->type_name("");
    app.add_option("-o,--output", line.settings.output, "file, sequence or - (raw RGBA)")
        ->type_name("OUTPUT");
    AddParameterOptions(&app, &line);
    AddContextOptions(&app, &line);
    AddFrameOptions(&app, &line);
    const int parsed = ulk_tools::ParseCommandLine(&app, argc, argv);
    if (parsed >= 0) return parsed;
    if (line.positional.empty()) return ulk_tools::UsageError(kTool, "no plug-in given");
    // The output has no default, so it must be given before any rendering starts.
    if (line.settings.output.empty())
        return ulk_tools::UsageError(kTool, "no output given (-o OUTPUT)");
    return RenderCommand(&line);
}
