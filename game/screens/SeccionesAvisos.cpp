// The section menu's engagement prompts: the one-time classification of
// returning players, the count of days of play, the rating control and
// prompt with the in-app review flow, the emoji level for voters, and the
// news badge.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/services/ReviewService.h"
#include "engine/services/Services.h"
#include "game/screens/SeccionesManager.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/Player.h"
#include "game/storage/PrefKeys.h"

namespace crossbar {
namespace {

void Show(engine::GameObject* o) {
    if (o) o->SetActive(true);
}

}  // namespace

void SeccionesManager::ComprobarAvisos() {
    // Each test reads the preferences as the earlier steps left them.
    auto& prefs = engine::Services::Prefs();
    // The vote's emoji level is kept beside the statistics too: preferences
    // that were lost get it back.
    if (prefs.GetInt(PrefKeys::voto) != 1 && Estadisticas::Datos().nivelEmojis)
        prefs.SetInt(PrefKeys::voto, 1);
    if (prefs.GetInt(PrefKeys::jugador2020) == 0) ComprobarJugadorNuevo();
    if (prefs.GetInt(PrefKeys::nConexion) != 3 && prefs.GetInt(PrefKeys::voto) != 1 &&
        prefs.GetInt(PrefKeys::jugador2020) != 1)
        CalcularConexion();
    if (jugador->aciertos > 75) Show(configRate);
    if (prefs.GetInt(PrefKeys::voto) == 1) {
        Show(nivelEmojis);
        Estadisticas::AbrirNivelEmojis();
    }
    const int voto = prefs.GetInt(PrefKeys::voto);
    if (scoreTotal > 75 && voto != 1 && voto != 2 && prefs.GetInt(PrefKeys::nConexion) == 3 &&
        prefs.GetInt(PrefKeys::jugador2020) == 2)
        Show(panelRate);
}

void SeccionesManager::ComprobarJugadorNuevo() {
    auto& prefs = engine::Services::Prefs();
    if (jugador->aciertos > 50) {
        prefs.SetInt(PrefKeys::jugador2020, 1);
        Show(panelUpdate);
    } else if (jugadorGuardado_ || scoreTotal > 0) {
        // Preferences that were lost (a damaged file set aside) make no new
        // player of one whose player file or progress is there: the coins
        // stay theirs.
        prefs.SetInt(PrefKeys::jugador2020, 2);
    } else {
        // The coins are saved at once, like the choice: a game closed before
        // the next save would otherwise lose them for good, since the choice
        // is never made again.
        jugador->coins = 8;
        jugador->SavePlayer();
        prefs.SetInt(PrefKeys::jugador2020, 2);
    }
}

void SeccionesManager::CalcularConexion() {
    // Only the day of the month is compared, never the month or the year.
    auto& prefs = engine::Services::Prefs();
    const int hoy = engine::Time::DayOfMonth();
    const int ultimo = prefs.GetInt(PrefKeys::DateTime);
    const int dias = prefs.GetInt(PrefKeys::nConexion);
    int nuevos = 0;
    if (ultimo == 0)
        nuevos = 1;
    else if ((dias == 1 || dias == 2) && ultimo != hoy)
        nuevos = dias + 1;
    if (nuevos == 0) return;
    prefs.SetInt(PrefKeys::DateTime, hoy);
    prefs.SetInt(PrefKeys::nConexion, nuevos);
}

void SeccionesManager::QuitarNovedad() {
    engine::Services::Prefs().SetInt(PrefKeys::novedad, 1);
}

void SeccionesManager::UserRating() {
    StartSequence(RequireRate());
}

engine::Sequence SeccionesManager::RequireRate() {
    if (!engine::Services::HasReview()) {
        engine::Log::Warning("SeccionesManager: no review service is installed");
        co_return;
    }
    reviewManager_ = &engine::Services::Review();
    // The operations stay owned here; the waits only look at them.
    std::shared_ptr<engine::ReviewOperation> request = reviewManager_->RequestReviewFlow();
    engine::ReviewOperation* pendiente = request.get();
    co_await engine::WaitUntil([pendiente] { return pendiente->IsDone(); });
    if (request->Error() != engine::ReviewErrorCode::NoError) {
        engine::Log::Info(request->ErrorName());
        co_return;
    }
    std::shared_ptr<engine::ReviewOperation> launch =
        reviewManager_->LaunchReviewFlow(request->Result());
    pendiente = launch.get();
    co_await engine::WaitUntil([pendiente] { return pendiente->IsDone(); });
    engine::Log::Info("LaunchFlow operation: " + launch->ToString());
    if (launch->Error() == engine::ReviewErrorCode::NoError) {
        if (panelRate) panelRate->SetActive(false);
        co_return;
    }
    engine::Log::Info(launch->ErrorName());
}

}  // namespace crossbar
