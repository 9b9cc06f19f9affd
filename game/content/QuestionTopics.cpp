/*
 * Ties each catalog question's language key to the picture for its card. All hands out the whole
 * table and Of looks up one key in it. Both read the same constant data, so nothing has to be set
 * up first and the order of calls does not matter. TemaPregunta in Quiz.cpp asks Of first and
 * searches the words of the key only when Of finds nothing.
 */
#include "game/content/QuestionTopics.h"

namespace crossbar {
namespace {

// A row here overrules the word search in TemaPregunta: by its words Q_WC2006 would get the trophy
// through "WC", while its row gives emoji-1f945. Row order would matter only for a key listed
// twice, where the first row decides.
constexpr QuestionTopic kTopics[] = {
    {"Q_WC2010", "emoji-1f3c6"},
    {"Q_UCL_MOST", "emoji-1f3c6"},
    {"Q_WC2022", "emoji-1f3c6"},
    {"Q_EURO2016", "emoji-1f3c6"},
    {"Q_P2_EURO2004", "emoji-1f3c6"},
    {"Q_P2_CELTIC1967", "emoji-1f3c6"},
    {"Q_P2_EURO1992", "emoji-1f3c6"},
    {"Q_P2_FOREST", "emoji-1f3c6"},
    {"Q_COPA_MOST", "emoji-1f3c6"},
    {"Q_COPA2011", "emoji-1f3c6"},
    {"Q_CA_2015", "emoji-1f3c6"},
    {"Q_COPA2019", "emoji-1f3c6"},
    {"Q_CA_2001", "emoji-1f3c6"},
    {"Q_CA_1939_1975", "emoji-1f3c6"},
    {"Q_CA_1953_1979", "emoji-1f3c6"},
    {"Q_CA_1963", "emoji-1f3c6"},
    {"Q_INVINCIBLES", "emoji-1f3c6"},
    {"Q_MX_ISTANBUL", "emoji-1f3c6"},
    {"Q_MX_2013_FINAL", "emoji-1f3c6"},
    {"Q_BALLON_MOST", "emoji-1f947"},
    {"Q_P2_BALLON2018", "emoji-1f947"},
    {"Q_CA_2019_BEST", "emoji-1f947"},
    {"Q_CA_2024_BEST", "emoji-1f947"},
    {"Q_CA_2011_BEST", "emoji-1f947"},
    {"Q_MX_WEAH", "emoji-1f947"},
    {"Q_MX_WC2010_FINAL", "emoji-1f948"},
    {"Q_CA_GUEST_FINALS", "emoji-1f948"},
    {"Q_P2_YASHIN", "emoji-1f9e4"},
    {"Q_CA_2021_SAVES", "emoji-1f9e4"},
    {"Q_MOURINHO", "emoji-1f4cb"},
    {"Q_ANCELOTTI", "emoji-1f4cb"},
    {"Q_MG_ZIDANE", "emoji-1f4cb"},
    {"Q_MG_RANIERI", "emoji-1f4cb"},
    {"Q_MG_XABI_ALONSO", "emoji-1f4cb"},
    {"Q_MG_DEL_BOSQUE", "emoji-1f4cb"},
    {"Q_MG_BENITEZ", "emoji-1f4cb"},
    {"Q_MG_CRUYFF", "emoji-1f4cb"},
    {"Q_MG_FLICK", "emoji-1f4cb"},
    {"Q_MG_SACCHI", "emoji-1f4cb"},
    {"Q_MG_BIELSA", "emoji-1f4cb"},
    {"Q_CA_COACH_2021_2024", "emoji-1f4cb"},
    {"Q_WC1930", "emoji-1f3df"},
    {"Q_CA_HOST_2016_2024", "emoji-1f3df"},
    {"Q_CA_HOST_2007", "emoji-1f3df"},
    {"Q_CA_1993_HOST", "emoji-1f3df"},
    {"Q_CA_STADIUM", "emoji-1f3df"},
    {"Q_WC_GOALS", "emoji-26bd"},
    {"Q_P2_WC2010_GOAL", "emoji-26bd"},
    {"Q_P2_EURO2000_GOLDEN", "emoji-26bd"},
    {"Q_P2_FONTAINE", "emoji-26bd"},
    {"Q_CA_2021_FINAL_GOAL", "emoji-26bd"},
    {"Q_CA_2024_WINNER_GOAL", "emoji-26bd"},
    {"Q_CA_2007_SCORER", "emoji-26bd"},
    {"Q_CA_2016_SCORER", "emoji-26bd"},
    {"Q_CA_2004_EQUALISER", "emoji-26bd"},
    {"Q_CA_1993_FINAL", "emoji-26bd"},
    {"Q_CA_1919", "emoji-26bd"},
    {"Q_MX_2018_OVERHEAD", "emoji-26bd"},
    {"Q_WC2006", "emoji-1f945"},
    {"Q_WC2014", "emoji-1f945"},
    {"Q_WC2018", "emoji-1f945"},
    {"Q_CA_2015_PENALTY", "emoji-1f945"},
    {"Q_CA_1999_PENALTIES", "emoji-1f945"},
    {"Q_WC2006_RED", "emoji-1f7e5"},
    {"Q_CA_2001_UPSET", "emoji-2709"},
    {"Q_P2_WC2022_SEMI", "emoji-1f30d"},
    {"Q_CA_2024_DEBUT", "emoji-1f30d"},
    {"Q_CA_APPEARANCES", "emoji-1f455"},
    {"Q_MX_HAND_OF_GOD", "emoji-270b"},
};

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run.
std::span<const QuestionTopic> QuestionTopics::All() {
    return kTopics;
}

// Compares whole keys, case included: Q_WC2006 and Q_WC2006_RED are separate rows with different
// pictures. The returned view points at a string literal, so the caller may keep it.
std::optional<std::string_view> QuestionTopics::Of(std::string_view pregunta) {
    for (const QuestionTopic& topic : kTopics)
        if (topic.pregunta == pregunta) return topic.picture;
    // An empty result, not a default picture, is what tells TemaPregunta to go on to its word
    // search.
    return std::nullopt;
}

}  // namespace crossbar
