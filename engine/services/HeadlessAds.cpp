#include "engine/services/HeadlessAds.h"

#include <deque>
#include <mutex>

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

    struct Banner {
        HeadlessBannerRecord record;
        bool counted = true;  // among the live banners
    };

    mutable std::mutex mutex;
    // Only the adverts the script's events can be for are kept: the one
    // created last and the one shown last. Each older one lives as long as
    // its own handle does.
    std::shared_ptr<Advert> current;
    std::shared_ptr<Advert> lastShown;
    int created = 0;
    int onScreen = 0;  // adverts showing
    // The newest banners, for inspection; the live ones are counted.
    std::deque<std::shared_ptr<Banner>> banners;
    int liveBanners = 0;
    int initializations = 0;
};

namespace {

using State = HeadlessAds::State;

// Banner records kept for inspection: a game that makes one per screen start
// would otherwise grow the list for as long as it runs.
constexpr std::size_t kBannerRecords = 16;

class HeadlessRewarded : public RewardedAdNetwork {
public:
    HeadlessRewarded(std::weak_ptr<State> state, std::shared_ptr<State::Advert> advert)
        : state_(std::move(state)), advert_(std::move(advert)) {}

    void Load() override {
        if (auto state = state_.lock()) {
            std::lock_guard lock(state->mutex);
            ++advert_->loads;
        }
    }

    void Show() override {
        RewardedAdEvents events;
        if (auto state = state_.lock()) {
            std::lock_guard lock(state->mutex);
            if (!advert_->showing) ++state->onScreen;
            advert_->showing = true;
            advert_->rewarded = false;
            advert_->loaded = false;
            state->lastShown = advert_;
            events = advert_->events;
        }
        events.Opening();
    }

private:
    std::weak_ptr<State> state_;
    std::shared_ptr<State::Advert> advert_;
};

class HeadlessBanner : public BannerView {
public:
    HeadlessBanner(std::weak_ptr<State> state, std::shared_ptr<State::Banner> banner)
        : state_(std::move(state)), banner_(std::move(banner)) {}

    void LoadAd(const AdRequest&) override {
        if (auto state = state_.lock()) {
            std::lock_guard lock(state->mutex);
            ++banner_->record.loads;
        }
    }

    void Destroy() override {
        if (auto state = state_.lock()) {
            std::lock_guard lock(state->mutex);
            banner_->record.destroyed = true;
            if (banner_->counted) --state->liveBanners;
            banner_->counted = false;
        }
    }

private:
    std::weak_ptr<State> state_;
    std::shared_ptr<State::Banner> banner_;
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
    if (!state.current) return false;
    State::Advert* advert = state.current.get();
    if (state.lastShown) {
        State::Advert& shown = *state.lastShown;
        if ((target == Target::Showing && shown.showing) ||
            (target == Target::Unpaid && !shown.rewarded))
            advert = &shown;
    }
    const bool wasShowing = advert->showing;
    change(*advert);
    if (advert->showing != wasShowing) state.onScreen += advert->showing ? 1 : -1;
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
    auto banner = std::make_shared<State::Banner>();
    banner->record = {adUnitId, size, position, 0, false};
    std::lock_guard lock(state_->mutex);
    state_->banners.push_back(banner);
    if (state_->banners.size() > kBannerRecords) state_->banners.pop_front();
    ++state_->liveBanners;
    return std::make_shared<HeadlessBanner>(state_, std::move(banner));
}

std::shared_ptr<RewardedAd> HeadlessAds::CreateRewardedAd(const std::string& adUnitId) {
    auto ad = std::make_shared<RewardedAd>(adUnitId, queue_);
    auto advert = std::make_shared<State::Advert>();
    advert->adUnitId = adUnitId;
    advert->events = ad->Events();
    {
        std::lock_guard lock(state_->mutex);
        state_->current = advert;
        ++state_->created;
    }
    ad->AttachNetwork(std::make_unique<HeadlessRewarded>(state_, std::move(advert)));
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
    status.created = state_->created;
    if (state_->current) status.loaded = state_->current->loaded;
    status.showing = state_->onScreen > 0;
    status.banners = state_->liveBanners;
    return status;
}

std::vector<HeadlessBannerRecord> HeadlessAds::Banners() const {
    std::lock_guard lock(state_->mutex);
    std::vector<HeadlessBannerRecord> out;
    for (const auto& banner : state_->banners)
        out.push_back(banner->record);
    return out;
}

std::size_t HeadlessAds::KeptRecords() const {
    std::lock_guard lock(state_->mutex);
    const bool both = state_->lastShown && state_->lastShown != state_->current;
    return (state_->current ? 1 : 0) + (both ? 1 : 0) + state_->banners.size();
}

int HeadlessAds::Initializations() const {
    std::lock_guard lock(state_->mutex);
    return state_->initializations;
}

std::string HeadlessAds::CurrentAdUnitId() const {
    std::lock_guard lock(state_->mutex);
    return state_->current ? state_->current->adUnitId : std::string();
}

int HeadlessAds::CurrentLoadRequests() const {
    std::lock_guard lock(state_->mutex);
    return state_->current ? state_->current->loads : 0;
}

}  // namespace engine
