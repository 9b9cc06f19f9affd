// The puzzle screen's small rewards and the places of its messages: a right
// answer's celebration is short and never takes a tap, the wrong answer's
// words lie where no clue is, the no-coins card keeps its buttons off its
// edge, the daily quiz's top bar names it, and its shared result carries the
// game's address where the build has one.
#include <gtest/gtest.h>

#include "engine/services/RecordingShare.h"
#include "game/daily/Diario.h"
#include "game/widgets/Celebracion.h"
#include "tests/puzzle/PuzzleFixture.h"

using namespace puzzletest;

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// How far `inner` keeps inside `outer` on its nearest side (negative: out).
float Margin(const engine::Rect& inner, const engine::Rect& outer) {
    return std::min({inner.x - outer.x, inner.y - outer.y,
                     outer.x + outer.width - (inner.x + inner.width),
                     outer.y + outer.height - (inner.y + inner.height)});
}

}  // namespace

TEST_F(PuzzleTest, ARightAnswerCelebratesInUnderHalfASecondAndNeverTakesATap) {
    Open({".AB", ".CD"});
    crossbar::Celebracion* c = Gm().celebracion;
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->chispas.size(), 8u);
    auto shown = [&] {
        int n = c->moneda->ActiveSelf();
        for (auto* s : c->chispas)
            n += s->ActiveSelf();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    const int coins = engine::Audio::PlayCount("coin");
    Type("AB");
    EXPECT_EQ(shown(), 9);
    for (auto* s : c->chispas)
        EXPECT_FALSE(s->GetComponent<engine::Image>()->raycastTarget);
    EXPECT_FALSE(c->moneda->GetComponent<engine::Image>()->raycastTarget);
    // The coin lands with its sound before the half second is out...
    Run("wait 0.35");
    EXPECT_EQ(engine::Audio::PlayCount("coin"), coins + 1);
    EXPECT_FALSE(c->moneda->ActiveSelf());
    // ...and nothing of it is left at the half second.
    Run("wait 0.15");
    EXPECT_EQ(shown(), 0);
    EXPECT_LE(crossbar::Celebracion::kSegundos, 0.5f);
    // A wrong answer has none of it.
    Open({".AB", ".CD"});
    c = Gm().celebracion;
    Type("BA");
    EXPECT_EQ(shown(), 0);
}

TEST_F(PuzzleTest, TheWrongAnswersWordsLieWhereNoClueIs) {
    Open({".PARIS"});
    engine::GameObject* pista = Gm().imgParaAcertar->gameObject().Parent();
    ASSERT_NE(pista, nullptr);
    Type("PARSI");
    ASSERT_TRUE(Gm().pFallo->Shown());
    EXPECT_FALSE(Overlap(Gm().pFallo->WorldBounds(), pista->WorldBounds()));
    // Nor over the answer's rows.
    for (auto* grid : {Gm().gridResultado, Gm().gridResultado2})
        EXPECT_FALSE(Overlap(Gm().pFallo->WorldBounds(), grid->gameObject().WorldBounds()));
}

TEST_F(PuzzleTest, TheNoCoinsCardKeepsItsButtonsOffItsEdge) {
    Open({".PARIS"}, 0, 0);
    Run("press GameManager.PistaSinMonedas 2");
    engine::GameObject* panel = Gm().pSinMonedas;
    ASSERT_TRUE(panel->Shown());
    engine::GameObject* card = panel->FindDescendant("NoGracias")->Parent();
    for (const char* name : {"Ver", "NoGracias"}) {
        SCOPED_TRACE(name);
        EXPECT_GE(Margin(panel->FindDescendant(name)->WorldBounds(), card->WorldBounds()), 30);
    }
}

TEST_F(PuzzleTest, TheDailyQuizsTopBarNamesItAndItsSharedResultCarriesTheAddress) {
    engine::RecordingShare share;
    engine::Services::Install(&share);
    language->localizedText["DAILY_TODAY"] = "Today";
    language->localizedText["SHARE_TEXT"] = "Daily {date}: {hints}, streak {streak}";
    struct Case {
        const char* address;
        const char* tail;  // what the shared text ends with
    };
    const Case cases[] = {{"", "streak 0"},
                          {"https://play.example/x", "streak 0 https://play.example/x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        settings.gameUrl = c.address;
        crossbar::Diario::activo = true;
        Open({".PARIS"});
        EXPECT_EQ(Get("GameManager.txtPuntosTop")["text"], "Today");
        Gm().CompartirDiario();
        ASSERT_FALSE(share.Shared().empty());
        const std::string& text = share.Shared().back();
        EXPECT_EQ(text.substr(text.size() - std::string(c.tail).size()), c.tail) << text;
    }
    crossbar::Diario::activo = false;
    Open({".PARIS"});
    EXPECT_EQ(Get("GameManager.txtPuntosTop")["text"], "0/1");
    engine::Services::Install(static_cast<engine::Share*>(nullptr));
}
