#pragma once
// Resolves picture names. One library per process, keyed by name, so the same
// name always gives the same picture object. An unknown name gives a
// placeholder picture of that name and logs a warning once.
#include <functional>
#include <map>
#include <string>

#include "engine/pictures/Picture.h"

namespace engine {

class PictureLibrary {
public:
    // The picture of that name; an empty name gives no picture (null).
    static PictureRef Get(const std::string& name);
    // Registers a picture under its name, replacing any earlier one.
    static void Add(Picture picture);
    // Folder searched for NAME.png (the bundled assets' pictures folder).
    static void SetPngFolder(const std::string& folder);
    // Forgets every picture (tests).
    static void Reset();
};

}  // namespace engine
