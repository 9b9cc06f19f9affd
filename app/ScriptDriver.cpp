#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <regex>
#include <sstream>

#include "app/Options.h"
#include "app/ServiceOverlays.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace crossbar::app {
namespace {

using engine::GameObject;
using nlohmann::json;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Floats widened to double print with float noise (0.1f as
// 0.10000000149011612); print them as the shortest text that reads back as
// the same float.
void TidyNumbers(json& j) {
    if (j.is_number_float()) {
        float f = static_cast<float>(j.get<double>());
        if (!std::isfinite(f)) {
            j = nullptr;
            return;
        }
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
        if (ec == std::errc()) j = std::strtod(std::string(buf, end).c_str(), nullptr);
    } else if (j.is_array() || j.is_object()) {
        for (auto& e : j)
            TidyNumbers(e);
    }
}

std::string Error(const std::string& message) {
    return "error " + message;
}

bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool InsideCanvas(engine::Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= engine::Engine::kCanvasWidth &&
           p.y <= engine::Engine::kCanvasHeight;
}

engine::Vec2 Centre(const GameObject& o) {
    return o.WorldBounds().Center();
}

}  // namespace

std::string OkValue(const json& value) {
    json tidy = value;
    TidyNumbers(tidy);
    return "ok " + tidy.dump(-1, ' ', false, json::error_handler_t::replace);
}

ScriptDriver::ScriptDriver(engine::Engine& engine, Hooks hooks, engine::LogCapture* capture)
    : engine_(engine),
      hooks_(std::move(hooks)),
      ownLog_(capture ? nullptr : std::make_unique<engine::LogCapture>()),
      log_(capture ? *capture : *ownLog_) {}

void ScriptDriver::RunFrames(int n) {
    for (int i = 0; i < n; ++i)
        engine_.Frame(kStep);
}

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

std::optional<ScriptDriver::Resolved> ScriptDriver::Resolve(const std::string& ref,
                                                            std::string& error) const {
    static const std::regex kRef(R"(^([A-Za-z_]\w*)\.([A-Za-z_]\w*)(?:\[(\d+)\])?(\^*)$)");
    std::smatch m;
    if (!std::regex_match(ref, m, kRef)) {
        error = "bad reference \"" + ref +
                "\" (expected Class.member, Class.member[i], with ^ for parents)";
        return std::nullopt;
    }
    std::string cls = m[1], member = m[2];
    engine::FieldList fields;
    engine::Behaviour* instance = engine_.FindBehaviour(cls);
    if (instance) instance->Fields(fields);
    engine::StaticFields::Describe(cls, fields);
    const auto* getter = fields.Find(member);
    if (!getter) {
        if (!instance && fields.Names().empty())
            error = "no live " + cls;
        else
            error = "no field " + member + " on " + cls;
        return std::nullopt;
    }
    engine::FieldValue v = (*getter)();
    Resolved r;
    if (m[3].matched) {
        std::size_t i = std::stoul(m[3]);
        if (v.kind == engine::FieldValue::Kind::ObjectList) {
            if (i >= v.objects.size()) {
                error = "index " + std::to_string(i) + " past the end of " +
                        ref.substr(0, ref.find('['));
                return std::nullopt;
            }
            r.isObject = true;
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
        r.object = v.objects.empty() ? nullptr : v.objects[0];
    } else if (v.kind == engine::FieldValue::Kind::ObjectList) {
        r.value = json::array();
        for (GameObject* o : v.objects)
            r.value.push_back(o ? ObjectJson(*o) : json(nullptr));
    } else {
        r.value = v.json;
    }
    std::size_t parents = m[4].length();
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

std::string ScriptDriver::Click(engine::Vec2 p) {
    auto& input = engine_.GetInput();
    input.QueuePointerDown(p);
    input.QueuePointerUp(p);
    RunFrames(1);
    return "ok";
}

const engine::Button* ScriptDriver::FindBound(const std::vector<std::string>& w,
                                              std::string& error) const {
    auto dot = w.size() >= 2 && w.size() <= 3 ? w[1].find('.') : std::string::npos;
    if (dot == std::string::npos) {
        error = "usage: " + w[0] + " Class.Operation [ARG]";
        return nullptr;
    }
    std::string cls = w[1].substr(0, dot), op = w[1].substr(dot + 1);
    for (GameObject* root : engine_.Roots()) {
        for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
            bool bound = w.size() == 3 ? b->BoundTo(cls, op, w[2]) : b->BoundTo(cls, op);
            if (!bound || !b->gameObject().Shown()) continue;
            if (!InsideCanvas(Centre(b->gameObject()))) continue;
            return b;
        }
    }
    error = "no shown button bound to " + w[1] + (w.size() == 3 ? " " + w[2] : "");
    return nullptr;
}

std::string ScriptDriver::Press(const std::vector<std::string>& w) {
    std::string err;
    const engine::Button* b = FindBound(w, err);
    return b ? Click(Centre(b->gameObject())) : Error(err);
}

std::string ScriptDriver::Where(const std::vector<std::string>& w) {
    engine::Vec2 p;
    std::string err;
    if (w[0] == "where-button") {
        const engine::Button* b = FindBound(w, err);
        if (!b) return Error(err);
        p = Centre(b->gameObject());
    } else {
        if (w.size() != 2) return Error("usage: where REF");
        auto r = Resolve(w[1], err);
        if (!r) return Error(err);
        if (!r->isObject || !r->object) return Error(w[1] + " is not a scene object");
        if (!r->object->Shown()) return Error(w[1] + " is not shown");
        p = Centre(*r->object);
    }
    // With the strip the desktop window keeps below the canvas, a harness
    // outside can turn the point into window pixels (see Viewport::Fit).
    return OkValue({{"canvas", {p.x, p.y}}, {"below", ServiceOverlays::kBannerHeight}});
}

std::string ScriptDriver::Tap(const std::vector<std::string>& w) {
    if (w.size() != 2) return Error("usage: tap REF");
    std::string err;
    auto r = Resolve(w[1], err);
    if (!r) return Error(err);
    if (!r->isObject || !r->object) return Error(w[1] + " is not a scene object");
    if (!r->object->Shown()) return Error(w[1] + " is not shown");
    return Click(Centre(*r->object));
}

std::string ScriptDriver::Drag(const std::vector<std::string>& w) {
    float dx, dy;
    int n;
    if (w.size() != 5 || !ParseFloat(w[2], dx) || !ParseFloat(w[3], dy) || !ParseInt(w[4], n) ||
        n < 1)
        return Error("usage: drag REF DX DY N (N at least 1)");
    std::string err;
    auto r = Resolve(w[1], err);
    if (!r) return Error(err);
    if (!r->isObject || !r->object) return Error(w[1] + " is not a scene object");
    if (!r->object->Shown()) return Error(w[1] + " is not shown");
    engine::Vec2 start = Centre(*r->object);
    auto& input = engine_.GetInput();
    input.QueuePointerDown(start);
    for (int k = 1; k <= n; ++k) {
        input.QueuePointerMove(start + engine::Vec2{dx, dy} * (static_cast<float>(k) / n));
        RunFrames(1);
    }
    input.QueuePointerUp(start + engine::Vec2{dx, dy});
    RunFrames(1);
    return "ok";
}

std::string ScriptDriver::Get(const std::vector<std::string>& w) {
    if (w.size() != 2) return Error("usage: get REF");
    std::string err;
    auto r = Resolve(w[1], err);
    if (!r) return Error(err);
    if (r->isObject) return OkValue(r->object ? ObjectJson(*r->object) : json(nullptr));
    return OkValue(r->value);
}

std::string ScriptDriver::Elements(const std::vector<std::string>& w, bool labels) {
    if (w.size() != 2) return Error("usage: " + w[0] + " REF");
    std::string err;
    auto r = Resolve(w[1], err);
    if (!r) return Error(err);
    if (!r->isObject || !r->object) return Error(w[1] + " is not a scene object");
    json out = json::array();
    if (labels)
        for (auto* l : r->object->GetComponentsInChildren<engine::Label>())
            out.push_back(ObjectJson(l->gameObject()));
    else
        for (auto* i : r->object->GetComponentsInChildren<engine::Image>())
            out.push_back(ObjectJson(i->gameObject()));
    return OkValue(out);
}

std::string ScriptDriver::Pref(const std::vector<std::string>& w, const std::string& line) {
    if (!engine::Services::HasPrefs()) return Error("not available");
    auto& prefs = engine::Services::Prefs();
    if (w.size() == 3 && w[1] == "get")
        return OkValue({{"int", prefs.GetInt(w[2])}, {"string", prefs.GetString(w[2])}});
    if (w.size() == 4 && w[1] == "set") {
        int v;
        if (!ParseInt(w[3], v)) return Error("pref set needs a 32-bit integer");
        prefs.SetInt(w[2], v);
        return "ok";
    }
    if (w.size() >= 3 && w[1] == "set-string") {
        // TEXT is the rest of the line after the key, spaces included.
        std::size_t at = line.find(w[2], line.find("set-string") + 10);
        std::string text = at == std::string::npos ? "" : line.substr(at + w[2].size());
        if (!text.empty() && text.front() == ' ') text.erase(0, 1);
        prefs.SetString(w[2], text);
        return "ok";
    }
    return Error("usage: pref get KEY | pref set KEY N | pref set-string KEY TEXT");
}

std::string ScriptDriver::Key(const std::vector<std::string>& w) {
    const char* usage = "usage: key back | key backspace | key LETTER";
    if (w.size() != 2) return Error(usage);
    engine::Input& input = engine_.GetInput();
    if (w[1] == "back") {
        input.SetBackHeld(true);
        RunFrames(1);
        input.SetBackHeld(false);
        return "ok";
    }
    if (w[1] == "backspace") {
        input.QueueBackspace();
    } else if (engine::DecodeUtf8(w[1]).size() == 1) {
        input.QueueText(w[1]);
    } else {
        return Error(usage);
    }
    RunFrames(1);
    return "ok";
}

std::string ScriptDriver::Pixel(const std::vector<std::string>& w) {
    float x, y, r = 0;
    if (w.size() < 3 || w.size() > 4 || !ParseFloat(w[1], x) || !ParseFloat(w[2], y) ||
        (w.size() == 4 && (!ParseFloat(w[3], r) || r < 0 || r > 100)))
        return Error("usage: pixel X Y [R]");
    if (!hooks_.frame) return Error("not available");
    engine::Bitmap frame = hooks_.frame();
    if (frame.Empty()) return Error("could not draw the frame");
    // The mean colour of the square of canvas units around the point (y up).
    int cx = static_cast<int>(std::floor(x)),
        cy = frame.Height() - 1 - static_cast<int>(std::floor(y));
    int radius = static_cast<int>(std::lround(r));
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int py = cy - radius; py <= cy + radius; ++py)
        for (int px = cx - radius; px <= cx + radius; ++px) {
            if (px < 0 || py < 0 || px >= frame.Width() || py >= frame.Height()) continue;
            engine::Rgba8 p = frame.At(px, py);
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
            ++n;
        }
    if (n == 0) return Error("the point is outside the canvas");
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<int>(std::lround(sum[0] / n)),
                  static_cast<int>(std::lround(sum[1] / n)),
                  static_cast<int>(std::lround(sum[2] / n)));
    return OkValue(std::string(hex));
}

