#pragma once
// The privacy text that ships with the game, on a panel over everything: a
// dimmed ground that takes every touch, a card with the title, the text and a
// Close button. Any screen (the consent panel, the settings) shows it through
// Funciones::MostrarPrivacidad; its texts follow the language of the moment.
#include "engine/scene/GameObject.h"

namespace crossbar::scenes {

// A hidden panel named "Privacidad" over the whole of `parent`.
engine::GameObject* BuildPrivacyPanel(engine::GameObject& parent);

}  // namespace crossbar::scenes
