/*
 * Plays house adverts against the clock: the timer thread ends each load and each clip, and
 * Overlay() gives the renderer a snapshot to draw. A rewarded advert goes through Load, Show, the
 * end of its clip with the reward, and Close, in that order. The network, its handles and the
 * timer callbacks share one State, whose mutex guards the flags, the advert on screen and the
 * banner list. Events are reported only after that mutex is released.
 */
#include "engine/services/HouseAds.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {
namespace {

constexpr OverlayRect kCloseButton{960, 40, 80, 80};
// 1780 + 140 = 1920, so the strip ends at the bottom edge of the canvas.
constexpr OverlayRect kBannerStrip{0, 1780, 1080, 140};
constexpr const char* kClipText = "Crossbar: football quizzes to solve";
constexpr const char* kBannerText = "Crossbar: football quizzes in six languages";

}  // namespace

struct HouseAds::State {
    struct Advert {
        // Set once by the HouseRewarded constructor, before a callback can see the record, so it
        // is read without the mutex.
        RewardedAdEvents events;
        bool loading = false;
        bool loaded = false;
    };
    struct Banner {
        bool loaded = false;
    };

    HouseAdsOptions options;
    mutable std::mutex mutex;
    // The advert on screen, if any, and when its clip began.
    std::shared_ptr<Advert> showing;
    TimerThread::Clock::time_point clipStart;
    bool clipEnded = false;
    std::vector<std::shared_ptr<Banner>> banners;
};

namespace {

using State = HouseAds::State;

class HouseRewarded : public RewardedAdNetwork {
public:
    // The timer is held weakly, so a handle that outlives the network does not keep its thread
    // running; Load then does nothing and Show reports a failure.
    HouseRewarded(std::shared_ptr<State> state, std::weak_ptr<TimerThread> timer,
                  RewardedAdEvents events)
        : state_(std::move(state)),
          timer_(std::move(timer)),
          advert_(std::make_shared<State::Advert>()) {
        advert_->events = std::move(events);
    }

    void Load() override {
        auto timer = timer_.lock();
        if (!timer) return;
        {
            std::lock_guard lock(state_->mutex);
            // A repeated request while loading or loaded starts no second timer, so one load gives
            // one Loaded event.
            if (advert_->loading || advert_->loaded) return;
            advert_->loading = true;
        }
        timer->After(state_->options.loadDelay,
                     [state = state_, weak = std::weak_ptr<State::Advert>(advert_)] {
                         auto advert = weak.lock();
                         // Nothing holds the advert any more, so there is nobody to tell that it
                         // loaded.
                         if (!advert) return;
                         {
                             std::lock_guard lock(state->mutex);
                             advert->loading = false;
                             advert->loaded = true;
                         }
                         advert->events.Loaded();
                     });
    }

    void Show() override {
        auto timer = timer_.lock();
        std::string refusal;
        {
            std::lock_guard lock(state_->mutex);
            if (!timer)
                refusal = "the advertising network has stopped";
            else if (state_->showing)
                refusal = "another advert is on screen";
            else if (!advert_->loaded)
                refusal = "the advert has not loaded";
            else {
                // One load is good for one showing; the next may be requested while this clip
                // still plays.
                advert_->loaded = false;
                state_->showing = advert_;
                state_->clipStart = TimerThread::Clock::now();
                state_->clipEnded = false;
            }
        }
        if (!refusal.empty()) {
            advert_->events.FailedToShow(refusal);
            return;
        }
        advert_->events.Opening();
        // The callback holds the advert itself, so the reward is still reported if the game drops
        // its handle during the clip.
        timer->After(state_->options.clipLength, [state = state_, advert = advert_] {
            {
                std::lock_guard lock(state->mutex);
                if (state->showing != advert) return;
                state->clipEnded = true;
            }
            advert->events.UserEarnedReward({"coins", 3});
        });
    }

private:
    std::shared_ptr<State> state_;
    std::weak_ptr<TimerThread> timer_;
    std::shared_ptr<State::Advert> advert_;
};

class HouseBanner : public BannerView {
public:
    HouseBanner(std::weak_ptr<State> state, std::shared_ptr<State::Banner> banner)
        : state_(std::move(state)), banner_(std::move(banner)) {}

