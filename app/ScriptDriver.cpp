/*
 * Plays a script against a running game: reads it line by line, has each line parsed into a
 * command, carries the command out and writes the answer. Run gets its lines from ReadScriptLine
 * and hands them to Execute, which picks the method by the command's name. Commands that name an
 * object find it through Resolve, and those that name a button's binding through FindBound. Input
 * is queued first and a frame is run after it, so by the answer the game has had a frame to handle
 * it. The commands share one engine, one log and the quit flag, so each sees the game as the
 * earlier ones left it.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <streambuf>

#include "app/ServiceOverlays.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/services/Files.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "game/screens/InicioController.h"
#include "game/settings/CopiaSeguridad.h"

namespace crossbar::app {
namespace {

using engine::GameObject;
using nlohmann::json;

// Floats widened to double print with float noise (0.1f as
// 0.10000000149011612); print them as the shortest text that reads back as
// the same float.
void TidyNumbers(json& j) {
    // Changes the value in place and goes down through arrays and objects; integers, strings and
    // booleans stay as they are. With 0.1f the text is "0.1", which is read back as the double 0.1
    // and so prints as 0.1.
    if (j.is_number_float()) {
        float f = static_cast<float>(j.get<double>());
        // JSON has no infinity or NaN, so these become null before the conversions below, which
        // then deal with finite numbers.
        if (!std::isfinite(f)) {
            j = nullptr;
            return;
        }
        char buf[32];
#ifdef __EMSCRIPTEN__
        // Its libc++ has no floating-point to_chars: the fewest digits that
        // read back as the same float are the same text.
        for (int digits = 1; digits <= 9; ++digits) {
            // Nine significant digits are enough for any float, so the last round at the latest
            // gives an exact text. 0.1f stops at one digit, while a third needs eight, 0.33333334.
            std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
            if (std::strtof(buf, nullptr) == f) break;
        }
        j = std::strtod(buf, nullptr);
#else
        // to_chars without a precision writes the shortest text that reads back as the same float.
        // It adds no terminating zero, so the text is cut out with its end before strtod sees it.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
        if (ec == std::errc()) j = std::strtod(std::string(buf, end).c_str(), nullptr);
#endif
    } else if (j.is_array() || j.is_object()) {
        // The reference matters: with a copy the elements would be tidied and thrown away. For an
        // object the loop runs over its values, not its keys.
        for (auto& e : j)
            TidyNumbers(e);
    }
}

// Control characters escaped and bytes that are not UTF-8 replaced, as the
// JSON of an `ok` answer has them, so that an answer is one line of text
// whatever a script or a hook put in its message.
std::string Printable(const std::string& message) {
    std::string out;
    for (char32_t c : engine::DecodeUtf8(message)) {
        if (c < 0x20 || c == 0x7F) {
            // The escaped characters are at most 0x7F, so the text is six characters and a
            // terminator, which fits in eight.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            engine::AppendUtf8(out, c);
        }
    }
    return out;
}

// Callers pass the bare message. The word put in front is also what Run looks for when it has to
// stop at the first error.
std::string Error(const std::string& message) {
    return "error " + Printable(message);
}

// The edges count as inside, so a point at exactly 0 or at the full width or height is accepted.
bool InsideCanvas(engine::Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= engine::Engine::kCanvasWidth &&
           p.y <= engine::Engine::kCanvasHeight;
}

engine::Vec2 Centre(const GameObject& o) {
    return o.WorldBounds().Center();
}

// Whether the point lies inside every clipping ancestor of the object: a
// button scrolled out of its list's view is drawn nowhere and takes no click.
bool InsideClips(const GameObject& o, engine::Vec2 p) {
    // Starts at the parent, so an object's own clipping does not count against it. Only the one
    // point is tested: a button half scrolled away still passes while its centre is in view.
    for (const GameObject* a = o.Parent(); a; a = a->Parent())
        if (a->clipsChildren && !a->WorldBounds().Contains(p)) return false;
    return true;
}

}  // namespace

// Tidies a copy, since the caller's value is const. The indent of -1 keeps the JSON on one line,
// non-ASCII text stays as UTF-8, and the replace handler puts a substitute for bad bytes where
// dump would otherwise throw.
std::string OkValue(const json& value) {
    json tidy = value;
    TidyNumbers(tidy);
    return "ok " + tidy.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A capture passed in is used as it is and ownLog_ stays null; otherwise the driver makes its own.
// log_ is set from ownLog_, so ownLog_ has to be initialised first.
ScriptDriver::ScriptDriver(engine::Engine& engine, Hooks hooks, engine::LogCapture* capture)
    : engine_(engine),
      hooks_(std::move(hooks)),
      ownLog_(capture ? nullptr : std::make_unique<engine::LogCapture>()),
      log_(capture ? *capture : *ownLog_) {}

// Each frame gets the same step instead of measured time, so the game time a script asks for does
// not depend on how fast the machine is. Zero frames run nothing.
void ScriptDriver::RunFrames(int n) {
    for (int i = 0; i < n; ++i)
        engine_.Frame(kStep);
}

// The keys depend on the object: an empty tag is left out, and a component adds its keys only when
// it is present. A script must not count on a key that belongs to a component.
json ScriptDriver::ObjectJson(const GameObject& o) {
    json j;
    j["name"] = o.name;
    j["shown"] = o.Shown();
    j["active"] = o.ActiveSelf();
    j["scale"] = {o.localScale.x, o.localScale.y};
    j["position"] = {o.anchoredPosition.x, o.anchoredPosition.y};
    j["rotation"] = o.rotation;
    engine::Vec2 size = o.Size();
    j["size"] = {size.x, size.y};
    if (!o.tag.empty()) j["tag"] = o.tag;
    if (auto* b = o.GetComponent<engine::Button>()) j["interactable"] = b->interactable;
    if (auto* l = o.GetComponent<engine::Label>()) {
        j["text"] = l->text;
        j["color"] = engine::ColorToHex(l->color);
    }
    // Comes after the label on purpose or not, the order decides: on an object with both, the
    // image's colour replaces the label's under the same key.
    if (auto* i = o.GetComponent<engine::Image>()) {
        j["color"] = engine::ColorToHex(i->color);
        j["fill"] = i->FillAmount();
        j["picture"] = i->picture ? json(i->picture->name) : json(nullptr);
    }
    if (auto* s = o.GetComponent<engine::Slider>()) j["value"] = s->Value();
    if (auto* s = o.GetComponent<engine::Scrollbar>()) j["value"] = s->Value();
    if (auto* g = o.GetComponent<engine::GridLayout>()) j["cell"] = {g->cellSize.x, g->cellSize.y};
    return j;
}

// Takes the reference as text and passes it on once parsed. The error comes from the parser or
// from the lookup, whichever failed.
std::optional<ScriptDriver::Resolved> ScriptDriver::Resolve(const std::string& ref,
                                                            std::string& error) const {
    std::optional<ScriptRef> parsed = ParseScriptRef(ref, error);
    if (!parsed) return std::nullopt;
    return Resolve(*parsed, error);
}

std::optional<ScriptDriver::Resolved> ScriptDriver::Resolve(const ScriptRef& ref,
                                                            std::string& error) const {
    const std::string& cls = ref.cls;
    const std::string& member = ref.member;
    engine::FieldList fields;
    // A missing instance is not yet an error: the static fields are added to the same list, so
    // they can be read while no object of the class is alive.
    engine::Behaviour* instance = engine_.FindBehaviour(cls);
    if (instance) instance->Fields(fields);
    engine::StaticFields::Describe(cls, fields);
    const auto* getter = fields.Find(member);
    if (!getter) {
        // Tells two mistakes apart: nothing at all is known of the class, or the class is known
        // and the member's name is wrong.
        if (!instance && fields.Names().empty())
            error = "no live " + cls;
        else
            error = "no field " + member + " on " + cls;
        return std::nullopt;
    }
    engine::FieldValue v = (*getter)();
    Resolved r;
    if (ref.index) {
        std::size_t i = *ref.index;
        if (v.kind == engine::FieldValue::Kind::ObjectList) {
            // The index is unsigned, so only the upper end needs a test. A list of three takes 0
            // to 2, and an empty list refuses even 0.
            if (i >= v.objects.size()) {
                error = "index " + std::to_string(i) + " past the end of " + cls + "." + member;
                return std::nullopt;
            }
            r.isObject = true;
            // An entry may be null, so isObject can be true with no object behind it. Callers have
            // to test both before they use the pointer.
            r.object = v.objects[i];
        } else if (v.json.is_array()) {
            if (i >= v.json.size()) {
                error = "index " + std::to_string(i) + " past the end of " + cls + "." + member;
                return std::nullopt;
            }
            r.value = v.json[i];
        } else {
            error = cls + "." + member + " is not a list";
            return std::nullopt;
        }
    } else if (v.kind == engine::FieldValue::Kind::Object) {
        r.isObject = true;
        // A reference that points at nothing is a valid result, not an error: get answers null for
        // it, while tap and drag refuse it.
        r.object = v.objects.empty() ? nullptr : v.objects[0];
    } else if (v.kind == engine::FieldValue::Kind::ObjectList) {
        // A list asked for without an index becomes plain JSON, so it no longer counts as a scene
        // object and `^` or tap on it fails.
        r.value = json::array();
        for (GameObject* o : v.objects)
            r.value.push_back(o ? ObjectJson(*o) : json(nullptr));
    } else {
        r.value = v.json;
    }
    std::size_t parents = ref.parents;
    // Runs after the index, so in `Class.member[2]^` the step up starts from the chosen entry. Two
    // `^` climb two parents, and climbing past the root is an error, not a null answer.
    if (parents > 0) {
        if (!r.isObject || !r.object) {
            error = "^ needs a scene object";
            return std::nullopt;
        }
        for (std::size_t k = 0; k < parents; ++k) {
            r.object = r.object->Parent();
            if (!r.object) {
                error = "no parent";
                return std::nullopt;
            }
        }
    }
    return r;
}

// Press and release are both queued before the single frame, so the whole click is played in it.
// The "ok" says that the click was played, not that something reacted to it.
std::string ScriptDriver::Click(engine::Vec2 p) {
    auto& input = engine::Input::Of(engine_);
    input.QueuePointerDown(p);
    input.QueuePointerUp(p);
    RunFrames(1);
    return "ok";
}

// Relies on the parser for words[1], the binding as the script wrote it, which is used only in the
// messages.
const engine::Button* ScriptDriver::FindBound(const ScriptCommand& c, std::string& error) const {
    const std::string named = c.words[1] + (c.argument ? " " + *c.argument : "");
    bool scrolledOut = false;
    for (GameObject* root : engine_.Roots()) {
        for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
            bool bound = c.argument ? b->BoundTo(c.cls, c.operation, *c.argument)
                                    : b->BoundTo(c.cls, c.operation);
            // An unsuitable button is passed over and the search goes on, because several buttons
            // can carry the same binding. The first one that passes every test wins, in the order
            // of the roots.
            if (!bound || !b->gameObject().Shown()) continue;
            const engine::Vec2 centre = Centre(b->gameObject());
            if (!InsideCanvas(centre)) continue;
            if (!InsideClips(b->gameObject(), centre)) {
                // Remembered only for the message, in case no other button fits: the script learns
                // that scrolling would help, not that the binding is absent.
                scrolledOut = true;
                continue;
            }
            return b;
        }
    }
    // Control characters and bytes that are not UTF-8 in the names are
    // escaped by Error, as in every answer.
    error = scrolledOut ? "the button bound to " + named + " is not visible: scrolled out of view"
                        : "no shown button bound to " + named;
    return nullptr;
}

std::string ScriptDriver::Press(const ScriptCommand& c) {
    std::string err;
    const engine::Button* b = FindBound(c, err);
    return b ? Click(Centre(b->gameObject())) : Error(err);
}

// Works out the point that press or tap would click, but queues no input and runs no frame.
std::string ScriptDriver::Where(const ScriptCommand& c) {
    engine::Vec2 p;
    std::string err;
    if (c.name == "where-button") {
        const engine::Button* b = FindBound(c, err);
        if (!b) return Error(err);
        p = Centre(b->gameObject());
    } else {
        GameObject* o = ShownObject(c, err);
        if (!o) return Error(err);
        p = Centre(*o);
    }
    // With the strip the desktop window keeps below the canvas, a harness
    // outside can turn the point into window pixels (see Viewport::Fit).
    return OkValue({{"canvas", {p.x, p.y}}, {"below", ServiceOverlays::kBannerHeight}});
}

// Reads c.ref without a test, so it may be called only for commands where the parser fills it in.
// Unlike FindBound it asks only whether the object is shown, not whether its centre lies on the
// canvas or inside a clipping list.
GameObject* ScriptDriver::ShownObject(const ScriptCommand& c, std::string& error) const {
    auto r = Resolve(*c.ref, error);
    if (!r) return nullptr;
    const std::string& ref = c.words[1];
    if (!r->isObject || !r->object) {
        error = ref + " is not a scene object";
        return nullptr;
    }
    if (!r->object->Shown()) {
        error = ref + " is not shown";
        return nullptr;
    }
    return r->object;
}

std::string ScriptDriver::Tap(const ScriptCommand& c) {
    std::string err;
    GameObject* o = ShownObject(c, err);
    return o ? Click(Centre(*o)) : Error(err);
}

std::string ScriptDriver::Drag(const ScriptCommand& c) {
    std::string err;
    GameObject* o = ShownObject(c, err);
    if (!o) return Error(err);
    // The start is taken once, before any frame runs. The object may move with the pointer or
    // vanish during the drag, so it is not looked at again.
    engine::Vec2 start = Centre(*o), move{c.dx, c.dy};
    auto& input = engine::Input::Of(engine_);
    input.QueuePointerDown(start);
    for (int k = 1; k <= c.count; ++k) {
        // The cast keeps the division from being done in integers, which would give 0 until the
        // last step. With DX 100 and 4 steps the pointer is at 25, 50, 75 and 100 from the start.
        input.QueuePointerMove(start + move * (static_cast<float>(k) / c.count));
        RunFrames(1);
    }
    // The release gets a frame of its own at the point of the last move, so a drag of N steps
    // takes N + 1 frames.
    input.QueuePointerUp(start + move);
    RunFrames(1);
    return "ok";
}

std::string ScriptDriver::Get(const ScriptCommand& c) {
    std::string err;
    auto r = Resolve(*c.ref, err);
    if (!r) return Error(err);
    if (r->isObject) return OkValue(r->object ? ObjectJson(*r->object) : json(nullptr));
    return OkValue(r->value);
}

// Searches below the object for labels or images and answers with the full description of each
// object that carries one. Finding none gives an empty list, not an error.
std::string ScriptDriver::Elements(const ScriptCommand& c, bool labels) {
    std::string err;
    auto r = Resolve(*c.ref, err);
    if (!r) return Error(err);
    if (!r->isObject || !r->object) return Error(c.words[1] + " is not a scene object");
    json out = json::array();
    if (labels)
        for (auto* l : r->object->GetComponentsInChildren<engine::Label>())
            out.push_back(ObjectJson(l->gameObject()));
    else
        for (auto* i : r->object->GetComponentsInChildren<engine::Image>())
            out.push_back(ObjectJson(i->gameObject()));
    return OkValue(out);
}

std::string ScriptDriver::Pref(const ScriptCommand& c) {
    if (!engine::Services::HasPrefs()) return Error("not available");
    auto& prefs = engine::Services::Prefs();
    const std::string& key = c.words[2];
    // Answers with both readings of the key, so the script need not say which kind was stored.
    // Below, whatever is neither get nor set is taken as set-string.
    if (c.words[1] == "get")
        return OkValue({{"int", prefs.GetInt(key)}, {"string", prefs.GetString(key)}});
    if (c.words[1] == "set")
        prefs.SetInt(key, c.count);
    else
        prefs.SetString(key, c.text);
    return "ok";
}

std::string ScriptDriver::Key(const ScriptCommand& c) {
    engine::Input& input = engine::Input::Of(engine_);
    if (c.text == "back") {
        // Back is a held state, not a queued event, so it must stay on while a frame runs. The
        // release is set without a frame, and the game meets it in the next one that runs.
        input.SetBackHeld(true);
        RunFrames(1);
        input.SetBackHeld(false);
        return "ok";
    }
    if (c.text == "backspace")
        input.QueueBackspace();
    else
        input.QueueText(c.text);
    RunFrames(1);
    return "ok";
}

// Takes one canvas unit as one pixel of the drawn frame. Canvas y goes up and bitmap rows go down,
// hence the flip: in a frame 1920 high, y 0 is row 1919 and y 1919 is row 0.
std::string ScriptDriver::Pixel(const ScriptCommand& c) {
    if (!hooks_.frame) return Error("not available");
    engine::Bitmap frame = hooks_.frame();
    if (frame.Empty()) return Error("could not draw the frame");
    // The mean colour of the square of canvas units around the point (y up).
    int cx = static_cast<int>(std::floor(c.dx)),
        cy = frame.Height() - 1 - static_cast<int>(std::floor(c.dy));
    // The radius reaches out on both sides of the middle pixel: 0 reads that pixel alone, 2 a
    // square of 5 by 5.
    int radius = static_cast<int>(std::lround(c.radius));
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int py = cy - radius; py <= cy + radius; ++py)
        for (int px = cx - radius; px <= cx + radius; ++px) {
            // Pixels off the frame are neither summed nor counted, so they do not darken the mean.
            // With radius 2 on a corner pixel, 9 of the 25 remain.
            if (px < 0 || py < 0 || px >= frame.Width() || py >= frame.Height()) continue;
            engine::Rgba8 p = frame.At(px, py);
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
            ++n;
        }
    // Also keeps the division below from dividing by zero.
    if (n == 0) return Error("the point is outside the canvas");
    // Holds "#", six digits and the terminator. Each mean lies between 0 and 255, so it takes
    // exactly two digits.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<int>(std::lround(sum[0] / n)),
                  static_cast<int>(std::lround(sum[1] / n)),
                  static_cast<int>(std::lround(sum[2] / n)));
    return OkValue(std::string(hex));
}

std::string ScriptDriver::WaitScreen(const ScriptCommand& c) {
    double until = engine::Time::GameTime() + c.seconds;
    // Tested before any frame runs, so a screen that is already up answers at once, even with a
    // limit of 0. The number alone is not enough: the screen must also have started.
    while (!(engine_.ShownScreen() == c.count && engine_.ScreenStarted())) {
        // The limit is in game time, summed up from frame steps. The small margin keeps a rounding
        // error just below the limit from costing one more frame.
        if (engine::Time::GameTime() >= until - 1e-9) return Error("timeout");
        RunFrames(1);
    }
    return "ok";
}

std::string ScriptDriver::Execute(const std::string& line) {
    std::string err;
    // Checked here too, since Execute takes a line from any caller. A line of exactly the limit is
    // still accepted.
    if (line.size() > kMaxLineBytes) return Error(LineTooLong());
    std::optional<ScriptCommand> parsed = ParseScriptCommand(line, err);
    if (!parsed) return Error(err);
    const ScriptCommand& c = *parsed;
    const std::string& n = c.name;
    // What the start left to read after its first screen is read before any
    // command looks: a script sees the game as if it had been read at start.
    InicioController::LeerPendiente();
    if (n == "frames") {
        RunFrames(c.count);
        return "ok";
    }
    if (n == "wait") {
        // Waits in whole frames, so it may overshoot by part of a step; wait 0 runs none. The
        // margin has the same use as in WaitScreen.
        double until = engine::Time::GameTime() + c.seconds;
        while (engine::Time::GameTime() < until - 1e-9)
            RunFrames(1);
        return "ok";
    }
    if (n == "screen") return OkValue(engine_.ShownScreen());
    if (n == "wait-screen") return WaitScreen(c);
    if (n == "press") return Press(c);
    if (n == "tap") return Tap(c);
    if (n == "where" || n == "where-button") return Where(c);
    if (n == "drag") return Drag(c);
    if (n == "get") return Get(c);
    if (n == "images") return Elements(c, false);
    if (n == "labels") return Elements(c, true);
    if (n == "pref") return Pref(c);
    if (n == "key") return Key(c);
    if (n == "type") {
        // The text is typed in one frame.
        engine::Input::Of(engine_).QueueText(c.text);
        RunFrames(1);
        return "ok";
    }
    if (n == "date") {
        engine::Time::SetFixedDate(c.date);
        return "ok";
    }
    if (n == "ads" || n == "review" || n == "browser" || n == "share") {
        // The last choice needs no test of its own, as the condition above lets only these four
        // names in. The hook gets the words after the name, perhaps none.
        const Handler& h = n == "ads"      ? hooks_.ads
                           : n == "review" ? hooks_.review
                           : n == "share"  ? hooks_.share
                                           : hooks_.browser;
        if (!h) return Error("not available");
        std::string result = h(std::vector<std::string>(c.words.begin() + 1, c.words.end()));
        // The hook's own "error " is cut off, six characters, and put back by Error, so that its
        // message is escaped like the others. Any other result goes out as the hook wrote it.
        return result.rfind("error ", 0) == 0 ? Error(result.substr(6)) : result;
    }
    if (n == "log") {
        // Starts as an array, so an empty log answers [] and not null.
        json out = json::array();
        for (auto& l : log_.Take())
            out.push_back(engine::FormatLogLine(l));
        return OkValue(out);
    }
    if (n == "audio")
        return OkValue(
            json{{"started", engine::Audio::History().size()}, {"muted", engine::Audio::Muted()}});
    if (n == "pixel") return Pixel(c);
    if (n == "screenshot") {
        if (!hooks_.screenshot) return Error("not available");
        // Asked before the hook is called, so a refused file is never touched.
        if (engine::Services::HasFiles() &&
            AmongTheSaves(c.text, engine::Services::FileSystem().DataPath()))
            return Error("a screenshot never goes among the saves: " + Quote(c.text));
        // Four words mean the name, the file, the width and the height, with the last two carried
        // in dx and dy. Otherwise the picture has the canvas's size.
        int width = c.words.size() == 4 ? static_cast<int>(c.dx) : 1080;
        int height = c.words.size() == 4 ? static_cast<int>(c.dy) : 1920;
        return hooks_.screenshot(c.text, width, height) ? "ok"
                                                        : Error("could not write " + Quote(c.text));
    }
    if (n == "backup") {
        std::string error;
        return CopiaSeguridad::GuardarEn(c.text, error) ? "ok" : Error(error);
    }
    if (n == "restore") {
        std::string error;
        if (!CopiaSeguridad::RestaurarDe(c.text, error)) return Error(error);
        // The restored progress shows at once: the menu opens anew, and has
        // read every save by the answer.
        RunFrames(1);
        // Bounded, so a screen that does not start cannot hold up the script for good: the answer
        // comes after at most 61 frames.
        for (int k = 0; k < 60 && !engine_.ScreenStarted(); ++k)
            RunFrames(1);
        return "ok";
    }
    // quit: the parser lets no other name through.
    quit_ = true;
    // Run looks at the flag after it has written this answer, so quit is answered like other
    // commands.
    return "ok";
}

bool AmongTheSaves(const std::string& file, const std::string& dataFolder) {
    namespace fs = std::filesystem;
    // Without a data folder there is nothing to compare with, so no file is refused.
    if (dataFolder.empty()) return false;
    // Both resolved the same way (links followed as far as they exist), so
    // that no other spelling of a path reaches the saves.
    std::error_code ec;
    fs::path path = fs::weakly_canonical(fs::absolute(file, ec), ec).lexically_normal();
    // A path that cannot be resolved counts as among the saves: in doubt the file is refused.
    if (ec) return true;
    fs::path data = fs::weakly_canonical(fs::absolute(dataFolder, ec), ec).lexically_normal();
    if (ec) return true;
    // A folder written with a slash at its end has an empty last part. Left there, it would spoil
    // the comparison below and give an empty prefix, which every file name begins with.
    if (!data.has_filename()) data = data.parent_path();
    // Inside the data folder (or the folder itself)...
    auto [end, at] = std::mismatch(data.begin(), data.end(), path.begin(), path.end());
    // The comparison goes by whole path parts: with the folder /d/save, /d/save/a.png uses up all
    // of its parts and is inside, while /d/save2.png differs at the last one and is left to the
    // test below.
    if (end == data.end()) return true;
    // ... or beside it under a name that begins with the folder's, as the
    // level progress files are.
    const std::string name = path.filename().string();
    const std::string prefix = data.filename().string();
    // Both conditions are needed. Beside /d/save, the file /d/save2.png is refused and /d/shot.png
    // is allowed; a save2.png in another folder is allowed too.
    return path.parent_path() == data.parent_path() && name.rfind(prefix, 0) == 0;
}

std::string LineTooLong() {
    return "line longer than " + std::to_string(ScriptDriver::kMaxLineBytes) +
           " bytes; the rest of it skipped";
}

// Returns false only when there is nothing left to read. An empty line gives true with no text,
// and a last line without a newline is still delivered. Whatever its length, a line is read to its
// end, so the next call starts on a new one.
bool ReadScriptLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || !in.good()) return false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading straight from the buffer does not set the stream's state. Setting it here
            // makes the next call stop at the good() test.
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // Past the limit the line is only counted off, never kept.
        if (line.size() < ScriptDriver::kMaxLineBytes)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
}

// Returns 1 only when stopOnError is set and an answer was an error; the end of the input and quit
// both give 0.
int ScriptDriver::Run(std::istream& in, std::ostream& out, bool stopOnError) {
    std::string line;
    bool tooLong = false;
    while (ReadScriptLine(in, line, tooLong)) {
        std::string result;
        // A line that is too long is not run in part: a command cut short could still be well
        // formed and do something else.
        if (tooLong) {
            result = Error(LineTooLong());
        } else {
            // Lets scripts with Windows line ends through; otherwise the carriage return would
            // become part of the last word.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Blank lines get no answer, so the answers match the commands one to one.
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            result = Execute(line);
        }
        // endl flushes, so a program that waits for the answer before it sends the next command is
        // not left hanging.
        out << result << std::endl;
        if (quit_) return 0;
        if (stopOnError && result.rfind("error", 0) == 0) return 1;
    }
    return 0;
}

// Gives each command the same error without running it, so a sender that expects one answer per
// command stays in step. The result is 1 even for an empty script.
int RefuseScript(std::istream& in, std::ostream& out, bool stopOnError,
                 const std::string& message) {
    std::string line;
    bool tooLong = false;
    while (ReadScriptLine(in, line, tooLong)) {
        // The carriage return counts as blank here because it is not removed first as in Run. A
        // line that was too long is answered even when the part kept is all spaces.
        if (!tooLong && line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << Error(message) << std::endl;
        if (stopOnError) break;
    }
    return 1;
}

}  // namespace crossbar::app
