#include "scenes/Build.h"

#include "engine/audio/Audio.h"
#include "engine/pictures/PictureLibrary.h"

namespace crossbar::scenes {

using engine::GameObject;

GameObject* Place(GameObject* parent, const std::string& name, engine::Vec2 centre,
                  engine::Vec2 size) {
    GameObject* o = parent->AddChild(name);
    o->anchoredPosition = centre;
    o->sizeDelta = size;
    return o;
}

GameObject* Fill(GameObject* parent, const std::string& name) {
    GameObject* o = parent->AddChild(name);
    o->anchorMin = {0, 0};
    o->anchorMax = {1, 1};
    o->sizeDelta = {0, 0};
    return o;
}

engine::Image* Paint(GameObject* object, const std::string& picture, engine::Color color) {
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

}  // namespace crossbar::scenes
