// Frames: the opening of every Execute, done once.
//
// Frames<N> binds an instance's inputs 0 to N - 1 and its output 0 as pixel
// views (RgbView unless another view type is given), checks that each is an
// image of a format the model accepts, that the views can read it and that
// all have the output's size, and clips the region to the output. When
// something is wrong it records a one-line error in the instance, naming the
// effect, the image and what is wrong with it, and Execute answers false:
//
//   bool Execute(const ulkBounds* bounds) override {
//       ulk::support::Frames<1> frames(this, bounds, "Blur");
//       if (!frames.Ready()) return frames.Answer();
//       ...frames.In(0), frames.Out(), frames.Region()...
//   }
//
// Ready() is false, and Answer() true, also when the region lies outside the
// output: then there is nothing to render and nothing went wrong. ForEachRow
// runs a pixel-by-pixel effect over the region, row by row, and ForEachPixel
// hands it the pixels one at a time; Window gives what a filter that reads
// around each pixel needs. Frames live on Execute's stack and are used by its
// thread only. PictureSize tells GetInputSize and GetOutputSize, which get no
// frames, how large the picture is.
#ifndef ULK_SUPPORT_FRAMES_H
#define ULK_SUPPORT_FRAMES_H

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ulk/support/region.h"
#include "ulk/support/rgb_view.h"
#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// Whether the model of the instance lists the image's format code (or
/// kImgFormatAny) at its bit depth (or at depth 0).
inline bool ModelAccepts(ulkInstance_v1* instance, ulkImage* image) {
    ulkModel_v1* model = instance->GetModel();
    const ulkHostModel* host = model ? model->mHostModel : nullptr;
    if (!host) return true;  // no description to hold the image against
    for (int i = 0; i < host->GetNumFormats(); ++i) {
        const ulkImageFormat* f = host->GetFormat(i);
        const bool code =
            f->GetFormat() == kImgFormatAny || f->GetFormat() == image->GetImgFormat();
        const bool bits =
            f->GetBitDepth() == 0 || f->GetBitDepth() == image->GetFormat()->GetBitDepth();
        if (code && bits) return true;
    }
    return false;
}

/// The size of the picture the instance renders: output 0's, else input 0's;
/// false while it has neither.
inline bool PictureSize(ulkInstance_v1* instance, int* width, int* height) {
    ulkImage* frame = dynamic_cast<ulkImage*>(instance->GetOutput(0));
    if (!frame) frame = dynamic_cast<ulkImage*>(instance->GetInput(0));
    if (!frame) return false;
    *width = frame->GetWidth();
    *height = frame->GetHeight();
    return true;
}

/// The inputs, the output and the region of one Execute.
template <int N, class View = RgbView>
class Frames {
  public:
    static constexpr int kSlots = N > 0 ? N : 1;

    /// One row of the region as ForEachRow hands it over.
    struct Row {
        int y;       ///< the row of the image
        int left;    ///< the column of the row's first pixel
        int count;   ///< pixels in the row
        float* out;  ///< 4 floats a pixel: input 0's pixels (zeros without input); written out
        const float* in[kSlots];  ///< 4 floats a pixel of each input
    };
    /// One pixel of the region as ForEachPixel hands it over.
    struct Pixel {
        int x, y;                 ///< where it lies in the image
        float* out;               ///< 4 floats: input 0's pixel (zeros without input); written out
        const float* in[kSlots];  ///< 4 floats of each input's pixel
    };

    /// Binds and checks; effect names the effect in error texts.
    Frames(ulkInstance_v1* instance, const ulkBounds* bounds, const char* effect)
        : mInstance(instance), mEffect(effect) {
        for (int i = 0; i < N && mAnswer; ++i) mAnswer = BindOne(&mIn[i], instance->GetInput(i), i);
        if (mAnswer) mAnswer = BindOne(&mOut, instance->GetOutput(0), -1);
        for (int i = 0; i < N && mAnswer; ++i)
            if (!mIn[i].SameSize(mOut)) {
                Fail("input %d is %dx%d but the output %dx%d", i, mIn[i].Width(), mIn[i].Height(),
                     mOut.Width(), mOut.Height());
            }
        mReady = mAnswer && ClipRegion(bounds, mOut.Width(), mOut.Height(), &mRegion);
    }

