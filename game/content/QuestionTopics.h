#pragma once
// The subject of each question of the catalog, drawn on its card: a trophy
// for a title won, a medal for an award, a silver medal for a final lost,
// gloves for a keeper, a clipboard for a manager, a stadium for a host or a
// ground, a ball for a goal, a goal net for penalties, a red card for a
// sending-off, an envelope for an invited nation, a globe for a first, a
// shirt for appearances, a hand for the hand of God. Chosen per question, so
// the card follows what is asked in every language.
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace crossbar {

struct QuestionTopic {
    std::string_view pregunta;  // the question's language key
    std::string_view picture;   // the topic's picture
};

class QuestionTopics {
public:
    static std::span<const QuestionTopic> All();
    // The topic picture of a question key, if the table has it.
    static std::optional<std::string_view> Of(std::string_view pregunta);
};

}  // namespace crossbar
