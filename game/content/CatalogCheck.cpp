/*
 * Checks a loaded quiz catalog against the language files and, when the caller supplies them,
 * against crests, fonts, level counts, formation markers and the section menu. Language files are
 * read first into key-to-text maps; Check then tests answers and keys, and CheckAll runs Check
 * before adding its wider tests to the same fault list. Nothing here stops at the first fault: a
 * problem becomes a line of text naming its place, and checking goes on. Optional inputs in
 * CheckSurroundings switch their tests off when absent. The helpers between the two parts turn a
 * quiz into comparable text, such as its clue, its shown answers or its question pattern.
 */
#include "game/content/CatalogCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/HtmlColor.h"
#include "engine/core/Utf8.h"
#include "engine/pictures/PictureRecipes.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/FileLimits.h"
#include "engine/services/Json.h"
#include "game/art/ArtRecipes.h"
#include "game/content/Catalog.h"
#include "game/content/ContentRules.h"
#include "game/content/CrestTableCheck.h"
#include "game/content/LevelTable.h"
#include "game/content/Seccion.h"

namespace crossbar {
namespace {

// Takes a decoded character, not a UTF-8 byte, because Ñ, Ü and Ç take two bytes each. Lower case,
// digits, spaces and accented vowels are refused, and so is "_", which CheckRow words separately.
bool IsAnswerLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || c == U'Ñ' || c == U'Ü' || c == U'Ç';
}

// The text goes in as it is; quotes inside it are not escaped, so this is for messages and not for
// writing JSON.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Appends to `problems` and clears nothing, so both rows of an answer can share one list. An empty
// row ends the check at once, while a row that is too long still has its letters checked and can
// give several problems.
void CheckRow(const std::u32string& row, int number, std::vector<std::string>& problems) {
    std::string name = "row " + std::to_string(number);
    if (row.empty()) {
        problems.push_back(name + " is empty");
        return;
    }
    if (row.size() > kMaxRowLetters)
        problems.push_back(name + " has " + std::to_string(row.size()) + " letters (at most " +
                           std::to_string(kMaxRowLetters) + ")");
    // Holds the bad characters already met, so a row such as "A-B-C" mentions "-" once.
    std::set<char32_t> seen;
    std::string others;
    for (char32_t c : row) {
        if (IsAnswerLetter(c) || !seen.insert(c).second) continue;
        // The caller cuts at the first "_", so one met here lies in the second row: "AB_CD_EF"
        // arrives as "AB" and "CD_EF".
        if (c == U'_')
            problems.push_back("a second \"_\" (only the first one splits the rows)");
        else
            others += (others.empty() ? "" : " ") + Quoted(engine::EncodeUtf8(c));
    }
    if (!others.empty()) problems.push_back("not capital letters A to Z, Ñ, Ü or Ç: " + others);
}

}  // namespace

// A fault of the whole file (unreadable, not JSON, no items array) returns a language with a name
// and no items. A fault of one entry skips or reports that entry and the rest still load. Faults
// are added to the caller's list, so several files can be read into one.
LanguageFile CatalogCheck::ReadLanguageFile(const std::string& path,
                                            std::vector<std::string>& faults) {
    LanguageFile language;
    // Messages use the bare file name; the full path appears just in the message for a file that
    // cannot be read.
    language.name = std::filesystem::path(path).filename().string();
    auto fault = [&](const std::string& what) { faults.push_back(language.name + ": " + what); };

    engine::FileRead read = engine::ReadFileSafely(path, engine::file_limits::kLanguage);
    if (!read.bytes) {
        fault("cannot read the language file " + path + " (" + read.error + ")");
        return language;
    }
    nlohmann::json root;
    std::string error;
    if (!engine::ParseJson(*read.bytes, root, error)) {
        fault("not valid JSON: " + error);
        return language;
    }
    // The order of the tests matters: indexing a JSON object that is not const with a name it
    // lacks would insert a null, so contains comes first.
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array()) {
        fault("expected an object with an array \"items\"");
        return language;
    }
    // Remembers the index at which each key first appeared, so that a repeat can point back to it.
    std::map<std::string, std::size_t> firstSeen;
    const nlohmann::json& items = root["items"];
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string place = "items[" + std::to_string(i) + "]";
        const nlohmann::json& item = items[i];
        // The item is const here, and indexing a const JSON object by a member it lacks is
        // undefined, so each contains must stand before the lookup it guards.
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() ||
            !item.contains("value") || !item["value"].is_string()) {
            fault(place + ": expected an object with the strings \"key\" and \"value\"");
            continue;
        }
        // An extra member is reported but does not cost the entry: its key and value are still
        // stored below.
        for (const auto& [member, value] : item.items())
            if (member != "key" && member != "value")
                fault(place + "." + member + ": unknown member");
        std::string key = item["key"].get<std::string>();
        // emplace leaves an existing entry alone, so the first value of a key wins. With the same
        // key at items[2] and items[7], the message for 7 names items[2] and the text at 7 is
        // dropped.
        if (auto [it, added] = firstSeen.emplace(key, i); !added) {
            fault(place + ": key " + Quoted(key) + " repeats items[" + std::to_string(it->second) +
                  "]");
            continue;
        }
        language.items[key] = item["value"].get<std::string>();
    }
    return language;
}

