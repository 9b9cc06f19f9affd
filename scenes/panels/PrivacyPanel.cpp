/*
 * Puts the privacy card together from the shared modal, text and button helpers and returns the
 * panel inactive; each call builds a new panel.
 */
#include "scenes/panels/PrivacyPanel.h"

#include "engine/ui/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/Funciones.h"
#include "scenes/Build.h"
#include "scenes/Style.h"

namespace crossbar::scenes {

using namespace style;

engine::GameObject* BuildPrivacyPanel(engine::GameObject& parent) {
    const ModalCard modal = AddModalCard(&parent, "Privacidad", {0, 0}, {980, 1500}, kDimOpaque);
    engine::GameObject* panel = modal.panel;
    engine::GameObject* card = modal.card;
    Localize(Write(card, "Titulo", "", kTitleSize, {0, 650}, {880, 110}, kInk), "PRIVACY_POLICY")
        ->bold = true;
    // Measured from the card's centre, this box runs from 570 down to -530. The title ends at 595
    // and the button starts at -575, so a taller box soon overlaps one of them.
    Localize(Write(card, "Texto", "", kBodySize, {0, 20}, {880, 1100}, kInkSoft), "PRIVACY_TEXT")
        ->align = engine::TextAlign::TopLeft;
    engine::Button* close = AddButton(card, "Cerrar", {0, -640}, {420, 130}, "ui-button", kAction);
    Localize(Write(&close->gameObject(), "Texto", "", kButtonTextSize, {0, 0}, {380, 110}, kWhite),
             "CLOSE")
        ->bold = true;
    CROSSBAR_BIND(close, ShownFunciones(), Disabled, panel);
    panel->SetActive(false);
    return panel;
}

}  // namespace crossbar::scenes
