#pragma once
// The small kit the screen builders share: a child placed at a point, a child
// over its whole parent, a picture on an object, a label, a sound object and a
// plain button. Every helper takes the parent (or the object) by pointer, never
// null, and returns what it made so that calls can be chained.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace crossbar::scenes {

// A child of `size` whose centre sits at `centre`, measured from the parent's
// centre (the default anchors and pivot).
engine::GameObject* Place(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                          engine::Vec2 size);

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

// An object on the canvas that plays `clip`; screens hand it to whatever
// makes their clicks and chimes.
engine::GameObject* AddSound(engine::GameObject* canvas, const std::string& name,
                             const std::string& clip);

// A button on a new child placed at `centre`, drawn by the named picture in
// `color`; its listeners are the caller's.
engine::Button* AddButton(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                          engine::Vec2 size, const std::string& picture,
                          engine::Color color = engine::Color::White());

}  // namespace crossbar::scenes
