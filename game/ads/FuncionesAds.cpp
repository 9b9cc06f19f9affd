// The advert offer display of the puzzle screen, brought in line with the
// offer timer on every frame. Each branch acts only when the controls are not
// yet in its arrangement, so the calls are idle between transitions.
#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/Funciones.h"

namespace crossbar {
namespace {

bool Interactable(const engine::Button* b) {
    return b && b->interactable;
}
void SetInteractable(engine::Button* b, bool on) {
    if (b) b->interactable = on;
}
void SetShown(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Whole seconds, rounded half away from zero, with the minus sign of a count
// that has passed 0.
std::string WholeSeconds(float seconds) {
    long value = std::lround(seconds);
    return std::to_string(value);
}

}  // namespace

void Funciones::AdsListo(engine::Button* botonMas, std::int32_t coins, engine::GameObject* pAnuncio,
                         engine::GameObject* pTemporizador, engine::Button* pistas) {
    if (coins <= 14) {
        if (!Interactable(botonMas)) {
            SetInteractable(botonMas, true);
            SetShown(pAnuncio, true);
            SetShown(pTemporizador, false);
        }
    } else if (Interactable(botonMas)) {
        SetInteractable(botonMas, false);
        SetInteractable(pistas, false);
    }
}

void Funciones::AdsEspera(engine::Button* botonMas, std::int32_t coins,
                          engine::GameObject* pAnuncio, engine::GameObject* pTemporizador,
                          engine::Button* pistas, engine::Label* txtContador) {
    if (coins <= 14) {
        if (txtContador) txtContador->text = WholeSeconds(LocalizationManager::contador);
        if (Interactable(botonMas) || !Interactable(pistas)) {
            if (!LocalizationManager::iniciarTiempo) {
                LocalizationManager::contador = LocalizationManager::kLaterWait;
                LocalizationManager::iniciarTiempo = true;
            }
            SetInteractable(botonMas, false);
            SetShown(pTemporizador, true);
            SetShown(pAnuncio, false);
            SetInteractable(pistas, true);
        }
    } else if (Interactable(botonMas) || Interactable(pistas)) {
        SetInteractable(botonMas, false);
        SetInteractable(pistas, false);
    }
}

}  // namespace crossbar
