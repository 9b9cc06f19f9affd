#pragma once
// The question put before something that cannot be undone, for any screen: a
// dimmed cover over the whole canvas, a card with a title, the text of a
// PanelPregunta, a go-back button bound to PanelPregunta.Cerrar and a go-on
// button whose listeners are the caller's. Hidden until asked.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/widgets/PanelPregunta.h"

namespace crossbar::scenes {

struct QuestionPanelKeys {
    std::string title;                    // language key of the title
    std::string text, textOne, textNone;  // PanelPregunta's keys
    std::string cancel;                   // the go-back button's caption
    std::string confirm;                  // the go-on button's caption
    // The go-on button does what cannot be undone: drawn in red, not in the
    // action colour.
    bool destructive = false;
};

struct QuestionPanel {
    engine::GameObject* panel = nullptr;
    PanelPregunta* pregunta = nullptr;
    engine::Button* cancel = nullptr;
    engine::Button* confirm = nullptr;
};

QuestionPanel BuildQuestionPanel(engine::GameObject* canvas, const std::string& name,
                                 const QuestionPanelKeys& keys);

}  // namespace crossbar::scenes
