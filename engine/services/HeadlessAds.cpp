#include "engine/services/HeadlessAds.h"

#include <mutex>
#include <optional>

namespace engine {

struct HeadlessAds::State {
    struct Advert {
        std::string adUnitId;
        RewardedAdEvents events;
        bool loaded = false;
        bool showing = false;
        bool rewarded = false;  // has sent its reward since it was shown
        int loads = 0;
    };

    mutable std::mutex mutex;
    std::vector<Advert> adverts;
    // The advert shown last, once one has been.
    std::optional<std::size_t> lastShown;
    std::vector<HeadlessBannerRecord> banners;
    int initializations = 0;
};

namespace {

using State = HeadlessAds::State;

class HeadlessRewarded : public RewardedAdNetwork {
public:
    HeadlessRewarded(std::weak_ptr<State> state, std::size_t index)
        : state_(std::move(state)), index_(index) {}

    void Load() override {
        if (auto state = state_.lock()) {
            std::lock_guard lock(state->mutex);
            ++state->adverts[index_].loads;
        }
    }

    void Show() override {
        RewardedAdEvents events;
        if (auto state = state_.lock()) {
            std::lock_guard lock(state->mutex);
            State::Advert& advert = state->adverts[index_];
            advert.showing = true;
            advert.rewarded = false;
            advert.loaded = false;
            state->lastShown = index_;
            events = advert.events;
        }
        events.Opening();
    }

private:
    std::weak_ptr<State> state_;
    std::size_t index_;
};

class HeadlessBanner : public BannerView {
public:
    HeadlessBanner(std::weak_ptr<State> state, std::size_t index)
        : state_(std::move(state)), index_(index) {}

    void LoadAd(const AdRequest&) override {
        if (auto state = state_.lock()) {
            std::lock_guard lock(state->mutex);
            ++state->banners[index_].loads;
        }
    }

    void Destroy() override {
        if (auto state = state_.lock()) {
            std::lock_guard lock(state->mutex);
            state->banners[index_].destroyed = true;
        }
    }

private:
    std::weak_ptr<State> state_;
    std::size_t index_;
};

// Applies `change` to the advert an event is for and returns its events, or
// nothing when there is no advert yet. A reward is for the advert shown last
// while it has not paid, a close or a failure to show for it while it is on
// screen, even when a newer advert has been created since (its screen was
// left, or it was replaced after its close); otherwise, and for the other
// events, it is the one created last.
enum class Target { Created, Showing, Unpaid };

template <class Change>
bool WithTarget(State& state, Target target, Change change, RewardedAdEvents& events) {
    std::lock_guard lock(state.mutex);
    if (state.adverts.empty()) return false;
    State::Advert* advert = &state.adverts.back();
    if (state.lastShown) {
        State::Advert& shown = state.adverts[*state.lastShown];
        if ((target == Target::Showing && shown.showing) ||
            (target == Target::Unpaid && !shown.rewarded))
            advert = &shown;
    }
    change(*advert);
    events = advert->events;
    return true;
}

template <class Change>
bool WithCurrent(State& state, Change change, RewardedAdEvents& events) {
    return WithTarget(state, Target::Created, change, events);
}

}  // namespace

HeadlessAds::HeadlessAds(MainThreadQueue& queue)
    : queue_(queue), state_(std::make_shared<State>()) {}

HeadlessAds::~HeadlessAds() = default;

void HeadlessAds::Initialize(std::function<void()> onComplete) {
    {
        std::lock_guard lock(state_->mutex);
        ++state_->initializations;
    }
    if (onComplete) queue_.Post(std::move(onComplete));
}

std::shared_ptr<BannerView> HeadlessAds::CreateBanner(const std::string& adUnitId, AdSize size,
                                                      AdPosition position) {
    std::lock_guard lock(state_->mutex);
    state_->banners.push_back({adUnitId, size, position, 0, false});
    return std::make_shared<HeadlessBanner>(state_, state_->banners.size() - 1);
}

std::shared_ptr<RewardedAd> HeadlessAds::CreateRewardedAd(const std::string& adUnitId) {
    auto ad = std::make_shared<RewardedAd>(adUnitId, queue_);
    std::size_t index;
    {
        std::lock_guard lock(state_->mutex);
        state_->adverts.push_back({adUnitId, ad->Events()});
        index = state_->adverts.size() - 1;
    }
    ad->AttachNetwork(std::make_unique<HeadlessRewarded>(state_, index));
    return ad;
}

bool HeadlessAds::FireLoaded() {
    RewardedAdEvents events;
    if (!WithCurrent(
            *state_, [](State::Advert& a) { a.loaded = true; }, events))
        return false;
    events.Loaded();
    return true;
}

bool HeadlessAds::FireFailedToLoad(const std::string& message) {
    RewardedAdEvents events;
    if (!WithCurrent(
            *state_, [](State::Advert& a) { a.loaded = false; }, events))
        return false;
    events.FailedToLoad(message);
    return true;
}

bool HeadlessAds::FireReward() {
    RewardedAdEvents events;
    if (!WithTarget(
            *state_, Target::Unpaid, [](State::Advert& a) { a.rewarded = true; }, events))
        return false;
    events.UserEarnedReward({"coins", 3});
    return true;
}

bool HeadlessAds::FireClosed() {
    RewardedAdEvents events;
    if (!WithTarget(
            *state_, Target::Showing, [](State::Advert& a) { a.showing = false; }, events))
        return false;
    events.Closed();
    return true;
}

bool HeadlessAds::FireFailedToShow(const std::string& message) {
    RewardedAdEvents events;
    auto change = [](State::Advert& a) { a.showing = a.loaded = false; };
    if (!WithTarget(*state_, Target::Showing, change, events)) return false;
    events.FailedToShow(message);
    return true;
}

HeadlessAdsStatus HeadlessAds::Status() const {
    std::lock_guard lock(state_->mutex);
    HeadlessAdsStatus status;
    status.created = static_cast<int>(state_->adverts.size());
    if (!state_->adverts.empty()) status.loaded = state_->adverts.back().loaded;
    for (const auto& advert : state_->adverts)
        status.showing = status.showing || advert.showing;
    for (const auto& banner : state_->banners)
        if (!banner.destroyed) ++status.banners;
    return status;
}

std::vector<HeadlessBannerRecord> HeadlessAds::Banners() const {
    std::lock_guard lock(state_->mutex);
    return state_->banners;
}

int HeadlessAds::Initializations() const {
    std::lock_guard lock(state_->mutex);
    return state_->initializations;
}

std::string HeadlessAds::CurrentAdUnitId() const {
    std::lock_guard lock(state_->mutex);
    return state_->adverts.empty() ? std::string() : state_->adverts.back().adUnitId;
}

int HeadlessAds::CurrentLoadRequests() const {
    std::lock_guard lock(state_->mutex);
    return state_->adverts.empty() ? 0 : state_->adverts.back().loads;
}

}  // namespace engine
