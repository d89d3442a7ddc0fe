#pragma once
// Points the program's user folder at a private temporary folder for one test.
#include "platform/AppPaths.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

class UserFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedUserFolder = UserFolder;
        UserFolder = tree.path() + QLatin1Char('/');
    }
    void TearDown() override { UserFolder = m_savedUserFolder; }

    TempTree tree;

private:
    QString m_savedUserFolder;
};
