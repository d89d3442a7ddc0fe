// The editor's server profiles in the registry store, read back through the store itself.
#include "publishing/profiles/ServerProfiles.h"

#include "ProfileStoreFixture.h"
#include "common/IniUnit.h"
#include "platform/RegistryStore.h"
#include "publishing/profiles/PasswordScrambler.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using ServerProfilesTest = ProfileStoreTest;

// Registry path of the profiles key. Each profile is the subkey named after it, appended after the
// trailing backslash, which is why a name holding a backslash cannot be a single key.
const QString ProfilesPath = QStringLiteral("\\Software\\Velvor Software\\Velvor HTML Editor\\Profiles\\");

// Values chosen to be hard to store. The password has blanks, quotes, a percent sign and non-ASCII
// letters, and the port has a leading blank. One folder has blanks at both ends and another is
// empty.
ServerProfile sampleProfile()
{
    ServerProfile profile;
    profile.name = QStringLiteral("My <Site>");
    profile.username = QStringLiteral("web master");
    profile.password = QString::fromUtf8("pässwörd = %00 \"x\"");
    profile.host = QStringLiteral("ftp.example.com");
    profile.port = QStringLiteral(" 2121");
    profile.passive = true;
    profile.folders = {QStringLiteral("pub/web/yourname/images"), QStringLiteral(" with blanks "), QString()};
    return profile;
}

// A profile with only a name; every other field keeps its default.
ServerProfile named(const QString &name)
{
    ServerProfile profile;
    profile.name = name;
    return profile;
}

// Records a non-fatal failure together with the store's reason, and still returns the result so
// callers can ASSERT on it and stop.
bool save(const ServerProfile &profile, const QString &oldName = {})
{
    QString error;
    const bool saved = ServerProfiles::SaveServerProfile(profile, oldName, &error);
    EXPECT_TRUE(saved) << error.toStdString();
    return saved;
}

// The raw values of a profile's key.
QString storedValue(const QString &profile, const QString &value)
{
    TRegistry registry;
    if (!registry.OpenKeyReadOnly(ProfilesPath + profile))
        return QStringLiteral("<no key>");
    return registry.ValueExists(value) ? registry.ReadString(value) : QStringLiteral("<missing>");
}

// Plants values directly in their stored form, bypassing ServerProfiles. The key is created if
// needed, so an empty list yields a key with no values.
void writeRaw(const QString &profile, const QList<std::pair<QString, QString>> &values)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(ProfilesPath + profile, true));
    for (const auto &[name, value] : values)
        ASSERT_TRUE(registry.WriteString(name, value));
}

void expectSame(const ServerProfile &actual, const ServerProfile &expected)
{
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.username, expected.username);
    EXPECT_EQ(actual.password, expected.password);
    EXPECT_EQ(actual.host, expected.host);
    EXPECT_EQ(actual.port, expected.port);
    EXPECT_EQ(actual.passive, expected.passive);
    EXPECT_EQ(actual.folders, expected.folders);
}

} // namespace

TEST_F(ServerProfilesTest, EveryFieldRoundTripsInItsStoredForm)
{
    const ServerProfile profile = sampleProfile();
    ASSERT_TRUE(save(profile));

    expectSame(ServerProfiles::LoadServerProfile(profile.name), profile);
    // Names compare without regard to letter case.
    EXPECT_EQ(ServerProfiles::LoadServerProfile(QStringLiteral("my <site>")).folders, profile.folders);

    const QString name = profile.name;
    EXPECT_EQ(storedValue(name, "Username"), profile.username);
    // The password is kept only in the form EncodeProfilePassword gives under the default key.
    EXPECT_EQ(storedValue(name, "Password"), EncodeProfilePassword(profile.password, DefaultScrambleKey));
    EXPECT_EQ(storedValue(name, "Host"), profile.host);
    EXPECT_EQ(storedValue(name, "Port"), QStringLiteral(" 2121")); // as typed
    EXPECT_EQ(storedValue(name, "Passive"), QStringLiteral("yes"));
    // Folders are stored as DirCount plus Dir0 to Dir(count-1). The empty third folder is stored
    // as an empty value, not left out.
    EXPECT_EQ(storedValue(name, "DirCount"), QStringLiteral("3"));
    EXPECT_EQ(storedValue(name, "Dir0"), profile.folders[0]);
    EXPECT_EQ(storedValue(name, "Dir1"), profile.folders[1]);
    EXPECT_EQ(storedValue(name, "Dir2"), QString());

    // Saving again under the same name overwrites in place. Passive becomes "no", the cleared
    // password is stored as an empty string rather than encoded, and DirCount drops to 0.
    ServerProfile active = profile;
    active.passive = false;
    active.password.clear();
    active.folders.clear();
    ASSERT_TRUE(save(active));
    EXPECT_EQ(storedValue(name, "Passive"), QStringLiteral("no"));
    EXPECT_EQ(storedValue(name, "Password"), QString());
    EXPECT_EQ(storedValue(name, "DirCount"), QStringLiteral("0"));
    expectSame(ServerProfiles::LoadServerProfile(name), active);
}