// Returns bare problem texts without a place; the caller adds the quiz and the language. An empty
// list means that the answer can be laid out in one or two rows.
std::vector<std::string> CatalogCheck::AnswerProblems(std::string_view answer) {
    std::vector<std::string> problems;
    // Decoding first lets letters be counted and compared as characters: "ESPAÑA" is 6 letters but
    // 7 bytes.
    std::u32string letters = engine::DecodeUtf8(answer);
    if (letters.empty()) {
        problems.push_back("the answer is empty");
        return problems;
    }
    // Checked before the split, because a leading "_" does not divide the answer. RowsOf and
    // WithoutSplit keep to the same rule.
    if (letters.front() == U'_') {
        problems.push_back("begins with \"_\" (it would be a letter, not a row split)");
        return problems;
    }
    // Only the first "_" splits. "AB_CDE" gives rows of 2 and 3 letters, and "AB_" gives an empty
    // second row, which CheckRow reports.
    std::size_t split = letters.find(U'_');
    if (split == std::u32string::npos) {
        CheckRow(letters, 1, problems);
    } else {
        CheckRow(letters.substr(0, split), 1, problems);
        CheckRow(letters.substr(split + 1), 2, problems);
    }
    return problems;
}

// Needs no surroundings, just the catalog and its languages. Quiz faults come first in the order
// of the lists, then the differences between language files.
std::vector<std::string> CatalogCheck::Check(const CatalogLoad& load,
                                             const std::vector<LanguageFile>& languages,
                                             std::string_view file) {
    std::vector<std::string> faults;
    std::string prefix = std::string(file) + ": ";

    // A key the catalog names must be in every language.
    auto checkKey = [&](const std::string& where, const std::string& key, bool isAnswer) {
        // Collects every language that lacks the key, so that one key gives one message however
        // many files miss it.
        std::string missing;
        for (const LanguageFile& language : languages) {
            auto it = language.items.find(key);
            if (it == language.items.end()) {
                missing += (missing.empty() ? "" : ", ") + language.name;
                continue;
            }
            // A question needs only to exist in the language; an answer must also fit the rows and
            // letters of the puzzle, and each language's text is judged on its own.
            if (!isAnswer) continue;
            for (const std::string& problem : AnswerProblems(it->second))
                faults.push_back(prefix + where + ": " + Quoted(it->second) + " of " +
                                 language.name + ": " + problem);
        }
        if (!missing.empty())
            faults.push_back(prefix + where + ": key " + Quoted(key) + " is missing from " +
                             missing);
    };

    for (std::string_view name : Data::ListNames()) {
        // Dereferenced without a test, so each name that ListNames gives must be one that List can
        // find.
        const std::vector<Quiz>& list = *load.data.List(name);
        // A list may have no entry here, and an entry may be shorter than the list; in both cases
        // the index in the list is used instead.
        auto positions = load.filePositions.find(name);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Quiz& quiz = list[i];
            // Name the quiz by its place in the file, which differs from its
            // place in the list after the reader skipped a bad one.
            std::size_t at = positions != load.filePositions.end() && i < positions->second.size()
                                 ? positions->second[i]
                                 : i;
            // If the reader skipped item 2 of the file's array, list index 2 maps to 3 and the
            // message says "[3]", the place a person finds in the file.
            std::string place = std::string(name) + "[" + std::to_string(at) + "]";
            // A leading "." marks a literal answer, the same in all languages: ".GOL" is checked
            // as "GOL" and is not looked up as a key.
            if (!quiz.acierto.empty() && quiz.acierto.front() == '.') {
                for (const std::string& problem : AnswerProblems(quiz.acierto.substr(1)))
                    faults.push_back(prefix + place + ".acierto: " + problem);
            } else if (quiz.acierto.empty()) {
                faults.push_back(prefix + place + ".acierto: the answer is empty");
            } else {
                checkKey(place + ".acierto", quiz.acierto, true);
            }
            // An empty question is no fault here, since this function does not look at the quiz's
            // kind; CheckAll tests the fields that each kind requires.
            if (!quiz.pregunta.empty()) checkKey(place + ".pregunta", quiz.pregunta, false);
        }
    }

    // The languages share one set of keys: each key of one file is in all.
    std::set<std::string> allKeys;
    // The union is built first so that the comparison runs in both directions and no file serves
    // as the reference. A key absent from every file never enters the union; if a quiz uses it,
    // checkKey reports it.
    for (const LanguageFile& language : languages)
        for (const auto& [key, value] : language.items)
            allKeys.insert(key);
    for (const LanguageFile& language : languages)
        for (const std::string& key : allKeys)
            if (!language.items.contains(key))
                faults.push_back(language.name + ": key " + Quoted(key) +
                                 " is missing (other language files have it)");
    return faults;
}

}  // namespace crossbar

