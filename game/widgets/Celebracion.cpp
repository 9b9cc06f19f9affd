/*
 * Plays a burst of sparks and a coin's flight by starting timed tweens and one sequence. Lanzar
 * puts the pieces back to their starting state, shows them and sets them moving; Aterrizar then
 * waits alongside the tweens to land the coin, sound it, bounce the purse and hide the sparks. The
 * two agree only through the shared durations, so a change to kVuelo or kSegundos moves both.
 */
#include "game/widgets/Celebracion.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sequence.h"
#include "engine/ui/Image.h"

namespace crossbar {
namespace {

// The coin's flight; it lands with the rest of the time for the purse's bounce.
constexpr float kVuelo = 0.33f;
// Half the time left after the flight: (0.45 - 0.33) / 2 = 0.06 seconds to grow and as much to
// shrink.
constexpr float kRebote = (Celebracion::kSegundos - kVuelo) / 2;

}  // namespace

void Celebracion::Lanzar() {
    const float n = static_cast<float>(chispas.size());
    for (std::size_t i = 0; i < chispas.size(); ++i) {
        engine::GameObject* c = chispas[i];
        if (!c) continue;
        // Spreads the sparks evenly round a full turn: of 8, number 2 gets a quarter turn and
        // flies straight up by `alcance`. A null entry still counts in `n`, so it leaves a gap. An
        // empty list never reaches this division.
        const float angulo = 6.2831853f * static_cast<float>(i) / n;
        // The last launch left the spark far out, small and clear, so position, scale and opacity
        // are all reset before the tweens start.
        c->anchoredPosition = {0, 0};
        c->localScale = {1, 1, 1};
        c->SetActive(true);
        engine::TweenMoveLocalX(c, alcance * std::cos(angulo), kSegundos);
        engine::TweenMoveLocalY(c, alcance * std::sin(angulo), kSegundos);
        engine::TweenScale(c, {0.3f, 0.3f, 0}, kSegundos);
        if (auto* img = c->GetComponent<engine::Image>()) {
            img->SetOpacity(1);
            engine::TweenOpacity(img, 0, kSegundos);
        }
    }
    if (moneda) {
        moneda->anchoredPosition = desde;
        moneda->localScale = {1, 1, 1};
        moneda->SetActive(true);
        engine::TweenMoveLocalX(moneda, hacia.x, kVuelo);
        engine::TweenMoveLocalY(moneda, hacia.y, kVuelo);
        engine::TweenScale(moneda, {0.6f, 0.6f, 0}, kVuelo);
    }
    StartSequence(Aterrizar());
}

engine::Sequence Celebracion::Aterrizar() {
    co_await engine::WaitSeconds(kVuelo);
    if (moneda) moneda->SetActive(false);
    if (sonido)
        if (auto* src = sonido->GetComponent<engine::AudioSource>()) src->Play();
    if (bolsa) {
        engine::TweenScale(bolsa, {1.25f, 1.25f, 0}, kRebote);
        // Delayed until the growth has ended, so that the two tweens do not pull the scale both
        // ways at once.
        engine::TweenScale(bolsa, {1, 1, 0}, kRebote).Delay(kRebote);
    }
    // The sparks' tweens have run since Lanzar, so waiting the remaining 0.12 seconds hides them
    // just as they finish.
    co_await engine::WaitSeconds(Celebracion::kSegundos - kVuelo);
    for (engine::GameObject* c : chispas)
        if (c) c->SetActive(false);
}

void Celebracion::Fields(engine::FieldList& f) {
    f("moneda", moneda);
    f("bolsa", bolsa);
    f("chispas", chispas);
    f("sonido", sonido);
}

}  // namespace crossbar
