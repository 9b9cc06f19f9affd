/*
 * Builds the services of one run, installs them in the engine's registry and connects the headless
 * doubles to the script's commands. Application::IsHeadless() picks the set, so the mode must be
 * set before a Platform is made. The unique_ptr members own the services; the plain pointers
 * beside them reach the same objects by their concrete type and stay null in the other mode.
 * AddDriverHooks goes by those nulls when it decides which hooks to fill in.
 */
#include "app/Platform.h"

#include <unistd.h>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/services/DialogReview.h"
#include "engine/services/DiskFiles.h"
#include "engine/services/FilePreferences.h"
#include "engine/services/HeadlessAds.h"
#include "engine/services/HouseAds.h"
#include "engine/services/RecordingBrowser.h"
#include "engine/services/RecordingShare.h"
#include "engine/services/ScriptedReview.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "game/art/CrestTable.h"
#ifdef __EMSCRIPTEN__
#include "engine/services/web/FetchWebGet.h"
#include "engine/services/web/WebBrowser.h"
#include "engine/services/web/WebShare.h"
#else
#include "engine/platform/ClipboardShare.h"
#include "engine/services/CurlWebGet.h"
#include "engine/services/DesktopBrowser.h"
#endif

namespace crossbar::app {
namespace {

// The page's fetch and window in a browser; curl and the desktop's opener
// elsewhere.
#ifdef __EMSCRIPTEN__
using PlatformWebGet = engine::FetchWebGet;
using PlatformBrowser = engine::WebBrowser;
using PlatformShare = engine::WebShare;
#else
using PlatformWebGet = engine::CurlWebGet;
using PlatformBrowser = engine::DesktopBrowser;
using PlatformShare = engine::ClipboardShare;
#endif

// On Linux /proc/self/exe links to the running binary, whatever the working directory is. When the
// link cannot be read the result is empty, and DefaultAssetsPath goes straight to its compiled-in
// folder.
std::string ExecutableFolder() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

}  // namespace

std::string DefaultAssetsPath() {
    // Beside the executable, else where an install puts them relative to it
    // (bin/../share/crossbar), else the source tree it was built from.
    std::error_code ec;
    std::filesystem::path folder = ExecutableFolder();
    if (!folder.empty()) {
        // A folder counts only if it holds catalog.json, so an unrelated "assets" folder beside
        // the program is passed over. The ec overload makes an unreadable candidate a plain no
        // instead of an exception. lexically_normal folds the path as text:
        // /usr/bin/../share/crossbar becomes /usr/share/crossbar.
        for (const std::filesystem::path& candidate :
             {folder / "assets", (folder / CROSSBAR_ASSETS_FROM_BIN).lexically_normal()})
            if (std::filesystem::is_regular_file(candidate / "catalog.json", ec))
                return candidate.string();
    }
    return CROSSBAR_ASSETS_DIR;
}

// Run locks the folder this returns and Platform writes to it, so both must get the path from
// here. ParseOptions has already trimmed --data-dir; the loop also covers the default path.
std::string DataFolder(const Options& o) {
    std::string data = o.dataDir ? *o.dataDir : engine::DiskFiles::DefaultDataPath();
    while (data.size() > 1 && data.back() == '/')
        data.pop_back();
    return data;
}

// The order of construction matters: preferences, settings, pictures and crests all need files_,
// and the window's review dialog needs both browser_ and settings_.
Platform::Platform(const Options& o, std::function<bool()> mayWrite) {
    std::string data = DataFolder(o);
    std::string assets = o.assetsDir ? *o.assetsDir : DefaultAssetsPath();
    files_ = std::make_unique<engine::DiskFiles>(data, assets, std::move(mayWrite));
    prefs_ = std::make_unique<engine::FilePreferences>(*files_);
    web_ = std::make_unique<PlatformWebGet>();
    settings_ = std::make_unique<engine::Settings>(
        engine::Settings::Load(*files_, files_->AssetsPath() + "/settings.json"));
    engine::PictureLibrary::SetPngFolder(files_->AssetsPath() + "/pictures");
    // Read when a crest is first drawn, or on the frames after the first
    // screen is shown: the start-up screen draws none.
    art::CrestTable::ReadSharedLater(*files_, files_->AssetsPath() + "/crests.json");
    if (engine::Application::IsHeadless()) {
        auto browser = std::make_unique<engine::RecordingBrowser>();
        // The plain pointer is taken before the move, since the local unique_ptr is null after it.
        // The object itself stays where it is, so the pointer is good for as long as browser_ owns
        // it. The other doubles follow the same pattern.
        recordingBrowser_ = browser.get();
        browser_ = std::move(browser);
        auto ads = std::make_unique<engine::HeadlessAds>();
        headlessAds_ = ads.get();
        ads_ = std::move(ads);
        auto review = std::make_unique<engine::ScriptedReview>();
        scriptedReview_ = review.get();
        review_ = std::move(review);
        auto share = std::make_unique<engine::RecordingShare>();
        recordingShare_ = share.get();
        share_ = std::move(share);
    } else {
        browser_ = std::make_unique<PlatformBrowser>();
        auto ads = std::make_unique<engine::HouseAds>();
        houseAds_ = ads.get();
        ads_ = std::move(ads);
        // The dialog is given a plain pointer to the browser. Members are destroyed in reverse
        // order of declaration, so review_ goes before browser_; keep them declared in that order.
        auto review = std::make_unique<engine::DialogReview>(browser_.get(), settings_->ratingUrl);
        dialogReview_ = review.get();
        review_ = std::move(review);
        share_ = std::make_unique<PlatformShare>();
    }
    // The registry gets plain pointers while the members keep ownership, which is why the
    // destructor has to clear it.
    engine::Services::Install(files_.get());
    engine::Services::Install(prefs_.get());
    engine::Services::Install(web_.get());
    engine::Services::Install(browser_.get());
    engine::Services::Install(ads_.get());
    engine::Services::Install(review_.get());
    engine::Services::Install(settings_.get());
    engine::Services::Install(share_.get());
}

// This body runs while the members still exist, so files_ can make its last attempt. In Run the
// lock is declared before the Platform and therefore outlives it: the retry happens with the data
// folder's lock object still in place.
Platform::~Platform() {
    // The last chance for the saves that failed during the run.
    if (files_) files_->RetryFailedWrites();
    // The deferred crest read was given *files_, so it is dropped before files_ is destroyed.
    art::CrestTable::DropSharedRead();
    engine::Services::Clear();
}

// Each hook captures its double by plain pointer, so the hooks must not be called once this
// Platform is gone. In a window all four pointers are null and the hooks are left as they came.
void Platform::AddDriverHooks(ScriptDriver::Hooks& hooks) {
    if (headlessAds_) {
        hooks.ads = [ads = headlessAds_](const std::vector<std::string>& a) -> std::string {
            // Joins the words after the subcommand with single spaces: {"fail-load", "no", "fill"}
            // gives "no fill", and "fail-load" alone gives an empty message.
            auto rest = [&] {
                std::string msg;
                for (std::size_t i = 1; i < a.size(); ++i)
                    msg += (i > 1 ? " " : "") + a[i];
                return msg;
            };
            if (a.empty())
                return "error usage: ads load|fail-load MSG|reward|close|fail-show MSG|status";
            const std::string& c = a[0];
            if (c == "status") {
                auto s = ads->Status();
                return OkValue({{"created", s.created},
                                {"loaded", s.loaded},
                                {"showing", s.showing},
                                {"banners", s.banners}});
            }
            // The subcommands without a message insist on being the only word, so `ads load now`
            // falls through to the usage error. For the rest, a false from the double becomes the
            // error reply below.
            bool fired = false;
            if (c == "load" && a.size() == 1)
                fired = ads->FireLoaded();
            else if (c == "fail-load")
                fired = ads->FireFailedToLoad(rest());
            else if (c == "reward" && a.size() == 1)
                fired = ads->FireReward();
            else if (c == "close" && a.size() == 1)
                fired = ads->FireClosed();
            else if (c == "fail-show")
                fired = ads->FireFailedToShow(rest());
            else
                return "error usage: ads load|fail-load MSG|reward|close|fail-show MSG|status";
            return fired ? "ok" : "error no rewarded advert has been created";
        };
    }
    if (scriptedReview_) {
        hooks.review = [review =
                            scriptedReview_](const std::vector<std::string>& a) -> std::string {
            if (a.size() == 1 && a[0] == "ok") {
                review->ScriptOk();
                return "ok";
            }
            // Any name: one outside the service's codes fails as Unknown and
            // is logged as given.
            if (a.size() == 2 && (a[0] == "request-error" || a[0] == "launch-error")) {
                if (a[0] == "request-error")
                    review->ScriptRequestError(a[1]);
                else
                    review->ScriptLaunchError(a[1]);
                return "ok";
            }
            return "error usage: review ok|request-error CODE|launch-error CODE";
        };
    }
    if (recordingShare_) {
        hooks.share = [share = recordingShare_](const std::vector<std::string>& a) -> std::string {
            if (!a.empty()) return "error usage: share";
            return OkValue(share->Shared());
        };
    }
    if (recordingBrowser_) {
        hooks.browser = [browser =
                             recordingBrowser_](const std::vector<std::string>& a) -> std::string {
            if (!a.empty()) return "error usage: browser";
            return OkValue(browser->Opened());
        };
    }
}

}  // namespace crossbar::app
