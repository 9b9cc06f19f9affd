/*
 * Requests a banner when a screen starts and shares the newest one through a static. Start needs
 * the advertising SDK and the settings; without either it logs a warning and requests nothing.
 * Peticion decides how personal an advert may be, and rewarded adverts use it for their requests
 * too.
 */
#include "game/ads/Banner.h"

#include "engine/core/Log.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "game/storage/PrefKeys.h"

namespace crossbar {
namespace {

// Scripts see whether a banner is held; the handle has nothing else to show.
engine::FieldValue BannerField(const std::shared_ptr<engine::BannerView>& banner) {
    engine::FieldValue v;
    v.json = banner ? nlohmann::json(true) : nlohmann::json(nullptr);
    return v;
}

}  // namespace

std::shared_ptr<engine::BannerView> Banner::bv;

engine::AdRequest Banner::Peticion() {
    engine::AdRequest request;
    // Any stored answer other than 1, or no preferences at all, asks for non-personalised adverts.
    request.nonPersonalized =
        !engine::Services::HasPrefs() || engine::Services::Prefs().GetInt(PrefKeys::gdpr) != 1;
    if (request.nonPersonalized)
        engine::Log::Info("Adverts: non-personalised, as the player has not accepted");
    return request;
}

void Banner::Start() {
    if (!engine::Services::HasAds() || !engine::Services::HasSettings()) {
        engine::Log::Warning("Banner: no advertising SDK or settings installed");
        return;
    }
    // The banner request does not wait for the initialisation to complete.
    engine::Services::Ads().Initialize([] {});
    RequestBanner();
}

void Banner::RequestBanner() {
    bannerView = engine::Services::Ads().CreateBanner(
        engine::Services::BuildSettings().bannerAdUnitId, engine::AdSize::SmartBanner,
        engine::AdPosition::Bottom);
    // With no banner made, `bv` keeps the one requested before.
    if (!bannerView) return;
    bannerView->LoadAd(Peticion());
    // Shared ownership: the banner outlives this object for as long as `bv` holds it.
    bv = bannerView;
}

void Banner::Fields(engine::FieldList& f) {
    f.Computed("bannerView", [this] { return BannerField(bannerView); });
    StaticFields(f);
}

void Banner::StaticFields(engine::FieldList& f) {
    f.Computed("bv", [] { return BannerField(bv); });
}

}  // namespace crossbar