std::string ScriptDriver::WaitScreen(const std::vector<std::string>& w) {
    int n;
    float limit = 10;
    if (w.size() < 2 || w.size() > 3 || !ParseInt(w[1], n) ||
        (w.size() == 3 && !ParseFloat(w[2], limit)))
        return Error("usage: wait-screen N [S]");
    double until = engine::Time::GameTime() + limit;
    while (!(engine_.ShownScreen() == n && engine_.ScreenStarted())) {
        if (engine::Time::GameTime() >= until - 1e-9) return Error("timeout");
        RunFrames(1);
    }
    return "ok";
}

std::string ScriptDriver::Execute(const std::string& line) {
    std::vector<std::string> w = Words(line);
    if (w.empty()) return Error("empty command");
    const std::string& c = w[0];
    if (c == "frames") {
        int n;
        if (w.size() != 2 || !ParseInt(w[1], n) || n < 0) return Error("usage: frames N");
        RunFrames(n);
        return "ok";
    }
    if (c == "wait") {
        float s;
        if (w.size() != 2 || !ParseFloat(w[1], s) || s < 0) return Error("usage: wait S");
        double until = engine::Time::GameTime() + s;
        while (engine::Time::GameTime() < until - 1e-9)
            RunFrames(1);
        return "ok";
    }
    if (c == "screen")
        return w.size() == 1 ? OkValue(engine_.ShownScreen()) : Error("usage: screen");
    if (c == "wait-screen") return WaitScreen(w);
    if (c == "press") return Press(w);
    if (c == "tap") return Tap(w);
    if (c == "where" || c == "where-button") return Where(w);
    if (c == "drag") return Drag(w);
    if (c == "get") return Get(w);
    if (c == "images") return Elements(w, false);
    if (c == "labels") return Elements(w, true);
    if (c == "pref") return Pref(w, line);
    if (c == "key") return Key(w);
    if (c == "type") {
        // TEXT is the rest of the line, spaces included, typed in one frame.
        std::size_t at = line.find("type");
        std::string text = line.substr(at + 4);
        if (!text.empty() && text.front() == ' ') text.erase(0, 1);
        if (text.empty()) return Error("usage: type TEXT");
        engine_.GetInput().QueueText(text);
        RunFrames(1);
        return "ok";
    }
    if (c == "date") {
        auto d = w.size() == 2 ? ParseDate(w[1]) : std::nullopt;
        if (!d) return Error("usage: date YYYY-MM-DD");
        engine::Time::SetFixedDate(*d);
        return "ok";
    }
    if (c == "ads" || c == "review" || c == "browser") {
        const Handler& h = c == "ads" ? hooks_.ads : c == "review" ? hooks_.review : hooks_.browser;
        if (!h) return Error("not available");
        return h(std::vector<std::string>(w.begin() + 1, w.end()));
    }
    if (c == "log") {
        if (w.size() != 1) return Error("usage: log");
        json out = json::array();
        for (auto& l : log_.Take())
            out.push_back(engine::FormatLogLine(l));
        return OkValue(out);
    }
    if (c == "pixel") return Pixel(w);
    if (c == "screenshot") {
        if (w.size() != 2) return Error("usage: screenshot FILE");
        if (!hooks_.screenshot) return Error("not available");
        return hooks_.screenshot(w[1]) ? "ok" : Error("could not write " + w[1]);
    }
    if (c == "quit") {
        quit_ = true;
        return "ok";
    }
    return Error("unknown command \"" + c + "\"");
}

int ScriptDriver::Run(std::istream& in, std::ostream& out, bool stopOnError) {
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::string result = Execute(line);
        out << result << std::endl;
        if (quit_) return 0;
        if (stopOnError && result.rfind("error", 0) == 0) return 1;
    }
    return 0;
}

}  // namespace crossbar::app
