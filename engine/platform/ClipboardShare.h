#pragma once
// Shares a text by putting it on the system clipboard (SDL's clipboard; the
// window's video subsystem must be up).
#include "engine/services/Share.h"

namespace engine {

class ClipboardShare : public Share {
public:
    bool Text(const std::string& text) override;
};

}  // namespace engine
