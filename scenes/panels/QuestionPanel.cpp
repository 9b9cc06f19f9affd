/*
 * Builds a confirmation card and wires what the panel itself can answer. The returned struct gives
 * the caller the PanelPregunta to ask with and the two buttons. The cancel button is bound here to
 * close the question, while the confirm button gets no listener. The panel is switched off last,
 * once its parts are in place.
 */
#include "scenes/panels/QuestionPanel.h"

#include "engine/ui/Label.h"
#include "scenes/Build.h"
#include "scenes/Style.h"

namespace crossbar::scenes {
namespace {

using namespace style;

// Hands back the button it was given, so it can wrap AddButton in one expression. The label starts
// empty because its words come from the language key.
engine::Button* Caption(engine::Button* b, const std::string& key, engine::Color ink) {
    Localize(Write(&b->gameObject(), "Texto", "", kButtonTextSize - 2, {0, 0}, {330, 110}, ink),
             key)
        ->bold = true;
    return b;
}

}  // namespace

QuestionPanel BuildQuestionPanel(engine::GameObject* canvas, const std::string& name,
                                 const QuestionPanelKeys& keys) {
    QuestionPanel q;
    const ModalCard modal = AddModalCard(canvas, name, {0, 0}, {900, 760}, kDim);
    q.panel = modal.panel;
    engine::GameObject* card = modal.card;
    Localize(Write(card, "Titulo", "", kTitleSize, {0, 250}, {820, 140}, kInk), keys.title)->bold =
        true;
    engine::Label* text = Write(card, "Texto", "", kBodySize + 4, {0, 40}, {820, 260}, kInkSoft);

    // The body label gets no Localize call: PanelPregunta receives it together with the three text
    // keys.
    q.pregunta = q.panel->AddComponent<PanelPregunta>();
    q.pregunta->texto = text;
    q.pregunta->clave = keys.text;
    q.pregunta->claveUno = keys.textOne;
    q.pregunta->claveNinguno = keys.textNone;

    q.cancel = Caption(AddButton(card, "Cancelar", {-200, -250}, {360, 130}, "ui-button", kWhite),
                       keys.cancel, kInk);
    PanelPregunta* pregunta = q.pregunta;
    // Every question panel's go-back button is known by its panel's name.
    CROSSBAR_BIND(q.cancel, pregunta, Cerrar, engine::Tag{name});
    q.confirm = Caption(AddButton(card, "Confirmar", {200, -250}, {360, 130}, "ui-button",
                                  keys.destructive ? kDanger : kAction),
                        keys.confirm, kWhite);
    q.panel->SetActive(false);
    return q;
}

}  // namespace crossbar::scenes
