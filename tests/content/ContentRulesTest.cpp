// The checker's rules on what quizzes tell about each other and on how each
// language writes: each case a small catalog or language file with one fault
// (or a near miss that is none), and the line the rule gives for it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Catalog.h"
#include "game/content/CatalogCheck.h"
#include "game/content/ContentRules.h"
#include "game/content/Quiz.h"

using namespace crossbar;

namespace {

// Turns a catalog literal into the load that the rules read, and fails the test if the loader
// finds a fault of its own, so that a mistyped case is not taken for a result of the rule. The
// check is EXPECT because gtest's ASSERT macros need a function that returns void; the load is
// handed back even after a failure.
CatalogLoad Parse(const std::string& catalog) {
    // Stands before the parse and ends with this helper, so the rule, which runs on the returned
    // load, is outside the capture.
    engine::LogCapture capture;
    CatalogLoad load = Catalog::Parse(catalog, "catalog.json");
    EXPECT_EQ(load.faults, 0) << catalog;
    return load;
}

// Pastes both arguments into the JSON unescaped, so neither may hold a quotation mark or a
// backslash. The answer comes in two forms: with a leading dot it is the name itself
// (".REAL_MADRID" is reported as "REAL_MADRID"), without one it is a key of the language files
// ("ESPANA" is reported as "SPAIN"). The second argument is the key of the question's text, not
// the text.
std::string Question(const std::string& answer, const std::string& key) {
    // Each raw string ends at its first )" and leaves the JSON's own quotation mark open for the
    // next piece: Question("ESPANA", "OWN") gives {"acierto": "ESPANA", "img": "grey_panel",
    // "pregunta": "OWN"}.
    return R"({"acierto": ")" + answer + R"(", "img": "grey_panel", "pregunta": ")" + key + R"("})";
}

}  // namespace

// A question text names the answer of another quiz of its section: the
// player reads one answer in the other's clue.
TEST(ContentRules, NoQuestionNamesAnotherAnswerOfItsSection) {
    // Both files hold the same keys, so every question has a text in each. BEAT names the country
    // in English and in Spanish alike, yet the cases expect one fault, under en.json: a pair of
    // quizzes is reported once, not once per language.
    const std::vector<LanguageFile> languages = {
        {"en.json",
         {{"ESPANA", "SPAIN"},
          {"BEAT", "Which country did Spain beat in 2010?"},
          {"FANS", "Which team do the Spaniards fear?"},
          {"REAL", "Which club did Real Madrid beat?"},
          {"HALF", "Which club is the real one?"},
          {"OWN", "Which country is Spain?"}}},
        {"es.json",
         {{"ESPANA", "ESPAÑA"},
          {"BEAT", "¿A quién ganó España en 2010?"},
          {"FANS", "¿A quién temen los españoles?"},
          {"REAL", "¿A quién ganó el Real Madrid?"},
          {"HALF", "¿Qué club es el real?"},
          {"OWN", "¿Qué país es España?"}}},
    };
    // An empty list of faults is an expectation too: the catalog must pass without a word.
    struct Case {
        std::string catalog;
        std::vector<std::string> faults;
    };
    // In the first case preguntas1[0] has the answer SPAIN in en.json, and preguntas2[0] asks
    // "Which country did Spain beat in 2010?", so the fault falls on the text that tells, not on
    // the quiz it spoils. The digit at the end of the list's name is the level and does not part a
    // section; logos1 and preguntas2 are two sections. REAL_MADRID is found as "Real Madrid", so
    // case and the underscore do not matter, while "the real one" holds only half the name.
    const Case cases[] = {
        // Same section (3), other level: the text names the answer.
        {R"({"preguntas1": [)" + Question("ESPANA", "OWN") + R"(], "preguntas2": [)" +
             Question(".HOLANDA", "BEAT") + "]}",
         {"catalog.json: preguntas2[0].pregunta: en.json names \"SPAIN\", the answer of "
          "preguntas1[0] in the same section"}},
        // Another section: no matter.
        {R"({"logos1": [{"acierto": "ESPANA", "img": "flag-es"}], "preguntas2": [)" +
             Question(".HOLANDA", "BEAT") + "]}",
         {}},
        // Only whole words count.
        {R"({"preguntas1": [)" + Question("ESPANA", "OWN") + ", " + Question(".X", "FANS") + "]}",
         {}},
        // A two-word answer, named whole; one of its words alone is no name.
        {R"({"preguntas1": [{"acierto": ".REAL_MADRID", "img": "crest-real"}, )" +
             Question(".X", "REAL") + "]}",
         {"catalog.json: preguntas1[1].pregunta: en.json names \"REAL_MADRID\", the answer of "
          "preguntas1[0] in the same section"}},
        {R"({"preguntas1": [{"acierto": ".REAL_MADRID", "img": "crest-real"}, )" +
             Question(".X", "HALF") + "]}",
         {}},
        // A question may name its own answer's words (that is another matter).
        {R"({"preguntas1": [)" + Question("ESPANA", "OWN") + "]}", {}},
    };
    // The whole list is compared, so a surplus fault, a missing one or a changed word in a message
    // fails the case; the catalog is printed to tell which.
    for (const Case& c : cases)
        EXPECT_EQ(ContentRules::GiveAways(Parse(c.catalog), languages, "catalog.json"), c.faults)
            << c.catalog;
}

