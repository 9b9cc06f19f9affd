/*
 * Formats colours as hex text, lists field names, and keeps the describers of static fields by
 * class name, which Describe replays into a FieldList.
 */
#include "engine/scene/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

// Clamping keeps each channel to two digits, which the ten-character buffer relies on. A channel
// of 0.5 gives 127.5, rounds to 128 and prints as 80.
std::string ColorToHex(const Color& c) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

std::vector<std::string> FieldList::Names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : entries_)
        out.push_back(k);
    return out;
}

namespace {
// A function-local static is built on first use, so Register also works from other files' static
// initialisers, whatever their order.
std::map<std::string, std::vector<std::function<void(FieldList&)>>>& StaticRegistry() {
    static std::map<std::string, std::vector<std::function<void(FieldList&)>>> registry;
    return registry;
}
}  // namespace

void StaticFields::Register(const std::string& className, std::function<void(FieldList&)> fields) {
    StaticRegistry()[className].push_back(std::move(fields));
}

bool StaticFields::Describe(const std::string& className, FieldList& out) {
    auto it = StaticRegistry().find(className);
    if (it == StaticRegistry().end()) return false;
    // Describers run in registration order, and a later one replaces a field of the same name.
    for (auto& f : it->second)
        f(out);
    return true;
}

}  // namespace engine
