#include "game/RegisterStatics.h"

#include "engine/scene/Fields.h"
#include "game/ads/Banner.h"
#include "game/ads/Bonificado.h"
#include "game/art/ArtRecipes.h"
#include "game/daily/Diario.h"
#include "game/localization/LocalizationManager.h"
#include "game/puzzle/GameManager.h"
#include "game/puzzle/PistasCompradas.h"
#include "game/screens/InicioController.h"
#include "game/screens/NivelController.h"
#include "game/screens/SeccionesManager.h"
#include "game/settings/Ajustes.h"
#include "game/stats/Estadisticas.h"

namespace crossbar {

void RegisterStatics() {
    static bool done = false;
    if (done) return;
    done = true;
    art::AddArtRecipes();
    engine::StaticFields::Register("LocalizationManager", &LocalizationManager::StaticFields);
    engine::StaticFields::Register("SeccionesManager", &SeccionesManager::StaticFields);
    engine::StaticFields::Register("NivelController", &NivelController::StaticFields);
    engine::StaticFields::Register("Bonificado", &Bonificado::StaticFields);
    engine::StaticFields::Register("GameManager", &GameManager::StaticFields);
    engine::StaticFields::Register("Banner", &Banner::StaticFields);
    engine::StaticFields::Register("Diario", &Diario::StaticFields);
    engine::StaticFields::Register("Estadisticas", &Estadisticas::StaticFields);
    engine::StaticFields::Register("Ajustes", &Ajustes::StaticFields);
}

void ResetStatics() {
    // The language manager: the one registered instance, the offer countdown
    // and the "more hints" pulse; set at start-up, live for the whole run.
    LocalizationManager::ResetStatics();
    // The start object holding the catalog: registered at start-up, for the run.
    InicioController::Instance = nullptr;
    // The section menu: the current player and its long-lived object, the
    // open section, the chosen level's points, the page count and the score
    // tables; set at each start of the menu, read by the later screens.
    SeccionesManager::ResetStatics();
    // The level screen: the chosen level's list and progress and the chosen
    // quiz; set by the menu and the level screen, read by the puzzle screen.
    NivelController::ResetStatics();
    // The puzzle screen: whether the chosen quiz is solved, its tile and the
    // level's progress file; set by the level screen, for one puzzle.
    GameManager::acertado = false;
    GameManager::nBotonNivel = 0;
    GameManager::extension.clear();
    // The rewarded advert: whether one is loaded, set by the SDK's events;
    // and the shown adverts still owed a reward or a close, kept past their
    // screen until both came (at most four). Both for the run. The list of
    // started offers (`vivos_`) is kept by the instances themselves, each
    // leaving it as it goes.
    Bonificado::rewardAdReady = false;
    Bonificado::DropAdvertsInFlight();
    // The banner requested last; set by each screen's banner, for the run.
    Banner::bv.reset();
    // The daily quiz: whether the puzzle playing is today's and its hints;
    // set by the menu's daily control, for one puzzle.
    Diario::ResetStatics();
    // The statistics read from their file, and the folder they belong to;
    // loaded on first use, for the run.
    Estadisticas::ResetStatics();
    // The hints bought on unsolved quizzes, read from their file, and the
    // folder they belong to; loaded on first use, for the run.
    PistasCompradas::ResetStatics();
    // The settings: a backup's outcome still to show, kept across the menu's
    // new start after a restore.
    Ajustes::ResetStatics();
}

}  // namespace crossbar
