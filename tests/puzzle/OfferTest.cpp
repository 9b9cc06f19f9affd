// The advert offer on the puzzle screen: the timer, the rewarded advert and
// the display of the offer controls.
#include "tests/puzzle/PuzzleFixture.h"

using namespace puzzletest;
using crossbar::Bonificado;
using crossbar::LocalizationManager;

namespace {

// Follows the rewarded advert from request to reward and checks how the offer and its countdown
// appear on the puzzle screen. The tests fire the advert's events by hand, run a frame or two, and
// then read the coins, the controls and the offer's state. That state sits in static fields of
// LocalizationManager: botonMas says the offer is up, iniciarTiempo that the wait is running, and
// contador holds the seconds left. Tests that need a particular starting state therefore set these
// fields before opening the screen.
class OfferTest : public PuzzleTest {
protected:
    // Dereferences what Find returns, so a screen holding a Bonificado must already be open.
    Bonificado& Bono() { return *engine.Find<Bonificado>(); }
    // An advert is loaded, the player chooses it and watches it to the end.
    void Watch() {
        // A failed ASSERT in this helper ends Watch, not the test that called it. The frame run
        // after an event gives the screen a turn to act on it.
        ASSERT_TRUE(ads.FireLoaded());
        Run("frames 1");
        Bono().UserChoseToWatchAd();
        EXPECT_TRUE(ads.Status().showing);
        ASSERT_TRUE(ads.FireReward());
        Run("frames 1");
    }
};

TEST_F(OfferTest, TheOfferIsRaisedAfterTheFirstWaitWithAnAdvertLoaded) {
    Open({".PARIS"}, 0, 7);
    EXPECT_EQ(ads.Status().created, 1);
    EXPECT_EQ(ads.CurrentAdUnitId(), "rewarded-test");
    ASSERT_TRUE(ads.FireLoaded());
    Run("frames 1");
    // The advert is ready long before the offer appears: the wait has to end as well.
    EXPECT_TRUE(Bonificado::rewardAdReady);
    EXPECT_TRUE(Logged("HandleRewardedAdLoaded event received"));
    // Waiting: the timer panel counts down, the plus button is off.
    EXPECT_TRUE(Get("GameManager.pTemporizador")["shown"]);
    EXPECT_FALSE(Get("GameManager.pAnuncio")["shown"]);
    EXPECT_FALSE(Get("GameManager.botonMas")["interactable"]);
    Run("wait 100");
    // The first wait lasts 120 seconds, so 20 are left after 100. The next wait goes slightly past
    // the end instead of stopping on it.
    EXPECT_EQ(Get("GameManager.txtContador")["text"], "0:20");
    EXPECT_FALSE(LocalizationManager::botonMas);
    Run("wait 20.2");
    EXPECT_TRUE(LocalizationManager::botonMas);
    Run("frames 1");
    EXPECT_TRUE(Get("GameManager.pAnuncio")["shown"]);
    EXPECT_FALSE(Get("GameManager.pTemporizador")["shown"]);
    EXPECT_TRUE(Get("GameManager.botonMas")["interactable"]);
    // Asking for hints slides the offers panel in.
    ASSERT_EQ(Run("press GameManager.PedirPistas"), "ok");
    Run("wait 1.6");
    EXPECT_EQ(Get("GameManager.pAnuncios")["position"][1], 0.0);
    EXPECT_EQ(Run("press Bonificado.UserChoseToWatchAd"), "ok");
    // Once the advert is chosen the button is disabled and the loading text shows, so it cannot be
    // chosen twice.
    EXPECT_FALSE(Get("Bonificado.btnAd")["interactable"]);
    EXPECT_TRUE(Get("Bonificado.txtAdLoading")["shown"]);
}

TEST_F(OfferTest, WithoutAnAdvertTheCountdownRunsBelowZeroAndShowsNone) {
    Open({".PARIS"}, 0, 7);
    // Three seconds beyond the 120 of the first wait. With no advert loaded the offer stays down
    // and the text holds at 0:00.
    Run("wait 123");
    EXPECT_FALSE(LocalizationManager::botonMas);
    EXPECT_EQ(Get("GameManager.txtContador")["text"], "0:00");
    ads.FireLoaded();
    Run("frames 2");
    EXPECT_TRUE(LocalizationManager::botonMas);
    // Raising the offer sets the counter to exactly 0, clearing what it had run below.
    EXPECT_EQ(LocalizationManager::contador, 0.0f);
}

// A balance before and after one reward. newWait tells whether another countdown starts, which
// happens only if the purse is still not full.
struct RewardCase {
    int coins;
    int after;
    bool newWait;
};

class RewardTest : public OfferTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, ARewardGrantsThreeCoinsUpToFifteen) {
    const RewardCase& c = GetParam();
    // Starts with the offer up and no wait running, so the changes seen below come from the
    // reward.
    LocalizationManager::botonMas = true;
    LocalizationManager::iniciarTiempo = false;
    LocalizationManager::contador = 0;
    Open({".PARIS"}, 0, c.coins);
    Watch();
    EXPECT_EQ(player->coins, c.after);
    EXPECT_EQ(crossbar::SaveSystem::LoadPlayer()->coins, c.after);
    EXPECT_EQ(Get("GameManager.txtPistasTop")["text"], std::to_string(c.after) + "/15");
    EXPECT_FALSE(LocalizationManager::botonMas);
    EXPECT_FALSE(Bonificado::rewardAdReady);
    // The watch button waits for the next countdown.
    EXPECT_FALSE(Get("Bonificado.btnAd")["interactable"]);
    EXPECT_FALSE(Get("Bonificado.txtAdLoading")["shown"]);
    EXPECT_EQ(LocalizationManager::iniciarTiempo, c.newWait);
    Run("frames 1");
    if (c.newWait) {
        // A reward starts a longer wait, 250 seconds against 120 at first. The tolerance allows
        // for the frame already run.
        EXPECT_NEAR(LocalizationManager::contador, 250.0f, 0.1f);
        EXPECT_TRUE(Get("GameManager.btnPistas")["interactable"]);
    } else {
        EXPECT_EQ(LocalizationManager::contador, 0.0f);
        // Full coins: no offer and no coin button, whatever the timer.
        EXPECT_FALSE(Get("GameManager.botonMas")["interactable"]);
        EXPECT_FALSE(Get("GameManager.btnPistas")["interactable"]);
    }
}

