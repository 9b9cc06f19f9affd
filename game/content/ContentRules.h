#pragma once
// The catalog checker's rules about what the quizzes say to each other and
// how each language writes its texts. Each rule returns its faults, one line
// each naming its file and place, then the reason:
//  - GiveAways: no question text of a section names the answer of another
//    quiz of that section (in any language);
//  - ClubCluesOnce: a person is the answer of one quiz whose clue shows the
//    clubs (a career, a transfer, four pictures) in the whole catalog, so one
//    such quiz never answers another;
//  - OneName: one name for one person or club: no one-word answer is a word
//    of another answer's two, unless the two are different on purpose;
//  - Spelling: a word written with Ñ, Ü or Ç anywhere (an answer, a line-up
//    card, a crest's club name) is written so everywhere;
//  - Topics: every question's card shows its own subject;
//  - LanguageLint: each language's punctuation, quotation marks and forms.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/Catalog.h"
#include "game/content/CatalogCheck.h"

namespace crossbar {

class ContentRules {
public:
    // The texts the game fills with a count that a word agrees with: each
    // has a singular form of its own, the key with "_ONE" for its last part
    // ("RESET_LOST" → "RESET_LOST_ONE", "SHARE_HINTS_MANY" → "SHARE_HINTS_ONE").
    static const std::vector<std::string_view>& CountTexts();
    static std::string SingularKey(std::string_view key);

    // Pairs of answers that share a word yet name different clubs or people
    // (INTER and INTER_MIAMI), which OneName lets stand.
    static const std::vector<std::pair<std::string_view, std::string_view>>& DistinctNames();

    static std::vector<std::string> GiveAways(const CatalogLoad& load,
                                              const std::vector<LanguageFile>& languages,
                                              std::string_view file);
    static std::vector<std::string> ClubCluesOnce(const CatalogLoad& load, std::string_view file);
    static std::vector<std::string> OneName(const CatalogLoad& load,
                                            const std::vector<LanguageFile>& languages,
                                            std::string_view file);
    // `clubNames` are the crest table's club names, by crest key.
    static std::vector<std::string> Spelling(const CatalogLoad& load,
                                             const std::vector<LanguageFile>& languages,
                                             const std::map<std::string, std::string>& clubNames,
                                             std::string_view file);
    // Every question has its subject in QuestionTopics, a picture the library
    // draws (`pictureKnown`, when given).
    static std::vector<std::string> Topics(
        const CatalogLoad& load, const std::function<bool(const std::string&)>& pictureKnown,
        std::string_view file);
    static std::vector<std::string> LanguageLint(const std::vector<LanguageFile>& languages);

    // A text folded for comparing names: capitals, accents dropped (Ñ, Ü and
    // Ç too), every other character a space, runs of spaces one.
    static std::string Folded(std::string_view text);
};

}  // namespace crossbar
