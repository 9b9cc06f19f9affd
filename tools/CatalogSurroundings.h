#pragma once
// The game around a catalog, as the catalog checker sees it: the picture
// library and the renderer's fonts, and the authored screens built (never
// started) to read what they author: the level screen's formation markers,
// the puzzle screen's letter pool and the section menu's numbers and
// subtitles. Shared by the checker tool and its tests.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/pictures/PictureRecipes.h"
#include "engine/render/EmojiRuns.h"
#include "engine/render/Fonts.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/FileLimits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/content/CatalogCheck.h"
#include "game/puzzle/GameManager.h"
#include "game/screens/InicioController.h"
#include "game/screens/SeccionesManager.h"
#include "game/widgets/ProgressBar.h"
#include "scenes/LevelScreen.h"
#include "scenes/MenuScreen.h"
#include "scenes/PuzzleScreen.h"

namespace crossbar::tools {

// Marks that shape an emoji sequence but are no picture of their own.
inline bool IsSequenceMark(char32_t c) {
    return c == 0x200D || c == 0xFE0E || c == 0xFE0F;
}

// Whether every picture of an emoji text is in the colour emoji font.
inline bool EmojiDrawn(std::string_view utf8) {
    TTF_Font* font = engine::Fonts::Shared().Emoji();
    if (!font) return false;
    for (char32_t c : engine::DecodeUtf8(utf8))
        if (!IsSequenceMark(c) && !engine::Fonts::Provides(font, c)) return false;
    return true;
}

// The characters of a text that the renderer could not draw: text runs need
// the regular and the bold text font, emoji runs the colour emoji font.
inline std::u32string MissingGlyphs(std::string_view text) {
    engine::Fonts& fonts = engine::Fonts::Shared();
    TTF_Font* regular = fonts.Text(false, 32);
    TTF_Font* bold = fonts.Text(true, 32);
    TTF_Font* emoji = fonts.Emoji();
    std::u32string missing;
    auto lack = [&](char32_t c) {
        if (missing.find(c) == std::u32string::npos) missing.push_back(c);
    };
    for (const engine::TextRun& run : engine::SplitEmojiRuns(text))
        for (char32_t c : engine::DecodeUtf8(run.text)) {
            // Line breaks and tabs lay text out; they are never drawn.
            if (c < 0x20 || IsSequenceMark(c)) continue;
            if (run.emoji) {
                if (!engine::Fonts::Provides(emoji, c)) lack(c);
            } else if (!engine::Fonts::Provides(regular, c) || !engine::Fonts::Provides(bold, c)) {
                lack(c);
            }
        }
    return missing;
}

// Whether the picture library draws a picture of this name as itself: a PNG
// of the pictures folder, an emoji the emoji font has, or a recipe.
inline bool PictureKnown(const std::string& picturesFolder, const std::string& name) {
    std::error_code ec;
    if (engine::PictureLibrary::SafeFileName(name) &&
        std::filesystem::is_regular_file(picturesFolder + "/" + name + ".png", ec))
        return true;
    std::string emoji;
    if (engine::PictureLibrary::EmojiText(name, emoji)) return EmojiDrawn(emoji);
    return engine::PictureRecipes::Find(name) != nullptr;
}

inline std::vector<std::string> FormationMarkers() {
    engine::GameObject canvas("Canvas");
    scenes::BuildLevelScreen(canvas);
    std::vector<std::string> markers;
    for (engine::GameObject* marker : canvas.FindAllWithTag("pPos"))
        markers.push_back(marker->name);
    return markers;
}

inline std::size_t PoolButtons() {
    engine::GameObject canvas("Canvas");
    scenes::BuildPuzzleScreen(canvas);
    GameManager* gm = canvas.GetComponentInChildren<GameManager>(true);
    return gm ? gm->btnAleatorias.size() : 0;
}

// The menu as built for this catalog (its emoji level shows the catalog's).
inline MenuAuthoring Menu(const Data& catalog) {
    engine::GameObject holder("Inicio");
    auto* start = holder.AddComponent<InicioController>();
    start->datos = std::make_shared<const Data>(catalog);
    InicioController* before = InicioController::Instance;
    InicioController::Instance = start;
    engine::GameObject canvas("Canvas");
    scenes::BuildMenuScreen(canvas);
    InicioController::Instance = before;

    MenuAuthoring menu;
    SeccionesManager* sm = canvas.GetComponentInChildren<SeccionesManager>(true);
    if (!sm) return menu;
    for (std::size_t k = 0; k < menu.sectionPoints.size(); ++k) {
        if (k < sm->txtPuntos.size()) menu.sectionPoints[k] = sm->txtPuntos[k]->text;
        if (k < sm->BarrasProgreso.size()) menu.sectionBars[k] = sm->BarrasProgreso[k]->max;
    }
    if (sm->txtPuntosTotales) menu.grandTotal = sm->txtPuntosTotales->text;
    if (sm->txtpuntosEmoji) menu.emojiPoints = sm->txtpuntosEmoji->text;
    if (sm->barraEmojis) menu.emojiBar = sm->barraEmojis->max;
    const Seccion& s = sm->seccion;
    for (const SeccionRow& row : Seccion::Tabla()) {
        const std::vector<std::string>& list = s.*row.subtitulos;
        for (std::size_t i = 0; i < list.size(); ++i)
            menu.subtitles.emplace_back(
                "seccion.subtitulos" + std::string(row.nombre) + "[" + std::to_string(i) + "]",
                list[i]);
    }
    return menu;
}

// Everything, for the catalog at `assets`/catalog.json and its neighbours.
inline CheckSurroundings RealSurroundings(const std::string& assets, const Data& catalog) {
    CheckSurroundings around;
    const std::string pictures = assets + "/pictures";
    around.pictureKnown = [pictures](const std::string& name) {
        return PictureKnown(pictures, name);
    };
    around.missingGlyphs = MissingGlyphs;
    around.markers = FormationMarkers();
    around.poolButtons = PoolButtons();
    around.menu = Menu(catalog);
    around.checkCrests = true;
    around.checkCounts = true;
    around.checkContentRules = true;
    around.crestsFile = "crests.json";
    // A crests.json that cannot be read is left out, and the check says so.
    around.crestsText =
        engine::ReadWholeFile(assets + "/crests.json", engine::file_limits::kCrests);
    return around;
}

}  // namespace crossbar::tools