// 11 becomes 14 and leaves room for another offer, 12 reaches 15 exactly, and 13 would reach 16
// but is held at 15.
INSTANTIATE_TEST_SUITE_P(Coins, RewardTest,
                         ::testing::Values(RewardCase{11, 14, true}, RewardCase{12, 15, false},
                                           RewardCase{13, 15, false}),
                         [](const auto& tested) {
                             return std::to_string(tested.param.coins) + "Coins";
                         });

TEST_F(OfferTest, ClosingAnAdvertRequestsAnotherAndRestartsTheWait) {
    LocalizationManager::botonMas = true;
    LocalizationManager::iniciarTiempo = false;
    LocalizationManager::contador = 0;
    Open({".PARIS"}, 0, 7);
    ASSERT_TRUE(ads.FireLoaded());
    Run("frames 1");
    Bono().UserChoseToWatchAd();
    Run("frames 1");
    EXPECT_TRUE(Logged("HandleRewardedAdOpening event received"));
    ASSERT_TRUE(ads.FireClosed());
    Run("frames 1");
    // One advert was requested on opening and another on closing, since a shown advert is not used
    // again.
    EXPECT_EQ(ads.Status().created, 2);
    EXPECT_EQ(player->coins, 7);
    EXPECT_TRUE(LocalizationManager::iniciarTiempo);
    EXPECT_FALSE(LocalizationManager::botonMas);
    // No reward: the offer returns as soon as the next advert is loaded.
    ads.FireLoaded();
    Run("frames 2");
    // Back within two frames, so closing without a reward does not bring the 250 second wait that
    // a reward does.
    EXPECT_TRUE(LocalizationManager::botonMas);
}