namespace crossbar {
namespace {

// What follows the prefix is the key in the crest table: "crest-abc" is looked up as "abc".
constexpr std::string_view kCrestPrefix = "crest-";
constexpr std::string_view kSectionMenu = "section menu: ";
// Questions of one pattern in a level: at most two, this many places apart
// or more (two other quizzes between them).
constexpr std::size_t kMaxPerPattern = 2;
constexpr std::size_t kPatternGap = 3;

// Drops spaces and lowers ASCII capitals, leaving other bytes alone, so "4 Fotos" and "4fotos"
// fold alike. It serves to spot near misses of kind names; the kinds themselves are compared
// exactly.
std::string Folded(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != ' ') out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return out;
}

// An unset picture gives an empty name, which lets callers compare names without testing for null.
std::string NameOf(const engine::PictureRef& picture) {
    return picture ? picture->name : std::string();
}

// Removes the first "_" unless it opens the answer: "AB_CD" becomes "ABCD" and "_AB" stays as it
// is. Two answers that differ only in where they split therefore compare equal.
std::string WithoutSplit(std::string_view answer) {
    std::string out(answer);
    if (std::size_t split = out.find('_'); split != std::string::npos && split > 0)
        out.erase(split, 1);
    return out;
}

// The answer's rows as the puzzle screen lays them out.
std::vector<std::string> RowsOf(std::string_view answer) {
    // A leading "_" is not a split, so such an answer stays whole as one row.
    std::size_t split = answer.find('_');
    if (split == std::string_view::npos || split == 0) return {std::string(answer)};
    return {std::string(answer.substr(0, split)), std::string(answer.substr(split + 1))};
}

// Accepts digits alone: no sign, space or separator, and not an empty text. `out` is written only
// on success.
bool ReadNumber(const std::string& text, int& out) {
    if (text.empty()) return false;
    long value = 0;
    for (char c : text) {
        // The size is tested before multiplying, so the largest result is 1000000 * 10 + 9 =
        // 10000009, which fits the int.
        if (c < '0' || c > '9' || value > 1000000) return false;
        value = value * 10 + (c - '0');
    }
    out = static_cast<int>(value);
    return true;
}

// Adds up the quiz counts of the section's levels, giving the total its points label and fill bar
// must show.
int SectionSum(std::int32_t seccion) {
    int sum = 0;
    for (std::int32_t n : Seccion::GetAciertos(seccion))
        sum += n;
    return sum;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : ", ") + part;
    return out;
}

// Quotes each character separately, so that a space or a comma among the missing ones can still be
// seen.
std::string Characters(const std::u32string& missing) {
    std::string out;
    for (char32_t c : missing)
        out += (out.empty() ? "" : " ") + Quoted(engine::EncodeUtf8(c));
    return out;
}

// One answer of a quiz as a language shows it; `language` is empty for a
// literal answer, which every language shows alike.
struct Shown {
    std::string language;
    std::string answer;
};

// A language that lacks the key gives no entry, so the result may be shorter than `languages` or
// empty; Check has already reported the missing key.
std::vector<Shown> ShownAnswers(const Quiz& quiz, const std::vector<LanguageFile>& languages) {
    if (quiz.acierto.empty()) return {};
    if (quiz.acierto.front() == '.') return {{"", quiz.acierto.substr(1)}};
    std::vector<Shown> out;
    for (const LanguageFile& language : languages)
        if (auto it = language.items.find(quiz.acierto); it != language.items.end())
            out.push_back({language.name, it->second});
    return out;
}

