// Club crests ("crest-<club>"), shirts ("shirt-<kit>") and shorts
// ("shorts-<kit>"). Well-known clubs have their own colours; any other name
// gets two colours and a pattern derived from a stable hash of the name, so a
// crest never changes between runs. A kit is a club name, or colour words
// and hex colours with an optional pattern word: "shirt-red-white-stripes".
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/pictures/Palette.h"
#include "engine/pictures/PictureRecipes.h"
#include "engine/pictures/RecipeShapes.h"

namespace engine {
namespace {

// A row of kClubs. FindClub compares whole keys with a normalised name, so a key holding a
// capital, a hyphen or an accent could not match. The colours stay as text until ClubColours or
// ParseKit passes them through Hex.
struct Club {
    const char* keys;  // space-separated names, lower case letters and digits
    const char* primary;
    const char* secondary;
    KitPattern pattern;
    // Crest draws this as it stands; Initials is asked only when no row matches.
    const char* initials;
};

// Enough of the usual suspects that a catalog of famous clubs looks right.
constexpr Club kClubs[] = {
    {"barcelona barca fcbarcelona", "#A50044", "#004D98", KitPattern::Stripes, "FCB"},
    {"realmadrid madrid", "#FFFFFF", "#FEBE10", KitPattern::Plain, "RM"},
    {"atletico atleticomadrid atleti atleticodemadrid", "#CB3524", "#FFFFFF", KitPattern::Stripes,
     "ATM"},
    {"sevilla", "#FFFFFF", "#D71920", KitPattern::Band, "SFC"},
    {"valencia", "#FFFFFF", "#1A1A1A", KitPattern::Plain, "VCF"},
    {"betis realbetis", "#0BB363", "#FFFFFF", KitPattern::Stripes, "RB"},
    {"villarreal", "#FFE667", "#005187", KitPattern::Plain, "V"},
    {"athletic athleticbilbao bilbao", "#EE2523", "#FFFFFF", KitPattern::Stripes, "AC"},
    {"realsociedad sociedad", "#0067B1", "#FFFFFF", KitPattern::Stripes, "RS"},
    {"manutd manunited manchesterunited united", "#DA291C", "#FBE122", KitPattern::Plain, "MU"},
    {"mancity manchestercity city", "#6CABDD", "#1C2C5B", KitPattern::Plain, "MC"},
    {"liverpool", "#C8102E", "#F6EB61", KitPattern::Plain, "LFC"},
    {"chelsea", "#034694", "#FFFFFF", KitPattern::Plain, "CFC"},
    {"arsenal", "#EF0107", "#FFFFFF", KitPattern::Halves, "AFC"},
    {"tottenham spurs", "#FFFFFF", "#132257", KitPattern::Plain, "THFC"},
    {"newcastle", "#241F20", "#FFFFFF", KitPattern::Stripes, "NUFC"},
    {"everton", "#003399", "#FFFFFF", KitPattern::Plain, "EFC"},
    {"astonvilla villa", "#670E36", "#95BFE5", KitPattern::Halves, "AVFC"},
    {"westham", "#7A263A", "#1BB1E7", KitPattern::Halves, "WHU"},
    {"juventus juve", "#1A1A1A", "#FFFFFF", KitPattern::Stripes, "JUV"},
    {"milan acmilan", "#FB090B", "#1A1A1A", KitPattern::Stripes, "ACM"},
    {"inter intermilan internazionale", "#0068A8", "#1A1A1A", KitPattern::Stripes, "IM"},
    {"roma asroma", "#8E1F2F", "#F0BC42", KitPattern::Plain, "ASR"},
    {"lazio", "#87D8F7", "#FFFFFF", KitPattern::Band, "SSL"},
    {"napoli", "#12A0D7", "#FFFFFF", KitPattern::Plain, "N"},
    {"bayern bayernmunich bayernmunchen", "#DC052D", "#0066B2", KitPattern::Plain, "FCB"},
    {"dortmund borussiadortmund bvb", "#FDE100", "#1A1A1A", KitPattern::Plain, "BVB"},
    {"leverkusen bayerleverkusen", "#E32221", "#1A1A1A", KitPattern::Halves, "B04"},
    {"psg parissaintgermain paris", "#004170", "#DA291C", KitPattern::Band, "PSG"},
    {"marseille om olympiquemarseille", "#FFFFFF", "#2FAEE0", KitPattern::Plain, "OM"},
    {"lyon ol olympiquelyonnais", "#FFFFFF", "#1D4ED8", KitPattern::Sash, "OL"},
    {"monaco asmonaco", "#E51B22", "#FFFFFF", KitPattern::Halves, "ASM"},
    {"ajax", "#FFFFFF", "#D2122E", KitPattern::Band, "AFC"},
    {"psv psveindhoven", "#ED1C24", "#FFFFFF", KitPattern::Stripes, "PSV"},
    {"feyenoord", "#E3000F", "#FFFFFF", KitPattern::Halves, "F"},
    {"benfica", "#E83030", "#FFFFFF", KitPattern::Plain, "SLB"},
    {"porto fcporto", "#003893", "#FFFFFF", KitPattern::Stripes, "FCP"},
    {"sporting sportingcp sportinglisboa", "#008057", "#FFFFFF", KitPattern::Hoops, "SCP"},
    {"celtic", "#018749", "#FFFFFF", KitPattern::Hoops, "CFC"},
    {"rangers", "#1B458F", "#FFFFFF", KitPattern::Plain, "RFC"},
    {"galatasaray", "#FDB912", "#A90432", KitPattern::Halves, "GS"},
    {"fenerbahce", "#163962", "#FFED00", KitPattern::Stripes, "FB"},
    {"boca bocajuniors", "#103F79", "#F3B229", KitPattern::Band, "CABJ"},
    {"river riverplate", "#FFFFFF", "#E30613", KitPattern::Sash, "CARP"},
    {"flamengo", "#C52613", "#1A1A1A", KitPattern::Hoops, "CRF"},
    {"santos", "#FFFFFF", "#1A1A1A", KitPattern::Plain, "SFC"},
    {"palmeiras", "#006437", "#FFFFFF", KitPattern::Plain, "SEP"},
    {"corinthians", "#FFFFFF", "#1A1A1A", KitPattern::Plain, "SCCP"},
    {"saopaulo", "#FFFFFF", "#E30613", KitPattern::Band, "SPFC"},
    {"intermiami miami", "#F7B5CD", "#231F20", KitPattern::Plain, "IM"},
    {"lagalaxy galaxy", "#00245D", "#FFD200", KitPattern::Sash, "LA"},
    {"alnassr nassr", "#FCDB00", "#1C3B8C", KitPattern::Plain, "AN"},
    {"alhilal hilal", "#1B4D9B", "#FFFFFF", KitPattern::Plain, "AH"},
    {"santoslaguna", "#0B6E4F", "#FFFFFF", KitPattern::Stripes, "SL"},
    {"americaclub clubamerica", "#FFE000", "#0A2A6B", KitPattern::Plain, "CA"},
};

// Folds spellings together for lookups: "Red-White 7" and "red_white7" both become "redwhite7".
// The loop variable is unsigned because isalnum and tolower are undefined for negative values,
// which the bytes of UTF-8 text would be where char is signed.
std::string Normalised(std::string_view text) {
    std::string out;
    for (unsigned char ch : text)
        if (std::isalnum(ch)) out.push_back(static_cast<char>(std::tolower(ch)));
    return out;
}

// Returns a pointer into the static table, so it stays valid and nobody frees it, or nullptr when
// no row fits. The first matching row wins, so a key repeated further down would not be reached.
const Club* FindClub(std::string_view name) {
    std::string key = Normalised(name);
    // A name made only of punctuation normalises to nothing.
    if (key.empty()) return nullptr;
    for (const Club& club : kClubs) {
        std::string_view keys = club.keys;
        std::size_t start = 0;
        // Walks the keys without copying them. For "ab cde", start 0 and end 2 compare "ab"; then
        // start 3 finds no space, end becomes 6 and "cde" is compared; start 7 ends the loop.
        // Whole keys are compared, so a name that merely begins a key does not match.
        while (start < keys.size()) {
            std::size_t end = keys.find(' ', start);
            if (end == std::string_view::npos) end = keys.size();
            if (keys.substr(start, end - start) == key) return &club;
            start = end + 1;
        }
    }
    return nullptr;
}

// Splits on the four separators and keeps case and all other bytes, so "#" survives for hex
// colours. The separators are ASCII and cannot occur inside a multi-byte UTF-8 character, so none
// is cut in two.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : text) {
        if (ch == '-' || ch == '_' || ch == ' ' || ch == '.') {
            // Leading, trailing and doubled separators leave an empty word, which is dropped:
            // "red--white" gives two words.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(ch);
        }
    }
    // The last word has no separator after it to push it.
    if (!word.empty()) words.push_back(word);
    return words;
}

