#pragma once
// The game's football art, drawn in code: club crests from the crest table,
// flags, kits, the quiz kinds' pictures and name cards. The engine draws the
// interface pieces on its own; the game adds these families once, before its
// screens are made (AddArtRecipes, from RegisterStatics and every tool that
// draws pictures).
#include <string>
#include <string_view>

namespace engine {
struct RecipeContext;
}

namespace crossbar::art {

// Every family below, once.
void AddArtRecipes();

void AddFlagRecipes();
void AddKitRecipes();
void AddCrestRecipes();
void AddKindRecipes();

// The pictures of the quiz kinds that a main picture selects, 256 x 256; the
// kind table (game/content/QuizKinds) names each one's picture.
void DrawFourPictures(engine::RecipeContext& c);
void DrawTransfer(engine::RecipeContext& c);
void DrawCareer(engine::RecipeContext& c);
void DrawNationalKit(engine::RecipeContext& c);
void DrawLineUp(engine::RecipeContext& c);
void DrawEmoji(engine::RecipeContext& c);

// The name a line-up card ("card-<name>") writes: the surname alone, in
// capitals, as a team sheet prints it. The name's words are split at "-";
// the surname is the last word with the particles before it ("van-der-sar"
// writes "VAN DER SAR", "kolo-toure" "TOURE", "müller" "MÜLLER"), and words
// joined by "_" are one double surname ("trent-alexander_arnold" writes
// "ALEXANDER ARNOLD").
std::string CardName(std::string_view argument);

}  // namespace crossbar::art