// One quiz whose clue shows a person's clubs: a second would show them again.
TEST(ContentRules, ClubCluesOncePerPerson) {
    // This and the next two literals have the same answer and the same two crests, but each img
    // selects another kind of quiz, with its own fields for the clubs. The rule has to see the
    // clubs through all three.
    const std::string career =
        R"({"acierto": ".FIGO", "img": "Transfers", "trEquipo1": "crest-a", "trEquipo2": "crest-b"})";
    // The raw string runs over several lines; its line breaks fall between JSON members, where
    // white space has no meaning.
    const std::string transfer = R"({"acierto": ".FIGO", "img": "fichajes",
        "fichEquipoViejo": "crest-a", "fichEquipoNuevo": "crest-b", "fichPrecio": "60 M€",
        "fichTemporada": "2000/01"})";
    const std::string four = R"({"acierto": ".FIGO", "img": "4fotos", "primerEquipo": "crest-a",
        "nacionalidad": "flag-pt", "EquipoActual": "crest-b", "numero": 7,
        "hexColorCamiseta": "#FFFFFF", "colorNumeroHex": "#000000"})";
    struct Case {
        std::string catalog;
        std::vector<std::string> faults;
    };
    // The pairs cross sections (jugadores1 and mix1) as well as levels, unlike the rule on
    // question texts, which stays within one section. One fault is expected per pair, on the
    // second quiz, with the first named as the cause. FIGA beside FIGO shows that the same crests
    // alone are no fault: the answers must be equal.
    const Case cases[] = {
        {R"({"jugadores1": [)" + career + R"(], "mix1": [)" + transfer + "]}",
         {"catalog.json: mix1[0].acierto: \"FIGO\" is also the answer of jugadores1[0], whose "
          "clubs give this one away"}},
        {R"({"jugadores1": [)" + four + R"(], "jugadores2": [)" + career + "]}",
         {"catalog.json: jugadores2[0].acierto: \"FIGO\" is also the answer of jugadores1[0], "
          "whose clubs give this one away"}},
        // A question or a kit shows no clubs.
        {R"({"jugadores1": [)" + career + R"(], "mix1": [)" + Question(".FIGO", "Q") + "]}", {}},
        {R"({"jugadores1": [)" + career + R"(], "mix1": [)" +
             R"({"acierto": ".FIGA", "img": "fichajes", "fichEquipoViejo": "crest-a",
                "fichEquipoNuevo": "crest-b", "fichPrecio": "60 M€", "fichTemporada": "2000/01"}]})",
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentRules::ClubCluesOnce(Parse(c.catalog), "catalog.json"), c.faults)
            << c.catalog;
}

