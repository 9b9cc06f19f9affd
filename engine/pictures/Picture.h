#pragma once
// A named picture. The catalog and the screens refer to pictures by name; the
// picture library resolves a name to a PNG under assets/, an emoji glyph, a
// recipe drawn in code, or a placeholder that shows the name.
#include <memory>
#include <string>

namespace engine {

enum class PictureSource { Png, Emoji, Recipe, Placeholder };

struct Picture {
    std::string name;
    PictureSource source = PictureSource::Placeholder;
    // The natural size in layout units (what "resize to natural size" uses).
    int width = 100;
    int height = 100;
    // Edge width, in layout units, kept unstretched when the picture is drawn
    // larger than its natural size (rounded panels and buttons); 0 for none.
    int border = 0;
    // Png: the file path. Emoji: the UTF-8 glyph sequence. Recipe: the name
    // the recipe is found by. Placeholder: nothing.
    std::string data;
};

// Nothing (no picture) is a null reference.
using PictureRef = std::shared_ptr<const Picture>;

// The picture's name, or the empty string for no picture.
inline const std::string& PictureName(const PictureRef& p) {
    static const std::string none;
    return p ? p->name : none;
}

}  // namespace engine
