#include "common/IniFiles.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Owner, group and other bits (the "user" bits only repeat the owner's for the running user).
const QFileDevice::Permissions kModeBits = QFileDevice::Permissions::fromInt(0x7077);

bool setK(IniDocument &document)
{
    return document.setValue("S", "K", "v");
}

TEST(IniFilesTest, MissingFileLoadsEmptyAndIsCreatedByTheFirstChange)
{
    TempTree tree;
    const QString path = tree.path("new.ini");
    const std::optional<IniDocument> document = IniFiles::Load(path);
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->sectionNames().isEmpty());

    EXPECT_TRUE(IniFiles::Update(path, [](IniDocument &) { return true; }));
    EXPECT_FALSE(tree.exists("new.ini")) << "a change that changes nothing creates no file";

    EXPECT_TRUE(IniFiles::Update(path, setK));
    EXPECT_EQ(tree.read("new.ini"), QByteArray("[S]\r\nK=v\r\n"));
}

TEST(IniFilesTest, UnreadableFileIsNeverReplaced)
{
    TempTree tree;
    const QString folder = tree.makeDir("a-folder.ini");
    EXPECT_FALSE(IniFiles::Load(folder).has_value());
    EXPECT_TRUE(IniFiles::LoadForReading(folder).sectionNames().isEmpty());
    EXPECT_FALSE(IniFiles::Update(folder, setK));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(IniFilesTest, FailedWriteReportsFalseAndKeepsTheOldFile)
{
    TempTree tree;
    // The longest name a folder can hold: the file itself exists, but no temporary file with a
    // longer name can be made beside it, so the atomic write fails for real (also as root).
    const QString longName = QString(255 - 4, QLatin1Char('n')) + QStringLiteral(".ini");
    const QByteArray original = "; keep me\r\n[S]\r\nK=old\r\n";
    const QString path = tree.write(longName, original);
    ASSERT_EQ(tree.read(longName), original);

    EXPECT_FALSE(IniFiles::Update(path, setK));
    EXPECT_EQ(tree.read(longName), original);
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary left behind";

    EXPECT_FALSE(IniFiles::Update(tree.path("no-such-folder/x.ini"), setK));
    EXPECT_FALSE(IniFiles::SaveBytes({}, "x"));
}

TEST(IniFilesTest, RefusedEditWritesNothing)
{
    TempTree tree;
    const QByteArray original = "[S]\nK=1\n";
    const QString path = tree.write("a.ini", original);
    EXPECT_FALSE(IniFiles::Update(path, [](IniDocument &document) {
        document.setValue("S", "K", "2");
        return false;
    }));
    EXPECT_EQ(tree.read("a.ini"), original);
}

TEST(IniFilesTest, GivenPermissionsReplaceTheOldOnes)
{
    TempTree tree;
    const QString path = tree.write("private.ini", "[S]\nK=1\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(IniFiles::Update(path, setK, ownerOnly));
    EXPECT_EQ(QFileInfo(path).permissions() & kModeBits, ownerOnly);
}

TEST(IniFilesTest, PlainWriteKeepsTheFilesPermissions)
{
    TempTree tree;
    const QString path = tree.write("shared.ini", "[S]\nK=1\n");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(path, mode);
    ASSERT_TRUE(IniFiles::Update(path, setK));
    EXPECT_EQ(QFileInfo(path).permissions() & kModeBits, mode);
    EXPECT_EQ(tree.read("shared.ini"), QByteArray("[S]\nK=v\n"));
}

} // namespace
