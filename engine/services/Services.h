#pragma once
// The platform services the game calls, reached through one process-wide
// registry. The app installs the real implementations; tests install doubles.
// Each accessor asserts that its service has been installed.

namespace engine {

class Preferences;
class Files;
class WebGet;
class Browser;
class AdsSdk;
class ReviewService;
class Share;
struct Settings;

class Services {
public:
    static Preferences& Prefs();
    static Files& FileSystem();
    static WebGet& Web();
    static Browser& SystemBrowser();
    static AdsSdk& Ads();
    static ReviewService& Review();
    static Share& Sharing();
    static const Settings& BuildSettings();

    static bool HasPrefs();
    static bool HasAds();
    static bool HasReview();
    static bool HasBrowser();
    static bool HasWeb();
    static bool HasFiles();
    static bool HasSettings();
    static bool HasShare();

    // Installing replaces what was there; nullptr removes. The registry does
    // not own the services.
    static void Install(Preferences* prefs);
    static void Install(Files* files);
    static void Install(WebGet* web);
    static void Install(Browser* browser);
    static void Install(AdsSdk* ads);
    static void Install(ReviewService* review);
    static void Install(Share* share);
    static void Install(const Settings* settings);
    static void Clear();
};

}  // namespace engine
