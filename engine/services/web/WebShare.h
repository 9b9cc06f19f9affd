#pragma once
// Shares a text from a web page: the browser's share sheet where it has one
// (phones), else the page's clipboard.
#include "engine/services/Share.h"

namespace engine {

class WebShare : public Share {
public:
    bool Text(const std::string& text) override;
};

}  // namespace engine
