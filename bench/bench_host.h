// What every benchmark host sets up, over the tests' support layer: the host
// services, the benchmark module's models, one opened effect with one instance,
// RGBA images over memory of their own, and animated parameters.
#ifndef ULK_BENCH_BENCH_HOST_H
#define ULK_BENCH_BENCH_HOST_H

#include <cstdlib>
#include <string>

#include "host_services.h"
#include "opened_effect.h"
#include "ulk/ulk.h"

namespace ulk_bench {

/// The models of bench/plugins/bench_effect.
enum BenchModel : short {
    kModelNull = 0,    ///< no parameters, touches no pixel
    kModelNull32 = 1,  ///< 32 real numbers p0..p31, touches no pixel
    kModelPass32 = 2,  ///< the same 32 numbers, copies its input to its output
};

/// The benchmark module in the build tree.
inline std::string BenchPluginPath() {
    return ULK_BENCH_PLUGIN_DIR "/bench_effect.so";
}

/// Installs the host services (the process-wide memory pair too) and lets the registry hold
/// maxModules modules at once. Call before opening anything.
inline void InstallHostServices(short maxModules = 4) {
    ulkHostGlobal::SetAllocCallback(&std::malloc);
    ulkHostGlobal::SetFreeCallback(&std::free);
    ::InstallHostServices();
    if (ulkDLLMaker::mMaxDLLs < maxModules) ulkDLLMaker::SetActiveDLLs(maxModules);
}

/// An RGBA 8-bit image with tight rows over memory of its own, every byte set.
class Image : public HostImage {
  public:
    Image(int width, int height) : HostImage(kImgFormatRGBA, width, height) { FillPattern(0); }
    unsigned char* pixels() { return data(); }
    size_t bytes() const { return size(); }
};

/// One opened model of a module and one instance of it at 25 frames a second, with a 1x1
/// input and output.
class Effect : public OpenedEffect {
  public:
    Effect(const std::string& path, short modelIndex) : OpenedEffect(path, modelIndex) {
        if (!ok()) return;
        instance()->SetFrameRate(25.0);
        instance()->SetInput(0, mIn.get());
        instance()->SetOutput(0, mOut.get());
    }

  private:
    Image mIn{1, 1}, mOut{1, 1};
};

/// Gives each real-number parameter of the instance keys at `keys` evenly
/// spread times from 0 to 1 with alternating values, so that evaluation
/// between them interpolates. Answers how many parameters were animated.
inline int AnimateNumbers(ulkHostInstance* instance, int keys) {
    int animated = 0;
    for (int i = 0; i < instance->GetNumParameters(); ++i) {
        auto* number = dynamic_cast<ulkPNumber*>(instance->GetParameter(i));
        if (!number) continue;
        for (int k = 0; k < keys; ++k)
            number->SetValue(keys > 1 ? double(k) / (keys - 1) : 0.0, k % 2 ? 10.0 + i : -10.0);
        ++animated;
    }
    return animated;
}

}  // namespace ulk_bench

#endif  // ULK_BENCH_BENCH_HOST_H
