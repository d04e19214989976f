#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// The name generator of every value-parameterised table: each case is named
// after its `name` field and so shows as a test of its own under CTest.
// Characters a test name cannot hold ("ship-sprite.bmp") become '_'.
std::string testNameOf(std::string_view name);

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return testNameOf(info.param.name);
    }
};