// The first code point of a UTF-8 word, upper-cased when it is ASCII.
std::string FirstLetter(const std::string& word, std::size_t count = 1) {
    std::string out;
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < word.size(); ++n) {
        std::size_t len = 1;
        unsigned char lead = static_cast<unsigned char>(word[i]);
        // The lead byte tells the length of a UTF-8 sequence: 0xC0 and up is two bytes, 0xE0
        // three, 0xF0 four. Anything lower advances by a single byte.
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        // substr stops at the end of the word, so a sequence cut short yields the bytes that are
        // left, and adding len to i then ends the loop.
        std::string cp = word.substr(i, len);
        if (cp.size() == 1) {
            cp[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cp[0])));
        } else if (cp.size() == 2 && static_cast<unsigned char>(cp[0]) == 0xC3) {
            // Latin-1 small letters (à to þ, but not ÷) are their capitals plus 0x20.
            unsigned char low = static_cast<unsigned char>(cp[1]);
            // For example é is C3 A9 and becomes C3 89, É. The range stops before BF, ÿ, whose
            // capital lies outside this block.
            if (low >= 0xA0 && low <= 0xBE && low != 0xB7) cp[1] = static_cast<char>(low - 0x20);
        }
        out += cp;
        i += len;
    }
    return out;
}

