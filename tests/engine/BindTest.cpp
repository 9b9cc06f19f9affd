// What CROSSBAR_BIND makes of one spelling of an operation: the listener that
// calls it and the binding the driver's press finds it by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Bind.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Records each call as the operation's name and its argument.
class Recorder : public Component {
public:
    // Filled in the order of the calls, so a test can see both that an operation ran and that it
    // ran once.
    std::vector<std::string> calls;

    void Plain() { calls.push_back("Plain"); }
    void Number(int n) { calls.push_back("Number " + std::to_string(n)); }
    void Flag(bool b) { calls.push_back(std::string("Flag ") + (b ? "1" : "0")); }
    // A null object is recorded as "null", while its binding's argument is the empty text; the two
    // spellings are expected separately in the cases.
    void Object(GameObject* o) { calls.push_back("Object " + (o ? o->name : "null")); }
    void Text(const std::string& t) { calls.push_back("Text " + t); }

    std::string ClassName() const override { return "Recorder"; }
};

// The three texts of a binding, copied out so that they can be compared without holding on to the
// button's listener.
struct Made {
    std::string className, operation, argument;
};

// Expects one listener, so a bind that registered twice fails here before its texts are compared.
Made Only(const Button* b) {
    EXPECT_EQ(b->Listeners().size(), 1u);
    const Binding& binding = b->Listeners().front().binding;
    return {binding.className, binding.operation, binding.argument};
}

// Each case binds one spelling to a fresh button, checks the binding's texts, then clicks and
// checks the recorded call. The two sides are stated apart because they can differ: false is spelt
// "false" in the binding but recorded as "Flag 0".
TEST(Bind, NamesTheObjectsClassTheMemberAndTheArgumentsText) {
    GameObject root("root");
    auto* r = root.AddComponent<Recorder>();
    GameObject* panel = root.AddChild("Tutorial");
    struct Case {
        const char* what;
        // CROSSBAR_BIND takes the member's bare name, which can't be kept as data in a table. Each
        // case therefore wraps its own use in a lambda, which converts to this pointer because it
        // captures nothing.
        void (*bind)(Button*, Recorder*, GameObject*);
        Made binding;
        const char* call;
    };
    const Case cases[] = {
        {"no argument",
         [](Button* b, Recorder* o, GameObject*) { CROSSBAR_BIND(b, o, Plain); },
         {"Recorder", "Plain", ""},
         "Plain"},
        {"a number",
         [](Button* b, Recorder* o, GameObject*) { CROSSBAR_BIND(b, o, Number, 3); },
         {"Recorder", "Number", "3"},
         "Number 3"},
        {"zero",
         [](Button* b, Recorder* o, GameObject*) { CROSSBAR_BIND(b, o, Number, 0); },
         {"Recorder", "Number", "0"},
         "Number 0"},
        {"a negative number",
         [](Button* b, Recorder* o, GameObject*) { CROSSBAR_BIND(b, o, Number, -2200); },
         {"Recorder", "Number", "-2200"},
         "Number -2200"},
        {"false",
         [](Button* b, Recorder* o, GameObject*) { CROSSBAR_BIND(b, o, Flag, false); },
         {"Recorder", "Flag", "false"},
         "Flag 0"},
        {"true",
         [](Button* b, Recorder* o, GameObject*) { CROSSBAR_BIND(b, o, Flag, true); },
         {"Recorder", "Flag", "true"},
         "Flag 1"},
        {"an object, by its name",
         [](Button* b, Recorder* o, GameObject* p) { CROSSBAR_BIND(b, o, Object, p); },
         {"Recorder", "Object", "Tutorial"},
         "Object Tutorial"},
        {"no object",
         [](Button* b, Recorder* o, GameObject*) {
             CROSSBAR_BIND(b, o, Object, static_cast<GameObject*>(nullptr));
         },
         {"Recorder", "Object", ""},
         "Object null"},
        {"a text",
         [](Button* b, Recorder* o, GameObject*) {
             CROSSBAR_BIND(b, o, Text, std::string("localizedText_en.json"));
         },
         {"Recorder", "Text", "localizedText_en.json"},
         "Text localizedText_en.json"},
        {"an argument spelt otherwise",
         [](Button* b, Recorder* o, GameObject* p) {
             // The value and its text part ways here: the call receives the panel, while the
             // binding says "dc" instead of the panel's name.
             CROSSBAR_BIND(b, o, Object, Spelt<GameObject*>{p, "dc"});
         },
         {"Recorder", "Object", "dc"},
         "Object Tutorial"},
        {"a tag, not passed on",
         [](Button* b, Recorder* o, GameObject*) { CROSSBAR_BIND(b, o, Plain, Tag{"PanelReset"}); },
         {"Recorder", "Plain", "PanelReset"},
         "Plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new button for each case keeps its listener count at one; the recorder is shared, so
        // its calls are cleared instead.
        GameObject owner("button");
        auto* b = owner.AddComponent<Button>();
        r->calls.clear();
        c.bind(b, r, panel);
        const Made made = Only(b);
        EXPECT_EQ(made.className, c.binding.className);
        EXPECT_EQ(made.operation, c.binding.operation);
        EXPECT_EQ(made.argument, c.binding.argument);
        // Checked before the click, since a bind that evaluated the operation at once would leave
        // the same record as a click.
        EXPECT_TRUE(r->calls.empty()) << "called before the click";
        b->Click();
        EXPECT_EQ(r->calls, std::vector<std::string>{c.call});
    }
}

// The lookup runs at click time, so binding works while there is no object yet. The class name
// can't come from an object then, and is the text given to Deferred.
TEST(Bind, ADeferredObjectIsFoundAtEachClickAndNamedByItsClass) {
    GameObject root("root");
    auto* r = root.AddComponent<Recorder>();
    Recorder* shown = nullptr;
    GameObject owner("button");
    auto* b = owner.AddComponent<Button>();
    // The extra parentheses keep the comma inside the braces from splitting the first macro
    // argument in two. The lambda holds a reference to the variable, so the later assignment is
    // seen by the second click.
    CROSSBAR_BIND(b, (Deferred<Recorder>{"Recorder", [&shown] { return shown; }}), Number, 7);
    const Made made = Only(b);
    EXPECT_EQ(made.className, "Recorder");
    EXPECT_EQ(made.operation, "Number");
    EXPECT_EQ(made.argument, "7");
    // None found: nothing is called.
    b->Click();
    EXPECT_TRUE(r->calls.empty());
    shown = r;
    b->Click();
    EXPECT_EQ(r->calls, std::vector<std::string>{"Number 7"});
}

}  // namespace
