// Draws pictures side by side into one PNG, to look at many of them at once:
//   crossbar_picture_sheet OUT.png [--crests FILE | --table FILE] [--size N] [NAME ...]
// With --crests, every crest of that table ("crest-<key>") is drawn, then
// the names given; with --table, the crests are drawn from that table but
// only the names given are. Pictures are drawn at N pixels (default 128) in rows of
// twelve on a dark ground.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/pictures/Painter.h"
#include "engine/pictures/Palette.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/render/Fonts.h"
#include "engine/render/PictureTextures.h"
#include "engine/render/SdlBitmaps.h"
#include "game/art/ArtRecipes.h"
#include "game/art/CrestTable.h"
#include "tools/ToolArgs.h"

int main(int argc, char** argv) {
    crossbar::art::AddArtRecipes();
    int status = 0;
    std::optional<crossbar::tools::ToolArgs> args = crossbar::tools::ParseToolArgs(
        argc, argv,
        {"usage: crossbar_picture_sheet OUT.png [--crests FILE | --table FILE] [--size N] "
         "[NAME ...]",
         {},
         {"--crests", "--table", "--size"},
         1},
        status);
    if (!args) return status;
    const std::string out = args->words[0];
    std::vector<std::string> names(args->words.begin() + 1, args->words.end());
    int size = 128;
    if (auto n = args->Option("--size")) size = std::max(16, std::atoi(n->c_str()));
    auto crests = args->Option("--crests");
    auto only = args->Option("--table");
    if (crests || only) {
        const std::string& file = crests ? *crests : *only;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        crossbar::art::CrestTable& table = crossbar::art::CrestTable::Shared();
        if (!table.Load(text.str(), file)) return 1;
        std::vector<std::string> all;
        for (const std::string& key : table.Keys())
            all.push_back("crest-" + key);
        if (crests) names.insert(names.begin(), all.begin(), all.end());
    }
    if (names.empty()) {
        std::cerr << "nothing to draw: give picture names or --crests\n";
        return 2;
    }
    const int columns = std::min<int>(12, static_cast<int>(names.size()));
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    const int cell = size + size / 8;
    engine::Bitmap sheet(columns * cell, rows * cell);
    { engine::Painter(sheet).Clear(engine::Hex("#123B2A")); }
    engine::Fonts& fonts = engine::Fonts::Shared();
    for (std::size_t i = 0; i < names.size(); ++i) {
        engine::PictureRef picture = engine::PictureLibrary::Get(names[i]);
        int natural = std::max(picture->width, picture->height);
        int level = 0;
        while (natural * std::ldexp(1.0f, level) > size * 1.01f && level > -4)
            --level;
        while (natural * std::ldexp(1.0f, level) * 2 <= size && level < 2)
            ++level;
        engine::Bitmap bitmap = engine::DrawPictureBitmap(*picture, level, fonts);
        int x = static_cast<int>(i % columns) * cell + (cell - bitmap.Width()) / 2;
        int y = static_cast<int>(i / columns) * cell + (cell - bitmap.Height()) / 2;
        sheet.Draw(bitmap, x, y);
    }
    return engine::SaveBitmapPng(sheet, out) ? 0 : 1;
}