// Whether a field holds anything: a picture, a text, a number other than 0.
bool FieldSet(const Quiz& quiz, std::string_view name) {
    // A name the record does not know counts as not set, so a misspelt name in a kind's
    // requirements shows up as a missing field.
    const QuizField* field = FindQuizField(name);
    if (!field) return false;
    // The record's members are pointers to members of three types, and the branch is chosen at
    // compile time: numbers against 0, texts by being empty, pictures against null.
    return std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(quiz.*member)>;
            if constexpr (std::is_same_v<T, std::int32_t>)
                return quiz.*member != 0;
            else if constexpr (std::is_same_v<T, std::string>)
                return !(quiz.*member).empty();
            else
                return quiz.*member != nullptr;
        },
        field->member);
}

bool Present(const Quiz& quiz, const RequiredField& required) {
    // With alternatives listed, one that is set is enough, and `name` then serves just for the
    // message.
    if (required.anyOf.empty()) return FieldSet(quiz, required.name);
    for (std::string_view name : required.anyOf)
        if (FieldSet(quiz, name)) return true;
    return false;
}

// A text field of the record by name; null for any other name.
const std::string* TextField(const Quiz& quiz, std::string_view name) {
    const QuizField* field = FindQuizField(name);
    const auto* text = field ? std::get_if<std::string Quiz::*>(&field->member) : nullptr;
    return text ? &(quiz.**text) : nullptr;
}

// The quiz's clue as one text: its kind, then each clue field's value.
std::string ClueOf(const Quiz& quiz) {
    // Starting with the kind's word keeps quizzes of different kinds apart even when their field
    // values agree.
    const QuizKindRow& kind = RowOf(KindOf(quiz));
    std::string clue(kind.word);
    for (std::string_view name : kind.clueFields) {
        const QuizField* field = FindQuizField(name);
        if (!field) continue;
        // The separator goes in before each value, even an empty one, so values cannot run
        // together: "a" and "bc" stay different from "ab" and "c".
        clue += '\x1f';
        if (const auto* text = std::get_if<std::string Quiz::*>(&field->member))
            clue += quiz.**text;
        else if (const auto* picture = std::get_if<engine::PictureRef Quiz::*>(&field->member))
            clue += NameOf(quiz.**picture);
        else if (const auto* number = std::get_if<std::int32_t Quiz::*>(&field->member))
            clue += std::to_string(quiz.**number);
    }
    return clue;
}

// A question's pattern: its text with every run of digits read as one "#",
// so "Which country won the 2010 World Cup?" and "... 2014 ..." share one.
std::string PatternOf(std::string_view text) {
    std::string out;
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        if (!digit)
            out.push_back(c);
        else if (out.empty() || out.back() != '#')
            out.push_back('#');
    }
    return out;
}

// Counts the set positions among all 24; CheckAll compares the result with the 11 players of a
// team.
std::size_t LineUpPlayers(const Quiz& q) {
    std::size_t n = 0;
    for (const engine::PictureRef* p :
         {&q.por, &q.ld,  &q.cad, &q.dfd, &q.dfc, &q.dfi, &q.li, &q.cai,
          &q.mdc, &q.mdd, &q.mdi, &q.mc,  &q.mcd, &q.mci, &q.md, &q.mi,
          &q.mpc, &q.mpd, &q.mpi, &q.ed,  &q.ei,  &q.dc,  &q.dd, &q.di})
        n += *p != nullptr;
    return n;
}

}  // namespace

// Gives the text drawn on a "card-" picture, or an empty text when the name has another prefix or
// nothing after it. CheckAll uses it to test that text against the fonts.
std::string CatalogCheck::CardText(std::string_view pictureName) {
    constexpr std::string_view kCard = "card-";
    if (!pictureName.starts_with(kCard) || pictureName.size() == kCard.size()) return {};
    return art::CardName(pictureName.substr(kCard.size()));
}