TEST_F(ServerProfilesTest, TheStoreFileIsPrivateAndHoldsNoPasswordInClear)
{
    ServerProfile profile = sampleProfile();
    profile.password = QStringLiteral("TopSecretWord");
    ASSERT_TRUE(save(profile));

    QFile file(RegistryStorePath(RegistryRoot::HKEY_CURRENT_USER));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("TopSecretWord"));
    // The group and other read and write bits must all be clear.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    // The encoded text is pinned, so any change to the stored form under the default key shows up
    // here.
    EXPECT_EQ(storedValue(profile.name, "Password"), QStringLiteral("O0r/5J9mHAhhoCUCgc=="));
}

// A key with no values, a missing key and an empty name all read as the defaults: empty strings,
// port "21", passive off and no folders.
TEST_F(ServerProfilesTest, MissingValuesAndProfilesReadAsTheDefaults)
{
    writeRaw("Empty", {});
    for (const QString &name : {QStringLiteral("Empty"), QStringLiteral("Nowhere"), QString()}) {
        const ServerProfile profile = ServerProfiles::LoadServerProfile(name);
        EXPECT_EQ(profile.username, QString()) << name.toStdString();
        EXPECT_EQ(profile.password, QString());
        EXPECT_EQ(profile.host, QString());
        EXPECT_EQ(profile.port, QStringLiteral("21"));
        EXPECT_FALSE(profile.passive);
        EXPECT_TRUE(profile.folders.isEmpty());
    }
    // ReadProfileEntry hands back the caller's default when the value or the key is absent.
    EXPECT_EQ(ServerProfiles::ReadProfileEntry("Empty", "DirCount", "0"), QStringLiteral("0"));
    EXPECT_EQ(ServerProfiles::ReadProfileEntry("Nowhere", "Host", "none"), QStringLiteral("none"));
}

// Each case plants raw values and states what LoadServerProfile must make of passive, the folders
// and the host. Traced: with DirCount "3" and Dir1 absent, the folders read {"a", "", "c"}. Only
// the exact text "yes" turns passive on. Text ends at the first NUL, so "example.com" NUL "junk"
// reads as "example.com".
TEST_F(ServerProfilesTest, ReadingRulesOfTheStoredValues)
{
    struct Case {
        const char *name;
        QList<std::pair<QString, QString>> values;
        bool passive;
        QStringList folders;
        QString host;
    };
    const QString nul(QChar(0));
    const Case cases[] = {
        {"passive only for exactly yes", {{"Passive", "Yes"}}, false, {}, {}},
        {"passive yes", {{"Passive", "yes"}}, true, {}, {}},
        {"passive with a NUL after it", {{"Passive", "yes" + nul}}, true, {}, {}},
        {"text up to the first NUL", {{"Host", "example.com" + nul + "junk"}}, false, {}, "example.com"},
        {"missing folder reads empty", {{"DirCount", "3"}, {"Dir0", "a"}, {"Dir2", "c"}}, false, {"a", "", "c"}, {}},
        {"folders beyond the count are not read",
         {{"DirCount", "1"}, {"Dir0", "a"}, {"Dir1", "stale"}},
         false,
         {"a"},
         {}},
        {"count 0 reads no folder", {{"DirCount", "0"}, {"Dir0", "a"}}, false, {}, {}},
        {"folders without a count are not read", {{"Dir0", "a"}}, false, {}, {}},
        {"a count that is no number reads none", {{"DirCount", "two"}, {"Dir0", "a"}}, false, {}, {}},
        {"a negative count reads none", {{"DirCount", "-1"}, {"Dir0", "a"}}, false, {}, {}},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case gets its own profile, P0, P1 and so on, so the values of one case cannot reach
        // another.
        const QString profile = QStringLiteral("P") + QString::number(n++);
        writeRaw(profile, c.values);
        const ServerProfile loaded = ServerProfiles::LoadServerProfile(profile);
        EXPECT_EQ(loaded.passive, c.passive) << c.name;
        EXPECT_EQ(loaded.folders, c.folders) << c.name;
        EXPECT_EQ(loaded.host, c.host) << c.name;
    }
}

TEST_F(ServerProfilesTest, AHugeFolderCountIsCapped)
{
    // The count is read as a number but capped at MaxFolders. Dir0 is read, and the remaining
    // entries, being absent, read empty.
    writeRaw("Huge", {{"DirCount", "2000000000"}, {"Dir0", "a"}});
    const ServerProfile loaded = ServerProfiles::LoadServerProfile("Huge");
    ASSERT_EQ(loaded.folders.size(), ServerProfiles::MaxFolders);
    EXPECT_EQ(loaded.folders.first(), QStringLiteral("a"));
}

