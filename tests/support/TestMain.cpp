// The one main of the test programs that do without the GUI toolkit (those
// that use it have WxTestMain): a message box no test answers fails.
#include <gtest/gtest.h>

#include "tests/support/UnansweredBoxes.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    tvtest::FailUnansweredMessageBoxes();
    return RUN_ALL_TESTS();
}
