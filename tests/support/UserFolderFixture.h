#pragma once
// Points the program's user folder at a private temporary folder for one test; every other
// program-wide value the test changes is restored too.
#include "platform/AppPaths.h"
#include "support/ScopedGlobals.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

class UserFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { Globals().UserFolder = tree.path() + QLatin1Char('/'); }

    // The program-wide values come back as they were when the test ends.
    ScopedGlobals globals;
    TempTree tree;
};
