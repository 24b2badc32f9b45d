// The main of every GoogleTest program without one of its own: the tests run in a home of
// their own (private_home.h), removed when they end.
#include "private_home.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const tavrel::testing::PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
