// A rendering thread's worker: its own effect, the images it hands the effect and the
// pictures it reads frames into, and the rendering of one frame on them.
#ifndef ULK_TOOLS_RENDER_WORKER_H
#define ULK_TOOLS_RENDER_WORKER_H

#include <memory>
#include <string>
#include <vector>

#include "frame_source.h"
#include "ulk_hostkit/effect.h"
#include "ulk_tools/frame.h"
#include "ulk_tools/frame_image.h"

namespace ulk_tools {
namespace rendering {

/// An image in the effect's pixel format with pixels of its own, made once per worker and
/// reused for every frame.
class EffectImage {
  public:
    EffectImage() = default;
    EffectImage(const EffectImage&) = delete;
    EffectImage& operator=(const EffectImage&) = delete;
    ~EffectImage();

    /// Gives the image pixels of its own in order (8 bits), width x height. False when memory
    /// ran out.
    bool Make(ulkImgFormat order, int width, int height);

    /// The image, null before Make.
    ulkImage* Image() const { return mImage.get(); }
    /// The image's own pixels as an RGBA frame when the image is RGBA, so that pictures go
    /// in and out without a conversion; null for any other order.
    Frame* RgbaPixels() { return mImage && mOrder == kImgFormatRGBA ? &mPixels : nullptr; }

  private:
    ulkImgFormat mOrder = kImgFormatAny;
    Frame mPixels;
    ImagePtr mImage;
    void* mBuffer = nullptr;
};

/// One thread's effect and pictures.
struct Worker {
    ulk_hostkit::Effect effect;
    std::vector<std::unique_ptr<EffectImage>> inputs;
    EffectImage output;
    std::vector<Frame> scratch;  // RGBA pictures converted into inputs that are not RGBA
    Frame result;                // the output as RGBA when the effect's order is another

    // Where input i's RGBA picture is made or read: into the input image itself when it is
    // RGBA, else into the scratch picture it is converted from.
    Frame* Picture(size_t i) {
        Frame* direct = inputs[i]->RgbaPixels();
        return direct ? direct : &scratch[i];
    }
};

/// Renders frame with worker, whose stream picture (if any) has been read already. Answers the
/// result as RGBA (the output image's own pixels when it is RGBA), or null with a message.
const Frame* RenderFrame(const Job& job, Worker* worker, int frame, std::string* error);

}  // namespace rendering
}  // namespace ulk_tools

#endif  // ULK_TOOLS_RENDER_WORKER_H
