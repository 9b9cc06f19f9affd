// The kind table against the parts of each kind that live elsewhere: the
// quiz record's fields it names, the clue loaders, the panels, the pictures
// and the statistics' texts. A kind added with one of its parts forgotten
// fails here (or does not compile).
#include "game/content/QuizKinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/pictures/PictureLibrary.h"
#include "engine/pictures/PictureRecipes.h"
#include "game/art/ArtRecipes.h"
#include "game/content/CatalogCheck.h"
#include "game/content/Quiz.h"
#include "scenes/panels/CluePanels.h"

using namespace crossbar;

namespace {

bool IsTextField(std::string_view name) {
    const QuizField* field = FindQuizField(name);
    return field && std::holds_alternative<std::string Quiz::*>(field->member);
}

// A name not used before by another kind (an empty one is no name).
bool Fresh(std::set<std::string_view>& seen, std::string_view name) {
    return name.empty() || seen.insert(name).second;
}

}  // namespace

TEST(QuizKinds, NameOnlyFieldsOfTheQuizRecord) {
    for (const QuizKindRow& row : QuizKinds()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_FALSE(row.clueFields.empty()) << "a clue is made of at least one field";
        for (std::string_view field : row.clueFields)
            EXPECT_NE(FindQuizField(field), nullptr) << field;
        for (const RequiredField& required : row.requiredFields) {
            EXPECT_NE(FindQuizField(required.name), nullptr) << required.name;
            for (std::string_view field : required.anyOf)
                EXPECT_NE(FindQuizField(field), nullptr) << field;
        }
        for (std::string_view field : row.colourFields)
            EXPECT_TRUE(IsTextField(field)) << field << " holds an HTML colour's text";
    }
}

TEST(QuizKinds, EveryNameIsTheKindsOwn) {
    std::set<std::string_view> pictures, names, keys, words, panels, tags, fields;
    for (const QuizKindRow& row : QuizKinds()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_TRUE(Fresh(names, row.name));
        EXPECT_TRUE(Fresh(keys, row.statsKey));
        EXPECT_TRUE(Fresh(words, row.word));
        EXPECT_TRUE(Fresh(pictures, row.picture));
        EXPECT_TRUE(Fresh(panels, row.puzzlePanel));
        EXPECT_TRUE(Fresh(tags, row.tileTag));
        EXPECT_TRUE(Fresh(fields, row.tilePanels));
        EXPECT_EQ(row.tileTag.empty(), row.tilePanels.empty());
        EXPECT_EQ(&RowOf(row.kind), &row);
    }
}

// A kind that a main picture selects is shown on a panel: its loader fills
// the panel its builder makes, under the controller's field of its name, and
// the picture that selects it is drawn. The two others are shown by the
// main picture and need none of it.
// What stands under a kind's panel on the puzzle screen has its controller's
// field, under the name scripts know it by.
TEST(QuizKinds, WhatStandsUnderAPanelHasItsField) {
    for (const scenes::KindPanel& p : scenes::KindPanels()) {
        SCOPED_TRACE(std::string(RowOf(p.kind).name));
        EXPECT_EQ(p.backdrop != nullptr, !RowOf(p.kind).puzzleBackdrop.empty());
    }
    EXPECT_EQ(RowOf(QuizKind::FourPictures).puzzleBackdrop, "fondo4Fotos");
    EXPECT_EQ(RowOf(QuizKind::Emoji).puzzleBackdrop, "fondoEmojis");
}

TEST(QuizKinds, AKindSelectedByAPictureHasEveryPartOfItsPanel) {
    art::AddArtRecipes();
    for (const QuizKindRow& row : QuizKinds()) {
        SCOPED_TRACE(std::string(row.name));
        const bool panel = !row.picture.empty();
        EXPECT_EQ(row.loader != nullptr, panel);
        EXPECT_EQ(!row.puzzlePanel.empty(), panel);
        EXPECT_EQ(row.art != nullptr, panel);
        if (panel) {
            EXPECT_NE(scenes::PanelOf(row.kind), nullptr);

            EXPECT_NE(engine::PictureRecipes::Find(row.picture), nullptr);
            Quiz quiz;
            quiz.img = engine::PictureLibrary::Get(std::string(row.picture));
            EXPECT_EQ(KindOf(quiz), row.kind);
        }
        // Level tiles preview a kind with the panel of its kind.
        if (!row.tileTag.empty()) {
            EXPECT_NE(scenes::PanelOf(row.kind), nullptr);
        }
    }
}

TEST(QuizKinds, TheStatisticsNameEachKindInEveryLanguage) {
    for (std::string_view file : kLanguageFiles) {
        SCOPED_TRACE(std::string(file));
        std::vector<std::string> faults;
        const LanguageFile language = CatalogCheck::ReadLanguageFile(
            std::string(CROSSBAR_TEST_DIR) + "/../assets/" + std::string(file), faults);
        EXPECT_TRUE(faults.empty());
        for (const QuizKindRow& row : QuizKinds())
            EXPECT_TRUE(language.items.contains(std::string(row.statsKey))) << row.statsKey;
    }
}
