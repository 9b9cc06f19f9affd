/*
 * Turns catalog text into quiz lists and counts what was wrong with it. Load reads the bytes and
 * passes them to Parse, which parses the JSON and hands the root to a Reader. The Reader goes down
 * through lists, quizzes and members, checking the type at each step and dropping just the part
 * that fails. Faults outside the JSON tree, such as an unreadable file, go through the same
 * Reader, so they are logged and counted alike.
 */
#include "game/content/Catalog.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/pictures/PictureLibrary.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/FileLimits.h"
#include "engine/services/Json.h"

namespace crossbar {
namespace {

// Kept in file order so that faults are reported in the order they appear.
using Json = nlohmann::ordered_json;

// Gathers one CatalogLoad. Use it once: report faults or call Root, then call Take last, since
// that moves the result out.
class Reader {
public:
    explicit Reader(std::string_view file) : file_(file) {}

    void Fault(const std::string& place, const std::string& what) {
        // Counting and logging happen together, so `faults` equals the number of errors logged
        // through this reader.
        ++result_.faults;
        engine::Log::Error(file_ + ": " + (place.empty() ? "" : place + ": ") + what);
    }

    void Root(const Json& root) {
        if (!root.is_object()) {
            Fault("", "expected an object of quiz lists");
            return;
        }
        for (const auto& [name, value] : root.items()) {
            std::vector<Quiz>* list = result_.data.List(name);
            if (!list) {
                Fault(name, "unknown quiz list");
                continue;
            }
            // Indexing creates the positions entry before the list is checked, so a refused list
            // still has one, left empty.
            List(name, value, *list, result_.filePositions[name]);
        }
    }

    CatalogLoad Take() { return std::move(result_); }

private:
    void List(const std::string& name, const Json& value, std::vector<Quiz>& list,
              std::vector<std::size_t>& positions) {
        if (!value.is_array()) {
            Fault(name, "expected an array of quizzes");
            return;
        }
        // A level's progress file holds one entry per quiz, and no more than
        // this many: a longer list could never keep its answers.
        if (value.size() > kMaxQuizzesPerLevel) {
            Fault(name, "holds " + std::to_string(value.size()) +
                            " quizzes; a level holds at most " +
                            std::to_string(kMaxQuizzesPerLevel));
            // Leaves before any quiz is read, so the list stays empty and is not cut to the limit.
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string place = name + "[" + std::to_string(i) + "]";
            if (!value[i].is_object()) {
                Fault(place, "expected a quiz object");
                // With three entries and the middle one bad, the list keeps two quizzes and the
                // positions become 0 and 2.
                continue;
            }
            // The two pushes belong together: entry k of `positions` must describe quiz k of
            // `list`.
            list.push_back(OneQuiz(place, value[i]));
            positions.push_back(i);
        }
    }

    Quiz OneQuiz(const std::string& place, const Json& object) {
        // A member that is absent or faulty keeps its default value here, and the quiz is kept all
        // the same.
        Quiz quiz;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QuizField* field = FindQuizField(it.key());
            std::string where = place + "." + it.key();
            if (!field) {
                Fault(where, "unknown member");
                continue;
            }
            const Json& value = it.value();
            // The type of the member pointer selects the Member overload: text, picture or 32-bit
            // number.
            std::visit([&](auto pointer) { Member(where, value, quiz.*pointer); }, field->member);
        }
        return quiz;
    }

    void Member(const std::string& where, const Json& value, std::string& out) {
        if (!value.is_string()) return Fault(where, "expected a string");
        out = value.get<std::string>();
    }

    // Null is accepted as "no picture": it is how a record prints one.
    void Member(const std::string& where, const Json& value, engine::PictureRef& out) {
        if (value.is_null()) return;
        if (!value.is_string()) return Fault(where, "expected a picture name (a string)");
        out = engine::PictureLibrary::Get(value.get<std::string>());
    }

    void Member(const std::string& where, const Json& value, std::int32_t& out) {
        if (!value.is_number()) return Fault(where, "expected a number");
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        // Unsigned values are compared as unsigned, because one above the signed 64-bit range
        // would not survive the signed read. So 3000000000 fails against 2147483647, -5 takes the
        // signed branch and passes, and 2.5 is refused as not whole.
        bool whole = value.is_number_integer();
        bool inRange =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                : whole && value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
        if (!whole || !inRange) return Fault(where, "expected a whole number of 32 bits");
        out = static_cast<std::int32_t>(value.get<std::int64_t>());
    }

    std::string file_;
    CatalogLoad result_;
};

}  // namespace

CatalogLoad Catalog::Load(const std::string& path) {
    engine::FileRead read = engine::ReadFileSafely(path, engine::file_limits::kCatalog);
    if (!read.bytes) {
        Reader reader(path);
        reader.Fault("", "cannot read the catalog file (" + read.error + ")");
        return reader.Take();
    }
    return Parse(*read.bytes, path);
}

CatalogLoad Catalog::Parse(std::string_view text, std::string_view file) {
    Reader reader(file);
    Json root;
    std::string error;
    if (!engine::ParseJson(text, root, error)) {
        // A syntax error, a number too large for a double, or nesting deeper
        // than any catalog needs. The message carries the place of the fault.
        reader.Fault("", "not valid JSON: " + error);
        return reader.Take();
    }
    reader.Root(root);
    return reader.Take();
}

}  // namespace crossbar
