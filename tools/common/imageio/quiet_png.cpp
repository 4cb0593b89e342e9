// libpng prints an error on standard error itself whenever the caller's own handler returns,
// as OpenImageIO's do after recording the message: every broken PNG would give two lines.
// The module stands in for the two libpng functions that install handlers (OpenImageIO's
// calls, and libpng's own, bind to this module first and to libpng after it) and gives
// libpng handlers that pass the message on to the caller's and then end the read or write
// themselves, so that nothing is printed and OpenImageIO reports the error as before.
// Warnings without a handler of the caller's are dropped too: the reader's own checks decide
// what is damaged.
#include <dlfcn.h>
#include <png.h>

#include <atomic>

namespace {

// The handlers the module stands in for (OpenImageIO has one for reading and one for
// writing), each with a stand-in of its own that knows it.
constexpr int kHandlers = 8;
std::atomic<png_error_ptr> gHandlers[kHandlers];

template <int kIndex>
void EndQuietly(png_structp png, png_const_charp message) {
    const png_error_ptr handler = gHandlers[kIndex].load();
    if (handler) handler(png, message);
    png_longjmp(png, 1);
}

png_error_ptr StandIn(int index) {
    static constexpr png_error_ptr standIns[kHandlers] = {
        EndQuietly<0>, EndQuietly<1>, EndQuietly<2>, EndQuietly<3>,
        EndQuietly<4>, EndQuietly<5>, EndQuietly<6>, EndQuietly<7>};
    return standIns[index];
}

void IgnoreWarning(png_structp, png_const_charp) {}

// The stand-in libpng gets for handler (the first stands in for none). With every place
// taken, a new handler keeps libpng's own behaviour rather than be lost.
png_error_ptr Quiet(png_error_ptr handler) {
    if (!handler) return StandIn(0);
    for (int i = 1; i < kHandlers; ++i) {
        png_error_ptr expected = nullptr;
        if (gHandlers[i].compare_exchange_strong(expected, handler) || expected == handler)
            return StandIn(i);
    }
    return handler;
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) png_structp png_create_read_struct(
    png_const_charp version, png_voidp errorPointer, png_error_ptr errorHandler,
    png_error_ptr warningHandler) {
    using Create = png_structp (*)(png_const_charp, png_voidp, png_error_ptr, png_error_ptr);
    static const auto real = Next<Create>("png_create_read_struct");
    if (!real) return nullptr;
    return real(version, errorPointer, Quiet(errorHandler),
                warningHandler ? warningHandler : IgnoreWarning);
}

extern "C" __attribute__((visibility("default"))) void png_set_error_fn(
    png_structrp png, png_voidp errorPointer, png_error_ptr errorHandler,
    png_error_ptr warningHandler) {
    using Set = void (*)(png_structrp, png_voidp, png_error_ptr, png_error_ptr);
    static const auto real = Next<Set>("png_set_error_fn");
    if (real)
        real(png, errorPointer, Quiet(errorHandler),
             warningHandler ? warningHandler : IgnoreWarning);
}