// One name for one person or club: RAMOS beside SERGIO_RAMOS is one player
// under two names.
TEST(ContentRules, OneNamePerPersonOrClub) {
    // BAYERN is a key with a different name in each file. The cases below expect MUNICH, a word of
    // the English name, to be reported, and MONACO, a word of the Italian one, to pass as a club
    // of its own.
    const std::vector<LanguageFile> languages = {{"en.json", {{"BAYERN", "BAYERN_MUNICH"}}},
                                                 {"it.json", {{"BAYERN", "BAYERN_MONACO"}}}};
    struct Case {
        std::string catalog;
        std::vector<std::string> faults;
    };
    // Names are split at the underscore: RAMOS is a whole word of SERGIO_RAMOS, RAMO is not. The
    // fault goes to the quiz with the short name wherever it stands, first in the RAMOS case and
    // second in the MUNICH one. INTER is a word of INTER_MIAMI as well, so its empty list pins an
    // exception that the word rule alone would not give.
    const Case cases[] = {
        {R"({"jugadores1": [{"acierto": ".RAMOS", "img": "x"}],
             "jugadores7": [{"acierto": ".SERGIO_RAMOS", "img": "y"}]})",
         {"catalog.json: jugadores1[0].acierto: \"RAMOS\" is one word of \"SERGIO_RAMOS\" of "
          "jugadores7[0] (one name for one person or club)"}},
        // Another word, or part of a word, is another name.
        {R"({"jugadores1": [{"acierto": ".RAMO", "img": "x"}],
             "jugadores7": [{"acierto": ".SERGIO_RAMOS", "img": "y"}]})",
         {}},
        // Different on purpose.
        {R"({"logos1": [{"acierto": ".INTER", "img": "x"}, {"acierto": ".INTER_MIAMI", "img": "y"}]})",
         {}},
        {R"({"logos1": [{"acierto": "BAYERN", "img": "x"}, {"acierto": ".MONACO", "img": "y"}]})",
         {}},
        {R"({"logos1": [{"acierto": "BAYERN", "img": "x"}, {"acierto": ".MUNICH", "img": "y"}]})",
         {"catalog.json: logos1[1].acierto: \"MUNICH\" is one word of \"BAYERN_MUNICH\" of "
          "logos1[0] (one name for one person or club)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentRules::OneName(Parse(c.catalog), languages, "catalog.json"), c.faults)
            << c.catalog;
}

// A word the board writes with Ñ, Ü or Ç anywhere is written so everywhere.
TEST(ContentRules, TheBoardsOwnLettersAreKept) {
    // The German name has an Ü that the English one lacks. Such a difference between languages is
    // right, and the last case expects no fault for the answer TURQUIA.
    const std::vector<LanguageFile> languages = {{"en.json", {{"TURQUIA", "TURKEY"}}},
                                                 {"de.json", {{"TURQUIA", "TÜRKEI"}}}};
    struct Case {
        std::string catalog;
        // Club names by crest, the key being the picture's name without "crest-": "crest-penarol"
        // finds "penarol", whose name Peñarol gives the spelling PEÑAROL.
        std::map<std::string, std::string> clubs;
        std::vector<std::string> faults;
    };
    // Words come from answers, from picture names such as "card-thomas-muller", split at the
    // hyphens, and from club names, and are compared in capitals. The first two cases swap the
    // places of MULLER and MÜLLER: the fault follows the spelling without the mark, not the order
    // of the quizzes. MULLERO is another word than MÜLLER, so it passes.
    const Case cases[] = {
        {R"({"jugadores1": [{"acierto": ".MULLER", "img": "x"}],
             "equipos1": [{"acierto": ".BAYERN", "img": "Equipo", "por": "card-müller"}]})",
         {},
         {"catalog.json: jugadores1[0].acierto: writes \"MULLER\" where equipos1[0].por writes "
          "\"MÜLLER\" (the board's Ñ, Ü and Ç are kept)"}},
        {R"({"jugadores1": [{"acierto": ".MÜLLER", "img": "x"}],
             "equipos1": [{"acierto": ".BAYERN", "img": "Equipo", "por": "card-thomas-muller"}]})",
         {},
         {"catalog.json: equipos1[0].por: writes \"MULLER\" where jugadores1[0].acierto writes "
          "\"MÜLLER\" (the board's Ñ, Ü and Ç are kept)"}},
        // The club's own name: Peñarol, with its Ñ; Beşiktaş's ş is no letter of the board.
        {R"({"logos3": [{"acierto": ".PENAROL", "img": "crest-penarol"}]})",
         {{"penarol", "Peñarol"}},
         {"catalog.json: logos3[0].acierto: writes \"PENAROL\" where the club name of crest "
          "\"penarol\" writes \"PEÑAROL\" (the board's Ñ, Ü and Ç are kept)"}},
        {R"({"logos3": [{"acierto": ".PEÑAROL", "img": "crest-penarol"},
                        {"acierto": ".BESIKTAS", "img": "crest-besiktas"}]})",
         {{"penarol", "Peñarol"}, {"besiktas", "Beşiktaş"}},
         {}},
        // A language's answer and a near word are no clash.
        {R"({"selecciones1": [{"acierto": "TURQUIA", "img": "x"}, {"acierto": ".MULLERO", "img": "y"},
                              {"acierto": ".MÜLLER", "img": "z"}]})",
         {},
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentRules::Spelling(Parse(c.catalog), languages, c.clubs, "catalog.json"),
                  c.faults)
            << c.catalog;
}