// One word gives up to its first three letters, several give one letter each from the first three:
// "riverside" becomes "RIV", "north-end-town-club" becomes "NET". A name with no words gives "?",
// so a crest has something to write.
std::string Initials(std::string_view name) {
    std::vector<std::string> words = Words(name);
    if (words.empty()) return "?";
    if (words.size() == 1) return FirstLetter(words[0], 3);
    std::string out;
    for (std::size_t i = 0; i < words.size() && i < 3; ++i)
        out += FirstLetter(words[i]);
    return out;
}

// What a name settles about its look, whether it came from the table or from the hash.
struct Colours {
    Color primary, secondary;
    KitPattern pattern;
};

// Two colours that go together, and a pattern, from the name alone.
Colours Hashed(std::string_view name) {
    // Each choice below reads its own bits of the hash: 0 to 15 the hue, 16 to 18 the brightness,
    // 19 and 20 the second colour, 21 and up the pattern. Moving or widening a field changes the
    // look of names outside the table.
    std::uint32_t h = StableHash(name);
    float hue = (h & 0xFFFF) / 65536.0f;
    // Three bits give eight brightness steps from 0.55 to 0.90, so a primary is never close to
    // black; a field value of 4 gives 0.75.
    Color primary = FromHsv(hue, 0.72f, 0.55f + ((h >> 16) & 7) * 0.05f);
    Color secondary;
    switch ((h >> 19) & 3) {
        case 0:
            secondary = Color::White();
            break;
        case 1:
            // Half a turn round the colour wheel from the primary. The sum can come close to 1.5,
            // so FromHsv has to accept hues above 1.
            secondary = FromHsv(hue + 0.5f, 0.7f, 0.9f);
            break;
        case 2:
            secondary = Hex("#FFD23F");
            break;
        default:
            secondary = Hex("#14213D");
            break;
    }
    // The order belongs to the mapping from hash to pattern: inserting or moving an entry gives
    // existing names a different one. The 6 below has to follow the length of this list.
    static constexpr KitPattern kPatterns[] = {KitPattern::Plain, KitPattern::Stripes,
                                               KitPattern::Hoops, KitPattern::Halves,
                                               KitPattern::Sash,  KitPattern::Band};
    return {primary, secondary, kPatterns[(h >> 21) % 6]};
}

