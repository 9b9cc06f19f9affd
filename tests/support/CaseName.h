#pragma once
// Names each case of a parameterized test after the `name` its table gives
// it, so that a failure reads "ViaPlus" rather than "3".
#include <gtest/gtest.h>

#include <string>

namespace crossbar::support {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return std::string(tested.param.name);
    }
};

}  // namespace crossbar::support