// Each language's punctuation, quotation marks, placeholders, singulars and,
// for Portugal, its own Portuguese. One text in one file per case.
TEST(ContentRules, EachLanguageAsItsNativesWriteIt) {
    // Named and joined in by hand because in the source a non-breaking space looks just like a
    // plain one, and several cases differ in nothing else.
    const std::string nbsp = "\u00A0";
    // The file's name is part of the input: it decides which language's rules apply, so the same
    // "Bravo!" gets a different fault in fr.json and in es.json.
    struct Case {
        std::string file;
        std::string key;
        std::string text;
        std::vector<std::string> faults;
    };
    // The near misses mark the limits of each rule. In French one space serves the pair "?!", and
    // the colons of an address or of 12:30 need none. The apostrophe in "d'Or" is no quotation
    // mark, but the pair around 'El Loco' is. In Spanish one opened sentence does not cover the
    // next: "¿Ves un vídeo? Gana 3!" still lacks its ¡. The plain space after {h} is a fault in
    // es.json but not in de.json. In Portuguese "Os nossos" passes and "nossos" after a comma does
    // not.
    const Case cases[] = {
        // French spacing.
        {"fr.json", "T", "Bravo" + nbsp + "!", {}},
        {"fr.json", "T", "Bravo !", {"fr.json: T: no non-breaking space before \"!\""}},
        {"fr.json", "T", "Bravo!", {"fr.json: T: no non-breaking space before \"!\""}},
        {"fr.json", "T", "Prêt" + nbsp + "?!", {}},
        {"fr.json", "T", "Voir https://crossbar.example à 12:30", {}},
        {"fr.json",
         "T",
         "Le « Dream Team" + nbsp + "»",
         {"fr.json: T: no non-breaking space after «"}},
        {"fr.json",
         "T",
         "Le «" + nbsp + "Dream Team»",
         {"fr.json: T: no non-breaking space before \"»\""}},
        {"es.json", "T", "¡Bravo!", {}},
        // Spanish opens what it closes.
        {"es.json", "T", "Bravo!", {"es.json: T: a question or exclamation without its ¿ or ¡"}},
        {"es.json", "T", "¿Ves un vídeo? ¡Gana 3!", {}},
        {"es.json",
         "T",
         "¿Ves un vídeo? Gana 3!",
         {"es.json: T: a question or exclamation without its ¿ or ¡"}},
        // Quotation marks.
        {"en.json", "T", "Who won the Ballon d'Or?", {}},
        {"en.json",
         "T",
         "Nicknamed 'El Loco'",
         {"en.json: T: straight quotation marks (write the language's own)"}},
        {"en.json",
         "T",
         "The \"Hand of God\"",
         {"en.json: T: straight quotation marks (write the language's own)"}},
        {"en.json", "T", "The “Hand of God”", {}},
        {"es.json", "T", "La «mano de Dios»", {}},
        {"es.json",
         "T",
         "La “mano de Dios”",
         {"es.json: T: quotation marks \"“”\" are not those of es.json"}},
        {"it.json", "T", "La «mano de Dios» e il “Dream Team”", {}},
        {"de.json", "T", "Die „Hand Gottes“", {}},
        {"de.json",
         "T",
         "Die “Hand Gottes”",
         {"de.json: T: quotation marks \"“\" are not those of de.json"}},
        // A time kept whole.
        {"es.json", "DAILY_WAIT", "{h}" + nbsp + "h" + nbsp + "{m}" + nbsp + "min", {}},
        {"es.json",
         "DAILY_WAIT",
         "{h} h" + nbsp + "{m}" + nbsp + "min",
         {"es.json: DAILY_WAIT: a plain space in a time (\"{h} \") may break it across lines"}},
        {"de.json", "DAILY_WAIT", "{h} Std. {m} Min.", {}},
        // Portugal's Portuguese.
        {"po.json", "T", "Os nossos parceiros e a sua equipa", {}},
        {"po.json", "T", "Você vai perder", {"po.json: T: \"VOCE\" is Brazil's Portuguese"}},
        {"po.json", "T", "Esta dica custa {0}", {"po.json: T: \"DICA\" is Brazil's Portuguese"}},
        {"po.json",
         "T",
         "Se aceitar, nossos parceiros",
         {"po.json: T: \"NOSSOS\" without its article is Brazil's Portuguese"}},
        {"po.json", "T", "A próxima daqui a {time}", {}},
        {"po.json", "T", "Guardar no ficheiro", {}},
        {"po.json", "T", "Salvar no arquivo", {"po.json: T: \"SALVAR\" is Brazil's Portuguese"}},
    };
    for (const Case& c : cases) {
        // A list of one file with one text, so no other language is there to compare placeholders
        // with, and the faults expected come from the text alone.
        std::vector<LanguageFile> languages = {{c.file, {{c.key, c.text}}}};
        EXPECT_EQ(ContentRules::LanguageLint(languages), c.faults) << c.file << " " << c.text;
    }
}

