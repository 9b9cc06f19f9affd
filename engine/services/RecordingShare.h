#pragma once
// The headless share service: hands nothing over and records every text it
// was given, in order, for the script driver's `share` command.
#include <string>
#include <vector>

#include "engine/services/Share.h"

namespace engine {

class RecordingShare : public Share {
public:
    bool Text(const std::string& text) override {
        shared_.push_back(text);
        return true;
    }
    const std::vector<std::string>& Shared() const { return shared_; }

private:
    std::vector<std::string> shared_;
};

}  // namespace engine
