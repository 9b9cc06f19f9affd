#pragma once
// The rewarded advert of a screen: owns one advert at a time, the
// watch-advert button and the coin label, and grants three hint coins for a
// watched advert.
//
// A watched advert pays wherever the player is by then: an advert that was
// shown and has not yet sent both its reward and its close outlives its
// screen (the player went back while it played) and its replacement (the
// network sent the close first), held by the class until both have come.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/services/RewardedAd.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace crossbar {

class Player;

class Bonificado : public engine::Behaviour {
public:
    // A rewarded advert is loaded and not yet opened.
    static bool rewardAdReady;

    Player* jugador = nullptr;
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    engine::Label* textoBalones = nullptr;
    engine::Button* btnAd = nullptr;
    engine::GameObject* txtAdLoading = nullptr;
    // Closes the panel that offered the advert once the advert has ended.
    std::function<void()> alTerminar;

    void Start() override;
    // The watch button waits for the offer's countdown: it can be pressed
    // only while an advert is offered and none is being shown.
    void Update() override;
    void OnDestroy() override;

    void CreateAndLoadRewardedAd();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const engine::AdReward& reward);
    void HandleRewardedAdClosed();
    void CargarBalones();
    void UserChoseToWatchAd();

    std::string ClassName() const override { return "Bonificado"; }
    void Fields(engine::FieldList& f) override;
    static void StaticFields(engine::FieldList& f);

    // Grants a watched advert's coins to `player` (the current player when
    // null, else the stored one), saves it and restarts the offer wait.
    static void Premiar(Player* player);
    // Shown adverts still owed a reward or a close; for tests.
    static std::size_t AdvertsInFlight() { return enVuelo_.size(); }
    static void DropAdvertsInFlight() { enVuelo_.clear(); }

private:
    // A shown advert kept after its screen or its replacement, with what it
    // has sent so far.
    struct EnVuelo {
        std::shared_ptr<engine::RewardedAd> ad;
        bool premiado = false;
        bool cerrado = false;
    };
    // At most this many are kept; an advert closed early never pays, and the
    // oldest goes first.
    static constexpr std::size_t kMaxEnVuelo = 4;
    static std::vector<std::shared_ptr<EnVuelo>> enVuelo_;
    // The started ones, whose coin labels a kept advert's reward refreshes.
    static std::vector<Bonificado*> vivos_;

    void CreateAndLoad(bool withOpeningHandler);
    // Hands the current advert to the class when it was shown and is still
    // owed its reward or its close.
    void Retirar();

    // The current advert was shown, paid, closed.
    bool mostrado_ = false;
    bool premiado_ = false;
    bool cerrado_ = false;
};

}  // namespace crossbar
