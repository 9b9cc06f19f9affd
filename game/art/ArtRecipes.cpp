/*
 * Adds the four picture families from a static initialiser, so repeated calls add nothing more.
 */
#include "game/art/ArtRecipes.h"

namespace crossbar::art {

void AddArtRecipes() {
    static const bool added = [] {
        AddFlagRecipes();
        AddKitRecipes();
        AddCrestRecipes();
        AddKindRecipes();
        return true;
    }();
    (void)added;
}

}  // namespace crossbar::art
