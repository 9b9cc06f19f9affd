#include "game/content/CatalogCheck.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Utf8.h"
#include "game/content/Catalog.h"

namespace crossbar {
namespace {

bool IsAnswerLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || c == U'Ñ' || c == U'Ü' || c == U'Ç';
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

void CheckRow(const std::u32string& row, int number, std::vector<std::string>& problems) {
    std::string name = "row " + std::to_string(number);
    if (row.empty()) {
        problems.push_back(name + " is empty");
        return;
    }
    if (row.size() > kMaxRowLetters)
        problems.push_back(name + " has " + std::to_string(row.size()) + " letters (at most " +
                           std::to_string(kMaxRowLetters) + ")");
    std::set<char32_t> seen;
    std::string others;
    for (char32_t c : row) {
        if (IsAnswerLetter(c) || !seen.insert(c).second) continue;
        if (c == U'_')
            problems.push_back("a second \"_\" (only the first one splits the rows)");
        else
            others += (others.empty() ? "" : " ") + Quoted(engine::EncodeUtf8(c));
    }
    if (!others.empty()) problems.push_back("not capital letters A to Z, Ñ, Ü or Ç: " + others);
}

}  // namespace

LanguageFile CatalogCheck::ReadLanguageFile(const std::string& path,
                                            std::vector<std::string>& faults) {
    LanguageFile language;
    language.name = std::filesystem::path(path).filename().string();
    auto fault = [&](const std::string& what) { faults.push_back(language.name + ": " + what); };

    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        fault("cannot read the language file " + path);
        return language;
    }
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        fault("not valid JSON");
        return language;
    }
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array()) {
        fault("expected an object with an array \"items\"");
        return language;
    }
    std::map<std::string, std::size_t> firstSeen;
    const nlohmann::json& items = root["items"];
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string place = "items[" + std::to_string(i) + "]";
        const nlohmann::json& item = items[i];
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() ||
            !item.contains("value") || !item["value"].is_string()) {
            fault(place + ": expected an object with the strings \"key\" and \"value\"");
            continue;
        }
        for (const auto& [member, value] : item.items())
            if (member != "key" && member != "value")
                fault(place + "." + member + ": unknown member");
        std::string key = item["key"].get<std::string>();
        if (auto [it, added] = firstSeen.emplace(key, i); !added) {
            fault(place + ": key " + Quoted(key) + " repeats items[" + std::to_string(it->second) +
                  "]");
            continue;
        }
        language.items[key] = item["value"].get<std::string>();
    }
    return language;
}

std::vector<std::string> CatalogCheck::AnswerProblems(std::string_view answer) {
    std::vector<std::string> problems;
    std::u32string letters = engine::DecodeUtf8(answer);
    if (letters.empty()) {
        problems.push_back("the answer is empty");
        return problems;
    }
    if (letters.front() == U'_') {
        problems.push_back("begins with \"_\" (it would be a letter, not a row split)");
        return problems;
    }
    std::size_t split = letters.find(U'_');
    if (split == std::u32string::npos) {
        CheckRow(letters, 1, problems);
    } else {
        CheckRow(letters.substr(0, split), 1, problems);
        CheckRow(letters.substr(split + 1), 2, problems);
    }
    return problems;
}

std::vector<std::string> CatalogCheck::Check(const CatalogLoad& load,
                                             const std::vector<LanguageFile>& languages,
                                             std::string_view file) {
    std::vector<std::string> faults;
    std::string prefix = std::string(file) + ": ";

    // A key the catalog names must be in every language.
    auto checkKey = [&](const std::string& where, const std::string& key, bool isAnswer) {
        std::string missing;
        for (const LanguageFile& language : languages) {
            auto it = language.items.find(key);
            if (it == language.items.end()) {
                missing += (missing.empty() ? "" : ", ") + language.name;
                continue;
            }
            if (!isAnswer) continue;
            for (const std::string& problem : AnswerProblems(it->second))
                faults.push_back(prefix + where + ": " + Quoted(it->second) + " of " +
                                 language.name + ": " + problem);
        }
        if (!missing.empty())
            faults.push_back(prefix + where + ": key " + Quoted(key) + " is missing from " +
                             missing);
    };

    for (std::string_view name : Data::ListNames()) {
        const std::vector<Quiz>& list = *load.data.List(name);
        auto positions = load.filePositions.find(name);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Quiz& quiz = list[i];
            // Name the quiz by its place in the file, which differs from its
            // place in the list after the reader skipped a bad one.
            std::size_t at = positions != load.filePositions.end() && i < positions->second.size()
                                 ? positions->second[i]
                                 : i;
            std::string place = std::string(name) + "[" + std::to_string(at) + "]";
            if (!quiz.acierto.empty() && quiz.acierto.front() == '.') {
                for (const std::string& problem : AnswerProblems(quiz.acierto.substr(1)))
                    faults.push_back(prefix + place + ".acierto: " + problem);
            } else if (quiz.acierto.empty()) {
                faults.push_back(prefix + place + ".acierto: the answer is empty");
            } else {
                checkKey(place + ".acierto", quiz.acierto, true);
            }
            if (!quiz.pregunta.empty()) checkKey(place + ".pregunta", quiz.pregunta, false);
        }
    }

    // The languages share one set of keys: each key of one file is in all.
    std::set<std::string> allKeys;
    for (const LanguageFile& language : languages)
        for (const auto& [key, value] : language.items)
            allKeys.insert(key);
    for (const LanguageFile& language : languages)
        for (const std::string& key : allKeys)
            if (!language.items.contains(key))
                faults.push_back(language.name + ": key " + Quoted(key) +
                                 " is missing (other language files have it)");
    return faults;
}

}  // namespace crossbar
