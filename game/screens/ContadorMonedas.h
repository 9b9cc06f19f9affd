#pragma once
// The coins of a top bar: its label shows the coins the current player holds,
// as the purse writes them ("8/15"), at every frame it is shown, whatever
// changed them and whenever (the first start's gift, an advert's reward that
// came on another screen, a hint). Sits on the label's own object.
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Label;
}

namespace crossbar {

class ContadorMonedas : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    std::string ClassName() const override { return "ContadorMonedas"; }
    void Fields(engine::FieldList& f) override;

private:
    engine::Label* texto_ = nullptr;
};

}  // namespace crossbar
