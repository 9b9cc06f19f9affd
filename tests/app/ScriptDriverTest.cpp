/*
 * Sends text commands to a ScriptDriver and compares its answers, which start with "ok" or
 * "error", and checks what the commands did to the game. The fixtures build small screens in code,
 * and commands find objects in them through the names given by ClassName, Fields and the button
 * bindings. The pixel and screenshot tests hand the driver hooks, through which it gets a frame or
 * writes a file. Other tests call AmongTheSaves, RefuseScript and ParseOptions directly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "engine/core/Time.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DiskFiles.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "tests/services/TempFolder.h"

using namespace engine;
using crossbar::app::AmongTheSaves;
using crossbar::app::ScriptDriver;

namespace {

// A behaviour of the tests' own with a few kinds of fields.
class Board : public Behaviour {
public:
    int count = 3;
    std::string word = "ABBA";
    Label* title = nullptr;
    std::vector<Button*> keys;
    void Press(int i) { count += i; }
    std::string ClassName() const override { return "Board"; }
    // The strings are the names a script writes after the class name, so changing one breaks
    // commands such as get Board.count, while renaming just the C++ member does not.
    void Fields(FieldList& f) override {
        f("count", count);
        f("word", word);
        f("title", title);
        f("keys", keys);
    }
};

// One screen with a board, a title and three keys, built anew for each test. Member order matters:
// driver is built from engine, and prefs, declared first, is destroyed last.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Services::Install(&prefs);
        engine.RegisterScreen(0, [this](GameObject& canvas) {
            board = canvas.AddChild("board")->AddComponent<Board>();
            GameObject* t = canvas.AddChild("title");
            // The where test reads this back as canvas point 540, 1660: the middle of the canvas
            // is at 540, 960, and 960 + 700 = 1660.
            t->anchoredPosition = {0, 700};
            board->title = t->AddComponent<Label>("Crossbar");
            GameObject* grid = canvas.AddChild("grid");
            grid->sizeDelta = {1000, 300};
            grid->AddComponent<GridLayout>()->cellSize = {120, 120};
            for (int i = 0; i < 3; ++i) {
                GameObject* k = grid->AddChild("key" + std::to_string(i));
                k->AddComponent<Image>();
                auto* b = k->AddComponent<Button>();
                // The action is given twice: as the listener that runs, and as class, method and
                // argument in text. The press command looks a button up by the text, so both must
                // mean the same: Board.Press 2 finds the key whose listener calls Press(2).
                b->AddListener([this, i] { board->Press(i); },
                               {"Board", "Press", std::to_string(i)});
                board->keys.push_back(b);
            }
        });
        engine.Start(0);
    }
    // Drops the pointer to prefs before the fixture destroys it.
    void TearDown() override { Services::Clear(); }
    std::string Run(const std::string& line) { return driver.Execute(line); }

    MemoryPreferences prefs;
    Engine engine;
    ScriptDriver driver{engine, {}};
    Board* board = nullptr;
};

}  // namespace

TEST_F(DriverTest, GetReadsFieldsListsAndParents) {
    EXPECT_EQ(Run("screen"), "ok 0");
    EXPECT_EQ(Run("get Board.count"), "ok 3");
    EXPECT_EQ(Run("get Board.word"), "ok \"ABBA\"");
    EXPECT_NE(Run("get Board.title").find("\"text\":\"Crossbar\""), std::string::npos);
    EXPECT_NE(Run("get Board.keys[2]^").find("\"cell\":[120.0,120.0]"), std::string::npos);
    EXPECT_NE(Run("get Board.keys[1]").find("\"interactable\":true"), std::string::npos);
}

// Mixes unknown names, an index past the three keys, a button argument that no key has, and
// commands with absent or unusable arguments. Only the start of each answer is compared, so the
// wording stays free.
TEST_F(DriverTest, BadReferencesAreErrors) {
    for (const char* line :
         {"get Board.nothing", "get Nobody.count", "get Board.keys[9]", "get Board.count^",
          "get board", "press Board.Press 7", "frames x", "warp 9", "key", "key tab", "key AB",
          "type", "where Board.count", "where-button Board.Press 7"}) {
        EXPECT_EQ(Run(line).rfind("error ", 0), 0u) << line;
    }
}

// The count tells which listeners ran: 3 + 2 = 5 after key 2. At the end it is still 5, because
// the tap on key 0 adds 0, while a press of key 1 that got through would have made it 6.
TEST_F(DriverTest, PressClicksTheBoundButtonThroughThePointer) {
    EXPECT_EQ(Run("frames 1"), "ok");
    EXPECT_EQ(Run("press Board.Press 2"), "ok");
    EXPECT_EQ(board->count, 5);
    // Hidden by a zero scale: not pressable.
    board->keys[1]->gameObject().localScale = {0, 0, 1};
    EXPECT_EQ(Run("press Board.Press 1").rfind("error", 0), 0u);
    EXPECT_EQ(Run("tap Board.keys[0]"), "ok");
    EXPECT_EQ(board->count, 5);
}

// Asking by member and asking by binding must give the same point, so the first answer for key 1
// is kept and compared instead of being written out.
TEST_F(DriverTest, WhereGivesTheCanvasPointATapOrPressClicks) {
    EXPECT_EQ(Run("where Board.title"), "ok {\"below\":150.0,\"canvas\":[540.0,1660.0]}");
    std::string key = Run("where Board.keys[1]");
    EXPECT_EQ(Run("where-button Board.Press 1"), key);
    board->keys[1]->gameObject().localScale = {0, 0, 1};
    EXPECT_EQ(Run("where Board.keys[1]").rfind("error", 0), 0u);
}

// The rows of a list, for scripts.
class Rows : public Behaviour {
public:
    std::vector<Button*> rows;
    std::string ClassName() const override { return "List"; }
    void Fields(FieldList& f) override { f("rows", rows); }
};

// A list of eight rows, 200 units each, in a viewport that shows three.
class ListDriverTest : public ::testing::Test {
protected:
    // Positions are offsets between centres, with y upward. The view spans -300 to 300, and
    // content 1600 tall centred on -500 reaches up to 300, the view's top. Row i lies at -500 +
    // 700 - 200i: row 0 at 200, row 2 at -200, and row 3 at -400, just outside. The tests depend
    // on these numbers.
    void SetUp() override {
        engine.RegisterScreen(0, [this](GameObject& canvas) {
            GameObject* view = canvas.AddChild("view");
            view->anchoredPosition = {0, 0};
            view->sizeDelta = {600, 600};
            view->clipsChildren = true;
            view->AddComponent<Image>();
            scroll = view->AddComponent<ScrollView>();
            scroll->horizontal = false;
            // Without inertia, and with free movement, the content stays exactly where a drag
            // leaves it, even when a downward drag pulls the top row away from the view's edge.
            scroll->inertia = false;
            scroll->movementType = MovementType::Unrestricted;
            content = view->AddChild("content");
            content->sizeDelta = {600, 1600};
            // The top row at the top of the view, the others below it.
            content->anchoredPosition = {0, -500};
            scroll->content = content;
            auto* list = view->AddComponent<Rows>();
            for (int i = 0; i < 8; ++i) {
                GameObject* row = content->AddChild("row" + std::to_string(i));
                row->sizeDelta = {600, 200};
                row->anchoredPosition = {0, 700.0f - 200.0f * static_cast<float>(i)};
                row->AddComponent<Image>();
                auto* b = row->AddComponent<Button>();
                b->AddListener([this, i] { picked = i; }, {"List", "Pick", std::to_string(i)});
                list->rows.push_back(b);
            }
        });
        engine.Start(0);
        driver.Execute("frames 1");
    }
    std::string Run(const std::string& line) { return driver.Execute(line); }

    Engine engine;
    ScriptDriver driver{engine, {}};
    ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
    int picked = -1;
};

// Rows 0 and 2 start inside the view and row 3 outside it. Moving the content up by 200 puts row 3
// at -200, where row 2 was, and row 0 at 400, above the view's top edge at 300, so the two change
// roles.
TEST_F(ListDriverTest, PressRefusesARowScrolledOutOfTheView) {
    EXPECT_EQ(Run("press List.Pick 0"), "ok");
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(Run("press List.Pick 2"), "ok");
    EXPECT_EQ(picked, 2);
    // Row 3 lies below the view: no click lands on what is there instead.
    picked = -1;
    EXPECT_EQ(Run("press List.Pick 3"),
              "error the button bound to List.Pick 3 is not visible: scrolled out of view");
    EXPECT_EQ(picked, -1);
    // Scrolled into view, it can be pressed.
    content->anchoredPosition.y += 200;
    Run("frames 1");
    EXPECT_EQ(Run("press List.Pick 3"), "ok");
    EXPECT_EQ(picked, 3);
    EXPECT_EQ(Run("press List.Pick 0").rfind("error the button bound to List.Pick 0 is not", 0),
              0u);
}

// The content must travel the full length of the drag, with nothing lost to the threshold. From
// -500, the case of -240 has to end at -740 and that of 400 at -100.
TEST_F(ListDriverTest, DragMovesTheContentByTheWholeWay) {
    struct Case {
        float dy;
        int steps;
    };
    // One step past the threshold, steps of exactly the threshold, a step
    // just past it, many small steps, and upward and downward.
    const Case cases[] = {{100, 1}, {100, 10}, {11, 1}, {-240, 3}, {400, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dy) + " in " + std::to_string(c.steps));
        content->anchoredPosition.y = -500;
        Run("frames 1");
        EXPECT_EQ(
            Run("drag List.rows[1] 0 " + std::to_string(c.dy) + " " + std::to_string(c.steps)),
            "ok");
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, -500 + c.dy);
    }
    // A drag is no click of the row it began on.
    EXPECT_EQ(picked, -1);
}

// Bitmap rows count from the top and canvas y from the bottom, so canvas (0, 0) reads bitmap (0,
// 3), which is red. The optional third number widens the point to a square: 1 means 3 x 3 pixels,
// and a mean of 4 x 255 / 9 = 113.3 is written as hex 71.
TEST(DriverPixel, GivesTheMeanColourAroundACanvasPoint) {
    Engine engine;
    engine.RegisterScreen(0, [](GameObject&) {});
    engine.Start(0);
    ScriptDriver::Hooks hooks;
    // A 4 x 4 frame: red in its bottom-left quarter (canvas y is up), black elsewhere.
    hooks.frame = [] {
        Bitmap b(4, 4);
        for (int y = 2; y < 4; ++y)
            for (int x = 0; x < 2; ++x)
                b.Set(x, y, {255, 0, 0, 255});
        return b;
    };
    ScriptDriver driver(engine, hooks);
    EXPECT_EQ(driver.Execute("pixel 0 0"), "ok \"#FF0000\"");
    EXPECT_EQ(driver.Execute("pixel 3 3"), "ok \"#000000\"");
    // Around (1, 1): rows 1..3 from the top, columns 0..2, four red pixels of nine.
    EXPECT_EQ(driver.Execute("pixel 1 1 1"), "ok \"#710000\"");
    for (const char* bad : {"pixel", "pixel 1", "pixel a 1", "pixel 1 1 -2", "pixel 99 99"})
        EXPECT_EQ(driver.Execute(bad).rfind("error", 0), 0u) << bad;
    ScriptDriver without(engine, {});
    EXPECT_EQ(without.Execute("pixel 0 0"), "error not available");
}

// The game clock may miss 1.25 by one frame of 1/60 second. Waiting for the screen already shown
// succeeds, while screen 3 is not registered, so that wait can only run out.
TEST_F(DriverTest, WaitRunsFramesOfGameTime) {
    double t = Time::GameTime();
    EXPECT_EQ(Run("wait 1.25"), "ok");
    EXPECT_NEAR(Time::GameTime() - t, 1.25, 1.0 / 60);
    EXPECT_EQ(Run("wait-screen 0"), "ok");
    EXPECT_EQ(Run("wait-screen 3 0.5"), "error timeout");
}

// The answer to pref get holds both readings of a key, and the type that was not set shows 0 or an
// empty string.
TEST_F(DriverTest, PreferencesAndLog) {
    EXPECT_EQ(Run("pref set-string idioma localizedText_es.json"), "ok");
    EXPECT_EQ(Run("pref set gdpr 1"), "ok");
    EXPECT_EQ(Run("pref get idioma"), "ok {\"int\":0,\"string\":\"localizedText_es.json\"}");
    EXPECT_EQ(Run("pref get gdpr"), "ok {\"int\":1,\"string\":\"\"}");
    // The answer is ignored: this call keeps anything logged earlier out of the next one.
    Run("log");
    Log::Warning("careful");
    EXPECT_EQ(Run("log"), "ok [\"warning: careful\"]");
}

// The third argument of Run says whether an error ends the script. With true, the unknown command
// ends it with result 1 and the second screen gets no answer. With false the error is only
// written, and quit answers ok and ends the input with result 0.
TEST_F(DriverTest, ScriptFilesStopAtTheFirstErrorStandardInputGoesOn) {
    std::istringstream file("screen\nbogus\nscreen\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(file, out, true), 1);
    EXPECT_EQ(out.str(), "ok 0\nerror unknown command \"bogus\"\n");
    std::istringstream in("bogus\nquit\nscreen\n");
    std::ostringstream out2;
    EXPECT_EQ(driver.Run(in, out2, false), 0);
    EXPECT_EQ(out2.str(), "error unknown command \"bogus\"\nok\n");
}

// The command "frames 1" has 8 characters, so limit - 8 spaces fill a line to exactly the limit
// and limit - 7 make it one byte longer. The line of 3 x limit must give one error, not three, so
// skipping has to go on to the line break. The last screen has no line break and is still
// answered.
TEST_F(DriverTest, ALineLongerThanTheLimitIsAnErrorAndItsRestIsSkipped) {
    const std::size_t limit = ScriptDriver::kMaxLineBytes;
    // At the limit a line is read as any other; one byte more and it is not.
    std::string atLimit = "frames 1" + std::string(limit - 8, ' ');
    std::string over = "frames 1" + std::string(limit - 7, ' ');
    std::istringstream in(atLimit + "\n" + over + "\nscreen\n" + std::string(3 * limit, 'x') +
                          "\nscreen");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out, false), 0);
    const std::string tooLong = "error line longer than 1048576 bytes; the rest of it skipped\n";
    EXPECT_EQ(out.str(), "ok\n" + tooLong + "ok 0\n" + tooLong + "ok 0\n");

    std::istringstream file(over + "\nscreen\n");
    std::ostringstream stopped;
    EXPECT_EQ(driver.Run(file, stopped, true), 1);
    EXPECT_EQ(stopped.str(), tooLong);
}

TEST_F(DriverTest, ErrorAnswersQuoteTheBytesTheyEcho) {
    // One line of printable UTF-8 whatever the command held: control
    // characters escaped, bytes that are not UTF-8 replaced.
    EXPECT_EQ(Run("press Board.Press\x1b[2J \xff"),
              "error no shown button bound to Board.Press\\u001b[2J \xEF\xBF\xBD");
    EXPECT_EQ(Run("get A.b\x7f"),
              "error bad reference \"A.b\\u007f\" (expected Class.member, Class.member[i], with "
              "^ for parents)");
}

// A write that followed the link would replace the victim's text, and opening a FIFO for writing
// can block until something reads it, so both names must be refused. The ordinary file is written
// twice, which shows that replacing one is allowed.
TEST(DriverScreenshot, WritesLikeTheSavesAndRefusesWhatIsNotARegularFile) {
    Engine engine;
    engine.RegisterScreen(
        0, [](GameObject& canvas) { canvas.AddChild("blank")->AddComponent<Image>(); });
    engine.Start(0);
    ScriptDriver::Hooks hooks;
    hooks.screenshot = [&engine](const std::string& path, int width, int height) {
        return SaveScreenshot(engine, path, width, height);
    };
    ScriptDriver driver(engine, hooks);
    TempFolder folder;
    const std::string dir = folder.Path();
    std::ofstream(dir + "/victim") << "keep me";
    std::filesystem::create_symlink(dir + "/victim", dir + "/link.png");
    ASSERT_EQ(::mkfifo((dir + "/fifo.png").c_str(), 0644), 0);

    EXPECT_EQ(driver.Execute("screenshot " + dir + "/shot.png"), "ok");
    EXPECT_EQ(driver.Execute("screenshot " + dir + "/shot.png"), "ok");
    EXPECT_EQ(ReadWholeFile(dir + "/shot.png")->substr(1, 3), "PNG");
    for (const char* name : {"/link.png", "/fifo.png"})
        EXPECT_EQ(driver.Execute("screenshot " + dir + name),
                  "error could not write \"" + dir + name + "\"");
    EXPECT_EQ(ReadWholeFile(dir + "/victim"), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/link.png"));
    // The length 8 is given because a string made from the literal alone would end at the NUL,
    // after /a.
    EXPECT_EQ(driver.Execute("screenshot " + dir + std::string("/a\0b.png", 8))
                  .rfind("error a file name cannot hold a NUL byte", 0),
              0u);
    // Nothing else was made: no temporary file left, nothing written through the link.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"fifo.png", "link.png", "shot.png", "victim"}));
}

// A screenshot over a save would destroy it: the data folder, and the files
// beside it whose names begin with its name, take none, however spelt.
TEST(DriverScreenshot, NeverGoesAmongTheSaves) {
    // With the folder called files, filesLogos1.kvd and files.png beside it count as saves. The
    // name file.png does not begin with files, and filesLogos1.kvd inside other is not beside the
    // folder.
    TempFolder folder;
    const std::string dir = folder.Path();
    const std::string data = dir + "/files";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(dir + "/other");
    // A second way into the data folder, which comparing the text of paths would miss.
    std::filesystem::create_symlink(data, dir + "/other/to-data");
    struct Case {
        std::string path;
        bool among;
    };
    const Case cases[] = {
        {data + "/player.kvd", true},
        {data + "/new/shot.png", true},
        {data, true},
        {data + "/", true},
        {dir + "/filesLogos1.kvd", true},
        {dir + "/files.png", true},
        {dir + "/other/../files/player.kvd", true},
        {dir + "/./filesLogos1.kvd", true},
        {dir + "/other/to-data/player.kvd", true},
        {dir + "/other/shot.png", false},
        {dir + "/shot.png", false},
        {dir + "/file.png", false},
        {dir + "/other/filesLogos1.kvd", false},
        {dir, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmongTheSaves(c.path, data), c.among) << c.path;
    // A data folder named with a trailing separator is the same folder.
    EXPECT_TRUE(AmongTheSaves(dir + "/filesLogos1.kvd", data + "/"));

    Engine engine;
    engine.RegisterScreen(
        0, [](GameObject& canvas) { canvas.AddChild("blank")->AddComponent<Image>(); });
    engine.Start(0);
    // The driver is constructed without a data folder, so it has to learn of it from the file
    // service installed here.
    DiskFiles files(data, dir + "/assets");
    Services::Install(&files);
    std::ofstream(data + "/player.kvd") << "progress";
    ScriptDriver::Hooks hooks;
    hooks.screenshot = [&engine](const std::string& path, int width, int height) {
        return SaveScreenshot(engine, path, width, height);
    };
    ScriptDriver driver(engine, hooks);
    EXPECT_EQ(driver.Execute("screenshot " + data + "/player.kvd"),
              "error a screenshot never goes among the saves: \"" + data + "/player.kvd\"");
    EXPECT_EQ(ReadWholeFile(data + "/player.kvd"), "progress");
    EXPECT_EQ(driver.Execute("screenshot " + dir + "/shot.png"), "ok");
    // The service is local to this test, so its pointer must not stay installed.
    Services::Clear();
}

// Nothing is carried out: even quit gets the reason and does not end the input, so the command
// after it is answered too. The empty line gets no answer, which leaves three answers for four
// lines. The result is 1 with or without stopping.
TEST(RefusedScript, AnswersEveryCommandWithTheReason) {
    std::istringstream in("screen\n\nquit\nget A.b\n");
    std::ostringstream out;
    EXPECT_EQ(crossbar::app::RefuseScript(in, out, false, "the game is already open"), 1);
    EXPECT_EQ(out.str(),
              "error the game is already open\nerror the game is already open\n"
              "error the game is already open\n");
    std::istringstream file("screen\nscreen\n");
    std::ostringstream stopped;
    EXPECT_EQ(crossbar::app::RefuseScript(file, stopped, true, "busy"), 1);
    EXPECT_EQ(stopped.str(), "error busy\n");
}

// February 30 is no date, while February 29 of the leap year 2024 is accepted. The trailing slash
// of the data folder is removed.
TEST(Options, BadOptionsAreRefused) {
    std::string error;
    for (std::vector<std::string> args : {std::vector<std::string>{"--seed", "x"},
                                          {"--date", "2026-02-30"},
                                          {"--data-dir"},
                                          {"--wat"}}) {
        EXPECT_FALSE(crossbar::app::ParseOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
    auto o = crossbar::app::ParseOptions(
        {"--headless", "--seed", "7", "--date", "2024-02-29", "--data-dir", "/tmp/x/files/"},
        error);
    ASSERT_TRUE(o);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->date->day, 29);
    EXPECT_EQ(*o->dataDir, "/tmp/x/files");
}
