/*
 * Lints the catalog's texts and returns each problem as a line of text; nothing is changed and
 * nothing stops at the first fault. The catalog rules first flatten its lists with AllQuizzes,
 * then resolve answers through ShownIn, once per language unless the answer is literal. Texts are
 * compared as whole words from WordsOf, so case, punctuation and most accents do not matter; only
 * the spelling rule keeps the board's own letters. LanguageLint needs no catalog: it reads the
 * language files alone and takes the first one as the reference for placeholders. The rules share
 * no mutable state and can run in any order.
 */
#include "game/content/ContentRules.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Utf8.h"
#include "game/content/LevelTable.h"
#include "game/content/QuestionTopics.h"
#include "game/content/Quiz.h"

namespace crossbar {
namespace {

// Both count as the unbreakable space French punctuation needs. A quote after kNbsp is also read
// as an opening one.
constexpr char32_t kNbsp = U'\u00A0';
constexpr char32_t kNarrowNbsp = U'\u202F';

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A letter as a capital without its marks; 0 for a character that is no
// Latin letter. The board's own Ñ, Ü and Ç are kept when `keepBoard` is set.
char32_t BaseLetter(char32_t c, bool keepBoard) {
    // À to ÿ, then Ā to ſ, each as its capital without marks.
    static constexpr std::string_view kLatin1 =
        "AAAAAAACEEEEIIIIDNOOOOO OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO OUUUUYTY";
    // One entry for each code point from 0x100 to 0x17F, in order, so an entry added or dropped
    // shifts the letters after it. A ligature gives a single letter: Œ becomes O.
    static constexpr std::string_view kExtendedA =
        "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIJJJJKKKLLLLLLLLLLNNNNNNNNNOOOOOOOORRRRRR"
        "SSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";
    // This must come before the table lookup, which would turn Ñ into N, Ü into U and Ç into C.
    if (keepBoard) {
        if (c == U'Ñ' || c == U'ñ') return U'Ñ';
        if (c == U'Ü' || c == U'ü') return U'Ü';
        if (c == U'Ç' || c == U'ç') return U'Ç';
    }
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if (c >= U'A' && c <= U'Z') return c;
    // The two blanks in the table stand at × and ÷, which sit among the letters of this range but
    // are none; they return 0 and so end a word.
    if (c >= 0xC0 && c <= 0xFF) {
        char base = kLatin1[c - 0xC0];
        return base == ' ' ? 0 : static_cast<char32_t>(base);
    }
    if (c >= 0x100 && c <= 0x17F) return static_cast<char32_t>(kExtendedA[c - 0x100]);
    return 0;
}

// The words of a text as capitals, marks dropped (or the board's kept).
std::vector<std::string> WordsOf(std::string_view text, bool keepBoard) {
    // A word is a run of letters and digits; any other character ends it, including "_", an
    // apostrophe and a hyphen. "Saint-Étienne 2" gives SAINT, ETIENNE and 2, and an answer such as
    // REAL_MADRID gives the same two words as "Real Madrid" in a sentence.
    std::vector<std::string> words;
    std::u32string word;
    // Skips empty words, so several separators in a row, or one at either end, add nothing.
    auto flush = [&] {
        if (!word.empty()) words.push_back(engine::EncodeUtf8(word));
        word.clear();
    };
    for (char32_t c : engine::DecodeUtf8(text)) {
        char32_t base = BaseLetter(c, keepBoard);
        if (base)
            word += base;
        else if (c >= U'0' && c <= U'9')
            word += c;
        else
            flush();
    }
    // The last word has no separator after it and would be lost without this call.
    flush();
    return words;
}

std::string Joined(const std::vector<std::string>& words, char between) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : std::string(1, between)) + w;
    return out;
}

// The language of a file, from its name: "localizedText_fr.json" is "fr".
std::string LanguageOf(std::string_view file) {
    // Takes the two characters before ".json". A name without that ending, or with fewer than two
    // characters before it, gives an empty code, which turns off the checks tied to one language.
    std::size_t dot = file.rfind(".json");
    if (dot == std::string_view::npos || dot < 2) return {};
    return std::string(file.substr(dot - 2, 2));
}

