/*
 * A font description that a label may carry in place of the toolkit default.
 */
#pragma once

#include <string>

namespace tk {

struct Font {
    std::string family;
    double points = 8.25;
    int weight = 400;
};

}  // namespace tk
