#pragma once
// Shows what the desktop services put over the game: the house network's
// advert clip with its countdown and close button, and the review dialog,
// mirrored into objects on the long-lived canvas every frame, kept above
// everything else, so the engine draws them and hit-tests them like any
// screen. The house banner goes in a strip of its own that the window draws
// below the game's canvas, as a phone's banner sits below the app.
#include <memory>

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
    ServiceOverlays(engine::HouseAds* ads, engine::DialogReview* review);
    ~ServiceOverlays() override;

    static constexpr float kBannerHeight = 150;

    // The banner strip's root, kBannerHeight units tall, for the window.
    engine::GameObject* BannerStrip() const { return strip_.get(); }

    void Awake() override;
    void Update() override;
    std::string ClassName() const override { return "ServiceOverlays"; }

private:
    void Build();
    void BuildStrip();
    engine::HouseAds* ads_;
    engine::DialogReview* review_;
    engine::GameObject* clip_ = nullptr;
    engine::Label* clipText_ = nullptr;
    engine::Label* countdown_ = nullptr;
    engine::GameObject* close_ = nullptr;
    std::unique_ptr<engine::GameObject> strip_;
    engine::GameObject* banner_ = nullptr;
    engine::Label* bannerText_ = nullptr;
    engine::GameObject* dialog_ = nullptr;
    engine::Label* dialogTitle_ = nullptr;
    engine::Label* dialogMessage_ = nullptr;
    engine::Label* rateLabel_ = nullptr;
    engine::Label* laterLabel_ = nullptr;
};

}  // namespace crossbar::app