// Where a quiz stands: `index` counts within the loaded list, while `place` shows its position in
// the file, which is what a message should point to.
struct Placed {
    std::string list;
    std::size_t index = 0;
    std::string place;  // "mix1[3]"
};

// Every quiz with its place in the file.
std::vector<std::pair<Placed, const Quiz*>> AllQuizzes(const CatalogLoad& load) {
    // The pointers lead into `load`, so the result must not outlive it or survive a change to its
    // lists.
    std::vector<std::pair<Placed, const Quiz*>> out;
    for (std::string_view name : Data::ListNames()) {
        const std::vector<Quiz>& list = *load.data.List(name);
        auto positions = load.filePositions.find(name);
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Falls back to the loaded index when no file position was recorded for this list or
            // this entry.
            std::size_t at = positions != load.filePositions.end() && i < positions->second.size()
                                 ? positions->second[i]
                                 : i;
            out.push_back(
                {{std::string(name), i, std::string(name) + "[" + std::to_string(at) + "]"},
                 &list[i]});
        }
    }
    return out;
}

// The answer a language shows, or the literal answer for every language.
std::string ShownIn(const Quiz& quiz, const LanguageFile& language) {
    // A leading "." marks a literal answer, shown without the dot in each language. Anything else
    // is a key, and a key the language lacks gives an empty string, which callers treat as nothing
    // to compare.
    if (quiz.acierto.starts_with(".")) return quiz.acierto.substr(1);
    auto it = language.items.find(quiz.acierto);
    return it == language.items.end() ? std::string() : it->second;
}

// Gives 0 for a list that no level row names, so two such lists compare as the same section in
// GiveAways.
std::int32_t SectionOf(std::string_view list) {
    for (const LevelRow& row : LevelTable::Rows())
        if (row.lista == list) return row.seccion;
    return 0;
}

// The kinds of quiz that ClubCluesOnce compares with each other.
bool ShowsClubs(const Quiz& quiz) {
    QuizKind kind = KindOf(quiz);
    return kind == QuizKind::Career || kind == QuizKind::Transfer || kind == QuizKind::FourPictures;
}

// Whether `words` holds `phrase` as whole words in a row.
bool HoldsPhrase(const std::vector<std::string>& words, const std::vector<std::string>& phrase) {
    // An empty phrase would match at the first position, so an answer without letters or digits
    // must be turned away here.
    if (phrase.empty() || phrase.size() > words.size()) return false;
    // Whole words only: REAL MADRID is found at i = 2 in WHO LEFT REAL MADRID, but INTER is not
    // found in INTERNATIONAL.
    for (std::size_t i = 0; i + phrase.size() <= words.size(); ++i)
        if (std::equal(phrase.begin(), phrase.end(), words.begin() + static_cast<long>(i)))
            return true;
    return false;
}

}  // namespace

std::string ContentRules::Folded(std::string_view text) {
    // "Atlético-Madrid" becomes "ATLETICO MADRID"; Ñ, Ü and Ç lose their marks too.
    return Joined(WordsOf(text, false), ' ');
}

const std::vector<std::string_view>& ContentRules::CountTexts() {
    // Keys of texts that carry a count. LanguageLint demands the key from SingularKey beside each
    // one a language file has, so a new text with a count belongs here.
    static const std::vector<std::string_view> kTexts{"LOCK_STILL_NEEDED", "RESET_LOST",
                                                      "SHARE_HINTS_MANY"};
    return kTexts;
}

std::string ContentRules::SingularKey(std::string_view key) {
    std::string out(key);
    // Replaces the five characters of "_MANY": SHARE_HINTS_MANY becomes SHARE_HINTS_ONE. A key
    // without that ending just gains one: RESET_LOST becomes RESET_LOST_ONE.
    if (out.ends_with("_MANY")) return out.substr(0, out.size() - 5) + "_ONE";
    return out + "_ONE";
}

