// The advertising suites are all named Ads* so that they can be run alone,
// under ThreadSanitizer too (ctest -R Ads).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/HeadlessAds.h"
#include "engine/services/HouseAds.h"

using namespace engine;

namespace {

// What the handlers saw. Plain fields on purpose: touched off the main
// thread, they would be a data race that ThreadSanitizer reports.
struct Seen {
    // Each handler has its own counter, but both failure handlers write lastMessage, so it holds
    // the text of whichever ran last.
    int loaded = 0, failedToLoad = 0, opening = 0, failedToShow = 0, rewards = 0, closed = 0;
    std::string lastMessage;
    bool offMainThread = false;
};

// Takes the calling thread as the main one, so it must be called from the test's own thread. The
// handlers keep a reference to seen, which has to outlive any event still to be delivered.
RewardedAdHandlers Recording(Seen& seen) {
    const auto main = std::this_thread::get_id();
    auto note = [&seen, main](int& counter) {
        ++counter;
        // Once set, the flag stays set, so one stray call among thousands is still seen at the
        // end.
        if (std::this_thread::get_id() != main) seen.offMainThread = true;
    };
    RewardedAdHandlers h;
    h.loaded = [&seen, note] { note(seen.loaded); };
    h.failedToLoad = [&seen, note](const std::string& m) {
        note(seen.failedToLoad);
        seen.lastMessage = m;
    };
    h.opening = [&seen, note] { note(seen.opening); };
    h.failedToShow = [&seen, note](const std::string& m) {
        note(seen.failedToShow);
        seen.lastMessage = m;
    };
    h.userEarnedReward = [&seen, note](const AdReward&) { note(seen.rewards); };
    h.closed = [&seen, note] { note(seen.closed); };
    return h;
}

// The queue is shared by the whole process. Draining it before and after each test keeps an event
// left by one test from running in the next, when the objects its handler refers to are gone.
class AdsFixture : public testing::Test {
protected:
    void SetUp() override { Queue().Drain(); }
    void TearDown() override { Queue().Drain(); }
    static MainThreadQueue& Queue() { return MainThreadQueue::Main(); }

