#pragma once
// The platform services of one run, owned together and installed into the
// engine's service registry: the real desktop ones for a window, the headless
// doubles (driven by the script) otherwise.
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/ScriptDriver.h"

namespace engine {
class Files;
class Preferences;
class WebGet;
class Browser;
class AdsSdk;
class ReviewService;
class HeadlessAds;
class ScriptedReview;
class RecordingBrowser;
class RecordingShare;
class Share;
class HouseAds;
class DialogReview;
struct Settings;
}  // namespace engine

namespace crossbar::app {

class Platform {
public:
    // `mayWrite`, when given, is asked before every change to the data
    // folder's files (see DiskFiles::Guard).
    explicit Platform(const Options& options, std::function<bool()> mayWrite = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The driver commands served by the headless doubles.
    void AddDriverHooks(ScriptDriver::Hooks& hooks);

    engine::HouseAds* houseAds() const { return houseAds_; }
    engine::DialogReview* dialogReview() const { return dialogReview_; }

private:
    std::unique_ptr<engine::Files> files_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<engine::WebGet> web_;
    std::unique_ptr<engine::Browser> browser_;
    std::unique_ptr<engine::AdsSdk> ads_;
    std::unique_ptr<engine::ReviewService> review_;
    std::unique_ptr<engine::Settings> settings_;
    std::unique_ptr<engine::Share> share_;
    engine::RecordingShare* recordingShare_ = nullptr;
    engine::HeadlessAds* headlessAds_ = nullptr;
    engine::ScriptedReview* scriptedReview_ = nullptr;
    engine::RecordingBrowser* recordingBrowser_ = nullptr;
    engine::HouseAds* houseAds_ = nullptr;
    engine::DialogReview* dialogReview_ = nullptr;
};

// The data folder of the run: --data-dir, else the desktop's default.
std::string DataFolder(const Options& options);

// The bundled assets folder, when --assets is not given.
std::string DefaultAssetsPath();

}  // namespace crossbar::app