const std::vector<std::pair<std::string_view, std::string_view>>& ContentRules::DistinctNames() {
    // Pairs that OneName lets stand although one is a word of the other. They are compared as
    // whole shown answers, so write them in capitals with "_", in the spelling of the language
    // that shows them; the order within a pair does not matter.
    static const std::vector<std::pair<std::string_view, std::string_view>> kDistinct{
        {"INTER", "INTER_MIAMI"},         {"SANTOS", "SANTOS_LAGUNA"},
        {"SPORTING", "SPORTING_GIJON"},   {"NACIONAL", "ATLETICO_NACIONAL"},
        {"RONALDO", "CRISTIANO_RONALDO"},  // Ronaldo Nazário is not Cristiano
        {"MONACO", "BAYERN_MONACO"},
    };
    return kDistinct;
}

std::vector<std::string> ContentRules::GiveAways(const CatalogLoad& load,
                                                 const std::vector<LanguageFile>& languages,
                                                 std::string_view file) {
    std::vector<std::string> faults;
    // Compares each question with each other quiz of its section in each language, since a
    // translated text can name an answer that the other languages do not. A question yields at
    // most one fault.
    const auto quizzes = AllQuizzes(load);
    for (const auto& [asker, question] : quizzes) {
        if (KindOf(*question) != QuizKind::Question) continue;
        const std::int32_t section = SectionOf(asker.list);
        for (const LanguageFile& language : languages) {
            auto text = language.items.find(question->pregunta);
            // A language without this question text is passed over here; it has nothing to search.
            if (text == language.items.end()) continue;
            const std::vector<std::string> words = WordsOf(text->second, false);
            bool told = false;
            for (const auto& [other, quiz] : quizzes) {
                // Pointers are compared, so only the question itself is skipped, not another quiz
                // with equal contents.
                if (quiz == question || SectionOf(other.list) != section) continue;
                const std::string answer = ShownIn(*quiz, language);
                // A quiz with the same answer as the question is not a give-away under this rule.
                if (answer.empty() || answer == ShownIn(*question, language)) continue;
                if (!HoldsPhrase(words, WordsOf(answer, false))) continue;
                faults.push_back(std::string(file) + ": " + asker.place +
                                 ".pregunta: " + language.name + " names " + Quoted(answer) +
                                 ", the answer of " + other.place + " in the same section");
                told = true;
                break;
            }
            // One language is enough to show the fault.
            if (told) break;
        }
    }
    return faults;
}

std::vector<std::string> ContentRules::ClubCluesOnce(const CatalogLoad& load,
                                                     std::string_view file) {
    std::vector<std::string> faults;
    // Maps each answer, as the catalog writes it, to the first place that uses it. Later repeats
    // all refer to that first place. A literal ".X" and a key "X" are different entries, since
    // nothing is resolved through a language here.
    std::map<std::string, std::string> first;
    for (const auto& [at, quiz] : AllQuizzes(load)) {
        if (!ShowsClubs(*quiz) || quiz->acierto.empty()) continue;
        auto [seen, added] = first.emplace(quiz->acierto, at.place);
        if (!added)
            faults.push_back(std::string(file) + ": " + at.place + ".acierto: " +
                             Quoted(quiz->acierto.substr(quiz->acierto.starts_with(".") ? 1 : 0)) +
                             " is also the answer of " + seen->second +
                             ", whose clubs give this one away");
    }
    return faults;
}