    void LoadAd(const AdRequest&) override {
        if (auto state = state_.lock()) {
            std::lock_guard lock(state->mutex);
            banner_->loaded = true;
        }
    }

    void Destroy() override {
        if (auto state = state_.lock()) {
            std::lock_guard lock(state->mutex);
            // A second call finds nothing to erase. A LoadAd after this marks a record that is no
            // longer listed, so the banner stays hidden.
            std::erase(state->banners, banner_);
        }
    }

private:
    std::weak_ptr<State> state_;
    std::shared_ptr<State::Banner> banner_;
};

}  // namespace

HouseAds::HouseAds(HouseAdsOptions options, MainThreadQueue& queue)
    : queue_(queue), state_(std::make_shared<State>()), timer_(std::make_shared<TimerThread>()) {
    state_->options = options;
}

HouseAds::~HouseAds() = default;

void HouseAds::Initialize(std::function<void()> onComplete) {
    // An empty handler is skipped, since calling it from the queue would throw.
    if (onComplete) queue_.Post(std::move(onComplete));
}

std::shared_ptr<BannerView> HouseAds::CreateBanner(const std::string&, AdSize, AdPosition) {
    // One size and one place exist, the smart banner at the bottom.
    auto banner = std::make_shared<State::Banner>();
    {
        std::lock_guard lock(state_->mutex);
        state_->banners.push_back(banner);
    }
    return std::make_shared<HouseBanner>(state_, banner);
}

std::shared_ptr<RewardedAd> HouseAds::CreateRewardedAd(const std::string& adUnitId) {
    auto ad = std::make_shared<RewardedAd>(adUnitId, queue_);
    ad->AttachNetwork(std::make_unique<HouseRewarded>(state_, timer_, ad->Events()));
    return ad;
}

HouseAdsOverlay HouseAds::Overlay() const {
    std::lock_guard lock(state_->mutex);
    HouseAdsOverlay overlay;
    overlay.clipText = kClipText;
    overlay.closeButton = kCloseButton;
    overlay.bannerText = kBannerText;
    overlay.banner = kBannerStrip;
    overlay.showing = state_->showing != nullptr;
    if (overlay.showing) {
        overlay.closeAvailable = state_->clipEnded;
        // With a 5 s clip and 1.5 s gone this gives 3.5. The timer may fire slightly late, so the
        // clamp below holds the count at 0 until clipEnded turns true.
        std::chrono::duration<float> left =
            state_->options.clipLength - (TimerThread::Clock::now() - state_->clipStart);
        overlay.secondsLeft = state_->clipEnded ? 0.0f : std::max(0.0f, left.count());
    }
    overlay.bannerShown = std::any_of(state_->banners.begin(), state_->banners.end(),
                                      [](const auto& banner) { return banner->loaded; });
    return overlay;
}

bool HouseAds::Click(float x, float y) {
    // Works on a snapshot taken before Close locks the same mutex, which one thread must not lock
    // twice. A press at (1000, 80) hits the close button, which spans 960 to 1040 across and 40 to
    // 120 down.
    HouseAdsOverlay overlay = Overlay();
    if (overlay.showing) {
        if (overlay.closeAvailable && overlay.closeButton.Contains(x, y)) Close();
        return true;
    }
    return overlay.bannerShown && overlay.banner.Contains(x, y);
}

bool HouseAds::Close() {
    std::shared_ptr<State::Advert> closed;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->showing || !state_->clipEnded) return false;
        closed = std::move(state_->showing);
        state_->showing = nullptr;
    }
    closed->events.Closed();
    return true;
}

}  // namespace engine
