/*
 * Redraws the section menu's daily card from the clock and the stored streak. Start draws it once
 * and Update draws it again whenever the second of the day changes, so the change of day at
 * midnight shows without a separate check.
 */
#include "game/daily/TarjetaDiario.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/daily/Diario.h"
#include "game/localization/LocalizationManager.h"

namespace crossbar {

void TarjetaDiario::Start() {
    Mostrar();
}

void TarjetaDiario::Update() {
    // The wait is shown in minutes: a new text at most once a second.
    if (engine::Time::SecondsOfDay() != segundosMostrados_) Mostrar();
}

void TarjetaDiario::Mostrar() {
    segundosMostrados_ = engine::Time::SecondsOfDay();
    const engine::Date hoy = engine::Time::Today();
    const bool hecho = Diario::ResueltoHoy(hoy);
    if (boton) boton->interactable = !hecho;
    // The button and this notice are set before the label is looked at, so a card without a label
    // still locks.
    if (aviso && aviso->ActiveSelf() != hecho) aviso->SetActive(hecho);
    if (!txtEstado) return;
    // A stored streak is read as at least 1, so "0" here means that none is alive.
    const std::string racha = std::to_string(Diario::RachaActual(hoy));
    if (hecho) {
        std::string texto = Rellenar(LocalizationManager::Lookup("DAILY_DONE"), "streak", racha);
        txtEstado->text =
            Rellenar(std::move(texto), "time",
                     Diario::TextoEspera(86400 - segundosMostrados_, &LocalizationManager::Lookup));
    } else if (racha == "0") {
        txtEstado->text = LocalizationManager::Lookup("DAILY_NEW");
    } else {
        txtEstado->text = Rellenar(LocalizationManager::Lookup("DAILY_PLAY"), "streak", racha);
    }
}

void TarjetaDiario::Fields(engine::FieldList& f) {
    f("boton", boton);
    f("txtEstado", txtEstado);
    f("aviso", aviso);
}

}  // namespace crossbar
