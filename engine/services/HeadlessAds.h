#pragma once
// The advertising network of the headless build: nothing happens until the
// script (or a test) says so. The Fire operations make the network report an
// event for the current rewarded advert, the one created last, except that a
// reward goes to the advert shown last while it has not paid, and a close or
// a failure to show to it while it is on screen, as a real network sends them
// for the advert it shows; as with a real network the handlers run only at
// the next drain of the main-thread queue.
// Showing an advert marks it showing and reports that it opens; it stays
// showing until the script reports it closed or failed to show. Banners load
// and show at once; they are counted until destroyed.
//
// Only what the script's events and `ads status` need is kept for the whole
// run: the adverts created and shown last, the number created, the live
// banners' count and the newest banners' records.
//
// Every operation is safe from any thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdsSdk.h"

namespace engine {

struct HeadlessAdsStatus {
    int created = 0;       // rewarded adverts created so far
    bool loaded = false;   // the current advert has loaded and not been shown since
    bool showing = false;  // an advert is on screen
    int banners = 0;       // banners created and not destroyed
};

struct HeadlessBannerRecord {
    std::string adUnitId;
    AdSize size = AdSize::SmartBanner;
    AdPosition position = AdPosition::Bottom;
    int loads = 0;
    bool destroyed = false;
};

class HeadlessAds : public AdsSdk {
public:
    explicit HeadlessAds(MainThreadQueue& queue = MainThreadQueue::Main());
    ~HeadlessAds() override;

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    // False when no rewarded advert has been created yet.
    bool FireLoaded();
    bool FireFailedToLoad(const std::string& message);
    bool FireReward();
    bool FireClosed();
    bool FireFailedToShow(const std::string& message);

    HeadlessAdsStatus Status() const;
    // The newest banners (at most 16), oldest first, destroyed ones included.
    std::vector<HeadlessBannerRecord> Banners() const;
    int Initializations() const;
    // The records the network holds itself: the adverts created and shown
    // last and the newest banners (an older advert's record lives with its
    // handle).
    std::size_t KeptRecords() const;
    // The ad unit of the current rewarded advert and how often it was asked
    // to load.
    std::string CurrentAdUnitId() const;
    int CurrentLoadRequests() const;

    // Shared with the advert and banner handles; defined in the source.
    struct State;

private:
    MainThreadQueue& queue_;
    std::shared_ptr<State> state_;
};

}  // namespace engine
