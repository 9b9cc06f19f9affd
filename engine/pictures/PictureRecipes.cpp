/*
 * Keeps one process-wide registry of drawing recipes, finds the one a picture name asks for, and
 * runs it to fill an image with pixels and text marks. Access goes through R(), which puts the
 * interface recipes in before anything else can be added or found. Draw relies on Find for both
 * the recipe and its argument.
 */
#include "engine/pictures/PictureRecipes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace engine {
namespace {

// Recipes sit behind unique_ptr so that pointers handed out by Find survive growth of the vector.
// Replacing one overwrites the object in place, so such a pointer then sees the new recipe.
struct Registry {
    std::vector<std::unique_ptr<Recipe>> recipes;
    std::map<std::string, std::function<int(std::string_view)>, std::less<>> widthRules;
    bool builtinsAdded = false;
};

// The built-ins go in on first use; the flag is set first so that their own
// Add calls come back here without starting over.
Registry& R() {
    static Registry registry;
    if (!registry.builtinsAdded) {
        registry.builtinsAdded = true;
        AddInterfaceRecipes();
    }
    return registry;
}

}  // namespace

// An exact recipe and a prefix recipe may share a key; only a match in both replaces.
void PictureRecipes::Add(Recipe recipe) {
    Registry& r = R();
    for (auto& existing : r.recipes)
        if (existing->key == recipe.key && existing->prefix == recipe.prefix) {
            *existing = std::move(recipe);
            return;
        }
    r.recipes.push_back(std::make_unique<Recipe>(std::move(recipe)));
}

void PictureRecipes::SetWidthRule(const std::string& prefix,
                                  std::function<int(std::string_view argument)> rule) {
    R().widthRules[prefix] = std::move(rule);
}

// An exact recipe ignores width rules, and a missing or empty rule falls back to the recipe's
// fixed width.
int PictureRecipes::NaturalWidth(const Recipe& recipe, std::string_view argument) {
    const Registry& r = R();
    auto it = recipe.prefix ? r.widthRules.find(recipe.key) : r.widthRules.end();
    return it != r.widthRules.end() && it->second ? it->second(argument) : recipe.width;
}

// The argument is a view into `name`, valid only as long as its characters, and is left untouched
// when nothing matches.
const Recipe* PictureRecipes::Find(std::string_view name, std::string_view* argument) {
    const Recipe* best = nullptr;
    for (auto& r : R().recipes) {
        if (!r->prefix && r->key == name) {
            if (argument) *argument = {};
            return r.get();
        }
        // The name must be longer than the key, so "crest-" alone does not match the prefix
        // "crest-".
        if (r->prefix && name.size() > r->key.size() && name.substr(0, r->key.size()) == r->key &&
            (!best || r->key.size() > best->key.size()))
            best = r.get();
    }
    if (best && argument) *argument = name.substr(best->key.size());
    return best;
}

bool PictureRecipes::Draw(std::string_view name, float scale, RecipeImage& out) {
    std::string_view argument;
    const Recipe* recipe = Find(name, &argument);
    if (!recipe || !recipe->draw) return false;
    // Rounded to whole pixels but at least 1: a width of 256 at scale 0.001 would otherwise round
    // to 0.
    int w = std::max(1, static_cast<int>(std::lround(recipe->width * scale)));
    int h = std::max(1, static_cast<int>(std::lround(recipe->height * scale)));
    out.texts.clear();
    // The painter makes the bitmap whole when it flushes.
    Painter painter(out.bitmap, w, h);
    // The context holds references and views into this call, so a recipe must not keep it.
    RecipeContext context{name, argument, painter, out.texts, scale};
    recipe->draw(context);
    painter.Flush();
    return true;
}

std::vector<std::string> PictureRecipes::Keys() {
    std::vector<std::string> keys;
    for (auto& r : R().recipes)
        keys.push_back(r->key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Runs of separators make no empty words: "a--b" gives a and b.
std::vector<std::string> NameWords(std::string_view argument) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : argument) {
        if (ch == '-' || ch == '_' || ch == ' ' || ch == '.') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(ch);
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

namespace {
float markPixelsPerUnit = 400.0f / 1080.0f;
}  // namespace

void SetMarkPixelsPerUnit(float pixelsPerUnit) {
    // Zero or negative values are ignored and the last scale stays.
    if (pixelsPerUnit > 0) markPixelsPerUnit = pixelsPerUnit;
}

// With the starting scale, 32 * 400 / 1080 is 11.85, which rounds to 12.
int MinLegibleMarkPixels() {
    return static_cast<int>(std::lround(kMinLegibleMarkUnits * markPixelsPerUnit));
}

}  // namespace engine