TEST_F(OfferTest, FailuresAreLoggedAndAnotherAdvertIsRequested) {
    Open({".PARIS"}, 0, 7);
    // Either failure, to load or to show, requests one more advert, so the count goes from 1 to 2
    // and then to 3.
    ASSERT_TRUE(ads.FireFailedToLoad("no fill"));
    Run("frames 1");
    EXPECT_TRUE(Logged("HandleRewardedAdFailedToLoad event received with message: no fill"));
    EXPECT_EQ(ads.Status().created, 2);
    ads.FireLoaded();
    Run("frames 1");
    Bono().UserChoseToWatchAd();
    ASSERT_TRUE(ads.FireFailedToShow("busy"));
    Run("frames 1");
    EXPECT_TRUE(Logged("HandleRewardedAdFailedToShow event received with message: busy"));
    EXPECT_EQ(ads.Status().created, 3);
    // The watch button waits for the countdown, still running here.
    EXPECT_FALSE(LocalizationManager::botonMas);
    EXPECT_FALSE(Bono().btnAd->interactable);
    EXPECT_FALSE(Bono().txtAdLoading->ActiveSelf());
    EXPECT_EQ(player->coins, 7);
    // Raises the offer by hand in place of running the countdown. The watch button follows on the
    // next frame.
    LocalizationManager::botonMas = true;
    Run("frames 1");
    EXPECT_TRUE(Bono().btnAd->interactable);
}

TEST_F(OfferTest, SpendingFromFifteenBringsTheOfferBack) {
    LocalizationManager::botonMas = true;
    LocalizationManager::iniciarTiempo = false;
    Open({".PARIS"}, 0, 15);
    EXPECT_FALSE(Get("GameManager.botonMas")["interactable"]);
    // Removing a letter costs 1, which takes the purse just below full. The offer was up all along
    // and only the full purse held it back.
    ASSERT_EQ(Run("press GameManager.QuitarLetra"), "ok");
    EXPECT_EQ(player->coins, 14);
    Run("frames 1");
    EXPECT_TRUE(Get("GameManager.botonMas")["interactable"]);
    EXPECT_TRUE(Get("GameManager.pAnuncio")["shown"]);
}

TEST_F(OfferTest, TheOfferShowsBelowAFullPurseAndGivesWayAtIt) {
    // Both arrangements of the strip (an advert on offer, the wait running)
    // on each side of the purse's limit.
    struct Case {
        int coins;
        bool ready;  // the offer's wait is over
        // A full purse outranks the offer: at 15 the timer panel shows even when the offer is
        // ready, with its full notice in place of the counter.
        bool offered, timer, full, coinButton;
    } cases[] = {
        {14, true, true, false, false, true},
        {15, true, false, true, true, false},
        {14, false, false, true, false, true},
        {15, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) +
                     (c.ready ? " coins, offer ready" : " coins, waiting"));
        // The three fields are set together so that they agree: ready means no wait and 0 seconds,
        // waiting means a running wait with 100 left.
        LocalizationManager::botonMas = c.ready;
        LocalizationManager::iniciarTiempo = !c.ready;
        LocalizationManager::contador = c.ready ? 0 : 100;
        Open({".PARIS"}, 0, c.coins);
        Run("frames 1");
        EXPECT_EQ(Get("GameManager.botonMas")["interactable"], c.offered);
        EXPECT_EQ(Get("GameManager.pAnuncio")["shown"], c.offered);
        EXPECT_EQ(Get("GameManager.pTemporizador")["shown"], c.timer);
        EXPECT_EQ(Gm().pTemporizador->FindDescendant("Lleno")->ActiveSelf(), c.full);
        EXPECT_EQ(Gm().pTemporizador->FindDescendant("Contador")->ActiveSelf(), !c.full);
        EXPECT_EQ(Get("GameManager.btnPistas")["interactable"], c.coinButton);
    }
}

TEST_F(OfferTest, TheCoinLabelOfTheAdvertShowsTheBalance) {
    Open({".PARIS"}, 0, 7);
    // Called directly, so the label is checked without going through an advert.
    Bono().CargarBalones();
    EXPECT_EQ(Get("Bonificado.textoBalones")["text"], "7/15");
}

}  // namespace