    // Drains as the frame loop does until `done` holds; the guard only stops
    // a broken network from hanging the test.
    template <class Pred>
    static bool DrainUntil(Pred done) {
        auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < guard) {
            Queue().Drain();
            // Checks again after the drain, so that no time is slept once the condition holds.
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Gives false if the time ran out first, so callers can assert on the result.
        return done();
    }
};

using AdsMainThread = AdsFixture;

TEST_F(AdsMainThread, EventsFiredElsewhereRunOnlyAtTheDrainOnTheMainThread) {
    HeadlessAds ads;
    auto ad = ads.CreateRewardedAd("crossbar-house-rewarded");
    Seen seen;
    ad->SetHandlers(Recording(seen));

    std::thread network([&] {
        ads.FireLoaded();
        ads.FireFailedToLoad("no fill");
        ads.FireLoaded();
        ads.FireReward();
        ads.FireFailedToShow("busy");
        ads.FireClosed();
    });
    // After the join everything has been fired, so the zeros below prove that events wait for the
    // drain rather than being merely slow.
    network.join();
    EXPECT_EQ(seen.loaded + seen.failedToLoad + seen.rewards + seen.failedToShow + seen.closed, 0);
    // The advert does not count as loaded until the event is delivered, even though the network
    // has already fired it.
    EXPECT_FALSE(ad->IsLoaded());

    Queue().Drain();
    EXPECT_EQ(seen.loaded, 2);
    EXPECT_EQ(seen.failedToLoad, 1);
    EXPECT_EQ(seen.rewards, 1);
    EXPECT_EQ(seen.failedToShow, 1);
    EXPECT_EQ(seen.closed, 1);
    // Both failures wrote a message; "busy" was fired after "no fill", so finding it here shows
    // the order was kept.
    EXPECT_EQ(seen.lastMessage, "busy");
    EXPECT_FALSE(seen.offMainThread);
}

TEST_F(AdsMainThread, IsLoadedFollowsTheDeliveredEvents) {
    HeadlessAds ads;
    auto ad = ads.CreateRewardedAd("unit");
    std::thread([&] { ads.FireLoaded(); }).join();
    EXPECT_FALSE(ad->IsLoaded());
    Queue().Drain();
    EXPECT_TRUE(ad->IsLoaded());
    // Showing uses up the loaded advert: once the opening event is delivered, IsLoaded is false
    // again.
    ad->Show();
    Queue().Drain();
    EXPECT_FALSE(ad->IsLoaded());  // opened
}

TEST_F(AdsMainThread, EventsForADestroyedAdvertAreDropped) {
    // The owner stands for a screen object whose handlers use its own fields;
    // what they were called with is counted outside it, so a delivery after
    // the owner is gone shows in every build, not only under AddressSanitizer.
    struct Calls {
        int loaded = 0, closed = 0;
    };
    struct Owner {
        Owner(AdsSdk& sdk, std::shared_ptr<Calls> counted)
            : ad(sdk.CreateRewardedAd("unit")), calls(std::move(counted)) {
            RewardedAdHandlers h;
            // The handler holds a bare pointer to the owner but shares ownership of the counts.
            // Run too late, it would add to a count that still exists before touching the owner's
            // freed field.
            h.loaded = [this, seen = this->calls] {
                ++seen->loaded;
                ++loaded;
            };
            h.closed = [this, seen = this->calls] {
                ++seen->closed;
                ++closed;
            };
            // Set in the body, when both ad and calls are initialised, because the handlers copy
            // calls.
            ad->SetHandlers(std::move(h));
        }
        std::shared_ptr<RewardedAd> ad;
        std::shared_ptr<Calls> calls;
        int loaded = 0, closed = 0;
    };

    HeadlessAds ads;
    auto calls = std::make_shared<Calls>();
    // A live owner gets its events: the handlers themselves work.
    auto live = std::make_unique<Owner>(ads, calls);
    std::thread([&] { ads.FireLoaded(); }).join();
    Queue().Drain();
    ASSERT_EQ(calls->loaded, 1);
    // The first owner goes before the second is made, so the count of 1 it leaves is the baseline
    // for the checks below.
    live.reset();
    Queue().Drain();

    auto owner = std::make_unique<Owner>(ads, calls);
    std::thread([&] {
        ads.FireLoaded();
        ads.FireClosed();
    }).join();
    // Gives up the owner's hold on the advert. The two queued events must notice this when drained
    // and not call the handlers.
    owner.reset();  // the screen is torn down with the events still queued
    Queue().Drain();
    EXPECT_EQ(calls->loaded, 1);
    EXPECT_EQ(calls->closed, 0);

    // Later events for that advert go nowhere as well.
    EXPECT_TRUE(ads.FireLoaded());
    // FireLoaded reports true although the advert is gone, unlike before any advert was made, when
    // it reports false. The event is still taken off the queue, without reaching a handler.
    Queue().Drain();
    EXPECT_TRUE(Queue().Empty());
    EXPECT_EQ(calls->loaded, 1);
}

TEST_F(AdsMainThread, ANewAdvertTakesOverFromTheOneItReplaces) {
    HeadlessAds ads;
    Seen first, second;
    auto ad = ads.CreateRewardedAd("unit");
    ad->SetHandlers(Recording(first));
    ads.FireLoaded();
    // Assigning drops the first advert while its loaded event is queued. The event must vanish
    // with it and not be passed on to the second.
    ad = ads.CreateRewardedAd("unit");  // replaced before the event was delivered
    ad->SetHandlers(Recording(second));
    ads.FireFailedToLoad("gone");
    Queue().Drain();
    EXPECT_EQ(first.loaded, 0);
    EXPECT_EQ(second.failedToLoad, 1);
    EXPECT_EQ(second.loaded, 0);
}

TEST_F(AdsMainThread, ManyEventsRacingTheDrainAllArriveOnTheMainThread) {
    HeadlessAds ads;
    auto ad = ads.CreateRewardedAd("unit");
    Seen seen;
    ad->SetHandlers(Recording(seen));
    // Enough events for firing and draining to overlap. The condition may read seen.rewards
    // without a lock, because handlers run only inside the drain on this same thread.
    constexpr int kEvents = 2000;
    std::thread network([&] {
        for (int i = 0; i < kEvents; ++i)
            ads.FireReward();
    });
    // The frame loop drains while the network is still firing.
    EXPECT_TRUE(DrainUntil([&] { return seen.rewards == kEvents; }));
    network.join();
    // One more drain after the join would bring out any event delivered twice, so the count must
    // still be exactly 2000.
    Queue().Drain();
    EXPECT_EQ(seen.rewards, kEvents);
    EXPECT_FALSE(seen.offMainThread);
}

using AdsHeadless = AdsFixture;

TEST_F(AdsHeadless, NothingHappensUntilTold) {
    HeadlessAds ads;
    EXPECT_FALSE(ads.FireLoaded());  // no advert yet
    auto ad = ads.CreateRewardedAd("crossbar-house-rewarded");
    Seen seen;
    ad->SetHandlers(Recording(seen));
    // The request is only counted. This network gives no answer of its own; the test fires each
    // result.
    ad->LoadAd(AdRequest{});
    Queue().Drain();
    EXPECT_EQ(seen.loaded + seen.failedToLoad, 0);
    EXPECT_EQ(ads.CurrentAdUnitId(), "crossbar-house-rewarded");
    EXPECT_EQ(ads.CurrentLoadRequests(), 1);
}

TEST_F(AdsHeadless, StatusFollowsTheCurrentAdvert) {
    HeadlessAds ads;
    auto ad = ads.CreateRewardedAd("unit");
    Seen seen;
    ad->SetHandlers(Recording(seen));
    // Asks again at each call, since a status kept from earlier would not show later changes.
    auto status = [&] { return ads.Status(); };
    EXPECT_EQ(status().created, 1);
    EXPECT_FALSE(status().loaded);

    ads.FireLoaded();
    // The status changes as soon as the event is fired, before the drain, whereas IsLoaded on the
    // advert waits for delivery.
    EXPECT_TRUE(status().loaded);
    Queue().Drain();
    ad->Show();
    EXPECT_TRUE(status().showing);
    EXPECT_FALSE(status().loaded);
    EXPECT_EQ(seen.opening, 0);  // reported like any event: at the next drain
    Queue().Drain();
    EXPECT_EQ(seen.opening, 1);

    ads.FireReward();
    ads.FireClosed();
    Queue().Drain();
    EXPECT_FALSE(status().showing);
    EXPECT_EQ(seen.rewards, 1);
    EXPECT_EQ(seen.closed, 1);

    ad->Show();
    ads.FireFailedToShow("not ready");
    // A failure to show ends the showing state at once, with no drain in between.
    EXPECT_FALSE(status().showing);

    ad = ads.CreateRewardedAd("unit");
    EXPECT_EQ(status().created, 2);
    EXPECT_FALSE(status().showing);
}

TEST_F(AdsHeadless, RewardsAndClosesGoToTheAdvertShownNotTheNewest) {
    HeadlessAds ads;
    auto shown = ads.CreateRewardedAd("unit");
    Seen first, second;
    shown->SetHandlers(Recording(first));
    ads.FireLoaded();
    Queue().Drain();
    shown->Show();
    // A newer advert comes (the screen was left, or the shown one closed).
    auto newer = ads.CreateRewardedAd("unit");
    newer->SetHandlers(Recording(second));
    // Making a newer advert does not end the one on screen.
    EXPECT_TRUE(ads.Status().showing);
    // The close comes before the reward on purpose: the shown advert is still owed its reward
    // after closing, so both reach the first advert.
    ads.FireClosed();
    ads.FireReward();
    Queue().Drain();
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(first.rewards, 1);
    EXPECT_EQ(second.closed + second.rewards, 0);
    EXPECT_FALSE(ads.Status().showing);
    // With no shown advert owed them, events go to the newest, as before.
    ads.FireReward();
    ads.FireClosed();
    ads.FireLoaded();
    Queue().Drain();
    // The first advert has had its one reward and one close, so the second round leaves its count
    // at 1.
    EXPECT_EQ(first.rewards, 1);
    EXPECT_EQ(second.rewards, 1);
    EXPECT_EQ(second.closed, 1);
    EXPECT_EQ(second.loaded, 1);
    // Shown again, an advert is owed a reward again.
    newer->Show();
    ads.FireReward();
    Queue().Drain();
    EXPECT_EQ(second.rewards, 2);
}

TEST_F(AdsHeadless, BannersAndInitialisation) {
    HeadlessAds ads;
    bool initialised = false;
    ads.Initialize([&] { initialised = true; });
    // Even the callback for initialisation waits for the drain.
    EXPECT_FALSE(initialised);
    Queue().Drain();
    EXPECT_TRUE(initialised);
    EXPECT_EQ(ads.Initializations(), 1);

    auto first = ads.CreateBanner("crossbar-house-banner", AdSize::SmartBanner, AdPosition::Bottom);
    first->LoadAd(AdRequest{});
    auto second =
        ads.CreateBanner("crossbar-house-banner", AdSize::SmartBanner, AdPosition::Bottom);
    first.reset();  // dropping the handle leaves the banner up
    EXPECT_EQ(ads.Status().banners, 2);
    second->Destroy();
    EXPECT_EQ(ads.Status().banners, 1);
    auto records = ads.Banners();
    // A destroyed banner leaves the status count but keeps its record, so two records remain with
    // one banner up.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].adUnitId, "crossbar-house-banner");
    EXPECT_EQ(records[0].position, AdPosition::Bottom);
    EXPECT_EQ(records[0].loads, 1);
    EXPECT_TRUE(records[1].destroyed);
}

TEST_F(AdsHeadless, ALongGameKeepsOnlyWhatTheStatusNeeds) {
    // An advert for every offer and a banner for every screen start, over a
    // long game: the status stays right, the records do not pile up.
    HeadlessAds ads;
    std::shared_ptr<RewardedAd> ad;
    // The banner handles are dropped at once, which leaves the banners up; only the records kept
    // about them are limited.
    for (int k = 0; k < 3000; ++k) {
        ad = ads.CreateRewardedAd("unit");
        ads.CreateBanner("banner", AdSize::SmartBanner, AdPosition::Bottom);
    }
    auto last = ads.CreateBanner("last", AdSize::SmartBanner, AdPosition::Bottom);
    last->Destroy();
    ads.FireLoaded();
    const HeadlessAdsStatus status = ads.Status();
    EXPECT_EQ(status.created, 3000);
    EXPECT_TRUE(status.loaded);
    // 3001 banners were made and one destroyed. The count is right although only 16 records are
    // kept, so it cannot come from counting them.
    EXPECT_EQ(status.banners, 3000);
    // One record for the rewarded advert in use and the latest 16 banners.
    EXPECT_EQ(ads.KeptRecords(), 1u + 16u);
    auto records = ads.Banners();
    ASSERT_EQ(records.size(), 16u);
    EXPECT_EQ(records.back().adUnitId, "last");
    EXPECT_TRUE(records.back().destroyed);
    // The old advert still answers its own calls.
    ad->LoadAd(AdRequest{});
    EXPECT_EQ(ads.CurrentLoadRequests(), 1);
}

TEST_F(AdsHeadless, HandlesOutliveTheNetworkSafely) {
    auto ads = std::make_unique<HeadlessAds>();
    auto ad = ads->CreateRewardedAd("unit");
    auto banner = ads->CreateBanner("b", AdSize::SmartBanner, AdPosition::Bottom);
    // The handles now outlast the network, so each call below has to cope without it.
    ads.reset();
    ad->LoadAd(AdRequest{});
    ad->Show();
    banner->LoadAd(AdRequest{});
    banner->Destroy();
    Queue().Drain();
    EXPECT_FALSE(ad->IsLoaded());
}

using AdsHouse = AdsFixture;

// The first time is the wait before an advert loads, the second the length of its clip. Both are
// short to keep the tests quick.
HouseAdsOptions Quick() {
    return {std::chrono::milliseconds(5), std::chrono::milliseconds(40)};
}

TEST_F(AdsHouse, AnAdvertLoadsPlaysItsClipRewardsAndCloses) {
    HouseAds ads(Quick());
    auto ad = ads.CreateRewardedAd("crossbar-house-rewarded");
    Seen seen;
    ad->SetHandlers(Recording(seen));
    ad->LoadAd(AdRequest{});
    EXPECT_FALSE(ad->IsLoaded());
    ASSERT_TRUE(DrainUntil([&] { return seen.loaded == 1; }));
    EXPECT_TRUE(ad->IsLoaded());

    ad->Show();
    // The overlay is a snapshot, so it is fetched again after the clip to see the change.
    HouseAdsOverlay overlay = ads.Overlay();
    EXPECT_TRUE(overlay.showing);
    EXPECT_FALSE(overlay.closeAvailable);
    EXPECT_GT(overlay.secondsLeft, 0.0f);
    EXPECT_FALSE(ads.Close());  // not while the clip plays
    // The press lands just inside the close button. It is taken, so it does not reach the game,
    // but closes nothing while the clip plays.
    EXPECT_TRUE(ads.Click(overlay.closeButton.x + 1, overlay.closeButton.y + 1));
    EXPECT_TRUE(ads.Click(540, 960));  // the clip takes every press

    // The reward arrives when the clip has run its course, and from then on closing is allowed.
    ASSERT_TRUE(DrainUntil([&] { return seen.rewards == 1; }));
    EXPECT_EQ(seen.opening, 1);
    overlay = ads.Overlay();
    EXPECT_TRUE(overlay.closeAvailable);
    EXPECT_EQ(overlay.secondsLeft, 0.0f);
    EXPECT_TRUE(ads.Click(overlay.closeButton.x + 1, overlay.closeButton.y + 1));
    EXPECT_FALSE(ads.Overlay().showing);
    Queue().Drain();
    EXPECT_EQ(seen.closed, 1);
    EXPECT_FALSE(seen.offMainThread);
    // With no advert up the press is not taken and is left for the game.
    EXPECT_FALSE(ads.Click(540, 960));
}

TEST_F(AdsHouse, ShowingAnAdvertThatHasNotLoadedFails) {
    HouseAds ads(Quick());
    auto ad = ads.CreateRewardedAd("unit");
    Seen seen;
    ad->SetHandlers(Recording(seen));
    // Shown without a load, the advert reports a failure and never opens.
    ad->Show();
    Queue().Drain();
    EXPECT_EQ(seen.failedToShow, 1);
    EXPECT_EQ(seen.opening, 0);
    EXPECT_FALSE(ads.Overlay().showing);
}

TEST_F(AdsHouse, TheBannerIsAStripAtTheBottom) {
    HouseAds ads(Quick());
    auto banner =
        ads.CreateBanner("crossbar-house-banner", AdSize::SmartBanner, AdPosition::Bottom);
    // A banner that was created but not yet loaded takes no room.
    EXPECT_FALSE(ads.Overlay().bannerShown);
    banner->LoadAd(AdRequest{});
    HouseAdsOverlay overlay = ads.Overlay();
    EXPECT_TRUE(overlay.bannerShown);
    // The strip ends at 1920, the canvas height, so y runs downwards here: 1900 falls on the
    // banner and 100 near the top does not.
    EXPECT_EQ(overlay.banner.y + overlay.banner.height, 1920.0f);
    EXPECT_TRUE(ads.Click(540, 1900));
    EXPECT_FALSE(ads.Click(540, 100));
    banner->Destroy();
    EXPECT_FALSE(ads.Overlay().bannerShown);
}

TEST_F(AdsHouse, StoppingWithALoadPendingIsSafe) {
    Seen seen;
    std::shared_ptr<RewardedAd> ad;
    {
        // The load would take ten seconds, so the network is destroyed at the end of this block
        // with the load still pending.
        HouseAds ads({std::chrono::milliseconds(10000), std::chrono::milliseconds(10)});
        ad = ads.CreateRewardedAd("unit");
        ad->SetHandlers(Recording(seen));
        ad->LoadAd(AdRequest{});
    }
    // With the network gone, a load brings no answer, but a show still reports its failure through
    // the handlers, so the game is not left waiting.
    ad->LoadAd(AdRequest{});
    ad->Show();
    Queue().Drain();
    EXPECT_EQ(seen.loaded, 0);
    EXPECT_EQ(seen.failedToShow, 1);
}

}  // namespace
