#include "scenes/panels/QuestionPanel.h"

#include "engine/ui/Label.h"
#include "game/localization/LocalizedText.h"
#include "scenes/Build.h"
#include "scenes/Style.h"

namespace crossbar::scenes {
namespace {

using namespace style;

engine::Button* Caption(engine::Button* b, const std::string& key, engine::Color ink) {
    engine::Label* text =
        Write(&b->gameObject(), "Texto", "", kButtonTextSize - 2, {0, 0}, {330, 110}, ink);
    text->bold = true;
    text->gameObject().AddComponent<LocalizedText>(key);
    return b;
}

}  // namespace

QuestionPanel BuildQuestionPanel(engine::GameObject* canvas, const std::string& name,
                                 const QuestionPanelKeys& keys) {
    QuestionPanel q;
    q.panel = Fill(canvas, name);
    Paint(q.panel, "ui-white", kDim);
    engine::GameObject* card = Place(q.panel, "Caja", {0, 0}, {900, 760});
    Paint(card, "ui-panel", kCard);
    engine::Label* title = Write(card, "Titulo", "", kTitleSize, {0, 250}, {820, 140}, kInk);
    title->bold = true;
    title->gameObject().AddComponent<LocalizedText>(keys.title);
    engine::Label* text = Write(card, "Texto", "", kBodySize + 4, {0, 40}, {820, 260}, kInkSoft);

    q.pregunta = q.panel->AddComponent<PanelPregunta>();
    q.pregunta->texto = text;
    q.pregunta->clave = keys.text;
    q.pregunta->claveUno = keys.textOne;
    q.pregunta->claveNinguno = keys.textNone;

    q.cancel = Caption(AddButton(card, "Cancelar", {-200, -250}, {360, 130}, "ui-button", kWhite),
                       keys.cancel, kInk);
    PanelPregunta* pregunta = q.pregunta;
    q.cancel->AddListener([pregunta] { pregunta->Cerrar(); }, {"PanelPregunta", "Cerrar", name});
    q.confirm = Caption(AddButton(card, "Confirmar", {200, -250}, {360, 130}, "ui-button", kAction),
                        keys.confirm, kWhite);
    q.panel->SetActive(false);
    return q;
}

}  // namespace crossbar::scenes
