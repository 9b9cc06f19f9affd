#pragma once
// The kit the screen builders share: placing a child, a picture on an object,
// labels (written, or showing a language key), sound objects, buttons, the
// modal card, the top bar with its coins and "+", and the loading overlay. Every helper
// takes the parent (or the object) by pointer, never null, and returns what it
// made so that calls can be chained. Controls are bound to what they do with
// CROSSBAR_BIND (engine/ui/Bind.h).
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace crossbar {
class Funciones;
}

namespace crossbar::scenes {

// Placing. Every child is placed one of two ways:
//  - Place: its centre at `centre`, measured from the parent's centre in
//    layout units (the default anchors and pivot). Builders use this one.
//  - PlaceAtFraction: its centre at `fraction` of the parent's rectangle
//    ({0, 0} bottom left, {1, 1} top right), for layouts that follow the
//    size of a panel made in several sizes (the clue panels).
engine::GameObject* Place(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                          engine::Vec2 size);
engine::GameObject* PlaceAtFraction(engine::GameObject* parent, const std::string& name,
                                    engine::Vec2 fraction, engine::Vec2 size);

// A child stretched over the parent's whole rectangle.
engine::GameObject* Fill(engine::GameObject* parent, const std::string& name);

// An image on `object` showing the named picture (none for an empty name),
// tinted by `color`.
engine::Image* Paint(engine::GameObject* object, const std::string& picture,
                     engine::Color color = engine::Color::White());

// A label of font `size` on a new child placed at `centre` in a `box`.
engine::Label* Write(engine::GameObject* parent, const std::string& name, const std::string& text,
                     int size, engine::Vec2 centre, engine::Vec2 box,
                     engine::Color color = engine::Color::White());

// Makes `label` show the text of the language key `key` once its screen
// starts; `english` is shown until the language table is ready, or where it
// lacks the key (empty: nothing).
engine::Label* Localize(engine::Label* label, const std::string& key,
                        const std::string& english = "");

// An object on the canvas that plays `clip`; screens hand it to whatever
// makes their clicks and chimes.
engine::GameObject* AddSound(engine::GameObject* canvas, const std::string& name,
                             const std::string& clip);

// A button on a new child placed at `centre`, drawn by the named picture in
// `color`; its listeners are the caller's.
engine::Button* AddButton(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                          engine::Vec2 size, const std::string& picture,
                          engine::Color color = engine::Color::White());

// The Funciones of the shown screen (or of the long-lived objects), found at
// each click, for the controls of the panels that outlive their screen (the
// consent and privacy panels): they must never hold on to a screen's
// component that has gone. A click with none found only warns.
engine::Deferred<Funciones> ShownFunciones();

// A modal card: a panel named `name` over the whole parent, dimmed by `dim`
// (it takes the touches meant for what lies below), with a card ("Caja") of
// `size` at `centre`. The panel is shown; builders hide it when they are done.
struct ModalCard {
    engine::GameObject* panel;
    engine::GameObject* card;
};
ModalCard AddModalCard(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                       engine::Vec2 size, engine::Color dim);

// The coin counter of a top bar: a light plate ("Pistas") that is a button,
// with a coin and the bold count, authored as Purse::Suffix().
struct CoinCounter {
    engine::Button* button;
    engine::Label* count;
};
CoinCounter AddCoinCounter(engine::GameObject* bar, engine::Vec2 centre);

// The round "+" of a top bar that asks for the coins' offer; its controller
// makes it pulse (PulseOfferButton) and binds it.
engine::Button* AddOfferButton(engine::GameObject* bar, engine::Vec2 centre);

// A screen's top bar: a strip of the bar colour named `name`, as wide as the
// canvas and style::kTopBarHeight tall, at height `y` in its parent, whose
// colour reaches up to the screen's edge `gap` units above it, with the
// coins and the offer's "+" at their centres. Its coins label always shows
// the coins the player holds (ContadorMonedas). The puzzle screen's bar is
// compact: a bare coin button with the count beside it and a written "+".
// The screen adds the rest (back, points, settings) and binds the controls.
struct TopBarLayout {
    float y = 0;
    float gap = 0;
    engine::Vec2 coins{0, 0};
    engine::Vec2 plus{0, 0};
    bool compact = false;
};
struct TopBar {
    engine::GameObject* bar;
    CoinCounter coins;
    engine::Button* plus;
};
TopBar AddTopBar(engine::GameObject* parent, const std::string& name, const TopBarLayout& layout);

// The loading overlay over the whole canvas, hidden: a clear fade ("Fade")
// that darkens while the next screen loads, and its progress bar near the
// foot of the screen. Added last, so that it lies above everything.
struct LoadingOverlay {
    engine::Image* fade;
    engine::Slider* bar;
};
LoadingOverlay AddLoadingOverlay(engine::GameObject* canvas);

}  // namespace crossbar::scenes
