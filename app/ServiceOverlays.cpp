/*
 * Draws what the advert and review services want on screen: a banner strip, a full-screen house
 * advert and a review dialog. The constructor builds the strip as a separate object, Awake builds
 * the other two under this component's own object, and both leave everything hidden but the
 * strip's background. Update then copies the services' state into these objects, using pointers
 * that Build has set, so Awake has to come first. Clicks travel the other way: the buttons only
 * call the services, and a later Update shows what changed.
 */
#include "app/ServiceOverlays.h"

#include <cmath>

#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/services/DialogReview.h"
#include "engine/services/HouseAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"

namespace crossbar::app {
namespace {

using engine::GameObject;

// Places an object at an overlay rectangle (top-left origin, y down).
void Place(GameObject* o, const engine::OverlayRect& r) {
    // With anchors and pivot all at the bottom left, the position is the rectangle's lower left
    // corner. One at y = 40 and 100 high goes to 1920 - 40 - 100 = 1780.
    o->anchorMin = o->anchorMax = {0, 0};
    o->pivot = {0, 0};
    o->sizeDelta = {r.width, r.height};
    o->anchoredPosition = {r.x, 1920 - r.y - r.height};
}

// Anchors and size are left as AddChild made them; callers set them afterwards.
GameObject* Panel(GameObject& parent, const std::string& name, const char* picture,
                  engine::Color c) {
    GameObject* o = parent.AddChild(name);
    auto* img = o->AddComponent<engine::Image>();
    img->picture = engine::PictureLibrary::Get(picture);
    img->color = c;
    return o;
}

engine::Label* Text(GameObject& parent, const std::string& name, int size, engine::Vec2 pos,
                    engine::Vec2 box) {
    GameObject* o = parent.AddChild(name);
    o->anchoredPosition = pos;
    o->sizeDelta = box;
    return o->AddComponent<engine::Label>("", size);
}

// Returns the label, because that is what Update rewrites later; the button's object is handed out
// through `out`, which may be null.
engine::Label* ButtonWithText(GameObject& parent, const std::string& name, engine::Color c,
                              std::function<void()> onClick, GameObject** out) {
    GameObject* o = Panel(parent, name, "ui-button", c);
    o->AddComponent<engine::Button>()->AddListener(std::move(onClick),
                                                   {"ServiceOverlays", name, ""});
    GameObject* t = o->AddChild("Text");
    // Stretched anchors with no extra size make the text fill the button, whatever size the caller
    // gives it afterwards.
    t->anchorMin = {0, 0};
    t->anchorMax = {1, 1};
    t->sizeDelta = {0, 0};
    auto* label = t->AddComponent<engine::Label>("", 44);
    label->bold = true;
    if (out) *out = o;
    return label;
}

// The house advert's words in the player's language, once a language table
// is loaded; the network's own words before.
std::string InLanguage(const std::string& key, const std::string& fallback) {
    LocalizationManager* m = LocalizationManager::instance;
    if (!m || !m->GetIsReady()) return fallback;
    std::string text = m->GetLocalizedValue(key);
    // A key the table lacks comes back as missingTextString, which must not reach the player.
    return text == m->missingTextString ? fallback : text;
}

}  // namespace

// Both services are optional and not owned; one that is given must outlive this component.
ServiceOverlays::ServiceOverlays(engine::HouseAds* ads, engine::DialogReview* review)
    : ads_(ads), review_(review) {
    BuildStrip();
}

ServiceOverlays::~ServiceOverlays() = default;

// The advert and the dialog hang on gameObject(), so they are built here and not in the
// constructor; the strip needs no parent.
void ServiceOverlays::Awake() {
    Build();
}

void ServiceOverlays::BuildStrip() {
    // strip_ owns the whole strip; banner_ and bannerText_ point into it and are valid only as
    // long as it lives.
    strip_ = std::make_unique<GameObject>("BannerStrip");
    strip_->sizeDelta = {1080, kBannerHeight};
    strip_->anchoredPosition = {540, kBannerHeight / 2};
    strip_->AddComponent<engine::Image>()->color = {0.03f, 0.04f, 0.07f, 1};
    banner_ = Panel(*strip_, "HouseBanner", "ui-white", {0.08f, 0.1f, 0.16f, 1});
    banner_->anchorMin = {0, 0};
    banner_->anchorMax = {1, 1};
    banner_->sizeDelta = {0, 0};
    bannerText_ = Text(*banner_, "Text", 40, {0, 0}, {1000, 120});
    banner_->SetActive(false);
}

// The advert is added before the dialog, and later siblings are drawn above earlier ones, so the
// dialog ends up on top if both are shown.
void ServiceOverlays::Build() {
    GameObject& root = gameObject();
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
    root.sizeDelta = {0, 0};

    // Opaque: nothing of the game shows through the advert.
    clip_ = Panel(root, "HouseAdvert", "ui-white", {0.02f, 0.05f, 0.12f, 1});
    clip_->anchorMin = {0, 0};
    clip_->anchorMax = {1, 1};
    clip_->sizeDelta = {0, 0};
    clipText_ = Text(*clip_, "Clip", 64, {0, 200}, {960, 500});
    clipText_->bold = true;
    countdown_ = Text(*clip_, "Countdown", 160, {0, -200}, {600, 240});
    countdown_->color = {1, 0.84f, 0.2f, 1};
    // A round close button with a cross that fits its circle.
    close_ = Panel(*clip_, "CloseAdvert", "ui-circle", {0.9f, 0.25f, 0.25f, 1});
    // The listener captures `this`, so the button must not outlive the component.
    close_->AddComponent<engine::Button>()->AddListener(
        [this] {
            if (ads_) ads_->Close();
        },
        {"ServiceOverlays", "CloseAdvert", ""});
    GameObject* cross = Panel(*close_, "Cross", "ui-close", {1, 1, 1, 1});
    // The cross takes the middle 60 percent of the button, so it scales with whatever size Place
    // gives the circle.
    cross->anchorMin = {0.2f, 0.2f};
    cross->anchorMax = {0.8f, 0.8f};
    cross->sizeDelta = {0, 0};
    // The cross lies over the button and would otherwise catch the clicks meant for it.
    cross->GetComponent<engine::Image>()->raycastTarget = false;
    clip_->SetActive(false);

    dialog_ = Panel(root, "ReviewDialog", "ui-white", {0, 0, 0, 0.6f});
    dialog_->anchorMin = {0, 0};
    dialog_->anchorMax = {1, 1};
    dialog_->sizeDelta = {0, 0};
    GameObject* card = Panel(*dialog_, "Card", "ui-panel", {1, 1, 1, 1});
    card->sizeDelta = {860, 700};
    dialogTitle_ = Text(*card, "Title", 60, {0, 220}, {780, 120});
    dialogTitle_->color = {0.1f, 0.12f, 0.2f, 1};
    dialogTitle_->bold = true;
    dialogMessage_ = Text(*card, "Message", 42, {0, 40}, {780, 220});
    dialogMessage_->color = {0.2f, 0.22f, 0.3f, 1};
    GameObject* rate = nullptr;
    GameObject* later = nullptr;
    rateLabel_ = ButtonWithText(
        *card, "Rate", {0.1f, 0.6f, 0.3f, 1},
        [this] {
            if (review_) review_->Answer(true);
        },
        &rate);
    laterLabel_ = ButtonWithText(
        *card, "Later", {0.45f, 0.47f, 0.55f, 1},
        [this] {
            if (review_) review_->Answer(false);
        },
        &later);
    // Measured from the card's middle, each button spans 20 to 360 units to its side: 40 between
    // them, and 70 left to the edge of the 860 wide card.
    rate->sizeDelta = later->sizeDelta = {340, 130};
    rate->anchoredPosition = {-190, -230};
    later->anchoredPosition = {190, -230};
    dialog_->SetActive(false);
}

void ServiceOverlays::Update() {
    // Long-lived objects made later would be drawn above; stay on top.
    gameObject().SetAsLastSibling();
    // The state is fetched once per update, so the banner, countdown and close button all show the
    // same moment.
    if (ads_) {
        engine::HouseAdsOverlay o = ads_->Overlay();
        banner_->SetActive(o.bannerShown);
        if (o.bannerShown) bannerText_->text = InLanguage("HOUSE_AD_BANNER", o.bannerText);
        clip_->SetActive(o.showing);
        if (o.showing) {
            clipText_->text = InLanguage("HOUSE_AD_CLIP", o.clipText);
            // Rounded up, so 4.2 seconds left shows 5 and 0.3 shows 1; the number goes blank once
            // the advert can be closed.
            countdown_->text =
                o.closeAvailable ? "" : std::to_string(static_cast<int>(std::ceil(o.secondsLeft)));
            close_->SetActive(o.closeAvailable);
            // Placed anew on each update while the advert shows, as the service decides the
            // rectangle.
            Place(close_, o.closeButton);
        }
    }
    if (review_) {
        const engine::ReviewDialog& d = review_->Dialog();
        dialog_->SetActive(d.shown);
        // Unlike the adverts, these words are used as the service gives them, without going
        // through InLanguage.
        if (d.shown) {
            dialogTitle_->text = d.title;
            dialogMessage_->text = d.message;
            rateLabel_->text = d.rateLabel;
            laterLabel_->text = d.laterLabel;
        }
    }
}

}  // namespace crossbar::app
