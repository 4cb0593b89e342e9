// The in-order schedule: frames handed to the workers one after another, and their results
// written in frame order.
#ifndef ULK_TOOLS_RENDER_SCHEDULE_H
#define ULK_TOOLS_RENDER_SCHEDULE_H

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "frame_source.h"
#include "render_worker.h"
#include "ulk_tools/arguments.h"
#include "ulk_tools/progress.h"

namespace ulk_tools {
namespace rendering {

/// Runs the frames on the workers. Each worker in turn takes the next frame number and reads
/// its stream picture straight into its own input (so frames are read in order), renders,
/// and writes its result: a file at once, a raw frame once every frame before it is written
/// (so frames are written in order). Reading, rendering and writing of different frames
/// overlap, every worker keeps its pictures from frame to frame, and no more than one frame a
/// worker is ever held. On a failure no new frame starts; frames before the earliest failing
/// one are still completed, later ones are dropped, and that frame's message is reported.
class Schedule {
  public:
    /// Frames of range (or, open-ended, from its first until the stream ends) for job.
    Schedule(const Job& job, const FrameRange& range, bool openEnded)
        : mJob(job),
          mRange(range),
          mOpenEnded(openEnded),
          mNext(range.first),
          mNextWrite(range.first) {}

    /// Renders every frame on workers, drawing progress on bar. False with the earliest
    /// failing frame's message.
    bool Run(const std::vector<std::unique_ptr<Worker>>& workers, ProgressBar* bar,
             std::string* error);
    /// Frames rendered and written.
    long long Done() const { return mDone; }

  private:
    void Work(Worker* worker, ProgressBar* bar);
    bool Take(Worker* worker, int* frame);
    void Complete(int frame, const Frame* result, std::string error);
    void Fail(int frame, const std::string& error);

    const Job& mJob;
    const FrameRange mRange;
    const bool mOpenEnded;
    std::mutex mReadMutex;
    std::mutex mMutex;  // guards everything below
    std::condition_variable mChanged;
    // Wider than a frame number: the range may end at the largest int.
    long long mNext;       // the next frame to take
    long long mNextWrite;  // the next frame to write to the raw output
    bool mEnded = false;
    size_t mRunning = 0;
    long long mDone = 0;
    bool mFailed = false;
    int mFailedFrame = 0;
    std::string mError;
};

}  // namespace rendering
}  // namespace ulk_tools

#endif  // ULK_TOOLS_RENDER_SCHEDULE_H