// The table comes first and the hash is the fallback. Hashed gets the name as written, not the
// normalised key that FindClub uses.
Colours ClubColours(std::string_view name) {
    if (const Club* club = FindClub(name))
        return {Hex(club->primary), Hex(club->secondary), club->pattern};
    return Hashed(name);
}

// Appends a quadratic curve as short straight pieces. It starts at t = 1/steps, so "from" itself
// is not added: the caller must already have it as the contour's last point. At t = 1 the first
// two weights are 0 and the curve ends on "to".
void AddQuad(Painter::Contour& c, Vec2 from, Vec2 control, Vec2 to, int steps = 24) {
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps, u = 1 - t;
        c.push_back({u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                     u * u * from.y + 2 * u * t * control.y + t * t * to.y});
    }
}

// A heater shield filling the box.
Painter::Contour Shield(float x, float y, float w, float h) {
    // Maps fractions of the box to pixels, so the shape below is written once for any size.
    auto p = [&](float u, float v) { return Vec2{x + u * w, y + v * h}; };
    Painter::Contour c = {p(0, 0.06f)};
    // The control point lies above the box but the curve does not: halfway along, v is 0.25 * 0.06
    // - 0.5 * 0.06 + 0.25 * 0.06 = 0, so the top just touches the edge.
    AddQuad(c, p(0, 0.06f), p(0.5f, -0.06f), p(1, 0.06f));
    // The straight right side. The matching left side is not listed, because filling closes the
    // contour from its last point (0, 0.5) back to its first.
    c.push_back(p(1, 0.5f));
    AddQuad(c, p(1, 0.5f), p(1, 0.86f), p(0.5f, 1));
    AddQuad(c, p(0.5f, 1), p(0, 0.86f), p(0, 0.5f));
    // Keeps the positive area that Painter's own builders guarantee, so the shield can be filled
    // together with their shapes under the non-zero rule.
    if (Painter::SignedArea(c) < 0) c = Painter::Reversed(c);
    return c;
}

