/*
 * Gives a scene object's name as binding text, empty for null.
 */
#include "engine/ui/Bind.h"

#include "engine/scene/GameObject.h"

namespace engine {

std::string BindingText(const GameObject* object) {
    return object ? object->name : std::string();
}

}  // namespace engine