std::vector<std::string> ContentRules::OneName(const CatalogLoad& load,
                                               const std::vector<LanguageFile>& languages,
                                               std::string_view file) {
    // Works in two passes: the first indexes the words of two-word answers, the second looks up
    // one-word answers. They cannot be merged, because the short form may come before the long one
    // in the catalog.
    std::vector<std::string> faults;
    const auto quizzes = AllQuizzes(load);
    auto distinct = [](const std::string& a, const std::string& b) {
        for (const auto& [one, two] : DistinctNames())
            if ((a == one && b == two) || (a == two && b == one)) return true;
        return false;
    };
    // Every two-word answer, by each of its words, with the first quiz
    // showing it.
    std::map<std::string, std::pair<std::string, std::string>> byWord;
    // Hands `visit` each non-empty answer a quiz shows. A literal reads the same in each language,
    // so it is visited only once.
    auto each = [&](auto&& visit) {
        for (const auto& [at, quiz] : quizzes)
            for (const LanguageFile& language : languages) {
                std::string answer = ShownIn(*quiz, language);
                if (!answer.empty()) visit(at, answer);
                if (quiz->acierto.starts_with(".")) break;
            }
    };
    each([&](const Placed& at, const std::string& answer) {
        // Splits at the first "_" only: REAL_MADRID is filed under REAL and under MADRID.
        // `emplace` keeps the first answer filed under a word, and that is the one a fault names.
        std::size_t split = answer.find('_');
        if (split == std::string::npos || split == 0) return;
        for (std::string word : {answer.substr(0, split), answer.substr(split + 1)})
            byWord.emplace(word, std::pair{answer, at.place});
    });
    std::set<std::string> told;
    each([&](const Placed& at, const std::string& answer) {
        if (answer.find('_') != std::string::npos) return;
        // The index mixes languages, so a one-word answer in one language can match a two-word
        // answer shown in another.
        auto it = byWord.find(answer);
        if (it == byWord.end() || distinct(answer, it->second.first)) return;
        // One fault for each quiz, even when several languages show the same short name. Exempt
        // pairs return before this point, so they do not use up that one report.
        if (!told.insert(at.place).second) return;
        faults.push_back(std::string(file) + ": " + at.place + ".acierto: " + Quoted(answer) +
                         " is one word of " + Quoted(it->second.first) + " of " +
                         it->second.second + " (one name for one person or club)");
    });
    return faults;
}

std::vector<std::string> ContentRules::Spelling(const CatalogLoad& load,
                                                const std::vector<LanguageFile>& languages,
                                                const std::map<std::string, std::string>& clubNames,
                                                std::string_view file) {
    // Collects first and compares last, so a marked spelling found late in the catalog still
    // catches a plain one written earlier.
    std::vector<std::string> faults;
    // Handles capitals only, which is enough because its words come from WordsOf.
    auto unmarked = [](const std::string& word) {
        std::string out;
        for (char32_t c : engine::DecodeUtf8(word))
            out += engine::EncodeUtf8(c == U'Ñ' ? U'N' : c == U'Ü' ? U'U' : c == U'Ç' ? U'C' : c);
        return out;
    };
    // Each word written with the board's own letters, unmarked, to where it
    // is written so.
    std::map<std::string, std::pair<std::string, std::string>> marked;
    // Remembers only words that hold Ñ, Ü or Ç, under their plain form: ESPAÑA is stored under
    // ESPANA. The first place to write a word so is kept for the message.
    auto learn = [&](const std::string& word, const std::string& where) {
        std::string plain = unmarked(word);
        if (plain != word) marked.emplace(plain, std::pair{word, where});
    };
    // Where each plain word is written, in order.
    std::vector<std::pair<std::string, std::string>> written;
    const auto quizzes = AllQuizzes(load);
    // Learned before the quizzes, so a club name is the spelling cited when both have the word.
    // Club names are only learned from; they are not added to `written` and cannot be reported
    // themselves.
    for (const auto& [key, name] : clubNames)
        for (const std::string& word : WordsOf(name, true))
            learn(word, "the club name of crest " + Quoted(key));
    for (const auto& [at, quiz] : quizzes) {
        for (const LanguageFile& language : languages) {
            std::string answer = ShownIn(*quiz, language);
            const bool literal = quiz->acierto.starts_with(".");
            const std::string where =
                at.place + ".acierto" + (literal ? "" : " of " + language.name);
            // Each word is both learned and kept for the comparison. An answer missing from the
            // language is empty and gives no words.
            for (const std::string& word : WordsOf(answer, true)) {
                learn(word, where);
                written.push_back({word, where});
            }
            if (literal) break;
        }
        for (const QuizField& field : QuizFields()) {
            // `member` points to a pointer to member, so `quiz->**member` reads as
            // `quiz->*(*member)`. Fields of other types and pictures not set are skipped.
            const auto* member = std::get_if<engine::PictureRef Quiz::*>(&field.member);
            if (!member || !(quiz->**member)) continue;
            // Empty for a picture that is not a name card, so such a picture adds no words.
            const std::string card = CatalogCheck::CardText((quiz->**member)->name);
            const std::string where = at.place + "." + std::string(field.name);
            for (const std::string& word : WordsOf(card, true)) {
                learn(word, where);
                written.push_back({word, where});
            }
        }
    }
    std::set<std::string> told;
    for (const auto& [word, where] : written) {
        // The keys of `marked` hold no Ñ, Ü or Ç, so a correctly marked word never matches. With
        // ESPAÑA learned, a written ESPANA is found and reported.
        auto it = marked.find(word);
        // The same word is reported once for each place, but two different words in one place both
        // are.
        if (it == marked.end() || !told.insert(where + word).second) continue;
        faults.push_back(std::string(file) + ": " + where + ": writes " + Quoted(word) + " where " +
                         it->second.second + " writes " + Quoted(it->second.first) +
                         " (the board's Ñ, Ü and Ç are kept)");
    }
    return faults;
}

