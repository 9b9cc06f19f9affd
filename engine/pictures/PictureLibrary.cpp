/*
 * Turns a picture name into a shared, immutable Picture and remembers the answer in one
 * process-wide map. Get looks in the map first, which is also where Add puts its pictures, then
 * tries a PNG file, an emoji name and a recipe, and otherwise keeps the placeholder defaults.
 * Whatever it settles on is stored, so a name is resolved once until Reset. The PNG folder, the
 * added pictures and the recipes should therefore be in place before the names that depend on them
 * are first asked for.
 */
#include "engine/pictures/PictureLibrary.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/pictures/PictureRecipes.h"

namespace engine {
namespace {

struct State {
    std::map<std::string, PictureRef> pictures;
    std::string pngFolder;
};

// A function-local static is built on first use, so the library also works when called during
// another file's static initialisation.
State& S() {
    static State state;
    return state;
}

// Width and height from a PNG's header chunk; false if the file is not a PNG.
bool ReadPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    // These 24 bytes cover the 8-byte signature, the first chunk's length and type (4 bytes each),
    // then width and height (4 bytes each).
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != kSignature[i]) return false;
    // The PNG format requires IHDR to be the first chunk, so its type is at byte 12, its width at
    // 16 and its height at 20.
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    auto be32 = [&](int at) {
        // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256. The top byte is widened before
        // the shift because 24 places could overflow a signed int.
        return (static_cast<unsigned long>(head[at]) << 24) | (head[at + 1] << 16) |
               (head[at + 2] << 8) | head[at + 3];
    };
    unsigned long w = be32(16), h = be32(20);
    // A picture larger than this is a damaged header, not a screen picture.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    // The outputs are written only after every check, so a failed read leaves the caller's default
    // size standing.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool PictureLibrary::SafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
    return true;
}

bool PictureLibrary::EmojiText(std::string_view name, std::string& utf8) {
    constexpr std::string_view kPrefix = "emoji-";
    if (name.substr(0, kPrefix.size()) != kPrefix || name.size() == kPrefix.size()) return false;
    std::string out;
    std::string_view rest = name.substr(kPrefix.size());
    // Each pass decodes one group between dashes: "emoji-1f1ea-1f1f8" takes two. A doubled or
    // trailing dash leaves an empty group and fails the whole name.
    while (true) {
        std::size_t dash = rest.find('-');
        std::string_view group = rest.substr(0, dash);
        // Six hex digits are enough for the highest code point, 10FFFF, and keep cp from
        // overflowing.
        if (group.empty() || group.size() > 6) return false;
        char32_t cp = 0;
        for (char c : group) {
            int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            cp = cp * 16 + static_cast<char32_t>(digit);
        }
        // Surrogates (D800 to DFFF) are not characters by themselves and have no valid UTF-8 form.
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        AppendUtf8(out, cp);
        if (dash == std::string_view::npos) break;
        rest = rest.substr(dash + 1);
    }
    // utf8 is assigned only here, so a name that fails halfway leaves it unchanged.
    utf8 = std::move(out);
    return true;
}

PictureRef PictureLibrary::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    State& s = S();
    if (auto it = s.pictures.find(name); it != s.pictures.end()) return it->second;
    auto picture = std::make_shared<Picture>();
    picture->name = name;
    // Passing an error code makes the file check return false on failure instead of throwing.
    std::error_code ec;
    std::string png = (s.pngFolder.empty() || !SafeFileName(name))
                          ? std::string()
                          : s.pngFolder + "/" + name + ".png";
    std::string emoji;
    std::string_view argument;
    if (!png.empty() && std::filesystem::is_regular_file(png, ec)) {
        picture->source = PictureSource::Png;
        picture->data = png;
        // An unreadable file is still recorded as a Png picture, with the default 100 by 100 size.
        if (!ReadPngSize(png, picture->width, picture->height))
            Log::Warning("Picture \"" + name + "\": " + png + " is not a readable PNG");
    } else if (EmojiText(name, emoji)) {
        picture->source = PictureSource::Emoji;
        picture->data = emoji;
        picture->width = picture->height = kEmojiSize;
    } else if (const Recipe* recipe = PictureRecipes::Find(name, &argument)) {
        picture->source = PictureSource::Recipe;
        picture->data = name;
        picture->width = PictureRecipes::NaturalWidth(*recipe, argument);
        picture->height = recipe->height;
        picture->border = recipe->border;
    } else {
        Log::Warning("Unknown picture \"" + name + "\": drawn as a placeholder");
    }
    // Placeholders are stored as well, which is why the warning is not repeated at each request.
    s.pictures[name] = picture;
    return picture;
}

void PictureLibrary::Add(Picture picture) {
    // The name is copied first because the right side of the assignment below is evaluated before
    // the index, when picture has already been moved from.
    std::string name = picture.name;
    // References handed out earlier keep the old object; only later calls to Get see the new one.
    S().pictures[name] = std::make_shared<Picture>(std::move(picture));
}

void PictureLibrary::SetPngFolder(const std::string& folder) {
    // Without the folder no name is looked up in it: the catalog names
    // thousands of pictures, and in a web page each failed look-up is an
    // exception thrown by the page's file system.
    std::error_code ec;
    S().pngFolder = std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

void PictureLibrary::Reset() {
    // The PNG folder stays set, and pictures still referenced elsewhere live on through their
    // shared pointers.
    S().pictures.clear();
}

}  // namespace engine
