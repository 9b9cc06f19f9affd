#include "game/ads/Bonificado.h"

#include "engine/core/Log.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/Funciones.h"
#include "game/screens/SeccionesManager.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/Player.h"
#include "game/storage/SaveSystem.h"

namespace crossbar {

bool Bonificado::rewardAdReady = false;

namespace {

// Coins a watched advert grants.
constexpr std::int32_t kPremio = 3;

}  // namespace

void Bonificado::Start() {
    jugador = SeccionesManager::jugador;
    if (!jugador) engine::Log::Error("Bonificado: no current player; a reward cannot be granted");
    CreateAndLoad(true);
}

void Bonificado::OnDestroy() {
    // Events still on their way to a dropped advert are discarded.
    rewardedAd.reset();
}

void Bonificado::CreateAndLoadRewardedAd() {
    CreateAndLoad(false);
}

void Bonificado::CreateAndLoad(bool withOpeningHandler) {
    if (!engine::Services::HasAds()) {
        engine::Log::Warning("Bonificado: no advertising service; no rewarded advert");
        return;
    }
    std::string unit =
        engine::Services::HasSettings() ? engine::Services::BuildSettings().rewardedAdUnitId : "";
    rewardedAd = engine::Services::Ads().CreateRewardedAd(unit);
    if (!rewardedAd) return;
    // The handlers run on the main thread, and never after the advert is
    // dropped, so capturing this behaviour is safe.
    engine::RewardedAdHandlers h;
    h.loaded = [this] { HandleRewardedAdLoaded(); };
    h.failedToLoad = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
    if (withOpeningHandler) h.opening = [this] { HandleRewardedAdOpening(); };
    h.failedToShow = [this](const std::string& m) { HandleRewardedAdFailedToShow(m); };
    h.userEarnedReward = [this](const engine::AdReward& r) { HandleUserEarnedReward(r); };
    h.closed = [this] { HandleRewardedAdClosed(); };
    rewardedAd->SetHandlers(std::move(h));
    rewardedAd->LoadAd(engine::AdRequest{});
}

void Bonificado::HandleRewardedAdLoaded() {
    engine::Log::Info("HandleRewardedAdLoaded event received");
    rewardAdReady = true;
}

void Bonificado::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    rewardAdReady = false;
    CreateAndLoadRewardedAd();
}

void Bonificado::HandleRewardedAdOpening() {
    engine::Log::Info("HandleRewardedAdOpening event received");
    rewardAdReady = false;
}

void Bonificado::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    rewardAdReady = false;
    CreateAndLoadRewardedAd();
    if (btnAd) btnAd->interactable = true;
    if (txtAdLoading) txtAdLoading->SetActive(false);
}

void Bonificado::HandleRewardedAdClosed() {
    rewardAdReady = false;
    CreateAndLoadRewardedAd();
    LocalizationManager::botonMas = false;
    LocalizationManager::iniciarTiempo = true;
    if (btnAd) btnAd->interactable = true;
    if (txtAdLoading) txtAdLoading->SetActive(false);
}

void Bonificado::HandleUserEarnedReward(const engine::AdReward&) {
    if (jugador) {
        const std::int32_t antes = jugador->coins;
        jugador->coins += kPremio;
        if (jugador->coins > 14) {
            LocalizationManager::botonMas = false;
            jugador->coins = SaveSystem::kMaxCoins;
            SaveSystem::SavePlayer(*jugador);
            CargarBalones();
            Estadisticas::MonedasPorAnuncio(jugador->coins - antes);
        } else {
            SaveSystem::SavePlayer(*jugador);
            CargarBalones();
            LocalizationManager::contador = LocalizationManager::kLaterWait;
            Estadisticas::MonedasPorAnuncio(jugador->coins - antes);
            LocalizationManager::botonMas = false;
            LocalizationManager::iniciarTiempo = true;
        }
    }
    rewardAdReady = false;
    if (btnAd) btnAd->interactable = true;
    if (txtAdLoading) txtAdLoading->SetActive(false);
}

void Bonificado::CargarBalones() {
    if (!textoBalones) return;
    textoBalones->text =
        Funciones::ConstruirString("/15", "", std::to_string(jugador ? jugador->coins : 0));
}

void Bonificado::UserChoseToWatchAd() {
    if (btnAd) btnAd->interactable = false;
    if (txtAdLoading) txtAdLoading->SetActive(true);
    if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

void Bonificado::StaticFields(engine::FieldList& f) {
    f("rewardAdReady", rewardAdReady);
}

void Bonificado::Fields(engine::FieldList& f) {
    f("jugador", jugador);
    f.Computed("rewardedAd", [this] {
        engine::FieldValue v;
        if (rewardedAd)
            v.json = {{"adUnitId", rewardedAd->AdUnitId()}, {"loaded", rewardedAd->IsLoaded()}};
        else
            v.json = nullptr;
        return v;
    });
    f("textoBalones", textoBalones);
    StaticFields(f);
    f("btnAd", btnAd);
    f("txtAdLoading", txtAdLoading);
}

}  // namespace crossbar
