/*
 * Carries an advert's events from the network to the game's handlers by way of the main-thread
 * queue. The advert owns the core, which holds the handlers and the loaded flag, while event
 * senders hold it weakly. An event posts a function that, at the drain, finds the core if it still
 * exists, updates the flag where the event changes it, and calls the handler. Loading and showing
 * go the other way, straight to the attached network.
 */
#include "engine/services/RewardedAd.h"

namespace engine {

// Main-thread state of one advert, shared with the events in flight.
struct RewardedAdCore {
    RewardedAdHandlers handlers;
    bool loaded = false;
};

namespace {

// Handlers are copied before they run: a handler may replace them, or drop
// the advert that holds them.
template <class Handler, class... Args>
void Call(const Handler& handler, Args&&... args) {
    // An empty handler converts to false and is skipped.
    if (Handler copy = handler) copy(std::forward<Args>(args)...);
}

}  // namespace

void RewardedAdEvents::Deliver(std::function<void(RewardedAdCore&)> event) const {
    // A default-constructed sender has no queue and reports nothing.
    if (!queue_) return;
    queue_->Post([core = core_, event = std::move(event)] {
        // Locked at the drain, not on posting, so the advert can die in between; `live` then keeps
        // the core alive even if a handler destroys the advert.
        if (auto live = core.lock()) event(*live);
    });
}

void RewardedAdEvents::Loaded() const {
    Deliver([](RewardedAdCore& ad) {
        // Set before the handler runs, so a handler that asks IsLoaded sees the new state.
        ad.loaded = true;
        Call(ad.handlers.loaded);
    });
}

void RewardedAdEvents::FailedToLoad(std::string message) const {
    Deliver([message = std::move(message)](RewardedAdCore& ad) {
        ad.loaded = false;
        Call(ad.handlers.failedToLoad, message);
    });
}

void RewardedAdEvents::Opening() const {
    Deliver([](RewardedAdCore& ad) {
        ad.loaded = false;
        Call(ad.handlers.opening);
    });
}

void RewardedAdEvents::FailedToShow(std::string message) const {
    Deliver([message = std::move(message)](RewardedAdCore& ad) {
        ad.loaded = false;
        Call(ad.handlers.failedToShow, message);
    });
}

void RewardedAdEvents::UserEarnedReward(AdReward reward) const {
    Deliver([reward = std::move(reward)](RewardedAdCore& ad) {
        Call(ad.handlers.userEarnedReward, reward);
    });
}

void RewardedAdEvents::Closed() const {
    Deliver([](RewardedAdCore& ad) {
        ad.loaded = false;
        Call(ad.handlers.closed);
    });
}

RewardedAd::RewardedAd(std::string adUnitId, MainThreadQueue& queue)
    : adUnitId_(std::move(adUnitId)), queue_(queue), core_(std::make_shared<RewardedAdCore>()) {}

// Out of line so that the network's destructor is seen where it is complete.
RewardedAd::~RewardedAd() = default;

RewardedAdEvents RewardedAd::Events() const {
    return RewardedAdEvents(core_, &queue_);
}

void RewardedAd::AttachNetwork(std::unique_ptr<RewardedAdNetwork> network) {
    network_ = std::move(network);
}

void RewardedAd::SetHandlers(RewardedAdHandlers handlers) {
    core_->handlers = std::move(handlers);
}

void RewardedAd::LoadAd(const AdRequest&) {
    if (network_) network_->Load();
}

bool RewardedAd::IsLoaded() const {
    return core_->loaded;
}

void RewardedAd::Show() {
    if (network_) network_->Show();
}

}  // namespace engine