// Walks the lists once for the tests of single quizzes, keeping small maps of what earlier quizzes
// showed, then runs the tests that need whole levels, languages or tables. Maps declared inside
// the list loop start empty for each level, while `clues` spans the catalog.
CheckReport CatalogCheck::CheckAll(const CatalogLoad& load,
                                   const std::vector<LanguageFile>& languages,
                                   std::string_view file, const CheckSurroundings& around) {
    CheckReport report;
    report.faults = Check(load, languages, file);
    // An alias into the report, so Check's faults come first and later tests append after them.
    std::vector<std::string>& faults = report.faults;
    const std::string prefix = std::string(file) + ": ";

    // Names a quiz as Check does, by its index in the file. Distances and comparisons further down
    // keep using the index in the list.
    auto placeOf = [&](std::string_view list, std::size_t i) {
        auto positions = load.filePositions.find(list);
        std::size_t at = positions != load.filePositions.end() && i < positions->second.size()
                             ? positions->second[i]
                             : i;
        return std::string(list) + "[" + std::to_string(at) + "]";
    };
    // Without a glyph callback this does nothing, so callers need not test for fonts themselves.
    auto drawable = [&](const std::string& where, std::string_view text) {
        if (!around.missingGlyphs) return;
        std::u32string missing = around.missingGlyphs(text);
        if (!missing.empty())
            faults.push_back(where + ": the fonts cannot draw " + Characters(missing) + " of " +
                             Quoted(text));
    };

    // The crest table, when the catalog's crests are to be checked.
    std::map<std::string, CrestDesign> crests;
    // Tells a table that was read but holds no crests from one that was not read. In the first
    // case each crest is reported as unknown; in the second a single message at the end is enough.
    bool crestTable = false;
    if (around.checkCrests && around.crestsText) {
        crests = CrestTableCheck::Read(*around.crestsText, around.crestsFile, faults);
        crestTable = true;
    }
    std::string firstCrest;
    // Each clue to the first quiz that shows it, over the whole catalog.
    std::map<std::string, std::string> clues;

    for (std::string_view name : Data::ListNames()) {
        const std::vector<Quiz>& list = *load.data.List(name);
        // Emblem to the first crest of the level's main pictures that bears it.
        std::map<std::string, std::pair<std::string, std::string>> emblems;
        // Answer (without its split) to the first quiz showing it, per language.
        std::map<std::string, std::map<std::string, std::size_t>> seen;
        // Keyed by the later quiz and the first one with the same answer, holding the languages
        // where they agree, so a pair gives one message and not one per language.
        std::map<std::pair<std::size_t, std::size_t>, std::vector<std::string>> repeats;
        // The national-kit quizzes walk the formation's markers forwards.
        int lastMarker = -1;
        std::string lastMarkerPlace;
        std::map<std::string, std::string> numbers;

        for (std::size_t i = 0; i < list.size(); ++i) {
            const Quiz& quiz = list[i];
            const std::string place = prefix + placeOf(name, i);
            const std::vector<Shown> shown = ShownAnswers(quiz, languages);

            // The clue: never the same as another quiz's, anywhere.
            if (quiz.img) {
                // The first quiz with a clue keeps its entry, so a third copy is compared with the
                // first, not the second. Quizzes without a main picture are left out, since that
                // lack has its own message below.
                auto [first, added] = clues.emplace(ClueOf(quiz), placeOf(name, i));
                if (!added)
                    faults.push_back(place + ": the same " + std::string(RowOf(KindOf(quiz)).word) +
                                     " clue as " + first->second);
            }

            // Pictures: known to the library; crests in the crest table.
            // Emblem to the crest of this quiz that bears it.
            std::map<std::string, std::string> quizEmblems;
            for (const QuizField& field : QuizFields()) {
                const auto* member = std::get_if<engine::PictureRef Quiz::*>(&field.member);
                // Skips fields that are not pictures as well as pictures that are not set.
                if (!member || !(quiz.**member)) continue;
                const std::string picture = (quiz.**member)->name;
                const std::string where = place + "." + std::string(field.name);
                if (around.pictureKnown && !around.pictureKnown(picture))
                    faults.push_back(where + ": unknown picture " + Quoted(picture) +
                                     " (drawn as a placeholder)");
                if (std::string card = CardText(picture); !card.empty()) drawable(where, card);
                if (!around.checkCrests || !picture.starts_with(kCrestPrefix)) continue;
                const std::string key = picture.substr(kCrestPrefix.size());
                // Noted before the table is needed, so the message about a missing crest file can
                // name a quiz that uses one.
                if (firstCrest.empty()) firstCrest = where;
                if (!crestTable) continue;
                auto crest = crests.find(key);
                if (crest == crests.end()) {
                    faults.push_back(where + ": crest " + Quoted(key) + " is not in " +
                                     around.crestsFile);
                    continue;
                }
                // Clubs shown together are told apart by their emblems: no
                // two crests of one quiz, nor two main pictures of one level,
                // bear the same.
                if (const std::string& emblem = crest->second.emblem; !emblem.empty()) {
                    // Comparing keys as well as emblems lets one crest appear twice in a quiz, as
                    // when a player returns to a club; only two different crests with one emblem
                    // are a fault.
                    auto [mine, fresh] = quizEmblems.emplace(emblem, key);
                    if (!fresh && mine->second != key)
                        faults.push_back(where + ": crest " + Quoted(key) + " bears the emblem " +
                                         Quoted(emblem) + " as crest " + Quoted(mine->second) +
                                         " of the same quiz does");
                    // Only main pictures are compared across a level; crests in the other fields
                    // are compared within their own quiz.
                    if (field.name == "img") {
                        auto [other, added] =
                            emblems.emplace(emblem, std::pair{key, placeOf(name, i)});
                        if (!added && other->second.first != key)
                            faults.push_back(where + ": crest " + Quoted(key) +
                                             " bears the emblem " + Quoted(emblem) + " as crest " +
                                             Quoted(other->second.first) + " of " +
                                             other->second.second + " does");
                    }
                }
                const std::string& initials = crest->second.initials;
                if (initials.empty()) continue;
                for (const Shown& s : shown) {
                    // The initials are compared with the whole answer and with each row: for
                    // "AB_CDEF" the initials "AB", "CDEF" or "ABCDEF" would each give it away.
                    std::vector<std::string> rows = RowsOf(s.answer);
                    if (WithoutSplit(s.answer) != initials &&
                        std::find(rows.begin(), rows.end(), initials) == rows.end())
                        continue;
                    faults.push_back(where + ": the crest's initials " + Quoted(initials) +
                                     " spell the answer " + Quoted(s.answer) +
                                     (s.language.empty() ? "" : " of " + s.language));
                    // One language is enough to report the crest, so the others are not listed.
                    break;
                }
            }

            // The kind: its picture named exactly, its fields there.
            const std::string img = NameOf(quiz.img);
            if (img.empty())
                faults.push_back(place + ".img: no main picture (the tile stays empty)");
            // Kinds' names are compared exactly: a near miss ("emojis",
            // "4 fotos") would quietly make a plain picture quiz.
            for (const QuizKindRow& row : QuizKinds())
                if (!row.picture.empty() && img != row.picture &&
                    Folded(img) == Folded(row.picture))
                    faults.push_back(place + ".img: " + Quoted(img) + " is not " +
                                     Quoted(row.picture) + " (names of quiz kinds match exactly)");
            const QuizKindRow& kind = RowOf(KindOf(quiz));
            for (const RequiredField& field : kind.requiredFields)
                if (!Present(quiz, field))
                    faults.push_back(place + "." + std::string(field.name) + ": missing (a " +
                                     Quoted(img) + " quiz needs it)");
            for (std::string_view field : kind.colourFields) {
                // Null for a name that is not a text field. An empty colour is passed over here,
                // as a missing value is the concern of the required fields.
                const std::string* value = TextField(quiz, field);
                engine::Color colour;
                if (value && !value->empty() && !engine::ParseHtmlColor(*value, colour))
                    faults.push_back(place + "." + std::string(field) + ": " + Quoted(*value) +
                                     " is not an HTML colour");
            }
            if (KindOf(quiz) == QuizKind::LineUp && LineUpPlayers(quiz) > 11)
                faults.push_back(place + ": a line-up of " + std::to_string(LineUpPlayers(quiz)) +
                                 " players");

            // National kits: on the formation's markers, in its order, each
            // number once.
            if (KindOf(quiz) == QuizKind::NationalKit) {
                if (!quiz.num.empty()) {
                    drawable(place + ".num", quiz.num);
                    // The map belongs to one level, so the same shirt number may return in another
                    // level.
                    auto [first, added] = numbers.emplace(quiz.num, placeOf(name, i));
                    if (!added)
                        faults.push_back(place + ".num: " + Quoted(quiz.num) +
                                         " is also the number of " + first->second +
                                         " (its marker would open the later quiz)");
                }
                auto marker = std::find(around.markers.begin(), around.markers.end(), quiz.pos);
                // With no markers supplied, or no position on the quiz, there is nothing to
                // compare, so this branch is empty on purpose and keeps the two tests below from
                // running.
                if (around.markers.empty() || quiz.pos.empty()) {
                } else if (marker == around.markers.end()) {
                    faults.push_back(place + ".pos: " + Quoted(quiz.pos) +
                                     " is not a marker of the formation (" +
                                     Joined(around.markers) + ")");
                } else if (int k = static_cast<int>(marker - around.markers.begin());
                           k <= lastMarker) {
                    // `lastMarker` is at least 0 here: it starts at -1 and a found marker has an
                    // index of 0 or more, so the first one always passes. That makes the index
                    // into `markers` valid.
                    faults.push_back(place + ".pos: " + Quoted(quiz.pos) + " does not come after " +
                                     Quoted(around.markers[lastMarker]) + " of " + lastMarkerPlace +
                                     " in the formation's order, so the level screen misses it");
                } else {
                    // Moves only when the quiz is in order. After markers 0 and 3, a quiz at 1 is
                    // reported and the next is still compared with 3.
                    lastMarker = k;
                    lastMarkerPlace = placeOf(name, i);
                }
            }

            // Texts drawn as stored.
            if (quiz.acierto.starts_with(".")) drawable(place + ".acierto", quiz.acierto.substr(1));
            if (KindOf(quiz) == QuizKind::Transfer) {
                drawable(place + ".fichPrecio", quiz.fichPrecio);
                drawable(place + ".fichTemporada", quiz.fichTemporada);
            }

            for (const Shown& s : shown) {
                // Counts characters without the row split, since "_" is not a letter to pick:
                // "AB_CDE" needs 5 buttons.
                std::size_t letters = engine::DecodeUtf8(WithoutSplit(s.answer)).size();
                if (around.poolButtons > 0 && letters > around.poolButtons) {
                    faults.push_back(place + ".acierto: " + Quoted(s.answer) +
                                     (s.language.empty() ? "" : " of " + s.language) + " has " +
                                     std::to_string(letters) + " letters, more than the pool's " +
                                     std::to_string(around.poolButtons) + " buttons");
                }
                // Answers are compared within one language; literal ones share the empty language
                // name. The first quiz keeps the entry, so later repeats point to it.
                auto [first, added] = seen[s.language].emplace(WithoutSplit(s.answer), i);
                if (!added) repeats[{i, first->second}].push_back(s.language);
            }
        }
        // Questions of one pattern: few, and spread through the level.
        std::set<std::size_t> reported;
        // Patterns are taken from each language's own text, because two questions may differ in
        // one language and read alike in another. `reported` then holds a quiz to one message over
        // all languages.
        for (const LanguageFile& language : languages) {
            std::map<std::string, std::vector<std::size_t>> byPattern;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (KindOf(list[i]) != QuizKind::Question) continue;
                auto text = language.items.find(list[i].pregunta);
                if (text != language.items.end()) byPattern[PatternOf(text->second)].push_back(i);
            }
            for (const auto& [pattern, at] : byPattern)
                for (std::size_t k = 1; k < at.size(); ++k) {
                    if (reported.contains(at[k])) continue;
                    const std::string where = prefix + placeOf(name, at[k]) + ".pregunta: ";
                    const std::string asks = "asks " + Quoted(pattern) + " in " + language.name;
                    // `at` holds list indices in rising order. For questions at 0, 2 and 9, the
                    // one at 2 is too close (2 - 0 is less than 3) and the one at 9 is the third
                    // of its pattern. Questions at 4 and 7 pass, being exactly 3 apart.
                    if (k >= kMaxPerPattern) {
                        faults.push_back(where + asks + " as " + placeOf(name, at[0]) + " and " +
                                         placeOf(name, at[1]) +
                                         " do: at most two questions of one pattern in a level");
                        reported.insert(at[k]);
                    } else if (at[k] - at[k - 1] < kPatternGap) {
                        faults.push_back(where + asks + " as " + placeOf(name, at[k - 1]) +
                                         " does, fewer than " + std::to_string(kPatternGap) +
                                         " places after it");
                        reported.insert(at[k]);
                    }
                }
        }

        for (const auto& [pair, inLanguages] : repeats) {
            const auto& [later, first] = pair;
            // A single empty name means a literal answer, so no language is mentioned. Otherwise
            // the languages are listed, unless the pair agrees in as many languages as there are.
            std::string where = inLanguages.size() == 1 && inLanguages[0].empty() ? std::string()
                                : inLanguages.size() == languages.size()
                                    ? " in every language"
                                    : " in " + Joined(inLanguages);
            std::vector<Shown> shown = ShownAnswers(list[later], languages);
            faults.push_back(prefix + placeOf(name, later) + ".acierto: " +
                             Quoted(shown.empty() ? list[later].acierto : shown[0].answer) +
                             " repeats the answer of " + placeOf(name, first) + where);
        }
    }
    // One message stands for all the crests when the file itself is absent, in place of one per
    // picture.
    if (around.checkCrests && !around.crestsText && !firstCrest.empty())
        faults.push_back(firstCrest + ": names a crest, but " + around.crestsFile +
                         " does not exist");

    // Every language text is drawn by the game's fonts.
    for (const LanguageFile& language : languages)
        for (const auto& [key, value] : language.items)
            drawable(language.name + ": " + key, value);

    // What the quizzes say to each other, and how each language writes.
    if (around.checkContentRules) {
        // Comes from the crest table read above, so it is empty when crests were not checked or
        // their file is absent.
        std::map<std::string, std::string> clubNames;
        for (const auto& [key, design] : crests)
            clubNames[key] = design.name;
        // Each rule returns its own list of faults, and they are appended in the order written
        // here.
        for (auto rule :
             {ContentRules::GiveAways(load, languages, file),
              ContentRules::ClubCluesOnce(load, file), ContentRules::OneName(load, languages, file),
              ContentRules::Spelling(load, languages, clubNames, file),
              ContentRules::Topics(load, around.pictureKnown, file),
              ContentRules::LanguageLint(languages)})
            faults.insert(faults.end(), rule.begin(), rule.end());
    }

    // Level counts against the section tables.
    if (around.checkCounts) {
        for (const LevelRow& row : LevelTable::Rows()) {
            // A row with section 0 has no count to compare with.
            if (row.seccion == 0) continue;
            const std::vector<std::int32_t>& counts = Seccion::GetAciertos(row.seccion);
            // Levels are numbered from 1, so level n uses entry n - 1; a level outside the
            // section's table is passed over before that index is used.
            if (row.nivel < 1 || static_cast<std::size_t>(row.nivel) > counts.size()) continue;
            const int expected = counts[static_cast<std::size_t>(row.nivel - 1)];
            const int have = static_cast<int>(load.data.List(row.lista)->size());
            if (have == expected) continue;
            std::string line = prefix + std::string(row.lista) + ": " + std::to_string(have) +
                               " quizzes, but section " + std::to_string(row.seccion) + " level " +
                               std::to_string(row.nivel) + " counts " + std::to_string(expected);
            (have < expected && around.allowIncomplete ? report.notes : faults).push_back(line);
        }
    }

    // The section menu: subtitles shown, and the numbers it authors.
    if (around.menu) {
        const MenuAuthoring& menu = *around.menu;
        for (const auto& [where, subtitle] : menu.subtitles) {
            const std::string at = std::string(kSectionMenu) + where;
            if (subtitle.find('.') != std::string::npos) {
                drawable(at, subtitle.substr(1));
                continue;
            }
            // The subtitle is a key, so it must be in every language; the languages without it are
            // gathered into one message.
            std::vector<std::string> missing;
            for (const LanguageFile& language : languages)
                if (!language.items.contains(subtitle)) missing.push_back(language.name);
            if (!missing.empty())
                faults.push_back(at + ": key " + Quoted(subtitle) + " is missing from " +
                                 Joined(missing));
        }
        // Takes the label as text because the menu stores it so; bar maxima are turned into text
        // to share the same test and wording.
        auto number = [&](const std::string& what, const std::string& label, int expected) {
            int value = 0;
            if (!ReadNumber(label, value))
                faults.push_back(std::string(kSectionMenu) + what + " " + Quoted(label) +
                                 " is not a number");
            else if (value != expected)
                faults.push_back(std::string(kSectionMenu) + what + " " + Quoted(label) +
                                 " differs from " + std::to_string(expected));
        };
        int total = 0;
        // Sections run from 1 to 6 while the menu's arrays start at 0, hence s - 1. The total adds
        // the table's sums, not the labels, so one wrong label does not also upset the grand
        // total.
        for (int s = 1; s <= 6; ++s) {
            const int sum = SectionSum(s);
            total += sum;
            const std::string section = "section " + std::to_string(s);
            number(section + " points label", menu.sectionPoints[s - 1], sum);
            number(section + " fill bar maximum", std::to_string(menu.sectionBars[s - 1]), sum);
        }
        number("grand total label", menu.grandTotal, total);
        // The emoji numbers are held against the quizzes actually loaded, not against a section
        // table, so a skipped emoji quiz changes what is expected here.
        const int emojis = static_cast<int>(load.data.emojis.size());
        number("emoji points label", menu.emojiPoints, emojis);
        number("emoji fill bar maximum", std::to_string(menu.emojiBar), emojis);
    }
    return report;
}

}  // namespace crossbar
