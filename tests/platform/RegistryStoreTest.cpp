/*
 * Exercises TRegistry, a key and value store kept in one ini file per root inside the fixture's
 * folder: registry-user.ini for the current user and registry-machine.ini for the local machine.
 * Each test opens keys by backslash path, writes and reads values, and checks both the results of
 * the calls and, where it matters, the raw bytes that tree.write puts in and tree.read takes out.
 * A PromptRecorder, when present, captures the prompts the store raises while it lives, so a
 * healthy store must stay silent and a damaged or unreadable one must report exactly once.
 * RegistryStorePath resolves into the folder that the UserFolderTest fixture provides as tree.
 */
#include "platform/RegistryStore.h"
#include "support/TableRows.h"

#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

// An absolute path with a trailing backslash. The tests append a key name to it or open it as it
// stands, which shows that a trailing separator is accepted.
const QString kProfiles = QStringLiteral("Software\\Velvor Software\\Velvor HTML Editor\\Profiles\\");

using RegistryStoreTest = UserFolderTest;

// Lookup ignores letter case at every level of the path and accepts a leading backslash, a
// trailing one and doubled separators. CurrentPath reports the spelling the key was first created
// with. A forward slash is not a separator, and a prefix of a key name, My instead of My Site,
// does not match.
TEST_F(RegistryStoreTest, KeyNamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    // Made first so that it records every prompt raised during the whole test, which the last
    // check expects to be none.
    PromptRecorder prompts;
    TRegistry registry;
    // With true, OpenKey creates each missing level of the path.
    ASSERT_TRUE(registry.OpenKey(kProfiles + "My Site", true));
    EXPECT_EQ(registry.CurrentPath(),
              QStringLiteral("Software\\Velvor Software\\Velvor HTML Editor\\Profiles\\My Site"));
    ASSERT_TRUE(registry.WriteString("Host", "ftp.example.com"));

    struct Case {
        QString path;
        bool exists;
    };
    // Each path is probed with a fresh TRegistry, so nothing carries over from the writer's open
    // key. The two-level row exists only as an ancestor that the deep OpenKey above created.
    const Case cases[] = {
        {"\\Software\\Velvor Software\\Velvor HTML Editor\\Profiles\\My Site", true},
        {"software\\VELVOR SOFTWARE\\velvor html editor\\PROFILES\\my site\\", true},
        {"Software\\\\Velvor Software\\Velvor HTML Editor\\Profiles\\\\My Site", true},
        {"Software\\Velvor Software", true},
        {"Software\\Velvor Software\\Velvor HTML Editor\\Profiles\\My", false},
        {"Software\\Velvor Software\\Velvor HTML Editor\\Profiles\\My Site 2", false},
        {"Software/Velvor Software", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        TRegistry probe;
        EXPECT_EQ(probe.KeyExists(c.path), c.exists) << c.path.toStdString();
        // OpenKey with create set to false must agree with KeyExists, so probing a missing path
        // never creates it.
        EXPECT_EQ(probe.OpenKey(c.path, false), c.exists) << c.path.toStdString();
        // Only rows that reach the site key compare the path and the value. The two-level ancestor
        // holds no Host value.
        if (c.exists && c.path.contains("Site")) {
            EXPECT_EQ(probe.CurrentPath(), registry.CurrentPath());
            // Value names also ignore case: the value was written as Host and is read here as
            // HOST.
            EXPECT_EQ(probe.ReadString("HOST"), QStringLiteral("ftp.example.com"));
        }
    }

    // A second profile spelled in other letter case lands below the same, first-spelled keys.
    TRegistry other;
    // Every existing level matches in spite of its letter case, and only the new last level,
    // Other, takes the spelling given here.
    ASSERT_TRUE(other.OpenKey("SOFTWARE\\velvor software\\VELVOR HTML EDITOR\\profiles\\Other", true));
    EXPECT_EQ(other.CurrentPath(), QStringLiteral("Software\\Velvor Software\\Velvor HTML Editor\\Profiles\\Other"));
    // The leading backslash makes the path absolute, so it is not resolved below the key that
    // other just opened.
    ASSERT_TRUE(other.OpenKey("\\" + kProfiles, false));
    EXPECT_EQ(other.GetKeyNames(), (QStringList{"My Site", "Other"}));
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

// Key names and value names that contain ini syntax characters (=, [, ;, quotes, %, spaces) and
// values with CR LF, NUL or high bytes must come back byte for byte, whatever encoding the store
// uses on disk.
TEST_F(RegistryStoreTest, EveryNameAndValueReadsBackExactly)
{
    TRegistry registry;
    const QStringList keyNames{"a=b", "[x]", ";semi", " spaced ", "100%", "quote\"s", "Caf\u00e9", "%41"};
    // The empty value, the embedded NUL (kept by the explicit length of 3) and the raw high bytes
    // are the cases most likely to be cut short or reinterpreted.
    const QByteArray values[] = {"",     "plain", "  spaced  ", "\"quoted\"", QByteArray("pw\0", 3), "two\r\nlines",
                                 "100%", "%41",   "\xFF\xFE",   "a=b;c"};
    ASSERT_TRUE(registry.OpenKey("\\Names", true));
    for (const QString &name : keyNames) {
        SCOPED_TRACE(name.left(80).toStdString());
        ASSERT_TRUE(registry.OpenKey("\\Names\\" + name, true)) << name.toStdString();
        // Each value name is the key name followed by the row index, so key a=b holds a=b0 through
        // a=b9, and the awkward characters appear in value names as well.
        for (int i = 0; i < int(std::size(values)); ++i)
            ASSERT_TRUE(registry.WriteBytes(name + QString::number(i), values[i]));
    }
    // A second instance checks what the store gives back to a reader other than the writer.
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKey("\\Names", false));
    QStringList sorted = keyNames;
    // GetKeyNames is expected in case-insensitive order, not in the order the keys were created.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(reader.GetKeyNames(), sorted);
    for (const QString &name : keyNames) {
        ASSERT_TRUE(reader.OpenKey("\\Names\\" + name, false)) << name.toStdString();
        QStringList expectedValueNames;
        for (int i = 0; i < int(std::size(values)); ++i) {
            expectedValueNames << name + QString::number(i);
            EXPECT_EQ(reader.ReadBytes(name + QString::number(i)), values[i]) << name.toStdString() << i;
        }
        // For indices 0 through 9 the written order and the sorted order are the same.
        EXPECT_EQ(reader.GetValueNames(), expectedValueNames);
    }
    // Café is found as caf followed by a capital É, so case folding covers non-ASCII letters as
    // well.
    EXPECT_TRUE(reader.OpenKey("\\Names\\caf\u00c9", false)) << "non-ASCII names fold too";
}

// Names typed into the file by hand, without the store's own encoding: every listed name reads,
// takes a new value in its own line and goes away when deleted, also when a second line spells
// the same name.
TEST_F(RegistryStoreTest, HandEditedNamesAreReadWrittenAndDeletedAsListed)
{
    // line is the raw text placed under [Key]; name and value are what the store must report for
    // it.
    struct Case {
        const char *label;
        QByteArray line;
        QString name;
        QByteArray value;
    };
    // Each row is text in a form other than the store's own: stray quotes, a % not followed by two
    // hex digits, raw control bytes, a Latin-1 byte read as é, and lower-case or needless
    // %-escapes that still decode, so %6b reads as k. In the last two rows one name is spelled
    // twice, and the first line's value wins.
    const Case cases[] = {
        {"quote at the end", "k\"=1", "k\"", "1"},
        {"quote at the start", "'k=2", "'k", "2"},
        {"percent without digits", "b%zz=3", "b%zz", "3"},
        {"percent at the end", "b%=4", "b%", "4"},
        {"raw control byte", "c\x01x=5", QStringLiteral("c\x01x"), "5"},
        {"lower-case digits", "%6b=6", "k", "6"},
        {"encoded plain letter", "%41b=7", "Ab", "7"},
        {"Latin-1 letter", "caf\xE9=8", QStringLiteral("caf\u00e9"), "8"},
        {"bracket at the start", "[x=9", "[x", "9"},
        {"lone carriage return", "c\rx=10", QStringLiteral("c\rx"), "10"},
        {"one name spelled twice", "a=first\r\n%61=second", "a", "first"},
        {"a program spelling after a hand one", "k\"=own\r\nk%22=program", "k\"", "own"},
    };
    for (const Case &c : cases) {
        PromptRecorder prompts;
        // The file is rewritten for every row before a new TRegistry is made, so each row starts
        // from exactly this text. The other=x line checks that edits to the row's line leave its
        // neighbour alone.
        tree.write("registry-user.ini", "[Key]\r\n" + c.line + "\r\nother=x\r\n");
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Key", false)) << c.label;
        EXPECT_EQ(registry.GetValueNames(), (QStringList{c.name, "other"})) << c.label;
        EXPECT_TRUE(registry.ValueExists(c.name)) << c.label;
        EXPECT_EQ(registry.ReadBytes(c.name), c.value) << c.label;

        // The write must replace the line that is already there instead of adding a second
        // spelling, as the unchanged list of value names below confirms.
        ASSERT_TRUE(registry.WriteString(c.name, "new")) << c.label;
        EXPECT_EQ(registry.ReadString(c.name), QStringLiteral("new")) << c.label;
        EXPECT_EQ(registry.GetValueNames(), (QStringList{c.name, "other"})) << c.label;

        // In the rows with two spellings, the delete must remove both lines, or ValueExists and
        // GetValueNames would still find the second one.
        ASSERT_TRUE(registry.DeleteValue(c.name)) << c.label;
        EXPECT_FALSE(registry.ValueExists(c.name)) << c.label;
        EXPECT_EQ(registry.GetValueNames(), QStringList{"other"}) << c.label;
        EXPECT_EQ(registry.ReadString("other"), QStringLiteral("x")) << c.label;
        // Hand-edited lines that can still be parsed are not damage, so no prompt appears.
        EXPECT_TRUE(prompts.prompts().isEmpty()) << c.label;
    }
}

// Value names ignore case for reading, writing, deleting and existence checks. A rewrite keeps the
// first spelling and the position, and ReadInteger reports failure through ok.
TEST_F(RegistryStoreTest, ValuesStringsIntegersAndTheirRemoval)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Velvor Software\\Internet\\Proxy", true));
    // The en dash checks that non-ASCII text comes through WriteString and ReadString unchanged.
    EXPECT_TRUE(registry.WriteString("proxyhostname", QStringLiteral("proxy.example \u2013 1")));
    EXPECT_TRUE(registry.WriteInteger("Port", -21));
    EXPECT_TRUE(registry.WriteString("Text", "12abc"));

    EXPECT_EQ(registry.ReadString("ProxyHostName"), QStringLiteral("proxy.example \u2013 1"));
    bool ok = false;
    EXPECT_EQ(registry.ReadInteger("port", &ok), -21);
    EXPECT_TRUE(ok);
    // 12abc is not a whole integer, so ReadInteger gives 0 with ok false, not the partial 12.
    EXPECT_EQ(registry.ReadInteger("Text", &ok), 0);
    EXPECT_FALSE(ok);
    // A missing value gives the same 0 and false as an unparsable one, so only ok tells a stored 0
    // apart from a failure.
    EXPECT_EQ(registry.ReadInteger("Missing", &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(registry.ReadString("Missing").isEmpty());

    // PORT overwrites Port where it stands: the list below keeps the original spelling and order.
    EXPECT_TRUE(registry.WriteString("PORT", "22"));
    EXPECT_EQ(registry.GetValueNames(), (QStringList{"proxyhostname", "Port", "Text"}));
    EXPECT_TRUE(registry.ValueExists("TEXT"));
    EXPECT_TRUE(registry.DeleteValue("text"));
    EXPECT_FALSE(registry.ValueExists("Text"));
    // Deleting a value that is no longer there fails and sets LastError.
    EXPECT_FALSE(registry.DeleteValue("Text"));
    EXPECT_FALSE(registry.LastError().isEmpty());
    // An empty value name is refused.
    EXPECT_FALSE(registry.WriteString(QString(), "x"));
}

// DeleteKey removes a key together with everything below it. Path levels match whole and without
// regard to case, so deleting a\b leaves its sibling A\Bee.
TEST_F(RegistryStoreTest, DeletingAKeyTakesEverythingBelowItAndKeepsItsParent)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\A\\B\\C", true));
    ASSERT_TRUE(registry.WriteString("v", "1"));
    ASSERT_TRUE(registry.OpenKey("\\A\\B\\D\\E", true));
    ASSERT_TRUE(registry.WriteString("v", "2"));
    ASSERT_TRUE(registry.OpenKey("\\A\\Bee", true));
    ASSERT_TRUE(registry.WriteString("v", "3"));
    ASSERT_TRUE(registry.OpenKey("\\Z\\Only", true));

    // CloseKey leaves no key open, so the paths without a leading backslash below start at the
    // root and not below Z\Only.
    registry.CloseKey();
    EXPECT_TRUE(registry.DeleteKey("a\\b"));
    EXPECT_FALSE(registry.KeyExists("A\\B"));
    EXPECT_FALSE(registry.KeyExists("A\\B\\C"));
    EXPECT_FALSE(registry.KeyExists("A\\B\\D\\E"));
    EXPECT_TRUE(registry.KeyExists("A\\Bee"));
    ASSERT_TRUE(registry.OpenKey("A", false));
    EXPECT_EQ(registry.GetKeyNames(), QStringList{"Bee"});

    // A key that only existed through its one subkey stays, now empty.
    EXPECT_TRUE(registry.DeleteKey("\\Z\\Only"));
    EXPECT_TRUE(registry.KeyExists("\\Z"));
    // Deleting the same key a second time fails.
    EXPECT_FALSE(registry.DeleteKey("\\Z\\Only"));
    // The root itself cannot be deleted.
    EXPECT_FALSE(registry.DeleteKey("\\"));
}

// The subkeys of a key with one value of each, and many subkeys deleted, each in one reading or
// one write of the store (the project list reads and prunes its entries so).
TEST_F(RegistryStoreTest, SubkeysReadAndDeletedTogether)
{
    TRegistry registry;
    // Each key gets a File value made of its own path plus .vpf. L\c exists only as the parent of
    // deep, so it has no File value.
    for (const char *key : {"\\L\\b", "\\L\\A", "\\L\\c\\deep", "\\Y\\one", "\\Y\\two"}) {
        ASSERT_TRUE(registry.OpenKey(QLatin1String(key), true));
        ASSERT_TRUE(registry.WriteString(QStringLiteral("File"), QLatin1String(key) + QStringLiteral(".vpf")));
    }
    ASSERT_TRUE(registry.OpenKey("\\L\\A", false));
    ASSERT_TRUE(registry.WriteString(QStringLiteral("Other"), QStringLiteral("x")));

    ASSERT_TRUE(registry.OpenKey("\\l", false));
    // Subkeys of L in case-insensitive order, each paired with its File value. c has no File
    // value, so it is paired with an empty string and still listed.
    const QList<std::pair<QString, QString>> expected{{"A", "\\L\\A.vpf"}, {"b", "\\L\\b.vpf"}, {"c", QString()}};
    // The open path and the value name are both given in other letter case.
    EXPECT_EQ(registry.ReadSubkeyStrings(QStringLiteral("FILE")), expected);

    // One missing key: none goes.
    EXPECT_FALSE(registry.DeleteKeys({"A", "missing"}));
    // The failed call left A in place, so DeleteKeys removes all of its keys or none.
    EXPECT_EQ(registry.GetKeyNames(), (QStringList{"A", "b", "c"}));
    // Names without a leading backslash are resolved below the open key L, and absolute ones may
    // point elsewhere. c is removed together with its subkey deep.
    EXPECT_TRUE(registry.DeleteKeys({"a", "C", "\\Y\\one", "\\Y\\TWO"}));
    EXPECT_EQ(registry.GetKeyNames(), QStringList{"b"});
    EXPECT_FALSE(registry.KeyExists("\\L\\c\\deep"));
    // A key whose every subkey went stays, now empty.
    EXPECT_TRUE(registry.KeyExists("\\Y"));
    ASSERT_TRUE(registry.OpenKey("\\Y", false));
    EXPECT_TRUE(registry.GetKeyNames().isEmpty());
}

// A key of many values (a project's, in a store another program or a hand filled) is listed and
// read value by value in a moment: each value was once looked for by reading the store again and
// listing every value of the key (twenty thousand took minutes). The bound only catches that.
// What the program writes, and what another program writes, is read at once all the same.
TEST_F(RegistryStoreTest, ManyValuesOfAKeyAreReadOneByOneInAMoment)
{
    constexpr int count = 20000;
    // The file is written directly, as another program would: 20000 values and then a File value,
    // all in one section.
    QByteArray store = "[Software\\Velvor Software\\Projects\\Big]\r\n";
    for (int n = 0; n < count; ++n)
        store += "Value" + QByteArray::number(n) + "=" + QByteArray::number(n) + "\r\n";
    store += "File=/site/big.vpf\r\n";
    tree.write("registry-machine.ini", store);
    QElapsedTimer clock;
    clock.start();
    // The timed span starts before the registry is constructed, so loading the file is counted
    // too.
    TRegistry registry(RegistryRoot::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey("\\Software\\Velvor Software\\Projects", false));
    EXPECT_EQ(registry.ReadSubkeyStrings(QStringLiteral("File")),
              (QList<std::pair<QString, QString>>{{"Big", "/site/big.vpf"}}));
    ASSERT_TRUE(registry.OpenKey("Big", false));
    // count values plus the one File value.
    EXPECT_EQ(registry.GetValueNames().size(), count + 1);
    for (int n = 0; n < count; ++n)
        ASSERT_EQ(registry.ReadString(QStringLiteral("value%1").arg(n)), QString::number(n));
    EXPECT_LT(clock.elapsed(), 10000);

    ASSERT_TRUE(registry.WriteString(QStringLiteral("Value7"), QStringLiteral("changed")));
    EXPECT_EQ(registry.ReadString(QStringLiteral("VALUE7")), QStringLiteral("changed"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Value8")), QStringLiteral("8"));
    // The file is replaced behind the open registry. The reads below must see the new content, so
    // the store picks up changes made outside it.
    tree.write("registry-machine.ini", "[Software\\Velvor Software\\Projects\\Big]\r\nValue7=outside\r\n");
    EXPECT_EQ(registry.ReadString(QStringLiteral("Value7")), QStringLiteral("outside"));
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("Value8")));
}

// OpenKey without a leading backslash is resolved below the key already open. CreateKey makes a
// subkey without moving there, CloseKey clears the current path, and OpenKeyReadOnly refuses
// writes.
TEST_F(RegistryStoreTest, OpeningFollowsTheOpenKeyAndTheReadOnlyMode)
{
    TRegistry registry;
    // A failed open sets LastError, and with create false nothing is made.
    EXPECT_FALSE(registry.OpenKey("Software\\Missing", false));
    EXPECT_FALSE(registry.LastError().isEmpty());
    ASSERT_TRUE(registry.OpenKey("Software", true));
    ASSERT_TRUE(registry.OpenKey("Velvor Software", true));
    EXPECT_EQ(registry.CurrentPath(), QStringLiteral("Software\\Velvor Software"));
    // The new key shows up as a subkey, while the current path stays where it was.
    ASSERT_TRUE(registry.CreateKey("Projects"));
    EXPECT_EQ(registry.CurrentPath(), QStringLiteral("Software\\Velvor Software"));
    EXPECT_EQ(registry.GetKeyNames(), QStringList{"Projects"});
    ASSERT_TRUE(registry.OpenKey("\\Software", false));
    EXPECT_EQ(registry.CurrentPath(), QStringLiteral("Software"));

    // A read-only open of an existing key succeeds, but the write that follows fails.
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\Software\\Velvor Software\\Projects"));
    EXPECT_FALSE(registry.WriteString("File", "/p.vpf"));
    registry.CloseKey();
    EXPECT_TRUE(registry.CurrentPath().isEmpty());
    // A read-only open never creates, so a missing key fails.
    EXPECT_FALSE(registry.OpenKeyReadOnly("\\Nothing"));
}

// Each root reads and writes its own file, and both files end up with read and write for the owner
// only, even the user file that was made readable by group and others beforehand.
TEST_F(RegistryStoreTest, EachRootHasItsOwnPrivateFile)
{
    const QString userFile = tree.write("registry-user.ini", "[Old]\r\nv=1\r\n");
    QFile::setPermissions(userFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ReadOther);
    TRegistry user(RegistryRoot::HKEY_CURRENT_USER);
    TRegistry machine(RegistryRoot::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(user.OpenKey("Software\\Velvor Software\\Velvor HTML Editor", true));
    ASSERT_TRUE(machine.OpenKey("Software\\Velvor Software\\Projects\\Site", true));
    ASSERT_TRUE(machine.WriteString("File", "/home/me/site.vpf"));

    EXPECT_EQ(RegistryStorePath(RegistryRoot::HKEY_LOCAL_MACHINE), tree.path("registry-machine.ini"));
    // A key written through the machine root is not visible through the user root.
    EXPECT_FALSE(user.KeyExists("\\Software\\Velvor Software\\Projects"));
    EXPECT_TRUE(machine.KeyExists("\\Software\\Velvor Software\\Projects"));
    // The new machine file holds exactly one section, headed by the full key path without a
    // leading backslash, with CRLF line ends.
    EXPECT_EQ(tree.read("registry-machine.ini"),
              QByteArray("[Software\\Velvor Software\\Projects\\Site]\r\nFile=/home/me/site.vpf\r\n"));
    // The user file keeps its old section first; new keys come after it.
    EXPECT_TRUE(tree.read("registry-user.ini").startsWith("[Old]\r\nv=1\r\n"));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto modeBits = QFileDevice::Permissions::fromInt(0x7077);
    EXPECT_EQ(QFileInfo(userFile).permissions() & modeBits, ownerOnly);
    EXPECT_EQ(QFileInfo(tree.path("registry-machine.ini")).permissions() & modeBits, ownerOnly);

    // Changing the root clears the open key, and later paths resolve in the machine file.
    user.SetRootKey(RegistryRoot::HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(user.CurrentPath().isEmpty());
    EXPECT_TRUE(user.KeyExists("Software\\Velvor Software\\Projects\\site"));
}

// A file the parser cannot fully make sense of stays readable for the parts it can parse, but
// every write fails and the bytes stay untouched. The user gets one error prompt that names the
// file.
TEST_F(RegistryStoreTest, DamagedStoreIsReportedOnceAndNeverOverwritten)
{
    struct Case {
        const char *label;
        QByteArray file;
    };
    const Case cases[] = {
        {"NUL bytes", QByteArray("[Keep]\r\nv=1\r\n\0\0\0junk", 18)},
        {"value before any key", "v=1\r\n[Keep]\r\n"},
        {"line of no known kind", "[Keep]\r\nv=1\r\n\xFF\xFE garbage\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        PromptRecorder prompts;
        tree.write("registry-user.ini", c.file);
        TRegistry registry;
        EXPECT_TRUE(registry.KeyExists("\\Keep")) << c.label << ": reads see what can be made out";
        // Creating a key counts as a write, so it fails too.
        EXPECT_FALSE(registry.OpenKey("\\New", true)) << c.label;
        ASSERT_TRUE(registry.OpenKey("\\Keep", false)) << c.label;
        EXPECT_FALSE(registry.WriteString("v", "2")) << c.label;
        EXPECT_FALSE(registry.DeleteKey("\\Keep")) << c.label;
        EXPECT_TRUE(registry.LastError().contains(tree.path("registry-user.ini"))) << c.label;
        EXPECT_EQ(tree.read("registry-user.ini"), c.file) << c.label;
        // Several failed writes and the reads above lead to only one prompt.
        ASSERT_EQ(prompts.prompts().size(), 1) << c.label;
        EXPECT_EQ(prompts.prompts().front().icon, PromptIcon::Error);
        EXPECT_TRUE(prompts.texts().front().contains(tree.path("registry-user.ini")));

        // Once repaired, the store takes writes again, and a new damage is reported anew.
        tree.write("registry-user.ini", "[Keep]\r\nv=1\r\n");
        // The same instance notices the repaired file on its next write, with no new TRegistry
        // needed.
        EXPECT_TRUE(registry.WriteString("v", "2")) << c.label;
        EXPECT_EQ(registry.ReadString("v"), QStringLiteral("2"));
    }
}

// A directory in place of the file cannot be read. Keys read as absent, creating fails, one prompt
// appears, and the directory is left as it was.
TEST_F(RegistryStoreTest, UnreadableStoreIsReportedAndWritesFail)
{
    PromptRecorder prompts;
    tree.makeDir("registry-user.ini");
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKey("\\Software", true));
    EXPECT_FALSE(registry.KeyExists("\\Software"));
    EXPECT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(QFileInfo(tree.path("registry-user.ini")).isDir());
}

// A plain TEST without the fixture. It clears the global user folder so that the store has nowhere
// to keep its file, then puts the saved value back at the end.
TEST(RegistryStoreWithoutUserFolderTest, NothingIsReadOrWritten)
{
    const QString saved = Globals().UserFolder;
    Globals().UserFolder.clear();
    TRegistry registry;
    // With no user folder there is no store path at all.
    EXPECT_TRUE(RegistryStorePath(RegistryRoot::HKEY_CURRENT_USER).isEmpty());
    EXPECT_FALSE(registry.OpenKey("\\Software", true));
    EXPECT_FALSE(registry.KeyExists("\\Software"));
    Globals().UserFolder = saved;
}

} // namespace
