#include "game/RegisterStatics.h"

#include "engine/scene/Fields.h"
#include "game/ads/Banner.h"
#include "game/ads/Bonificado.h"
#include "game/daily/Diario.h"
#include "game/localization/LocalizationManager.h"
#include "game/puzzle/GameManager.h"
#include "game/screens/NivelController.h"
#include "game/screens/SeccionesManager.h"
#include "game/settings/Ajustes.h"
#include "game/stats/Estadisticas.h"

namespace crossbar {

void RegisterStatics() {
    static bool done = false;
    if (done) return;
    done = true;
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

}  // namespace crossbar
