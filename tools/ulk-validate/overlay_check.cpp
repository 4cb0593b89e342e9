/*
 * Exercises a model's overlay against a 64x48 surface whose guard bytes show stray writes.
 * CheckOverlay makes the overlay and checks that each mode can be named and selected. It then
 * binds overlay, surface and instance, and drives draw and mouse events in each mode, repairing
 * the guards after each damaging event so that every event's damage is its own. Last, it releases
 * the context and instance before handing the overlay back to the model.
 */
#include "overlay_check.h"

#include <string>
#include <vector>

#include "clip_timing.h"
#include "guarded_buffer.h"

namespace ulk_validate {

namespace {

// A drawing surface with guard bytes around and between its rows.
class GuardedSurface : public ulkBaseOverlayContext {
  public:
    static constexpr short kWidth = 64, kHeight = 48;
    GuardedSurface() : mBuffer(kWidth * 4, kWidth * 4 + 32, kHeight, 99) {}

    unsigned char* GetBuffer() override { return mBuffer.Pixels(); }
    // The address of a member is a non-null pointer that belongs to this surface alone.
    void* GetNativeWindow() override { return &mWindowToken; }
    // With 64x48 this gives {8, 6, 55, 41}.
    void GetVidRect(ulkBounds& rect) override { rect = {8, 6, kWidth - 9, kHeight - 7}; }
    short GetWidth() override { return kWidth; }
    short GetHeight() override { return kHeight; }
    short GetRowDelta() override { return static_cast<short>(mBuffer.RowDelta()); }

    GuardedBuffer& Buffer() { return mBuffer; }

  private:
    GuardedBuffer mBuffer;
    int mWindowToken = 0;
};

// Each mode named and selectable; answers how many there are.
int CheckModes(ulkHostOverlay* overlay, const CheckReporter& reporter) {
    std::vector<std::string> problems, names;
    const int modes = overlay->GetNumModes();
    for (int i = 0; i < modes; ++i) {
        char name[256] = {};
        // The buffer starts zeroed and its size is passed, so a mode that writes nothing reads as
        // an empty name.
        overlay->GetModeName(i, name, sizeof name);
        names.push_back(name);
        if (name[0] == '\0') problems.push_back("mode " + std::to_string(i) + " has no name");
        std::string error;
        // A selection counts only if GetMode then answers the same index. The last mode stays
        // selected afterwards.
        if (!NoThrow([&] { overlay->SetMode(i); }, &error))
            problems.push_back("selecting mode " + std::to_string(i) + " " + error);
        else if (overlay->GetMode() != i)
            problems.push_back("mode " + std::to_string(i) + " cannot be selected");
    }
    reporter.Report(problems.empty(), "overlay modes",
                    problems.empty() ? std::to_string(modes) + " modes" +
                                           (names.empty() ? "" : ": " + Join(names, ", "))
                                     : Join(problems, "; "));
    return modes;
}

void CheckBinding(ulkHostOverlay* overlay, ulkHostInstance* instance, GuardedSurface* surface,
                  const CheckReporter& reporter) {
    std::string error;
    NoThrow(
        [&] {
            overlay->SetInstance(instance);
            surface->SetOverlay(overlay);
        },
        &error);
    // Checked even after a throw: the overlay must name the surface and the instance, and the
    // surface must name the overlay.
    const bool bound = overlay->GetContext() == surface && surface->GetOverlay() == overlay &&
                       overlay->GetInstance() == instance->GetPluginInstance();
    reporter.Report(bound && error.empty(), "overlay binding",
                    !error.empty() ? "binding " + error
                    : bound        ? "bound to a 64x48 surface and the instance"
                                   : "the overlay and the surface do not name each other");
}

// A few events in every mode, as a user would give them.
void CheckEvents(ulkHostOverlay* overlay, int modes, GuardedSurface* surface,
                 const CheckReporter& reporter) {
    Finding faults;
    // The centre of the surface, (32, 24); the move and the release go to (37, 27).
    const double x = GuardedSurface::kWidth / 2.0, y = GuardedSurface::kHeight / 2.0;
    // A model reporting no modes still gets one pass, in mode 0.
    const int tried = modes > 0 ? modes : 1;
    for (int mode = 0; mode < tried; ++mode) {
        const std::string where = "mode " + std::to_string(mode) + ": ";
        auto event = [&](const char* what, auto call) {
            reporter.Step("overlay events", where + what);
            std::string error;
            if (!NoThrow(call, &error)) faults.Add(where + what + " " + error);
            // Guards are checked after every event, not only after Draw, because mouse handlers
            // may draw as well.
            const std::string damage = surface->Buffer().GuardDamage();
            if (damage.empty()) return;
            faults.Add(where + what + " wrote " + damage + " of the surface");
            surface->Buffer().RepairGuards();
        };
        event("SetMode", [&] { overlay->SetMode(mode); });
        event("Draw", [&] { overlay->Draw(true); });
        event("OnMouseDown", [&] { overlay->OnMouseDown(x, y, 0); });
        event("OnMouseMove", [&] { overlay->OnMouseMove(x + 5, y + 3, 0); });
        event("OnMouseUp", [&] { overlay->OnMouseUp(x + 5, y + 3, 0); });
        event("Draw", [&] { overlay->Draw(true); });
    }
    reporter.ReportFinding("overlay events", faults,
                           "draw, mouse down, move and up in " + std::to_string(tried) + " modes");
}

}  // namespace

void CheckOverlay(ulkHostModel* model, ulkHostInstance* instance, const CheckReporter& reporter) {
    reporter.Step("overlay");
    ulkHostOverlay* overlay = nullptr;
    std::string thrown;
    if (!NoThrow([&] { overlay = model->NewOverlay(); }, &thrown)) {
        reporter.Report(false, "overlay", "the overlay factory " + thrown);
        return;
    }
    // A factory that answers null without throwing means no overlay, and no line is reported.
    if (!overlay) return;  // the module offers none

    const int modes = CheckModes(overlay, reporter);
    GuardedSurface surface;
    CheckBinding(overlay, instance, &surface, reporter);
    ApplyTiming(instance, kMiddle);
    CheckEvents(overlay, modes, &surface, reporter);

    reporter.Step("overlay", "DeleteOverlay");
    // Unbinding comes first, so the overlay no longer points at the local surface, which is
    // destroyed when this function returns.
    overlay->ReleaseContext();
    overlay->ReleaseInstance();
    if (!NoThrow([&] { model->DeleteOverlay(overlay); }, &thrown))
        reporter.Report(false, "overlay", "deleting the overlay " + thrown);
}

}  // namespace ulk_validate
