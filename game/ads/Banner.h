#pragma once
// The banner advert of a screen: when its screen starts it initialises the
// advertising SDK and requests a smart banner at the bottom of the screen,
// which the SDK shows once it has loaded. It never hides or destroys the
// banner; `bv` keeps the most recent one so a later screen could.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/services/RewardedAd.h"

namespace engine {
class BannerView;
}

namespace crossbar {

class Banner : public engine::Behaviour {
public:
    // The request for an advert: personalised only once the player accepted
    // the consent panel; declined or not answered yet, it asks for adverts
    // chosen without data about the player.
    static engine::AdRequest Peticion();

    // The banner requested most recently by any Banner, process-wide.
    static std::shared_ptr<engine::BannerView> bv;

    // The banner this object requested; none until its screen starts.
    std::shared_ptr<engine::BannerView> bannerView;

    void Start() override;

    std::string ClassName() const override { return "Banner"; }
    void Fields(engine::FieldList& f) override;
    static void StaticFields(engine::FieldList& f);

private:
    void RequestBanner();
};

}  // namespace crossbar
