// Loads the module named on the command line and prints its model count; with
// --render, also renders one frame with model 0 (a filter) and checks it: a
// 16x4 RGBA picture, black on the left half and white on the right, must come
// back with a soft edge (red rising from left to right, alpha kept).
#include <ulk/ulk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int Render(const char* path) {
    ulkHostModel model(0);
    if (!model.Open(path, 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", path, model.GetErrorString());
        return 1;
    }
    ulkHostInstance* instance = model.NewInstance();
    if (!instance) {
        std::fprintf(stderr, "no instance: %s\n", model.GetErrorString());
        return 1;
    }
    const int width = 16, height = 4;
    std::vector<unsigned char> in(width * height * 4), out(in.size(), 0);
    for (int i = 0; i < width * height; ++i) {
        const unsigned char v = (i % width) < width / 2 ? 0 : 255;
        in[i * 4] = in[i * 4 + 1] = in[i * 4 + 2] = v;
        in[i * 4 + 3] = 255;
    }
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
    int failures = rendered ? 0 : 1;
    std::printf("rendered %dx%d:", width, height);
    for (int x = 0; x < width; ++x) {
        const unsigned char* p = &out[(width + x) * 4];  // row 1
        std::printf(" %d", p[0]);
        if (p[3] != 255 || (x > 0 && p[0] < p[-4])) ++failures;
    }
    std::printf("\n");
    if (!rendered) std::fprintf(stderr, "execute failed: %s\n", instance->GetErrorString());
    if (out[(width + width / 2 - 1) * 4] == 0 || out[(width + width / 2) * 4] == 255) ++failures;
    ulkImage::Delete(images[0]);
    ulkImage::Delete(images[1]);
    model.DeleteInstance(instance);
    model.Close();
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--render") != 0)) {
        std::fprintf(stderr, "usage: %s PLUGIN [--render]\n", argv[0]);
        return 2;
    }
    ulkHostModel::SetAllocCallback(std::malloc);
    ulkHostModel::SetFreeCallback(std::free);
    ulkHostInstance::SetAllocCallback(std::malloc);
    ulkHostInstance::SetFreeCallback(std::free);
    ulkDLL* module = ulkDLLMaker::Open(argv[1], nullptr, nullptr);
    if (!module) {
        std::fprintf(stderr, "%s: cannot load the module\n", argv[1]);
        return 1;
    }
    std::printf("models: %u\n", module->GetNumModels());
    ulkDLLMaker::Close(module, kCloseNow);
    return argc == 3 ? Render(argv[1]) : 0;
}
