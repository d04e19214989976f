#include "RealSession.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests starts no server: gtest sets environments up only
    // when tests run.
    ::testing::AddGlobalTestEnvironment(new RealSession);
    return RUN_ALL_TESTS();
}
