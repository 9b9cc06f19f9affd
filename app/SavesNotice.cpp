/*
 * Shows a card whenever the reason function returns a text other than the last one shown. Awake
 * builds the card once and hides it, Update asks for the reason and Cerrar puts the card away.
 * mostrado_ decides what is visible: Update applies it to the card again each time, so a change
 * made to the card alone does not last.
 */
#include "app/SavesNotice.h"

#include "engine/pictures/PictureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace crossbar::app {

void SavesNotice::Awake() {
    using engine::GameObject;
    GameObject& root = gameObject();
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
    root.sizeDelta = {0, 0};
    card_ = root.AddChild("Card");
    card_->anchorMin = card_->anchorMax = {0.5f, 1};
    card_->sizeDelta = {1000, 420};
    card_->anchoredPosition = {0, -250};
    auto* back = card_->AddComponent<engine::Image>();
    back->picture = engine::PictureLibrary::Get("ui-panel");
    back->color = {0.55f, 0.12f, 0.1f, 0.96f};
    GameObject* text = card_->AddChild("Text");
    text->anchoredPosition = {0, 60};
    text->sizeDelta = {900, 230};
    label_ = text->AddComponent<engine::Label>("", 44);
    GameObject* ok = card_->AddChild("Ok");
    ok->sizeDelta = {260, 110};
    ok->anchoredPosition = {0, -135};
    auto* okImage = ok->AddComponent<engine::Image>();
    okImage->picture = engine::PictureLibrary::Get("ui-button");
    okImage->color = {1, 1, 1, 1};
    ok->AddComponent<engine::Button>()->AddListener([this] { Cerrar(); },
                                                    {"SavesNotice", "Cerrar", ""});
    GameObject* okText = ok->AddChild("Text");
    okText->anchorMin = {0, 0};
    okText->anchorMax = {1, 1};
    okText->sizeDelta = {0, 0};
    auto* okLabel = okText->AddComponent<engine::Label>("OK", 44);
    okLabel->bold = true;
    okLabel->color = {0.1f, 0.12f, 0.2f, 1};
    card_->SetActive(false);
}

void SavesNotice::Update() {
    // Long-lived objects made later would be drawn above; stay on top.
    gameObject().SetAsLastSibling();
    texto_ = reason_ ? reason_() : std::string();
    // Only the last reason is remembered. After A is closed, A again stays quiet, B opens the
    // card, and A after B opens it once more. An empty reason leaves an open card open.
    if (!texto_.empty() && texto_ != dicho_) {
        dicho_ = texto_;
        label_->text = texto_;
        mostrado_ = true;
    }
    card_->SetActive(mostrado_);
}

// dicho_ is kept, or the next Update would open the card again for the same reason. card_ is null
// until Awake has run.
void SavesNotice::Cerrar() {
    mostrado_ = false;
    if (card_) card_->SetActive(false);
}

void SavesNotice::Fields(engine::FieldList& f) {
    f("texto", texto_);
    f("mostrado", mostrado_);
}

}  // namespace crossbar::app
