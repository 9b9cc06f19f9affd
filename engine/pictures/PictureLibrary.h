#pragma once
// Resolves picture names. One library per process, keyed by name, so the same
// name always gives the same picture object. A name resolves, in this order,
// to: a picture registered with Add; "NAME.png" in the pictures folder; an
// emoji, for "emoji-<hex code points joined by ->" ("emoji-26bd",
// "emoji-1f1ea-1f1f8"); a recipe drawn in code (PictureRecipes: crests,
// flags, kits, cards, the quiz kinds' and the interface's pictures). Any other
// name gives a placeholder picture of that name and logs a warning once.
#include <string>
#include <string_view>

#include "engine/pictures/Picture.h"

namespace engine {

class PictureLibrary {
public:
    // Natural size of emoji pictures.
    static constexpr int kEmojiSize = 128;

    // The picture of that name; an empty name gives no picture (null).
    static PictureRef Get(const std::string& name);
    // Registers a picture under its name, replacing any earlier one.
    static void Add(Picture picture);
    // Folder searched for NAME.png (the bundled assets' pictures folder); one
    // that does not exist when it is set is never searched.
    static void SetPngFolder(const std::string& folder);
    // Forgets every picture (tests).
    static void Reset();

    // The UTF-8 text of an emoji name ("emoji-26bd" gives the ball), or false
    // when the name is not a well-formed emoji name.
    static bool EmojiText(std::string_view name, std::string& utf8);
    // Whether a name may be looked up as a file in the pictures folder: names
    // come from content, so none may reach outside it.
    static bool SafeFileName(std::string_view name);
};

}  // namespace engine