// Paints from back to front: outline, rim, field, shading, ribbon tails, ribbon, star. Each step
// covers part of the one before, so the order matters. The initials are not painted here but
// queued in c.texts.
void Crest(RecipeContext& c) {
    float w = c.W(), h = c.H();
    Colours colours = ClubColours(c.argument);
    // A second lookup, because Colours does not carry the initials.
    const Club* club = FindClub(c.argument);
    std::string initials = club ? club->initials : Initials(c.argument);
    // A white rim would vanish beside a very pale primary, so the secondary takes its place:
    // #FFFFFF with #FEBE10 gets a #FEBE10 rim. The outline makes the same test for the same
    // reason.
    Color rim = Luminance(colours.primary) > 0.8f ? colours.secondary : Color::White();
    Color outline =
        Darker(Luminance(colours.primary) > 0.8f ? colours.secondary : colours.primary, 0.55f);

    // The three nested shields are inset by 0.08, 0.12 and 0.16 of the width, so at a width of 256
    // the outline and the rim each show about 10 pixels at the sides.
    c.paint.Fill(Shield(w * 0.08f, h * 0.05f, w * 0.84f, h * 0.92f), outline);
    c.paint.Fill(Shield(w * 0.12f, h * 0.085f, w * 0.76f, h * 0.85f), rim);
    Rect inner{w * 0.16f, h * 0.12f, w * 0.68f, h * 0.78f};
    Painter::Contour field = Shield(inner.x, inner.y, inner.width, inner.height);
    FillPattern(c, field, inner, colours.pattern, colours.primary, colours.secondary);
    // Shading over the same contour: faint white at the top passing into faint black at the
    // bottom.
    c.paint.Fill(field, Paint::Vertical({1, 1, 1, 0.18f}, {0, 0, 0, 0.12f}, inner.y,
                                        inner.y + inner.height));

    // A ribbon across the middle carries the initials.
    Color ribbon = Luminance(colours.primary) < 0.5f ? Color::White() : Hex("#14213D");
    // A plain dark field with a near-white secondary would otherwise get a white ribbon inside a
    // white rim. With #034694, white and Plain the ribbon turns #FFD23F.
    if (Luminance(colours.primary) < 0.5f && Luminance(colours.secondary) > 0.85f &&
        colours.pattern == KitPattern::Plain)
        ribbon = Hex("#FFD23F");
    float ry = h * 0.42f, rh = h * 0.2f;
    // The left tail, with its notch at 0.1 of the width. It runs on to 0.16, underneath the band
    // that starts at 0.08, so no gap can show; it must therefore be painted before the band.
    c.paint.Fill({{w * 0.02f, ry + rh * 0.15f},
                  {w * 0.1f, ry + rh * 0.5f},
                  {w * 0.02f, ry + rh * 1.05f},
                  {w * 0.16f, ry + rh * 1.05f},
                  {w * 0.16f, ry + rh * 0.15f}},
                 Darker(ribbon, 0.25f));
    // The right tail mirrors the left one: each x is 1 minus its counterpart, so the two have to
    // be edited together.
    c.paint.Fill({{w * 0.98f, ry + rh * 0.15f},
                  {w * 0.9f, ry + rh * 0.5f},
                  {w * 0.98f, ry + rh * 1.05f},
                  {w * 0.84f, ry + rh * 1.05f},
                  {w * 0.84f, ry + rh * 0.15f}},
                 Darker(ribbon, 0.25f));
    // The ribbon lies on a slightly larger band in the outline colour, which leaves a border of
    // about 4 pixels on every side at 256 x 256.
    c.paint.FillRoundedRect(w * 0.08f, ry, w * 0.84f, rh, rh * 0.18f, outline);
    c.paint.FillRoundedRect(w * 0.095f, ry + rh * 0.08f, w * 0.81f, rh * 0.84f, rh * 0.14f, ribbon);
    // The text box is narrower and lower than the ribbon, which keeps the letters off its border.
    c.texts.push_back({initials,
                       {w * 0.14f, ry + rh * 0.1f, w * 0.72f, rh * 0.8f},
                       ContrastingInk(ribbon),
                       true});
    // At 256 x 256 the star reaches down to about y = 87 and the ribbon starts at about 107, so
    // they do not touch.
    c.paint.FillStar({w * 0.5f, h * 0.27f}, w * 0.07f, w * 0.03f, 5, ribbon);
}

// Tries the whole text as a club first, then reads it word by word, and falls back to the hash
// when no colour turns up. "red-white-stripes" gives a red body, white detail and trim, and
// Stripes. Words that are neither pattern nor colour are passed over, the last pattern word wins,
// and colours after the second are ignored.
KitStyle ParseKit(std::string_view kit) {
    if (const Club* club = FindClub(kit)) {
        Color body = Hex(club->primary), detail = Hex(club->secondary);
        return {body, detail, club->pattern, detail};
    }
    std::vector<Color> colours;
    KitPattern pattern = KitPattern::Plain;
    // Tells an explicit "plain" from no pattern word at all, which matters only in the hashed
    // fallback.
    bool patterned = false;
    for (const std::string& word : Words(kit)) {
        static constexpr std::pair<const char*, KitPattern> kWords[] = {
            {"plain", KitPattern::Plain}, {"stripes", KitPattern::Stripes},
            {"hoops", KitPattern::Hoops}, {"halves", KitPattern::Halves},
            {"sash", KitPattern::Sash},   {"band", KitPattern::Band}};
        bool isPattern = false;
        for (auto& [name, kind] : kWords)
            if (Normalised(word) == name) {
                pattern = kind;
                patterned = isPattern = true;
            }
        Color colour;
        // The word goes on as written, because Normalised would strip the "#" from a hex colour.
        if (!isPattern && ParseColorWord(word, colour)) colours.push_back(colour);
    }
    if (colours.empty()) {
        // The whole text is hashed, pattern word included, so "dragons" and "dragons-hoops" are
        // hashed as different names; the second keeps Hoops whatever the hash picks.
        Colours hashed = Hashed(kit);
        return {hashed.primary, hashed.secondary, patterned ? pattern : hashed.pattern,
                hashed.secondary};
    }
    Color body = colours[0];
    Color trim = colours.size() > 1 ? colours[1] : ContrastingInk(body);
    // A lone near-white colour gets the pale grey trim that WhiteShirt uses instead of a strong
    // ink. With a second colour named, as in "white-red", that colour stays.
    if (colours.size() == 1 && Luminance(body) > 0.9f) trim = Hex("#D5DAE1");
    return {body, trim, pattern, trim};
}

