#pragma once
// The content checks behind the catalog checker: the language files read
// strictly, every answer and key of a catalog tested against them, and the
// catalog tested against the game around it (section tables, pictures,
// crests, fonts, the formation and the menu's authored numbers). Each fault
// is one line naming its file and place, then the reason.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/content/Catalog.h"
#include "game/localization/Idiomas.h"

namespace crossbar {

// The language files, in the language pager's page order.
inline constexpr std::array<std::string_view, kIdiomas.size()> kLanguageFiles = [] {
    std::array<std::string_view, kIdiomas.size()> files;
    for (std::size_t i = 0; i < kIdiomas.size(); ++i)
        files[i] = kIdiomas[i].archivo;
    return files;
}();

// The longest answer row: a row of the puzzle screen has 13 slots.
inline constexpr std::size_t kMaxRowLetters = 13;

struct LanguageFile {
    std::string name;  // the file name, for messages
    std::map<std::string, std::string> items;
};

// The section menu as its screen authors it: the numbers written into its
// labels and bars, and the level subtitles of its `Seccion` record.
struct MenuAuthoring {
    std::array<std::string, 6> sectionPoints;  // each section button's points label
    std::array<int, 6> sectionBars{};          // each section button's fill bar maximum
    std::string grandTotal;                    // the top bar's total label
    std::string emojiPoints;                   // the emoji level's points label
    int emojiBar = 0;                          // the emoji level's fill bar maximum
    // Place ("subtitulosLogos[2]") and subtitle, as authored.
    std::vector<std::pair<std::string, std::string>> subtitles;
};

// What the checks need of the game beyond the catalog and its languages.
// Every part is optional: a part left empty is not checked, so a test can
// hand in exactly what it means to test.
struct CheckSurroundings {
    // Whether the picture library draws a picture of that name as itself
    // (a PNG, a recipe, an emoji the emoji font has), not as a placeholder.
    std::function<bool(const std::string&)> pictureKnown;
    // The characters of a text that the game's fonts cannot draw, each once.
    std::function<std::u32string(std::string_view)> missingGlyphs;
    // The position markers of the level screen's formation, in the order the
    // screen searches them.
    std::vector<std::string> markers;
    // The puzzle screen's letter pool; 0 leaves it unchecked.
    std::size_t poolButtons = 0;
    std::optional<MenuAuthoring> menu;
    // The crest table (assets/crests.json): its name for messages and its
    // text; no text when the file does not exist.
    std::string crestsFile = "crests.json";
    std::optional<std::string> crestsText;
    // Whether the crest table is checked at all.
    bool checkCrests = false;
    // Whether the rules of ContentRules are checked: quizzes that give each
    // other away, one name and one spelling for each, each language's forms.
    bool checkContentRules = false;
    // Whether the level counts are checked against the section tables.
    bool checkCounts = false;
    // A level with fewer quizzes than its section table counts is a fault
    // unless this is set (content still being written): then it is a note.
    bool allowIncomplete = false;
};

// The outcome of a full check: faults fail it, notes only inform.
struct CheckReport {
    std::vector<std::string> faults;
    std::vector<std::string> notes;
};

class CatalogCheck {
public:
    // Reads a language file ({"items":[{"key":..,"value":..}]}), keeping every
    // well-formed item; faults are appended to `faults`.
    static LanguageFile ReadLanguageFile(const std::string& path, std::vector<std::string>& faults);

    // What is wrong with a resolved answer, empty when nothing is: capitals A
    // to Z, Ñ, Ü or Ç, one or two rows split by the first "_" (not the first
    // letter), each row of 1 to 13 letters.
    static std::vector<std::string> AnswerProblems(std::string_view answer);

    // Faults of the catalog's answers and question keys against the language
    // files, and of the language files' keys against each other. `file` names
    // the catalog in messages.
    static std::vector<std::string> Check(const CatalogLoad& load,
                                          const std::vector<LanguageFile>& languages,
                                          std::string_view file);

    // Everything: the checks above, then the catalog against its surroundings.
    static CheckReport CheckAll(const CatalogLoad& load, const std::vector<LanguageFile>& languages,
                                std::string_view file, const CheckSurroundings& around);

    // The text a name card ("card-kolo_toure") writes: its name after the
    // prefix, "_" read as a space. Empty for other pictures.
    static std::string CardText(std::string_view pictureName);
};

}  // namespace crossbar
