#pragma once
// Scrolls a list to its top once its screen has been laid out: one frame
// after the screen starts, the first active scrollbar on this object or below
// it is set to 1. It acts only that once.
#include "engine/scene/Behaviour.h"

namespace engine {
class Scrollbar;
}

namespace crossbar {

class ScrollbarStartTop : public engine::Behaviour {
public:
    void Start() override;

    std::string ClassName() const override { return "ScrollbarStartTop"; }
    void Fields(engine::FieldList& f) override;

private:
    engine::Sequence ScrollToTop();
    engine::Scrollbar* bar = nullptr;
};

}  // namespace crossbar
