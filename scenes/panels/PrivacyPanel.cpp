#include "scenes/panels/PrivacyPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizedText.h"
#include "scenes/Build.h"
#include "scenes/Style.h"

namespace crossbar::scenes {

using namespace style;

engine::GameObject* BuildPrivacyPanel(engine::GameObject& parent) {
    engine::GameObject* panel = Fill(&parent, "Privacidad");
    // The dimmed ground takes the touches meant for what lies below.
    Paint(panel, "ui-white", kDimOpaque);
    engine::GameObject* card = Place(panel, "Caja", {0, 0}, {980, 1500});
    Paint(card, "ui-panel", kCard);
    engine::Label* title = Write(card, "Titulo", "", kTitleSize, {0, 650}, {880, 110}, kInk);
    title->bold = true;
    title->gameObject().AddComponent<LocalizedText>("PRIVACY_POLICY");
    engine::Label* text = Write(card, "Texto", "", kBodySize, {0, 20}, {880, 1100}, kInkSoft);
    text->align = engine::TextAlign::TopLeft;
    text->gameObject().AddComponent<LocalizedText>("PRIVACY_TEXT");
    engine::Button* close = AddButton(card, "Cerrar", {0, -640}, {420, 130}, "ui-button", kAction);
    engine::Label* caption =
        Write(&close->gameObject(), "Texto", "", kButtonTextSize, {0, 0}, {380, 110}, kWhite);
    caption->bold = true;
    caption->gameObject().AddComponent<LocalizedText>("CLOSE");
    close->AddListener([panel] { panel->SetActive(false); },
                       {"Funciones", "Disabled", "Privacidad"});
    panel->SetActive(false);
    return panel;
}

}  // namespace crossbar::scenes