    /// The views are bound and the region holds pixels: render.
    bool Ready() const { return mReady; }
    /// What Execute answers when not Ready: false after an error, true when the
    /// region holds no pixel.
    bool Answer() const { return mAnswer; }

    const View& In(int i) const { return mIn[i]; }
    const View& Out() const { return mOut; }
    /// The region to render, inside the output.
    const ulkBounds& Region() const { return mRegion; }

    /// The region grown by reach pixels on every side, clipped to input 0 (to the
    /// output without inputs): what a filter reading that far around each pixel reads.
    ulkBounds Window(int reach) const {
        ulkBounds window = mRegion;
        GrowRegion(&window, reach);
        const View& frame = N > 0 ? mIn[0] : mOut;
        ClipRegion(&window, frame.Width(), frame.Height(), &window);
        return window;
    }

    /// Calls fn(const Row&) for each row of the region, top to bottom, and writes
    /// the row's out pixels to the output after each call. False, with rows
    /// left undone, when the host aborts the render.
    template <class Fn>
    bool ForEachRow(Fn fn) const {
        Row row;
        row.left = mRegion.left;
        row.count = RegionWidth(mRegion);
        const size_t floats = static_cast<size_t>(row.count) * 4;
        std::vector<float> memory(floats * (kSlots + 1));
        float* inputs[kSlots];
        row.out = memory.data();
        for (int i = 0; i < kSlots; ++i) row.in[i] = inputs[i] = memory.data() + floats * (i + 1);
        for (row.y = mRegion.top; row.y <= mRegion.bottom; ++row.y) {
            if (mInstance->Aborted()) return false;
            for (int i = 0; i < N; ++i) mIn[i].ReadRow(row.left, row.y, row.count, inputs[i]);
            if (N > 0)
                std::copy_n(row.in[0], floats, row.out);
            else
                std::fill_n(row.out, floats, 0.0f);
            fn(static_cast<const Row&>(row));
            mOut.WriteRow(row.left, row.y, row.count, row.out);
        }
        return true;
    }

    /// Calls fn(const Pixel&) for each pixel of the region, row by row, as ForEachRow does.
    template <class Fn>
    bool ForEachPixel(Fn fn) const {
        return ForEachRow([&](const Row& row) {
            Pixel pixel;
            pixel.y = row.y;
            for (int i = 0; i < row.count; ++i) {
                pixel.x = row.left + i;
                pixel.out = row.out + 4 * i;
                for (int k = 0; k < kSlots; ++k) pixel.in[k] = row.in[k] + 4 * i;
                fn(static_cast<const Pixel&>(pixel));
            }
        });
    }

  private:
    // Binds one image (input `index`, or the output for -1); false with the reason recorded.
    bool BindOne(View* view, ulkMediaObject* media, int index) {
        char name[32];
        if (index < 0)
            std::snprintf(name, sizeof name, "the output");
        else
            std::snprintf(name, sizeof name, "input %d", index);
        ulkImage* image = dynamic_cast<ulkImage*>(media);
        if (!image) return Fail("%s is missing or not an image", name);
        const char* order = image->GetFormat()->GetOrder();
        const int bits = image->GetFormat()->GetBitDepth();
        if (!ModelAccepts(mInstance, image) || !view->Bind(image))
            return Fail("%s is %s at %d bits, a format the effect does not take", name,
                        order ? order : "an unnamed format", bits);
        return true;
    }

    template <class... Args>
    bool Fail(const char* format, Args... args) {
        char what[200], text[256];
        std::snprintf(what, sizeof what, format, args...);
        std::snprintf(text, sizeof text, "%s: %s", mEffect ? mEffect : "effect", what);
        mInstance->SetPluginError(text);
        mAnswer = false;
        return false;
    }

    ulkInstance_v1* mInstance;
    const char* mEffect;
    View mIn[kSlots];
    View mOut;
    ulkBounds mRegion = {0, 0, -1, -1};
    bool mAnswer = true;
    bool mReady = false;
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_FRAMES_H
