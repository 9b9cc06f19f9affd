/*
 * Holds one pointer per service in a single process-wide record and hands out references to what
 * was installed. Install must run before the matching accessor, and the Has queries tell whether a
 * service is there. The installer keeps ownership, so a service must outlive its use here or be
 * removed first.
 */
#include "engine/services/Services.h"

#include <cassert>

namespace engine {
namespace {

struct Registry {
    Preferences* prefs = nullptr;
    Files* files = nullptr;
    WebGet* web = nullptr;
    Browser* browser = nullptr;
    AdsSdk* ads = nullptr;
    ReviewService* review = nullptr;
    Share* share = nullptr;
    const Settings* settings = nullptr;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
Registry& R() {
    static Registry registry;
    return registry;
}

template <class T>
T& Need(T* service) {
    // Programmer mistake: the app or the test forgot to install the service.
    assert(service && "service not installed");
    return *service;
}

}  // namespace

// The slot is read on each call, so a later Install shows at the next access, while references
// taken earlier still name the old service.
Preferences& Services::Prefs() {
    return Need(R().prefs);
}
Files& Services::FileSystem() {
    return Need(R().files);
}
WebGet& Services::Web() {
    return Need(R().web);
}
Browser& Services::SystemBrowser() {
    return Need(R().browser);
}
AdsSdk& Services::Ads() {
    return Need(R().ads);
}
ReviewService& Services::Review() {
    return Need(R().review);
}
Share& Services::Sharing() {
    return Need(R().share);
}
const Settings& Services::BuildSettings() {
    return Need(R().settings);
}

bool Services::HasPrefs() {
    return R().prefs != nullptr;
}
bool Services::HasAds() {
    return R().ads != nullptr;
}
bool Services::HasReview() {
    return R().review != nullptr;
}
bool Services::HasBrowser() {
    return R().browser != nullptr;
}
bool Services::HasWeb() {
    return R().web != nullptr;
}
bool Services::HasFiles() {
    return R().files != nullptr;
}
bool Services::HasShare() {
    return R().share != nullptr;
}
bool Services::HasSettings() {
    return R().settings != nullptr;
}

// The pointer's static type picks the slot, so removal needs a null pointer of the service's type;
// a bare nullptr is ambiguous among the overloads.
void Services::Install(Preferences* prefs) {
    R().prefs = prefs;
}
void Services::Install(Files* files) {
    R().files = files;
}
void Services::Install(WebGet* web) {
    R().web = web;
}
void Services::Install(Browser* browser) {
    R().browser = browser;
}
void Services::Install(AdsSdk* ads) {
    R().ads = ads;
}
void Services::Install(ReviewService* review) {
    R().review = review;
}
void Services::Install(Share* share) {
    R().share = share;
}
void Services::Install(const Settings* settings) {
    R().settings = settings;
}
void Services::Clear() {
    // Nulls every slot at once; the services themselves are not destroyed.
    R() = Registry{};
}

}  // namespace engine
