#pragma once
// The advertising network of the desktop build: our own house adverts, no
// vendor. A rewarded advert loads about two seconds after it is asked to (on
// the network's own thread); shown, it plays a full-screen clip with a
// countdown of a few seconds, then grants its reward and offers a close
// button. A banner is a strip at the bottom of the screen once loaded.
//
// The engine's renderer draws Overlay() and hands pointer presses to
// Click(). The clip runs on real time. Events reach the game's handlers
// through the main-thread queue like any network's.
#include <chrono>
#include <memory>
#include <string>

#include "engine/services/AdsSdk.h"
#include "engine/services/Overlay.h"
#include "engine/services/TimerThread.h"

namespace engine {

struct HouseAdsOptions {
    std::chrono::milliseconds loadDelay{2000};
    std::chrono::milliseconds clipLength{5000};
};

// What to draw now. Rectangles are in layout units (see Overlay.h).
struct HouseAdsOverlay {
    bool showing = false;         // the full-screen clip covers the screen
    float secondsLeft = 0;        // of the clip's countdown
    bool closeAvailable = false;  // the clip has ended; the close button is live
    std::string clipText;
    OverlayRect closeButton;
    bool bannerShown = false;
    std::string bannerText;
    OverlayRect banner;
};

class HouseAds : public AdsSdk {
public:
    explicit HouseAds(HouseAdsOptions options = {},
                      MainThreadQueue& queue = MainThreadQueue::Main());
    ~HouseAds() override;

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    HouseAdsOverlay Overlay() const;
    // True when an overlay took the press: the clip takes every press (and
    // the close button closes it once live); the banner takes presses on it.
    bool Click(float x, float y);
    // Closes the clip once it has ended. False while it still plays.
    bool Close();

    // Shared with the advert and banner handles; defined in the source.
    struct State;

private:
    MainThreadQueue& queue_;
    std::shared_ptr<State> state_;
    // Last, so that it stops before the rest goes away.
    std::shared_ptr<TimerThread> timer_;
};

}  // namespace engine
