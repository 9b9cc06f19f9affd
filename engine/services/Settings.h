#pragma once
// Settings of the build, read from "settings.json" in the assets folder: the
// advertising ad unit identifiers, the web pages the game opens and the
// game's own address, which a shared result carries. Nothing is built in; a
// member missing from the file stays empty (no page: the game shows its own
// privacy text; no address: the shared text has none).
//
//   {"bannerAdUnitId": "...", "rewardedAdUnitId": "...",
//    "privacyPolicyUrl": "https://...", "ratingUrl": "https://...",
//    "gameUrl": "https://..."}
#include <string>
#include <string_view>

namespace engine {

class Files;

struct Settings {
    std::string bannerAdUnitId;
    std::string rewardedAdUnitId;
    std::string privacyPolicyUrl;
    std::string ratingUrl;
    std::string gameUrl;

    // Fills the members present in `text`. False, with an error naming the
    // place or the member, when the text is not such an object; `out` is
    // then unchanged.
    static bool Parse(std::string_view text, Settings& out, std::string& error);
    // Reads `path` through `files`. A missing or faulty file is logged as an
    // error and gives empty settings: the game runs on without adverts'
    // identifiers or pages to open.
    static Settings Load(const Files& files, const std::string& path);
};

}  // namespace engine
