#pragma once
// The advertising SDK as the game uses it: initialisation, a banner at the
// bottom of the screen, and rewarded adverts (RewardedAd.h). Networks report
// from their own threads; everything the game sees (the initialisation's
// completion, a rewarded advert's events) runs on the main thread during the
// drain of the main-thread queue.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/RewardedAd.h"

namespace engine {

enum class AdSize { SmartBanner };
enum class AdPosition { Bottom };

// A banner requested from the SDK. The SDK keeps it on screen until
// Destroy(), whether or not anybody still holds this handle, as a phone's
// SDK does; the handle stays safe to use after the SDK is gone.
class BannerView {
public:
    virtual ~BannerView() = default;
    // The banner shows once it has loaded; failures are not reported.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Destroy() = 0;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    // `onComplete` runs on the main thread at a later drain.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace engine
