#include "render_schedule.h"

#include <chrono>
#include <limits>
#include <thread>

#include "ulk_tools/image_io.h"
#include "ulk_tools/raw_stream.h"
#include "ulk_tools/sequence.h"

namespace ulk_tools {
namespace rendering {

// One worker renders on the calling thread; more run on threads of their own while the
// calling thread draws progress, so that every instance stays on one thread.
bool Schedule::Run(const std::vector<std::unique_ptr<Worker>>& workers, ProgressBar* bar,
                   std::string* error) {
    if (workers.size() == 1) {
        Work(workers[0].get(), bar);
    } else {
        mRunning = workers.size();
        std::vector<std::thread> threads;
        for (const auto& worker : workers)
            threads.emplace_back([this, &worker] { Work(worker.get(), nullptr); });
        std::unique_lock<std::mutex> lock(mMutex);
        while (mRunning > 0) {
            mChanged.wait_for(lock, std::chrono::milliseconds(100));
            const long long done = mDone;
            lock.unlock();
            bar->Update(done);
            lock.lock();
        }
        lock.unlock();
        for (std::thread& thread : threads) thread.join();
    }
    if (mFailed) *error = mError;
    return !mFailed;
}

void Schedule::Work(Worker* worker, ProgressBar* bar) {
    int frame = 0;
    while (Take(worker, &frame)) {
        std::string error;
        const Frame* result = RenderFrame(mJob, worker, frame, &error);
        Complete(frame, result, error);
        if (bar) bar->Update(mDone);  // only with one worker, on its own thread
    }
    std::lock_guard<std::mutex> lock(mMutex);
    --mRunning;
    mChanged.notify_all();
}

// Takes the next frame and reads its stream picture. False when no frame is left, the
// stream ended or a failure stopped the run.
bool Schedule::Take(Worker* worker, int* frame) {
    // Held while reading: frame numbers and stream pictures go out in the same order.
    std::lock_guard<std::mutex> reading(mReadMutex);
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mFailed || mEnded || (!mOpenEnded && mNext > mRange.last)) return false;
        if (mNext > std::numeric_limits<int>::max()) {
            // An endless stream outlived the frame numbers: stop, never wrap.
            Fail(std::numeric_limits<int>::max(),
                 "standard input: more frames than frame "
                 "numbers (the last is 2147483647)");
            mChanged.notify_all();
            return false;
        }
        *frame = static_cast<int>(mNext++);
    }
    if (mJob.stream < 0) return true;
    // The picture is made as its first frame's bytes arrive.
    std::string error;
    const RawReadResult read = ReadRawFrame(mJob.settings->rawIn, mJob.width, mJob.height,
                                            &worker->pictures[mJob.stream], &error);
    if (read == RawReadResult::kFrame) return true;
    std::lock_guard<std::mutex> lock(mMutex);
    if (read == RawReadResult::kError) {
        Fail(*frame, "standard input, frame " + std::to_string(*frame) + ": " + error);
    } else if (mOpenEnded) {
        mEnded = true;
    } else {
        Fail(*frame, "standard input ended before frame " + std::to_string(*frame) +
                         " (--frames asks for " + std::to_string(mRange.first) + "-" +
                         std::to_string(mRange.last) + ")");
    }
    mChanged.notify_all();
    return false;
}

// Writes frame's result (null: rendering failed with error) and records the outcome.
void Schedule::Complete(int frame, const Frame* result, std::string error) {
    bool ok = result != nullptr;
    if (ok && !mJob.rawOut)
        ok = WriteImage(SequenceFramePath(mJob.settings->output, frame), *result, &error);
    std::unique_lock<std::mutex> lock(mMutex);
    if (ok && mJob.rawOut) {
        mChanged.wait(lock,
                      [&] { return mNextWrite == frame || (mFailed && mFailedFrame < frame); });
        if (mNextWrite != frame) return;  // an earlier frame failed: this one is dropped
        // The stream is this thread's alone until mNextWrite moves on.
        lock.unlock();
        ok = WriteRawFrame(mJob.settings->rawOut, *result, &error);
        if (!ok) error = "standard output: " + error;
        lock.lock();
        if (ok) ++mNextWrite;
    }
    if (ok)
        ++mDone;
    else
        Fail(frame, error);
    mChanged.notify_all();  // the next frame's writer and the progress wait for this
}

// Records a failure at frame; of several, the earliest frame's is kept, as one thread
// would report it. Call with mMutex held.
void Schedule::Fail(int frame, const std::string& error) {
    if (!mFailed || frame < mFailedFrame) {
        mFailed = true;
        mFailedFrame = frame;
        mError = error;
    }
}

}  // namespace rendering
}  // namespace ulk_tools