std::vector<std::string> ContentRules::Topics(
    const CatalogLoad& load, const std::function<bool(const std::string&)>& pictureKnown,
    std::string_view file) {
    std::vector<std::string> faults;
    for (const auto& [at, quiz] : AllQuizzes(load)) {
        if (KindOf(*quiz) != QuizKind::Question) continue;
        const std::string where = std::string(file) + ": " + at.place + ".pregunta: ";
        // Looked up by the question's key, not by its translated text, so no language file is
        // needed.
        std::optional<std::string_view> topic = QuestionTopics::Of(quiz->pregunta);
        if (!topic)
            faults.push_back(where + Quoted(quiz->pregunta) +
                             " has no subject for its card (add it to QuestionTopics)");
        else if (pictureKnown && !pictureKnown(std::string(*topic)))
            faults.push_back(where + "the subject's picture " + Quoted(*topic) +
                             " is unknown (drawn as a placeholder)");
    }
    return faults;
}

// Runs each text through the rules for all languages, then those chosen by the two-letter code of
// its file name. Most rules stop at their first hit in a text, so a text may show further faults
// of the same kind after a correction.
std::vector<std::string> ContentRules::LanguageLint(const std::vector<LanguageFile>& languages) {
    std::vector<std::string> faults;
    // The placeholders ("{0}", "{streak}") of each text, in the first file.
    auto placeholders = [](const std::string& text) {
        // A set, so order and repetition do not count and a translation may rearrange its text:
        // "{0} of {1}" equals "{1}: {0}". An opening brace that is never closed ends the search.
        std::set<std::string> out;
        for (std::size_t open = text.find('{'); open != std::string::npos;
             open = text.find('{', open + 1)) {
            std::size_t close = text.find('}', open);
            if (close == std::string::npos) break;
            out.insert(text.substr(open, close - open + 1));
        }
        return out;
    };
    auto listed = [](const std::set<std::string>& names) {
        std::string out;
        for (const std::string& n : names)
            out += (out.empty() ? "" : " ") + n;
        return out.empty() ? std::string("none") : out;
    };
    const LanguageFile* reference = languages.empty() ? nullptr : &languages.front();

    // Words that mark a Portuguese text as Brazil's: Portugal says "o
    // utilizador", "a equipa", "o treinador", "o golo", "o ecrã", "a ajuda",
    // "o ficheiro", "guardar".
    static const std::set<std::string> kBrazilian{
        "VOCE",      "VOCES",      "TIME",    "TIMES",   "TECNICO",    "TECNICOS",      "GOLEIRO",
        "GOLEIROS",  "GOL",        "GOLS",    "TELA",    "CELULAR",    "CONFIGURACOES", "QUIZZES",
        "ESCALACAO", "ESCALACOES", "DICA",    "DICAS",   "ARTILHEIRO", "ASSISTA",       "ASSISTIR",
        "TORCEDOR",  "TORCEDORES", "USUARIO", "ARQUIVO", "ARQUIVOS",   "SALVAR"};
    // Possessives that Portugal writes after an article ("os nossos parceiros").
    static const std::set<std::string> kPossessives{
        "MEU",   "MEUS",   "MINHA", "MINHAS", "SEU", "SEUS", "SUA", "SUAS",
        "NOSSO", "NOSSOS", "NOSSA", "NOSSAS", "TEU", "TEUS", "TUA", "TUAS"};
    // Words that may stand right before a possessive. Besides articles and their contractions
    // there are demonstratives and forms of "to be"; without marks, "é" and "e" are both E.
    static const std::set<std::string> kArticles{
        "O",   "A",    "OS",   "AS",   "DO",   "DA",    "DOS",   "DAS",   "NO",   "NA", "NOS",
        "NAS", "AO",   "AOS",  "PELO", "PELA", "PELOS", "PELAS", "UM",    "UMA",  "E",  "SAO",
        "SER", "ESTE", "ESTA", "ESSE", "ESSA", "DESTE", "DESTA", "NESTE", "NESTA"};

    for (const LanguageFile& language : languages) {
        const std::string code = LanguageOf(language.name);
        for (const auto& [key, value] : language.items) {
            const std::string at = language.name + ": " + key + ": ";
            // Decoded so that neighbours are whole characters; in UTF-8 bytes, the marks compared
            // below take more than one.
            const std::u32string text = engine::DecodeUtf8(value);
            // A zero stands for the edge of the text on either side, so the tests below need no
            // bounds checks of their own.
            auto before = [&](std::size_t i) { return i == 0 ? U'\0' : text[i - 1]; };
            auto after = [&](std::size_t i) { return i + 1 < text.size() ? text[i + 1] : U'\0'; };

            // Quotation marks: never the typewriter's, and each language's own.
            bool straight = false;
            for (std::size_t i = 0; i < text.size(); ++i) {
                char32_t c = text[i], prev = before(i), next = after(i);
                // Tells an opening quote from an apostrophe: in "l'arbitre" the mark follows a
                // letter and passes, while in "le 'but'" the first one follows a space and is
                // reported. A double quote is refused wherever it stands.
                bool opens = prev == U'\0' || prev == U' ' || prev == U'(' || prev == kNbsp;
                if (c == U'"' || (c == U'\'' && opens && next != U'\0' && next != U' '))
                    straight = true;
            }
            if (straight)
                faults.push_back(at + "straight quotation marks (write the language's own)");
            // For each language code, the marks that belong to other languages. A code not listed
            // here skips the check.
            static const std::map<std::string, std::u32string> kForeign{
                {"es", U"“”„‘"}, {"fr", U"“”„‘"}, {"po", U"“”„‘"},
                {"it", U"„"},    {"de", U"“«"},   {"en", U"«»„"}};
            if (auto foreign = kForeign.find(code); foreign != kForeign.end()) {
                // Gathers each foreign mark once, so a text gets one fault however many it holds.
                std::u32string wrong;
                for (std::size_t i = 0; i < text.size(); ++i) {
                    char32_t c = text[i];
                    // German closes „…“ with the mark English opens with.
                    if (code == "de" && c == U'“' && i > 0 && before(i) != U' ') continue;
                    if (foreign->second.find(c) != std::u32string::npos &&
                        wrong.find(c) == std::u32string::npos)
                        wrong += c;
                }
                if (!wrong.empty())
                    faults.push_back(at + "quotation marks " + Quoted(engine::EncodeUtf8(wrong)) +
                                     " are not those of " + language.name);
            }

            // French: a non-breaking space before ! ? ; : and inside « ».
            if (code == "fr") {
                for (std::size_t i = 0; i < text.size(); ++i) {
                    char32_t c = text[i], prev = before(i), next = after(i);
                    bool tight = prev == kNbsp || prev == kNarrowNbsp;
                    bool needs = false;
                    if (c == U'!' || c == U'?' || c == U';' || c == U':') {
                        bool url = c == U':' && next == U'/';
                        bool clock = c == U':' && prev >= U'0' && prev <= U'9';
                        // In "?!" only the first mark needs the space; the second follows it
                        // directly.
                        bool doubled = prev == U'!' || prev == U'?';
                        needs = !url && !clock && !doubled && prev != U'\0';
                    } else if (c == U'»') {
                        needs = true;
                    } else if (c == U'«') {
                        // The one mark that needs its space after it, so it looks ahead and is
                        // settled here; the shared test below looks back at `prev`.
                        needs = !(next == kNbsp || next == kNarrowNbsp);
                        if (needs) {
                            faults.push_back(at + "no non-breaking space after «");
                            break;
                        }
                        continue;
                    }
                    // An ordinary space does not count: "Prêt ?" passes only if the space is one
                    // of the two unbreakable ones.
                    if (needs && !tight) {
                        faults.push_back(at + "no non-breaking space before " +
                                         Quoted(engine::EncodeUtf8(c)));
                        break;
                    }
                }
            }

            // Spanish opens each question and exclamation it closes.
            if (code == "es") {
                // Compares totals only, not order or nesting: "¿Listo?" has one of each and
                // passes, "Listo?" has one against none and fails.
                auto count = [&](char32_t c) { return std::count(text.begin(), text.end(), c); };
                if (count(U'?') != count(U'¿') || count(U'!') != count(U'¡'))
                    faults.push_back(at + "a question or exclamation without its ¿ or ¡");
            }

            // A time never broken from its unit: "{h} h {m} min" keeps its
            // spaces unbreakable.
            if (code == "fr" || code == "es" || code == "it" || code == "po")
                for (std::string_view plain : {"{h} ", " {m}", "{m} "})
                    if (value.find(plain) != std::string::npos) {
                        // One fault is enough: "{h} h {m} min" with ordinary spaces already fails
                        // at "{h} ", and the other two patterns are not tried.
                        faults.push_back(at + "a plain space in a time (" + Quoted(plain) +
                                         ") may break it across lines");
                        break;
                    }

            // Placeholders as in the first file.
            if (reference && &language != reference) {
                // A key that the first file lacks has nothing to be compared with and is passed
                // over.
                auto theirs = reference->items.find(key);
                if (theirs != reference->items.end() &&
                    placeholders(theirs->second) != placeholders(value))
                    faults.push_back(at + "placeholders " + listed(placeholders(value)) + ", but " +
                                     reference->name + " has " +
                                     listed(placeholders(theirs->second)));
            }

            // Portugal's Portuguese.
            if (code == "po") {
                // Placeholders are cut out first, because their names are not prose: "{time}"
                // would otherwise be read as the word TIME and reported.
                std::string prose = value;
                for (std::size_t open = prose.find('{'); open != std::string::npos;
                     open = prose.find('{', open)) {
                    std::size_t close = prose.find('}', open);
                    if (close == std::string::npos) break;
                    prose.erase(open, close - open + 1);
                }
                const std::vector<std::string> words = WordsOf(prose, false);
                for (std::size_t i = 0; i < words.size(); ++i) {
                    // Whole words again, so GOL is caught while Portugal's GOLO passes. The lists
                    // hold capitals without marks because the words arrive that way: "você" is
                    // VOCE.
                    if (kBrazilian.contains(words[i])) {
                        faults.push_back(at + Quoted(words[i]) + " is Brazil's Portuguese");
                        break;
                    }
                    // "Nossos parceiros" is reported, "os nossos parceiros" is not. A possessive
                    // that ends the text passes, since no noun follows it.
                    if (kPossessives.contains(words[i]) &&
                        (i == 0 || !kArticles.contains(words[i - 1])) && i + 1 < words.size()) {
                        faults.push_back(at + Quoted(words[i]) +
                                         " without its article is Brazil's Portuguese");
                        break;
                    }
                }
            }
        }
        // Every text with a count has its singular.
        for (std::string_view key : CountTexts())
            if (language.items.contains(std::string(key)) &&
                !language.items.contains(SingularKey(key)))
                faults.push_back(language.name + ": " + std::string(key) + ": no singular form " +
                                 Quoted(SingularKey(key)));
    }
    return faults;
}

}  // namespace crossbar
