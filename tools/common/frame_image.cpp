#include "ulk_tools/frame_image.h"

#include <cstdint>

namespace ulk_tools {

namespace {

// The image as hostkit's view of memory, or false when it is not one the tools copy.
bool ImageView(const ulkImage& image, ulk_hostkit::HostFrame* view, std::string* error) {
    const int32_t format = image.GetImgFormat();
    if (format < kImgFormatRGB || format > kImgFormatBGRA) {
        *error = "image format " + std::to_string(format) + " is not interleaved RGB";
        return false;
    }
    const int count = image.GetNumChannels();
    if (count < 3 || count > 4) {
        *error = "image has " + std::to_string(count) + " channels";
        return false;
    }
    const unsigned char* first = nullptr;
    for (int i = 0; i < count; ++i) {
        if (image.GetChannelSize(i) != 8) {
            *error = "image is not 8 bits per sample";
            return false;
        }
        const auto* p = static_cast<const unsigned char*>(image.GetChannelPtr(i));
        if (!first || (p && p < first)) first = p;
    }
    if (!first || image.GetWidth() < 1 || image.GetHeight() < 1) {
        *error = "image has no pixels";
        return false;
    }
    *view = {const_cast<unsigned char*>(first),
             image.GetWidth(),
             image.GetHeight(),
             static_cast<size_t>(image.GetRowDelta(0)),
             {static_cast<ulkImgFormat>(format), 8}};
    return true;
}

}  // namespace

ulk_hostkit::HostFrame HostView(const Frame& frame) {
    return {const_cast<uint8_t*>(frame.Data()),
            frame.Width(),
            frame.Height(),
            frame.RowBytes(),
            {kImgFormatRGBA, frame.Bits()}};
}

bool IsFourChannelOrder(ulkImgFormat format) {
    return format == kImgFormatRGBA || format == kImgFormatBGRA || format == kImgFormatARGB ||
           format == kImgFormatABGR;
}

ImagePtr WrapFrame(Frame& frame, ulkImgFormat order) {
    if (frame.Empty() || !IsFourChannelOrder(order)) return nullptr;
    ImagePtr image(ulkImage::New());
    if (!image) return nullptr;
    ulkImageFormat format;
    format.SetFormat(order);
    format.SetBitDepth(8);
    image->SetFormat(&format);
    image->SetSize(frame.Width(), frame.Height());
    image->SetRowDelta(static_cast<int>(frame.RowBytes()));
    image->SetData(frame.Data());
    return image;
}

bool CopyImageToFrame(const ulkImage& image, Frame* frame, std::string* error) {
    ulk_hostkit::HostFrame view;
    if (!ImageView(image, &view, error)) return false;
    // A frame of the right size is reused: its samples are all overwritten.
    if ((frame->Width() != image.GetWidth() || frame->Height() != image.GetHeight()) &&
        !frame->Allocate(image.GetWidth(), image.GetHeight())) {
        *error = "cannot hold an image of " + SizeText(image.GetWidth(), image.GetHeight());
        return false;
    }
    return ulk_hostkit::ConvertFrame(view, HostView(*frame), error);
}

bool CopyFrameToImage(const Frame& frame, ulkImage* image, std::string* error) {
    ulk_hostkit::HostFrame view;
    if (!ImageView(*image, &view, error)) return false;
    if (image->GetWidth() != frame.Width() || image->GetHeight() != frame.Height()) {
        *error = "image is " + SizeText(image->GetWidth(), image->GetHeight()) + ", frame is " +
                 SizeText(frame.Width(), frame.Height());
        return false;
    }
    return ulk_hostkit::ConvertFrame(HostView(frame), view, error);
}

}  // namespace ulk_tools
