#pragma once
// The content checks behind the catalog checker: the six language files read
// strictly, and every answer and question key of a catalog tested against
// them. Each fault is one line naming its file and place.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/Catalog.h"

namespace crossbar {

// The six language files, in the language pager's page order.
inline constexpr std::array<std::string_view, 6> kLanguageFiles{
    "localizedText_en.json", "localizedText_it.json", "localizedText_po.json",
    "localizedText_es.json", "localizedText_fr.json", "localizedText_de.json"};

// The longest answer row: a row of the puzzle screen has 13 slots.
inline constexpr std::size_t kMaxRowLetters = 13;

struct LanguageFile {
    std::string name;  // the file name, for messages
    std::map<std::string, std::string> items;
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
};

}  // namespace crossbar
