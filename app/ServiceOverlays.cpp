/*
 * Builds the advert, the review dialog and the banner once, hidden, then has Update copy the two
 * services' state into them. The constructor makes the banner strip, a root of its own, while
 * Awake hangs the clip and the dialog from this component's object; Update uses what both made.
 * Clicks travel the other way: a button only tells its service, and the change shows when a later
 * Update reads that service again.
 */
#include "app/ServiceOverlays.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/DialogReview.h"
#include "engine/services/HouseAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "scenes/Build.h"

namespace crossbar::app {
namespace {

using engine::Engine;
using engine::GameObject;
using scenes::Fill;
using scenes::Paint;
using scenes::Write;

// Places an object at an overlay rectangle (top-left origin, y down).
void PlaceAt(GameObject* o, const engine::OverlayRect& r) {
    // With anchors and pivot at the parent's bottom-left corner, y has to be flipped: a rectangle
    // with y 0 and height 100 gets its bottom edge at kCanvasHeight - 100, so its top touches the
    // canvas top. This holds only under a parent that fills the canvas, as clip_ does.
    o->anchorMin = o->anchorMax = {0, 0};
    o->pivot = {0, 0};
    o->sizeDelta = {r.width, r.height};
    o->anchoredPosition = {r.x, Engine::kCanvasHeight - r.y - r.height};
}

// A plate button with a bold caption over it, bound to `onClick`.
engine::Label* ButtonWithText(GameObject* parent, const std::string& name, engine::Vec2 centre,
                              engine::Color c, std::function<void()> onClick) {
    engine::Button* button = scenes::AddButton(parent, name, centre, {340, 130}, "ui-button", c);
    button->AddListener(std::move(onClick), {"ServiceOverlays", name, ""});
    // The caption starts empty; the caller keeps the returned label so that Update can fill it.
    auto* label = Fill(&button->gameObject(), "Text")->AddComponent<engine::Label>("", 44);
    label->bold = true;
    return label;
}

// The house advert's words in the player's language, once a language table
// is loaded; the network's own words before.
std::string InLanguage(const std::string& key, const std::string& fallback) {
    LocalizationManager* m = LocalizationManager::instance;
    if (!m || !m->GetIsReady()) return fallback;
    std::string text = m->GetLocalizedValue(key);
    // A result equal to missingTextString counts as no translation, so the player sees the
    // network's words rather than that marker.
    return text == m->missingTextString ? fallback : text;
}

}  // namespace

ServiceOverlays::ServiceOverlays(engine::HouseAds* ads, engine::DialogReview* review)
    : ads_(ads), review_(review) {
    BuildStrip();
}

// Defined here because the header only forward-declares GameObject, and strip_'s unique_ptr needs
// the complete type to delete it.
ServiceOverlays::~ServiceOverlays() = default;

void ServiceOverlays::Awake() {
    Build();
}

void ServiceOverlays::BuildStrip() {
    strip_ = std::make_unique<GameObject>("BannerStrip");
    strip_->sizeDelta = {Engine::kCanvasWidth, kBannerHeight};
    strip_->anchoredPosition = {Engine::kCanvasWidth / 2, kBannerHeight / 2};
    strip_->AddComponent<engine::Image>()->color = {0.03f, 0.04f, 0.07f, 1};
    banner_ = Fill(strip_.get(), "HouseBanner");
    Paint(banner_, "ui-white", {0.08f, 0.1f, 0.16f, 1});
    bannerText_ = Write(banner_, "Text", "", 40, {0, 0}, {1000, 120});
    // Only banner_ is switched on and off; the strip keeps its dark background. Without an ads
    // service it stays hidden.
    banner_->SetActive(false);
}

void ServiceOverlays::Build() {
    GameObject& root = gameObject();
    // Stretched over the whole parent, so the overlays below fill it too.
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
    root.sizeDelta = {0, 0};

    // Opaque: nothing of the game shows through the advert.
    clip_ = Fill(&root, "HouseAdvert");
    Paint(clip_, "ui-white", {0.02f, 0.05f, 0.12f, 1});
    clipText_ = Write(clip_, "Clip", "", 64, {0, 200}, {960, 500});
    clipText_->bold = true;
    countdown_ = Write(clip_, "Countdown", "", 160, {0, -200}, {600, 240}, {1, 0.84f, 0.2f, 1});
    // A round close button with a cross that fits its circle; placed where
    // the network puts it.
    close_ = clip_->AddChild("CloseAdvert");
    Paint(close_, "ui-circle", {0.9f, 0.25f, 0.25f, 1});
    close_->AddComponent<engine::Button>()->AddListener(
        [this] {
            if (ads_) ads_->Close();
        },
        {"ServiceOverlays", "CloseAdvert", ""});
    GameObject* cross = Fill(close_, "Cross");
    // The cross spans the middle 60%; its corners lie about 0.42 of the button's width from the
    // centre, inside the circle's 0.5.
    cross->anchorMin = {0.2f, 0.2f};
    cross->anchorMax = {0.8f, 0.8f};
    // Lets clicks on the cross reach the button beneath.
    Paint(cross, "ui-close")->raycastTarget = false;
    clip_->SetActive(false);

    // Added after the clip, so it is drawn above it when both show.
    dialog_ = Fill(&root, "ReviewDialog");
    Paint(dialog_, "ui-white", {0, 0, 0, 0.6f});
    GameObject* card = scenes::Place(dialog_, "Card", {0, 0}, {860, 700});
    Paint(card, "ui-panel");
    dialogTitle_ = Write(card, "Title", "", 60, {0, 220}, {780, 120}, {0.1f, 0.12f, 0.2f, 1});
    dialogTitle_->bold = true;
    dialogMessage_ = Write(card, "Message", "", 42, {0, 40}, {780, 220}, {0.2f, 0.22f, 0.3f, 1});
    // Centres at -190 and 190 with buttons 340 wide leave a gap of 40 between them.
    rateLabel_ = ButtonWithText(card, "Rate", {-190, -230}, {0.1f, 0.6f, 0.3f, 1}, [this] {
        if (review_) review_->Answer(true);
    });
    laterLabel_ = ButtonWithText(card, "Later", {190, -230}, {0.45f, 0.47f, 0.55f, 1}, [this] {
        if (review_) review_->Answer(false);
    });
    dialog_->SetActive(false);
}

void ServiceOverlays::Update() {
    // Long-lived objects made later would be drawn above; stay on top.
    gameObject().SetAsLastSibling();
    if (ads_) {
        engine::HouseAdsOverlay o = ads_->Overlay();
        banner_->SetActive(o.bannerShown);
        if (o.bannerShown) bannerText_->text = InLanguage("HOUSE_AD_BANNER", o.bannerText);
        clip_->SetActive(o.showing);
        if (o.showing) {
            clipText_->text = InLanguage("HOUSE_AD_CLIP", o.clipText);
            // Rounded up, so 4.2 seconds shows 5 and 0.3 still shows 1; the number goes once
            // closing is possible.
            countdown_->text =
                o.closeAvailable ? "" : std::to_string(static_cast<int>(std::ceil(o.secondsLeft)));
            close_->SetActive(o.closeAvailable);
            PlaceAt(close_, o.closeButton);
        }
    }
    if (review_) {
        const engine::ReviewDialog& d = review_->Dialog();
        dialog_->SetActive(d.shown);
        if (d.shown) {
            dialogTitle_->text = d.title;
            dialogMessage_->text = d.message;
            rateLabel_->text = d.rateLabel;
            laterLabel_->text = d.laterLabel;
        }
    }
}

}  // namespace crossbar::app
