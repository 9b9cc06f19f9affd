#include "game/widgets/ProgressBar.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace crossbar {

void ProgressBar::GetCurrentFill(std::int32_t current) {
    Fill(current, max);
}

void ProgressBar::GetCurrentFillMax(std::int32_t current, std::int32_t maximum) {
    Fill(current, maximum);
}

void ProgressBar::Fill(std::int32_t current, std::int32_t maximum) {
    if (!mask) {
        engine::Log::Error("ProgressBar on " + gameObject().name + " has no mask image");
        return;
    }
    // Nothing out of nothing is an empty bar, not a full one (5/0) or NaN (0/0).
    if (maximum == 0) {
        mask->SetFillAmount(0);
        return;
    }
    // The image clamps the fraction to 0..1: more than the maximum is a full bar.
    mask->SetFillAmount(static_cast<float>(current) / static_cast<float>(maximum));
}

void ProgressBar::Fields(engine::FieldList& f) {
    f("max", max);
    f("mask", mask);
}

}  // namespace crossbar