TEST_F(ServerProfilesTest, RenamingReplacesTheKeyAndEditingLeavesStaleFolders)
{
    ServerProfile profile = sampleProfile();
    profile.name = QStringLiteral("Old");
    ASSERT_TRUE(save(profile));
    ASSERT_TRUE(save(named("Other")));

    // Editing in place with fewer folders: the values beyond the new count stay, unread.
    profile.folders = {QStringLiteral("only")};
    ASSERT_TRUE(save(profile));
    EXPECT_EQ(storedValue("Old", "DirCount"), QStringLiteral("1"));
    // Dir1 from the first save is still in the key, but the count of 1 keeps it from being read.
    EXPECT_EQ(storedValue("Old", "Dir1"), QStringLiteral(" with blanks "));
    EXPECT_EQ(ServerProfiles::LoadServerProfile("Old").folders, QStringList({"only"}));

    profile.name = QStringLiteral("New");
    // When an old name is given, the old key is removed and the profile is written afresh under
    // the new one, so no stale Dir1 follows it.
    ASSERT_TRUE(save(profile, QStringLiteral("Old")));
    EXPECT_EQ(ServerProfiles::ListProfileNames(), QStringList({"New", "Other"}));
    EXPECT_EQ(storedValue("New", "Dir1"), QStringLiteral("<missing>"));
    expectSame(ServerProfiles::LoadServerProfile("New"), profile);

    // A rename that changes only the letter case replaces the key in place.
    profile.name = QStringLiteral("NEW");
    ASSERT_TRUE(save(profile, QStringLiteral("New")));
    EXPECT_EQ(ServerProfiles::ListProfileNames(), QStringList({"NEW", "Other"}));
    expectSame(ServerProfiles::LoadServerProfile("NEW"), profile);
}

TEST_F(ServerProfilesTest, NamesAreListedAndDeleted)
{
    EXPECT_TRUE(ServerProfiles::ListProfileNames().isEmpty());
    for (const char *name : {"beta", "Alpha", "gamma"})
        ASSERT_TRUE(save(named(name)));
    EXPECT_EQ(ServerProfiles::ListProfileNames(), QStringList({"Alpha", "beta", "gamma"}));

    QString error;
    // Deleting by "BETA" removes "beta", because the lookup ignores letter case. The whole key
    // goes with it.
    EXPECT_TRUE(ServerProfiles::DeleteServerProfile("BETA", &error)) << error.toStdString();
    EXPECT_EQ(ServerProfiles::ListProfileNames(), QStringList({"Alpha", "gamma"}));
    EXPECT_EQ(storedValue("beta", "Port"), QStringLiteral("<no key>"));
}

TEST_F(ServerProfilesTest, ANameThatCannotBeOneKeyIsRefused)
{
    // An empty name and a name holding a backslash are both refused with a reason, and no key is
    // created.
    for (const QString &name : {QString(), QStringLiteral("a\\b")}) {
        QString error;
        EXPECT_FALSE(ServerProfiles::SaveServerProfile(named(name), {}, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(ServerProfiles::ListProfileNames().isEmpty());
}

TEST_F(ServerProfilesTest, ADamagedStoreRefusesWritesWithAReason)
{
    {
        QFile file(RegistryStorePath(RegistryRoot::HKEY_CURRENT_USER));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length 13 keeps the embedded NUL in the damaged file. A save then fails with a
        // reason that names the profile.
        file.write(QByteArray("garbage\0line\n", 13));
    }
    PromptRecorder prompts;
    QString error;
    EXPECT_FALSE(ServerProfiles::SaveServerProfile(named("Site"), {}, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The server profile \"Site\" could not be saved.")))
        << error.toStdString();
}

TEST_F(ServerProfilesTest, TheKeySettingChangesTheStoredFormForReadersAndWriters)
{
    // A ScrambleKey in the Upload section of the ini changes the stored password text. Loading
    // uses the same setting, so the password comes back as typed.
    Ini_Unit::IniWriteString(Globals().IniPath, "Upload", "ScrambleKey", "4608,0,13312");
    ServerProfile profile = named("Site");
    profile.password = QStringLiteral("abc");
    ASSERT_TRUE(save(profile));
    EXPECT_EQ(storedValue("Site", "Password"), QStringLiteral("c1ZX")); // 73 56 57
    EXPECT_EQ(ServerProfiles::LoadServerProfile("Site").password, QStringLiteral("abc"));
}

TEST(ServerProfileNames, TheForbiddenCharactersAreDropped)
{
    // Dropped: the double quote, asterisk, slash, colon, question mark, backslash, pipe, and the
    // single angle quotation marks U+2039 and U+203A. The ASCII '<' and '>' stay.
    EXPECT_EQ(ServerProfiles::WithoutForbiddenNicknameChars(QString::fromUtf8("a\"b*c/d:e?f\\g|h\u2039i\u203Aj<k>l")),
              QStringLiteral("abcdefghij<k>l"));
}
