#pragma once
// Shows what the desktop services put over the game: the house network's
// advert clip with its countdown and close button, its banner strip, and the
// review dialog. Mirrors their state into objects on the long-lived canvas
// every frame, kept above everything else, so the engine draws them and
// hit-tests them like any screen.
#include "engine/scene/Behaviour.h"

namespace engine {
class DialogReview;
class GameObject;
class HouseAds;
class Image;
class Label;
}  // namespace engine

namespace crossbar::app {

class ServiceOverlays : public engine::Behaviour {
public:
    // Either may be null (that service has nothing to show).
    ServiceOverlays(engine::HouseAds* ads, engine::DialogReview* review)
        : ads_(ads), review_(review) {}

    void Awake() override;
    void Update() override;
    std::string ClassName() const override { return "ServiceOverlays"; }

private:
    void Build();
    engine::HouseAds* ads_;
    engine::DialogReview* review_;
    engine::GameObject* clip_ = nullptr;
    engine::Label* clipText_ = nullptr;
    engine::Label* countdown_ = nullptr;
    engine::GameObject* close_ = nullptr;
    engine::GameObject* banner_ = nullptr;
    engine::Label* bannerText_ = nullptr;
    engine::GameObject* dialog_ = nullptr;
    engine::Label* dialogTitle_ = nullptr;
    engine::Label* dialogMessage_ = nullptr;
    engine::Label* rateLabel_ = nullptr;
    engine::Label* laterLabel_ = nullptr;
};

}  // namespace crossbar::app
