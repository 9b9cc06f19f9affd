#pragma once
// Reading the numbers the menu keeps in its authored label texts (section
// maxima, lock totals). A text that is not a decimal integer is an authoring
// fault: it is logged with the label's place and reads as no number.
#include <cstdint>
#include <string_view>

namespace engine {
class Label;
}

namespace crossbar {

// False (and an error logged naming `place` and the label) when the label is
// missing or its text is not a whole decimal integer.
bool ReadLabelNumber(const engine::Label* label, std::string_view place, std::int32_t& out);

}  // namespace crossbar
