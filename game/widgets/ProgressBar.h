#pragma once
// A fill bar: shows a count out of a maximum as the fill amount of its mask
// image. It does nothing on its own; the menus and the pager fill it.
#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace crossbar {

class ProgressBar : public engine::Behaviour {
public:
    // The count that fills the bar completely for GetCurrentFill.
    std::int32_t max = 0;
    // Its fill amount (0 to 1) is the visible part of the bar.
    engine::Image* mask = nullptr;

    // Shows `current` out of `max`.
    void GetCurrentFill(std::int32_t current);
    // Shows `current` out of `maximum`; `max` is neither used nor changed.
    void GetCurrentFillMax(std::int32_t current, std::int32_t maximum);

    std::string ClassName() const override { return "ProgressBar"; }
    void Fields(engine::FieldList& f) override;

private:
    void Fill(std::int32_t current, std::int32_t maximum);
};

}  // namespace crossbar
