#pragma once
// The rewarded advert of a screen: owns one advert at a time, the
// watch-advert button and the coin label, and grants three hint coins for a
// watched advert.
#include <functional>
#include <memory>
#include <string>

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

private:
    void CreateAndLoad(bool withOpeningHandler);
};

}  // namespace crossbar
