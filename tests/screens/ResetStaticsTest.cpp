// After a run that moved every static of the game, one ResetStatics puts each
// back as a fresh process has it.
#include <gtest/gtest.h>

#include "game/RegisterStatics.h"
#include "game/ads/Banner.h"
#include "game/ads/Bonificado.h"
#include "game/content/Data.h"
#include "game/daily/Diario.h"
#include "game/localization/LocalizationManager.h"
#include "game/puzzle/GameManager.h"
#include "game/screens/InicioController.h"
#include "game/screens/NivelController.h"
#include "game/screens/SeccionesManager.h"

using namespace crossbar;

// Values are first moved away from their starting ones, then a single call has to bring them back.
// A new static needs a line in both halves: without the first, its check would pass even if the
// reset skipped it.
TEST(ResetStatics, EveryStaticOfTheGameIsAsInAFreshProcess) {
    Data data;
    // Two entries are needed because gameElegido points at the second. These pointers lead into a
    // local object, so the reset also keeps them from dangling after the test.
    data.logos1.resize(2);
    LocalizationManager::iniciarTiempo = false;
    LocalizationManager::contador = 3;
    LocalizationManager::botonMas = true;
    SeccionesManager::seccionActual = 4;
    SeccionesManager::puntosSeccionElegida = "3/28";
    SeccionesManager::nPaginasSeccion = 6;
    SeccionesManager::totalAnterior = 40;
    // Disturbs both a value and a length: the last of nine scores in one table, and an extra entry
    // in another that should hold one.
    SeccionesManager::puntuaciones[0][8] = 5;
    SeccionesManager::puntuaciones[5].push_back(1);
    NivelController::elemento = &data.logos1;
    NivelController::nomCargarDatos = std::make_shared<std::vector<std::string>>();
    NivelController::gameElegido = &data.logos1[1];
    NivelController::contadorDinamico = 9;
    GameManager::acertado = true;
    GameManager::nBotonNivel = 12;
    GameManager::extension = "Logos1.kvd";
    Bonificado::rewardAdReady = true;
    Diario::activo = true;
    Diario::pistas = 2;
    // Keeps the table's address, because the reset must refill it in place; replacing it would
    // leave readers with a stale pointer.
    const std::vector<std::int32_t>* logos = &SeccionesManager::puntuaciones[0];

    ResetStatics();

    EXPECT_EQ(LocalizationManager::instance, nullptr);
    EXPECT_TRUE(LocalizationManager::iniciarTiempo);
    EXPECT_EQ(LocalizationManager::contador, LocalizationManager::kFirstWait);
    EXPECT_FALSE(LocalizationManager::botonMas);
    EXPECT_EQ(InicioController::Instance, nullptr);
    EXPECT_EQ(SeccionesManager::jugador, nullptr);
    EXPECT_EQ(SeccionesManager::seccionActual, 0);
    EXPECT_EQ(SeccionesManager::puntosSeccionElegida, "");
    EXPECT_EQ(SeccionesManager::nPaginasSeccion, 0);
    // The resting value is -1, not 0, so a reset that simply zeroed everything would fail here.
    EXPECT_EQ(SeccionesManager::totalAnterior, -1);
    // One zero per level of each section, in the same tables scripts read.
    ASSERT_EQ(SeccionesManager::puntuaciones.size(), 6u);
    // Comparing whole vectors checks length and content together: the last table was two long and
    // must be back to one zero.
    const std::size_t levels[] = {9, 8, 2, 6, 2, 1};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(SeccionesManager::puntuaciones[k], std::vector<std::int32_t>(levels[k], 0)) << k;
    EXPECT_EQ(&SeccionesManager::puntuaciones[0], logos);
    EXPECT_EQ(NivelController::elemento, nullptr);
    EXPECT_EQ(NivelController::nomCargarDatos, nullptr);
    EXPECT_EQ(NivelController::gameElegido, nullptr);
    EXPECT_EQ(NivelController::contadorDinamico, 0);
    EXPECT_FALSE(GameManager::acertado);
    EXPECT_EQ(GameManager::nBotonNivel, 0);
    EXPECT_EQ(GameManager::extension, "");
    EXPECT_FALSE(Bonificado::rewardAdReady);
    EXPECT_EQ(Banner::bv, nullptr);
    EXPECT_FALSE(Diario::activo);
    EXPECT_EQ(Diario::pistas, 0);
}