// Centres the largest square that fits: a 256 x 200 canvas gives a side of 200, 28 pixels in from
// the left. DrawShirt does no centring itself.
void Shirt(RecipeContext& c) {
    float s = std::min(c.W(), c.H());
    DrawShirt(c, {(c.W() - s) / 2, (c.H() - s) / 2, s, s}, ParseKit(c.argument));
}

// The whole canvas is passed on, because DrawShorts stretches to its box.
void Shorts(RecipeContext& c) {
    DrawShorts(c, {0, 0, c.W(), c.H()}, ParseKit(c.argument));
}

// Takes no argument. Only the first two KitStyle members are given; the others keep whatever that
// type supplies by default.
void WhiteShirt(RecipeContext& c) {
    float s = std::min(c.W(), c.H());
    DrawShirt(c, {(c.W() - s) / 2, (c.H() - s) / 2, s, s}, {Color::White(), Hex("#D5DAE1")});
}

void WhiteShorts(RecipeContext& c) {
    DrawShorts(c, {0, 0, c.W(), c.H()}, {Color::White(), Hex("#D5DAE1")});
}

}  // namespace

// The outline must lie within "a", since the detail shapes are measured from that box and not from
// the outline. Plain returns straight after the base fill and so needs no extra bitmaps.
void FillPattern(RecipeContext& c, const Painter::Contour& outline, Rect a, KitPattern pattern,
                 Color base, Color detail) {
    c.paint.Fill(outline, base);
    if (pattern == KitPattern::Plain) return;
    Bitmap layer(c.bitmap.Width(), c.bitmap.Height());
    Painter p(layer);
    switch (pattern) {
        case KitPattern::Stripes:
            // i takes 1, 3 and 5, so three of seven equal columns get the detail colour and both
            // outer columns keep the base. With a width of 70 the columns start at 10, 30 and 50.
            for (int i = 1; i < 7; i += 2)
                p.FillRect(a.x + a.width * i / 7, a.y, a.width / 7, a.height, detail);
            break;
        case KitPattern::Hoops:
            for (int i = 1; i < 7; i += 2)
                p.FillRect(a.x, a.y + a.height * i / 7, a.width, a.height / 7, detail);
            break;
        case KitPattern::Halves:
            p.FillRect(a.x + a.width / 2, a.y, a.width / 2, a.height, detail);
            break;
        case KitPattern::Sash:
            p.Fill({{a.x, a.y + a.height * 0.05f},
                    {a.x + a.width * 0.28f, a.y},
                    {a.x + a.width, a.y + a.height * 0.8f},
                    {a.x + a.width * 0.72f, a.y + a.height}},
                   detail);
            break;
        case KitPattern::Band:
            p.FillRect(a.x, a.y + a.height * 0.3f, a.width, a.height * 0.22f, detail);
            break;
        case KitPattern::Plain:
            break;
    }
    Bitmap mask(c.bitmap.Width(), c.bitmap.Height());
    Painter(mask).Fill(outline, Color::White());
    layer.MaskWith(mask);
    c.bitmap.Draw(layer, 0, 0);
}