// The checks of the same lint that need more than one text: a language's placeholders against
// those of en.json, and a counted text against its singular under a second key.
TEST(ContentRules, SamePlaceholdersAndASingularForEveryCount) {
    struct Case {
        std::vector<LanguageFile> languages;
        std::vector<std::string> faults;
    };
    // In the second case es.json writes {n} where en.json has {0}, and the fault falls on es.json.
    // The singulars say "1" outright and hold no placeholder, which is no fault. LOCK_STILL_NEEDED
    // stands alone and is reported; SHARE_HINTS_MANY has its SHARE_HINTS_ONE and passes. Not every
    // {0} asks for a singular: the text "Esta dica custa {0}" above is expected to give only the
    // fault for its word.
    const Case cases[] = {
        {{{"en.json", {{"RESET_LOST", "Lose {0} quizzes"}, {"RESET_LOST_ONE", "Lose 1 quiz"}}},
          {"es.json", {{"RESET_LOST", "Pierdes {0}"}, {"RESET_LOST_ONE", "Pierdes 1"}}}},
         {}},
        {{{"en.json", {{"RESET_LOST", "Lose {0} quizzes"}, {"RESET_LOST_ONE", "Lose 1 quiz"}}},
          {"es.json", {{"RESET_LOST", "Pierdes {n}"}, {"RESET_LOST_ONE", "Pierdes 1"}}}},
         {"es.json: RESET_LOST: placeholders {n}, but en.json has {0}"}},
        {{{"en.json", {{"LOCK_STILL_NEEDED", "{0} more to go"}}}},
         {"en.json: LOCK_STILL_NEEDED: no singular form \"LOCK_STILL_NEEDED_ONE\""}},
        {{{"en.json", {{"SHARE_HINTS_MANY", "{n} hints"}, {"SHARE_HINTS_ONE", "1 hint"}}}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentRules::LanguageLint(c.languages), c.faults);
}

// Folding puts texts into capitals without accents and turns each run of spaces and punctuation
// into one space, with none left at the ends. Ñ becomes N, so folded text cannot tell PENAROL from
// PEÑAROL, a difference the spelling rule depends on.
TEST(ContentRules, FoldsNamesForComparing) {
    EXPECT_EQ(ContentRules::Folded("¿Qué selección ganó, España?"), "QUE SELECCION GANO ESPANA");
    // The " & " shrinks to a single space and the digits stay, so a year still counts as a word.
    EXPECT_EQ(ContentRules::Folded("Beşiktaş & Fenerbahçe 1907"), "BESIKTAS FENERBAHCE 1907");
    EXPECT_EQ(ContentRules::SingularKey("RESET_LOST"), "RESET_LOST_ONE");
    // A key that ends in _MANY has that ending replaced, not lengthened: the result is
    // SHARE_HINTS_ONE, not SHARE_HINTS_MANY_ONE.
    EXPECT_EQ(ContentRules::SingularKey("SHARE_HINTS_MANY"), "SHARE_HINTS_ONE");
}

// Every question's card shows its own subject, from the topics table.
TEST(ContentRules, EveryQuestionHasItsSubject) {
    // Answers whether a picture exists, and refuses one name only, the picture of Q_WC2014's
    // subject, so the fault for an unknown picture can be provoked without loading any pictures.
    auto known = [](const std::string& name) { return name != "emoji-1f945"; };
    struct Case {
        std::string catalog;
        std::function<bool(const std::string&)> known;
        std::vector<std::string> faults;
    };
    // Two different faults: Q_NEW is missing from the table, while Q_WC2014 is in it but its
    // picture is refused. Q_NEW is reported although TemaPregunta still finds it a picture, as the
    // next test shows, so the fallback does not hide a forgotten entry.
    const Case cases[] = {
        {"{\"preguntas1\": [" + Question(".A", "Q_WC2010") + "]}", known, {}},
        {"{\"preguntas1\": [" + Question(".A", "Q_NEW") + "]}",
         known,
         {"catalog.json: preguntas1[0].pregunta: \"Q_NEW\" has no subject for its card (add it "
          "to QuestionTopics)"}},
        {"{\"preguntas1\": [" + Question(".A", "Q_WC2014") + "]}",
         known,
         {"catalog.json: preguntas1[0].pregunta: the subject's picture \"emoji-1f945\" is "
          "unknown (drawn as a placeholder)"}},
        // Other kinds have no card.
        {R"({"logos1": [{"acierto": ".A", "img": "crest-a"}]})", known, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentRules::Topics(Parse(c.catalog), c.known, "catalog.json"), c.faults)
            << c.catalog;
}

// The card follows the subject: a keeper's question shows gloves, a
// manager's a clipboard, a host's a stadium, a title a trophy.
TEST(ContentRules, TheCardFollowsTheSubject) {
    // The keys that begin with Q_CA_ get five different pictures, so the subject decides and not
    // the competition. Q_WC1930 shares its picture with Q_CA_STADIUM because it asks for the host.
    const std::pair<const char*, const char*> cases[] = {
        {"Q_P2_YASHIN", "emoji-1f9e4"},     {"Q_CA_2021_SAVES", "emoji-1f9e4"},
        {"Q_MG_SACCHI", "emoji-1f4cb"},     {"Q_CA_COACH_2021_2024", "emoji-1f4cb"},
        {"Q_CA_STADIUM", "emoji-1f3df"},    {"Q_WC1930", "emoji-1f3df"},
        {"Q_WC2006_RED", "emoji-1f7e5"},    {"Q_COPA2019", "emoji-1f3c6"},
        {"Q_CA_2019_BEST", "emoji-1f947"},  {"Q_MX_WC2010_FINAL", "emoji-1f948"},
        {"Q_MX_HAND_OF_GOD", "emoji-270b"}, {"Q_CA_1919", "emoji-26bd"},
    };
    for (const auto& [key, picture] : cases)
        EXPECT_EQ(TemaPregunta(key), picture) << key;
    // A key the table does not know is chosen by its words.
    EXPECT_EQ(TemaPregunta("Q_NEW_KEEPER"), "emoji-1f9e4");
    // No word of this key points to a subject, so it falls back to the picture that Q_CA_1919 has
    // too; a key without a table entry still gets a card.
    EXPECT_EQ(TemaPregunta("Q_NEW"), "emoji-26bd");
}
