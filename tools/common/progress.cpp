/*
 * Formats and draws a one-line terminal progress bar that is redrawn in place with carriage
 * returns. FormatProgress builds the text from the counts. ProgressBar keeps the latest count and
 * note, and redraws at most every 100 ms except when the last item is reached. It pads each line
 * over any longer previous one. Finish draws the final state once and ends the line. Nothing is
 * drawn when the bar is quiet or the stream is not a terminal.
 */
#include "ulk_tools/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace ulk_tools {

namespace {

constexpr int kBarWidth = 20;
// A longer note would wrap the line on a narrow terminal, and a wrapped line cannot be redrawn.
constexpr size_t kNoteWidth = 40;

}  // namespace

std::string FormatDuration(double seconds) {
    // Written as !(seconds > 0) so that NaN is also treated as zero, along with negative values.
    if (!(seconds > 0)) seconds = 0;
    seconds = std::min(seconds, 359999.0);  // 99:59:59 keeps the line's width bounded
    // Rounds up, so 61.2 s becomes 62 and prints "1:02", and 3725 s prints "1:02:05".
    const long long total = static_cast<long long>(std::ceil(seconds));
    const long long h = total / 3600;
    const long long m = total / 60 % 60;
    const long long s = total % 60;
    char buffer[32];
    if (h > 0)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", m, s);
    return buffer;
}

std::string FormatProgress(long long done, long long total, double elapsedSeconds,
                           const ProgressUnit& unit) {
    if (total < 0) total = 0;
    done = std::clamp(done, 0LL, total);
    // Cells are filled by integer division: done 3 of 8 gives 3*20/8 = 7 cells. A total of 0 shows
    // a full bar.
    const int filled = total > 0 ? static_cast<int>(done * kBarWidth / total) : kBarWidth;
    std::string text = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, ' ') +
                       "] " + std::to_string(done) + "/" + std::to_string(total) + " " + unit.items;
    // The rate and time left appear only once something is done and time has passed. For example,
    // 10 done in 4 s is 2.5 per second, so 20 remaining take 8 s, shown as "0:08 left".
    if (done > 0 && elapsedSeconds > 0) {
        const double fps = done / elapsedSeconds;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "  %.1f %s", fps, unit.rate);
        text += buffer;
        text += "  " + FormatDuration((total - done) / fps) + " left";
    }
    return text;
}

ProgressBar::ProgressBar(long long total, bool quiet, std::FILE* stream, ProgressUnit unit)
    : mTotal(total),
      mUnit(unit),
      mVisible(!quiet && stream && isatty(fileno(stream))),
      mStream(stream),
      mStart(Clock::now()),
      mLastDraw(mStart) {}

ProgressBar::~ProgressBar() {
    Finish();
}

void ProgressBar::Update(long long done, const std::string& note) {
    mDone = done;
    // The count and note are stored even when hidden or finished, so the drawing in Finish shows
    // the latest values; the note is cut to 40 bytes.
    mNote = note.substr(0, kNoteWidth);
    if (!mVisible || mFinished) return;
    const Clock::time_point now = Clock::now();
    // Skips a redraw within 100 ms of the last one, except for the first drawing and when done
    // reaches the total.
    if (mDrawn && done < mTotal && now - mLastDraw < std::chrono::milliseconds(100)) return;
    mLastDraw = now;
    Draw();
}

void ProgressBar::Clear() {
    if (!mVisible || !mDrawn || mFinished) return;
    // Blanks the last drawn length with spaces and returns to the line start, so other output can
    // be printed on a clean line.
    std::fprintf(mStream, "\r%s\r", std::string(mLastLength, ' ').c_str());
    std::fflush(mStream);
    mDrawn = false;
    mLastLength = 0;
}

void ProgressBar::Finish() {
    // Finish runs only once, so an explicit call followed by the destructor's call prints one
    // final line.
    if (mFinished) return;
    mFinished = true;
    if (!mVisible) return;
    Draw();
    std::fputc('\n', mStream);
    std::fflush(mStream);
}

void ProgressBar::Draw() {
    const double elapsed = std::chrono::duration<double>(Clock::now() - mStart).count();
    std::string line = FormatProgress(mDone, mTotal, elapsed, mUnit);
    if (!mNote.empty()) line += "  " + mNote;
    // A shorter line than the last one would leave its tail on screen.
    const size_t length = line.size();
    if (length < mLastLength) line.append(mLastLength - length, ' ');
    // Stores the unpadded length, so the next draw pads only as far as real text reached.
    mLastLength = length;
    std::fprintf(mStream, "\r%s", line.c_str());
    std::fflush(mStream);
    mDrawn = true;
}

}  // namespace ulk_tools
