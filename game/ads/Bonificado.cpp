/*
 * Runs one rewarded advert after another for a screen and pays coins for a watched one.
 * CreateAndLoad makes an advert and wires its events to the Handle methods, which note what has
 * come, pay through Premiar and load the next. When a shown advert is replaced or its screen goes
 * while it still owes an event, Retirar moves it to a class-wide list under handlers that do not
 * capture the object. Start enters the object in the list of live ones, and OnDestroy takes it
 * out.
 */
#include "game/ads/Bonificado.h"

#include "engine/core/Log.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ads/Banner.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/SeccionesManager.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/Player.h"
#include "game/storage/Purse.h"
#include "game/storage/SaveSystem.h"

namespace crossbar {

bool Bonificado::rewardAdReady = false;
std::vector<std::shared_ptr<Bonificado::EnVuelo>> Bonificado::enVuelo_;
std::vector<Bonificado*> Bonificado::vivos_;

namespace {

// Coins a watched advert grants.
constexpr std::int32_t kPremio = 3;

}  // namespace

void Bonificado::Start() {
    vivos_.push_back(this);
    jugador = SeccionesManager::jugador;
    if (!jugador) engine::Log::Error("Bonificado: no current player; a reward cannot be granted");
    CreateAndLoad(true);
}

void Bonificado::OnDestroy() {
    std::erase(vivos_, this);
    // A shown advert still owed its reward or close goes on paying; events
    // on their way to any other dropped advert are discarded.
    Retirar();
    rewardedAd.reset();
}

void Bonificado::Retirar() {
    if (!rewardedAd || !mostrado_ || (premiado_ && cerrado_)) return;
    auto enVuelo = std::make_shared<EnVuelo>();
    enVuelo->ad = rewardedAd;
    enVuelo->premiado = premiado_;
    enVuelo->cerrado = cerrado_;
    // Done once both have come, or when the advert could not be shown.
    auto olvidar = [](const std::shared_ptr<EnVuelo>& e) {
        if (e->premiado && e->cerrado) std::erase(enVuelo_, e);
    };
    // The advert holds its handlers and the record holds the advert, so a strong capture here
    // would be a cycle that never frees either. The lock in a handler also keeps the record alive
    // while `olvidar` takes it off the list.
    std::weak_ptr<EnVuelo> weak = enVuelo;
    engine::RewardedAdHandlers h;
    h.userEarnedReward = [weak, olvidar](const engine::AdReward&) {
        auto e = weak.lock();
        if (!e || e->premiado) return;
        e->premiado = true;
        // The screen's own player may be gone by now, so null makes Premiar look up the current or
        // the stored one.
        Premiar(nullptr);
        for (Bonificado* vivo : vivos_)
            vivo->CargarBalones();
        olvidar(e);
    };
    h.closed = [weak, olvidar] {
        auto e = weak.lock();
        if (!e || e->cerrado) return;
        e->cerrado = true;
        LocalizationManager::botonMas = false;
        LocalizationManager::iniciarTiempo = true;
        olvidar(e);
    };
    h.failedToShow = [weak, olvidar](const std::string&) {
        auto e = weak.lock();
        if (!e) return;
        // An advert that could not be shown owes nothing: both flags are set so that `olvidar`
        // drops it, and no coins are paid.
        e->premiado = e->cerrado = true;
        olvidar(e);
    };
    enVuelo->ad->SetHandlers(std::move(h));
    enVuelo_.push_back(std::move(enVuelo));
    // A fifth kept advert pushes out the first, and with it any reward that one still owed.
    if (enVuelo_.size() > kMaxEnVuelo) enVuelo_.erase(enVuelo_.begin());
}

void Bonificado::CreateAndLoadRewardedAd() {
    CreateAndLoad(false);
}

void Bonificado::CreateAndLoad(bool withOpeningHandler) {
    // The advert replaced may still owe its reward (sent after its close).
    Retirar();
    // Cleared only after Retirar, which reads these flags to decide whether the old advert is
    // kept.
    mostrado_ = premiado_ = cerrado_ = false;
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
    rewardedAd->LoadAd(Banner::Peticion());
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

void Bonificado::Update() {
    const bool mostrando = txtAdLoading && txtAdLoading->ActiveSelf();
    // While the loading text shows, the button stays as UserChoseToWatchAd left it. At other times
    // this line overrides it on the next frame, including what the event handlers set.
    if (btnAd && !mostrando) btnAd->interactable = LocalizationManager::botonMas;
}

void Bonificado::HandleRewardedAdClosed() {
    if (alTerminar) alTerminar();
    // Set before the next advert is made, so that Retirar copies it. If the close came before the
    // reward, the old advert is kept as closed but unpaid and can still pay later.
    cerrado_ = true;
    rewardAdReady = false;
    CreateAndLoadRewardedAd();
    LocalizationManager::botonMas = false;
    LocalizationManager::iniciarTiempo = true;
    if (btnAd) btnAd->interactable = true;
    if (txtAdLoading) txtAdLoading->SetActive(false);
}

void Bonificado::HandleUserEarnedReward(const engine::AdReward&) {
    premiado_ = true;
    Premiar(jugador);
    CargarBalones();
    rewardAdReady = false;
    if (btnAd) btnAd->interactable = true;
    if (txtAdLoading) txtAdLoading->SetActive(false);
}

void Bonificado::Premiar(Player* player) {
    if (!player) player = SeccionesManager::jugador;
    // No screen has made a current player yet: the stored one is paid.
    Player guardado;
    if (!player) {
        if (std::optional<PlayerData> data = SaveSystem::LoadPlayer()) {
            guardado.aciertos = data->aciertos;
            guardado.coins = data->coins;
        }
        player = &guardado;
    }
    const std::int32_t antes = player->coins;
    // Saturating, so a huge stored count cannot wrap round to a negative one before the limit
    // below is applied.
    player->coins = SaturatingAdd(player->coins, kPremio);
    if (Purse::Full(player->coins)) {
        LocalizationManager::botonMas = false;
        player->coins = Purse::kMaxCoins;
        SaveSystem::SavePlayer(*player);
    } else {
        SaveSystem::SavePlayer(*player);
        // Only a purse with room left restarts the countdown; a full one just withdraws the offer.
        LocalizationManager::contador = LocalizationManager::kLaterWait;
        LocalizationManager::botonMas = false;
        LocalizationManager::iniciarTiempo = true;
    }
    // Counts what was really added: a purse that reached its limit may have gained fewer than
    // three coins.
    Estadisticas::MonedasPorAnuncio(player->coins - antes);
}

void Bonificado::CargarBalones() {
    if (!textoBalones) return;
    textoBalones->text = Purse::Label(jugador ? jugador->coins : 0);
}

void Bonificado::UserChoseToWatchAd() {
    if (btnAd) btnAd->interactable = false;
    if (txtAdLoading) txtAdLoading->SetActive(true);
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // Set before Show, so an event sent during that call already finds the advert marked as
        // shown.
        mostrado_ = true;
        rewardedAd->Show();
    }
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
