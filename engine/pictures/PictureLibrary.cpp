#include "engine/pictures/PictureLibrary.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::map<std::string, PictureRef> pictures;
    std::string pngFolder;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

PictureRef PictureLibrary::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    State& s = S();
    if (auto it = s.pictures.find(name); it != s.pictures.end()) return it->second;
    auto picture = std::make_shared<Picture>();
    picture->name = name;
    std::error_code ec;
    std::string png = s.pngFolder.empty() ? std::string() : s.pngFolder + "/" + name + ".png";
    if (!png.empty() && std::filesystem::is_regular_file(png, ec)) {
        picture->source = PictureSource::Png;
        picture->data = png;
    } else {
        Log::Warning("Unknown picture \"" + name + "\": drawn as a placeholder");
    }
    s.pictures[name] = picture;
    return picture;
}

void PictureLibrary::Add(Picture picture) {
    std::string name = picture.name;
    S().pictures[name] = std::make_shared<Picture>(std::move(picture));
}

void PictureLibrary::SetPngFolder(const std::string& folder) { S().pngFolder = folder; }

void PictureLibrary::Reset() { S().pictures.clear(); }

}  // namespace engine
