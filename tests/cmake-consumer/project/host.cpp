// Renders one frame with model 0 (a filter) of the module named on the command line and
// checks it: a 16x4 RGBA picture, black on the left half and white on the right, must come
// back with a soft edge (red rising from left to right, alpha kept).
#include <ulk/ulk.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PLUGIN\n", argv[0]);
        return 2;
    }
    ulkHostModel::SetAllocCallback(std::malloc);
    ulkHostModel::SetFreeCallback(std::free);
    ulkHostInstance::SetAllocCallback(std::malloc);
    ulkHostInstance::SetFreeCallback(std::free);
    ulkHostModel model(0);
    ulkHostInstance* instance = model.Open(argv[1], 0, nullptr) ? model.NewInstance() : nullptr;
    if (!instance) {
        std::fprintf(stderr, "%s: %s\n", argv[1], model.GetErrorString());
        return 1;
    }
    const int width = 16, height = 4;
    std::vector<unsigned char> in(width * height * 4, 255), out(in.size(), 0);
    for (int i = 0; i < width * height; ++i)
        for (int c = 0; c < 3; ++c) in[i * 4 + c] = (i % width) < width / 2 ? 0 : 255;
    ulkImageFormat rgba;
    rgba.SetFormat(kImgFormatRGBA);
    ulkImage* images[2] = {ulkImage::New(), ulkImage::New()};
    unsigned char* pixels[2] = {in.data(), out.data()};
    for (int i = 0; i < 2; ++i) {
        images[i]->SetFormat(&rgba);
        images[i]->SetSize(width, height);
        images[i]->SetData(pixels[i]);
    }
    instance->SetInput(0, images[0]);
    instance->SetOutput(0, images[1]);
    const bool rendered = instance->Execute(nullptr);
    if (!rendered) std::fprintf(stderr, "execute failed: %s\n", instance->GetErrorString());
    const unsigned char* row = &out[width * 4];  // row 1
    bool soft = rendered && row[(width / 2 - 1) * 4] > 0 && row[width / 2 * 4] < 255;
    std::printf("rendered %dx%d:", width, height);
    for (int x = 0; x < width; ++x) {
        std::printf(" %d", row[x * 4]);
        soft = soft && row[x * 4 + 3] == 255 && (x == 0 || row[x * 4] >= row[x * 4 - 4]);
    }
    std::printf("\n");
    ulkImage::Delete(images[0]);
    ulkImage::Delete(images[1]);
    model.DeleteInstance(instance);
    model.Close();
    return soft ? 0 : 1;
}