// Uses a square of the box's shorter side, placed at its top left corner, so sleeves and body keep
// their proportions. The edge goes down first, then the fabric and shading, and the trim last so
// that the shading does not tint it.
void DrawShirt(RecipeContext& c, Rect a, const KitStyle& style) {
    float s = std::min(a.width, a.height);
    auto p = [&](float u, float v) { return Vec2{a.x + u * s, a.y + v * s}; };
    // Starts at the right of the neck and goes round the right sleeve, the hem and the left sleeve
    // to the left of the neck.
    Painter::Contour shirt = {p(0.64f, 0.08f), p(0.82f, 0.14f), p(0.98f, 0.34f), p(0.86f, 0.46f),
                              p(0.76f, 0.38f), p(0.76f, 0.94f), p(0.24f, 0.94f), p(0.24f, 0.38f),
                              p(0.14f, 0.46f), p(0.02f, 0.34f), p(0.18f, 0.14f), p(0.36f, 0.08f)};
    // The neckline. y grows downwards, so going from 180 to 0 degrees passes through 90 and dips
    // to 0.18, ending on the contour's first point.
    Painter::AddArc(shirt, p(0.5f, 0.08f), 0.14f * s, 0.1f * s, 180, 0);
    if (Painter::SignedArea(shirt) < 0) shirt = Painter::Reversed(shirt);
    Color edge = WithAlpha(Darker(style.body, 0.5f), 0.5f);
    // Polyline leaves its path open, so the first point is repeated to draw the last side.
    Painter::Contour closed = shirt;
    closed.push_back(shirt.front());
    // Stroked before the fill, which then covers the inner half: at a side of 256 the line is 6.4
    // wide and about 3.2 stays visible outside.
    c.paint.Polyline(closed, 0.025f * s, edge);
    FillPattern(c, shirt, {a.x, a.y, s, s}, style.pattern, style.body, style.detail);
    c.paint.Fill(shirt, Paint::Vertical({1, 1, 1, 0.12f}, {0, 0, 0, 0.1f}, a.y, a.y + s));
    c.paint.Line(p(0.03f, 0.35f), p(0.14f, 0.45f), 0.05f * s, style.trim);
    c.paint.Line(p(0.86f, 0.45f), p(0.97f, 0.35f), 0.05f * s, style.trim);
    Painter::Contour collar;
    // The neckline's own centre and radii, so the collar follows it; change both arcs together.
    Painter::AddArc(collar, p(0.5f, 0.08f), 0.14f * s, 0.1f * s, 0, 180);
    c.paint.Polyline(collar, 0.045f * s, style.trim);
}

// Width and height scale separately here, unlike the shirt, so the shorts fill whatever box they
// get.
void DrawShorts(RecipeContext& c, Rect a, const KitStyle& style) {
    auto p = [&](float u, float v) { return Vec2{a.x + u * a.width, a.y + v * a.height}; };
    Painter::Contour shorts = {p(0.12f, 0.06f), p(0.88f, 0.06f), p(0.96f, 0.9f), p(0.56f, 0.94f),
                               p(0.5f, 0.46f),  p(0.44f, 0.94f), p(0.04f, 0.9f)};
    if (Painter::SignedArea(shorts) < 0) shorts = Painter::Reversed(shorts);
    Color edge = WithAlpha(Darker(style.body, 0.5f), 0.5f);
    Painter::Contour closed = shorts;
    closed.push_back(shorts.front());
    c.paint.Polyline(closed, 0.02f * a.width, edge);
    // Shorts take over only Halves; any other pattern is passed on as Plain.
    FillPattern(c, shorts, a,
                style.pattern == KitPattern::Halves ? KitPattern::Halves : KitPattern::Plain,
                style.body, style.detail);
    c.paint.Fill(shorts, Paint::Vertical({1, 1, 1, 0.1f}, {0, 0, 0, 0.1f}, a.y, a.y + a.height));
    // Starts at the contour's top edge and has its width, 0.76 being 0.88 minus 0.12.
    c.paint.FillRect(p(0.12f, 0).x, p(0, 0.06f).y, a.width * 0.76f, a.height * 0.1f, style.trim);
    c.paint.Line(p(0.1f, 0.2f), p(0.05f, 0.86f), 0.04f * a.width, style.trim);
    c.paint.Line(p(0.9f, 0.2f), p(0.95f, 0.86f), 0.04f * a.width, style.trim);
}

// PictureRecipes has none of these five entries until this has run. The names ending in a hyphen
// go with functions that read c.argument, the bare ones with functions that do not.
void AddKitRecipes() {
    PictureRecipes::Add({"crest-", true, 256, 256, 0, Crest});
    PictureRecipes::Add({"shirt-", true, 256, 256, 0, Shirt});
    PictureRecipes::Add({"shorts-", true, 256, 200, 0, Shorts});
    PictureRecipes::Add({"shirt", false, 256, 256, 0, WhiteShirt});
    PictureRecipes::Add({"shorts", false, 256, 200, 0, WhiteShorts});
}

}  // namespace engine
