#include "ulk_tools/raw_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "ulk_tools/frame_image.h"

namespace ulk_tools {

namespace {

// The first read of a stream that grows a frame takes this much, then twice what came.
constexpr size_t kFirstChunk = size_t{1} << 20;

// What a read that got got of total bytes was.
RawReadResult Outcome(std::FILE* stream, size_t got, size_t total, int width, int height,
                      std::string* error) {
    if (got == total) return RawReadResult::kFrame;
    if (std::ferror(stream)) {
        *error = std::string("raw input: ") + std::strerror(errno);
        return RawReadResult::kError;
    }
    if (got == 0) return RawReadResult::kEnd;
    *error = "raw input ended inside a frame: " + std::to_string(got) + " of " +
             std::to_string(total) + " bytes for " + SizeText(width, height) + " RGBA";
    return RawReadResult::kError;
}

// Reads into memory that grows with the bytes that come, so that a stream cut short never
// costs a whole frame; the frame takes the memory once it is whole.
RawReadResult ReadGrowing(std::FILE* stream, int width, int height, Frame* frame,
                          std::string* error) {
    const size_t total = static_cast<size_t>(width) * 4 * static_cast<size_t>(height);
    std::vector<uint8_t> bytes;
    size_t got = 0;
    while (got < total) {
        const size_t want = std::min(total, std::max(kFirstChunk, 2 * got));
        try {
            bytes.resize(want);
        } catch (const std::bad_alloc&) {
            *error = "out of memory for a " + SizeText(width, height) + " frame";
            return RawReadResult::kError;
        }
        const size_t count = std::fread(bytes.data() + got, 1, want - got, stream);
        got += count;
        if (got < want) break;  // the stream ended or failed
    }
    const RawReadResult result = Outcome(stream, got, total, width, height, error);
    if (result == RawReadResult::kFrame && !frame->Adopt(width, height, &bytes)) {
        *error = "raw frame size " + SizeText(width, height) + " is not possible";
        return RawReadResult::kError;
    }
    return result;
}

}  // namespace

// Frames have tight rows (frame.h), so a whole frame is one block of bytes: one read or write
// per frame, straight between the stream and the frame's pixels.

RawReadResult ReadRawFrame(std::FILE* stream, Frame* frame, std::string* error) {
    if (frame->Empty()) {
        *error = "raw frame size not set";
        return RawReadResult::kError;
    }
    return ReadRawFrame(stream, frame->Width(), frame->Height(), frame, error);
}

RawReadResult ReadRawFrame(std::FILE* stream, int width, int height, Frame* frame,
                           std::string* error) {
    if (frame->Width() != width || frame->Height() != height || frame->Bits() != 8)
        return ReadGrowing(stream, width, height, frame, error);
    const size_t total = frame->ByteSize();
    const size_t got = std::fread(frame->Data(), 1, total, stream);
    return Outcome(stream, got, total, width, height, error);
}

bool WriteRawFrame(std::FILE* stream, const Frame& picture, std::string* error) {
    // The stream's samples are 8-bit: a 16-bit picture is rounded to them first.
    Frame narrow;
    if (picture.Bits() != 8 && (!narrow.Allocate(picture.Width(), picture.Height()) ||
                                !ulk_hostkit::ConvertFrame(HostView(picture), HostView(narrow),
                                                           error))) {
        *error = "raw output: cannot round the frame to 8 bits";
        return false;
    }
    const Frame& frame = picture.Bits() == 8 ? picture : narrow;
    if (std::fwrite(frame.Data(), 1, frame.ByteSize(), stream) != frame.ByteSize()) {
        *error = std::string("raw output: ") + std::strerror(errno);
        return false;
    }
    // Flushed per frame so that the next program in the pipe sees it at once.
    if (std::fflush(stream) != 0) {
        *error = std::string("raw output: ") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace ulk_tools
