#pragma once
// One rewarded advert as the game holds it, and the two halves that tie it to
// an advertising network. The network reports the advert's events from any
// thread through RewardedAdEvents; each event is posted to the main-thread
// queue and its handler runs during the queue's drain, never earlier. An
// event that reaches the queue after its RewardedAd was destroyed (the screen
// that owned it was torn down) is dropped, so handlers may capture their
// owner freely. Handlers must not capture the advert's own shared_ptr, or it
// would never be destroyed.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"

namespace engine {

// An ad request with no options: the game never sets any.
struct AdRequest {
    // Adverts chosen without data about the player (the player declined, or
    // has not answered, the consent panel).
    bool nonPersonalized = false;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// Each may be empty. All run on the main thread.
struct RewardedAdHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const AdReward& reward)> userEarnedReward;
    std::function<void()> closed;
};

struct RewardedAdCore;

// How a network reports one advert's events. Cheap to copy; every operation
// is safe from any thread and does nothing once the advert is gone.
class RewardedAdEvents {
public:
    RewardedAdEvents() = default;

    void Loaded() const;
    void FailedToLoad(std::string message) const;
    void Opening() const;
    void FailedToShow(std::string message) const;
    void UserEarnedReward(AdReward reward) const;
    void Closed() const;

private:
    friend class RewardedAd;
    RewardedAdEvents(std::weak_ptr<RewardedAdCore> core, MainThreadQueue* queue)
        : core_(std::move(core)), queue_(queue) {}
    void Deliver(std::function<void(RewardedAdCore&)> event) const;

    std::weak_ptr<RewardedAdCore> core_;
    MainThreadQueue* queue_ = nullptr;
};

// The network's side of one advert; called on the main thread.
class RewardedAdNetwork {
public:
    virtual ~RewardedAdNetwork() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
};

class RewardedAd {
public:
    RewardedAd(std::string adUnitId, MainThreadQueue& queue = MainThreadQueue::Main());
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    // For networks, while creating the advert.
    RewardedAdEvents Events() const;
    void AttachNetwork(std::unique_ptr<RewardedAdNetwork> network);

    // Replaces the handlers; events already queued use the new ones.
    void SetHandlers(RewardedAdHandlers handlers);
    void LoadAd(const AdRequest& request);
    // True from the loaded event's delivery until the advert opens, fails or
    // closes.
    bool IsLoaded() const;
    void Show();
    const std::string& AdUnitId() const { return adUnitId_; }

private:
    std::string adUnitId_;
    MainThreadQueue& queue_;
    std::shared_ptr<RewardedAdCore> core_;
    std::unique_ptr<RewardedAdNetwork> network_;
};

}  // namespace engine
