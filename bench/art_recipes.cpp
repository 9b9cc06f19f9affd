// The benchmarks draw the game's pictures as the game does: its football art
// is added before any benchmark runs, as RegisterStatics adds it for the game.
#include "game/art/ArtRecipes.h"

namespace {

const bool kArtAdded = [] {
    crossbar::art::AddArtRecipes();
    return true;
}();

}  // namespace
