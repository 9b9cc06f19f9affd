/*
 * Builds the objects that the screens have in common out of a few small steps. Place and Fill make
 * a child and set its rectangle, Paint and Write put a picture or a text on it, and the larger
 * helpers combine these into cards, top bars and the loading overlay. Nothing is kept here: what
 * is made belongs to the object tree, and the returned pointers and structs only point into it.
 */
#include "scenes/Build.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/Engine.h"
#include "game/localization/LocalizedText.h"
#include "game/screens/ContadorMonedas.h"
#include "game/screens/Funciones.h"
#include "game/storage/Purse.h"
#include "scenes/Style.h"

namespace crossbar::scenes {

using engine::GameObject;

GameObject* Place(GameObject* parent, const std::string& name, engine::Vec2 centre,
                  engine::Vec2 size) {
    GameObject* o = parent->AddChild(name);
    o->anchoredPosition = centre;
    o->sizeDelta = size;
    return o;
}

GameObject* PlaceAtFraction(GameObject* parent, const std::string& name, engine::Vec2 fraction,
                            engine::Vec2 size) {
    GameObject* o = Place(parent, name, {0, 0}, size);
    // Equal anchors make a single point, and the zero offset from Place sets the centre on it:
    // {0.5, 1} is the middle of the parent's top edge.
    o->anchorMin = o->anchorMax = fraction;
    return o;
}

GameObject* Fill(GameObject* parent, const std::string& name) {
    GameObject* o = parent->AddChild(name);
    o->anchorMin = {0, 0};
    o->anchorMax = {1, 1};
    // With the anchors on opposite corners, the size is what is added to the parent's, so zero
    // means exactly as large, even if the parent changes size.
    o->sizeDelta = {0, 0};
    return o;
}

engine::Image* Paint(GameObject* object, const std::string& picture, engine::Color color) {
    // Adds a new image at each call and does not look for one already there, so an object should
    // be painted once.
    auto* image = object->AddComponent<engine::Image>();
    image->picture = engine::PictureLibrary::Get(picture);
    image->color = color;
    return image;
}

engine::Label* Write(GameObject* parent, const std::string& name, const std::string& text, int size,
                     engine::Vec2 centre, engine::Vec2 box, engine::Color color) {
    auto* label = Place(parent, name, centre, box)->AddComponent<engine::Label>(text, size);
    label->color = color;
    return label;
}

engine::Label* Localize(engine::Label* label, const std::string& key, const std::string& english) {
    // The component goes on the label's own object, and the same label is returned so that the
    // call can wrap Write.
    label->gameObject().AddComponent<LocalizedText>(key, english);
    return label;
}

GameObject* AddSound(GameObject* canvas, const std::string& name, const std::string& clip) {
    GameObject* o = canvas->AddChild(name);
    o->AddComponent<engine::AudioSource>(clip);
    return o;
}

engine::Button* AddButton(GameObject* parent, const std::string& name, engine::Vec2 centre,
                          engine::Vec2 size, const std::string& picture, engine::Color color) {
    GameObject* o = Place(parent, name, centre, size);
    Paint(o, picture, color);
    return o->AddComponent<engine::Button>();
}

engine::Deferred<Funciones> ShownFunciones() {
    // The function captures nothing and searches the current engine at each call, so no pointer to
    // a screen's component is stored. It can return null, after the warning.
    return {"Funciones", [] {
                Funciones* f = engine::Engine::Current().Find<Funciones>();
                if (!f)
                    engine::Log::Warning("A control wants Funciones, but no screen carries one");
                return f;
            }};
}

ModalCard AddModalCard(GameObject* parent, const std::string& name, engine::Vec2 centre,
                       engine::Vec2 size, engine::Color dim) {
    GameObject* panel = Fill(parent, name);
    Paint(panel, "ui-white", dim);
    // The card is a child of the panel, so hiding or showing the panel takes the card with it.
    GameObject* card = Place(panel, "Caja", centre, size);
    Paint(card, "ui-panel", style::kCard);
    return {panel, card};
}

CoinCounter AddCoinCounter(GameObject* bar, engine::Vec2 centre) {
    engine::Button* b = AddButton(bar, "Pistas", centre, {300, 120}, "ui-button");
    GameObject* o = &b->gameObject();
    // The picture lies over the button, so it must let touches through or a tap on the coin would
    // not reach the button. At -100 and 90 wide it spans -145 to -55, inside the plate's left edge
    // at -150.
    Paint(Place(o, "Moneda", {-100, 0}, {90, 90}), "ui-coin")->raycastTarget = false;
    engine::Label* count =
        Write(o, "TxtPistas", Purse::Suffix(), style::kCountSize, {40, 0}, {200, 100}, style::kInk);
    count->bold = true;
    return {b, count};
}

engine::Button* AddOfferButton(GameObject* bar, engine::Vec2 centre) {
    engine::Button* b = AddButton(bar, "BotonMas", centre, {110, 110}, "ui-circle", style::kAction);
    Paint(Place(&b->gameObject(), "Signo", {0, 0}, {70, 70}), "ui-plus")->raycastTarget = false;
    return b;
}

TopBar AddTopBar(GameObject* parent, const std::string& name, const TopBarLayout& layout) {
    GameObject* bar =
        Place(parent, name, {0, layout.y}, {engine::Engine::kCanvasWidth, style::kTopBarHeight});
    Paint(bar, "ui-white", style::kBar);
    style::FinishTopBar(bar, layout.gap);
    // The coins and the plus start empty; both branches below must fill them, because the count is
    // used after the branches and the caller gets all three.
    TopBar top{bar, {}, nullptr};
    if (!layout.compact) {
        top.coins = AddCoinCounter(bar, layout.coins);
        top.plus = AddOfferButton(bar, layout.plus);
    } else {
        top.coins.button = AddButton(bar, "BotonPistas", layout.coins, {100, 100}, "ui-coin");
        // The count's centre lies 140 right of the coin's. Being 170 wide it starts at 55, just
        // clear of the coin button, which ends at 50.
        top.coins.count = Write(bar, "Pistas", Purse::Suffix(), 52,
                                layout.coins + engine::Vec2{140, 0}, {170, 100});
        top.coins.count->bold = true;
        top.plus = AddButton(bar, "BotonMas", layout.plus, {110, 110}, "ui-circle", style::kAction);
        GameObject* signo = Fill(&top.plus->gameObject(), "BotonMasTexto");
        auto* label = signo->AddComponent<engine::Label>("+", 72);
        label->bold = true;
    }
    // Added after the branches so that both layouts get it; until it writes the count, the label
    // shows only the suffix.
    top.coins.count->gameObject().AddComponent<ContadorMonedas>();
    return top;
}

LoadingOverlay AddLoadingOverlay(GameObject* canvas) {
    GameObject* fade = Fill(canvas, "Fade");
    engine::Image* image = Paint(fade, "ui-white", style::kFadeStart);
    GameObject* barra = Place(fade, "Barra", {0, -700}, {800, 40});
    Paint(barra, "ui-bar", style::kTrackLight);
    auto* slider = barra->AddComponent<engine::Slider>();
    // The slider stretches its fill over the part of the track it has done.
    GameObject* relleno = Fill(barra, "Relleno");
    Paint(relleno, "ui-bar", style::kGold);
    // The fill must be a child of the track and be handed to the slider, which resizes it as the
    // value changes.
    slider->fillRect = relleno;
    // Hidden last, once all is built. The bar is a child of the fade, so this one call hides both,
    // and showing the fade brings both back.
    fade->SetActive(false);
    return {image, slider};
}

}  // namespace crossbar::scenes
