// The advert offer display of the puzzle screen, brought in line with the
// offer timer on every frame. Each branch acts only when the controls are not
// yet in its arrangement, so the calls are idle between transitions.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/Funciones.h"
#include "game/storage/Purse.h"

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

// The wait as minutes and seconds ("3:47"); a count that has passed 0 while
// no advert is loaded shows "0:00".
std::string MinutesAndSeconds(float seconds) {
    long value = std::max(0L, std::lround(seconds));
    std::string s = std::to_string(value % 60);
    return std::to_string(value / 60) + ":" + (s.size() < 2 ? "0" : "") + s;
}

// The timer strip says the purse is full (its "Lleno" text) instead of
// counting down; it changes only when the state does.
void PurseFull(engine::GameObject* timer, bool full) {
    if (!timer) return;
    engine::GameObject* lleno = timer->FindDescendant("Lleno");
    if (!lleno || lleno->ActiveSelf() == full) return;
    lleno->SetActive(full);
    for (const char* part : {"Reloj", "Contador"})
        if (engine::GameObject* o = timer->FindDescendant(part)) o->SetActive(!full);
}

// A full purse takes no coins: the strip says so where the offer would be.
void ShowPurseFull(engine::GameObject* pAnuncio, engine::GameObject* pTemporizador) {
    if (pAnuncio && pAnuncio->ActiveSelf()) SetShown(pAnuncio, false);
    if (pTemporizador && !pTemporizador->ActiveSelf()) SetShown(pTemporizador, true);
    PurseFull(pTemporizador, true);
}

}  // namespace

void Funciones::AdsListo(engine::Button* botonMas, std::int32_t coins, engine::GameObject* pAnuncio,
                         engine::GameObject* pTemporizador, engine::Button* pistas) {
    if (!Purse::Full(coins)) {
        PurseFull(pTemporizador, false);
        if (!Interactable(botonMas)) {
            SetInteractable(botonMas, true);
            SetShown(pAnuncio, true);
            SetShown(pTemporizador, false);
        }
    } else {
        if (Interactable(botonMas)) {
            SetInteractable(botonMas, false);
            SetInteractable(pistas, false);
        }
        ShowPurseFull(pAnuncio, pTemporizador);
    }
}

void Funciones::AdsEspera(engine::Button* botonMas, std::int32_t coins,
                          engine::GameObject* pAnuncio, engine::GameObject* pTemporizador,
                          engine::Button* pistas, engine::Label* txtContador) {
    if (!Purse::Full(coins)) {
        PurseFull(pTemporizador, false);
        if (txtContador) txtContador->text = MinutesAndSeconds(LocalizationManager::contador);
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
    } else {
        if (Interactable(botonMas) || Interactable(pistas)) {
            SetInteractable(botonMas, false);
            SetInteractable(pistas, false);
        }
        ShowPurseFull(pAnuncio, pTemporizador);
    }
}

}  // namespace crossbar
