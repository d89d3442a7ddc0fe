// The server profiles' passwords in the desktop keyring: a session bus and keyring of the test's
// own, one for the whole program (its own program, so no other test ever sees them).
#include "publishing/profiles/ProfilePasswords.h"

#include "SessionKeyring.h"
#include "platform/DesktopKeyring.h"
#include "publishing/ProfilePasswordSamples.h"
#include "publishing/ProfileStoreFixture.h"
#include "publishing/profiles/PasswordScrambler.h"
#include "publishing/profiles/UploadSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace ProfilePasswordSamples;

// One bus and keyring for the whole suite: the session bus connection of a process outlives a
// bus that goes away, as it never does in a desktop session.
class KeyringTest : public ProfileStoreTest
{
protected:
    // The bus and keyring are started once, before the first test. Their address is set in the
    // environment, so every test reaches the same keyring.
    static void SetUpTestSuite() { keyring = new SessionKeyring; }
    static void TearDownTestSuite()
    {
        // Deleting restores the earlier bus address and stops both daemons. The pointer is cleared
        // because it is static.
        delete keyring;
        keyring = nullptr;
    }
    void SetUp() override
    {
        ProfileStoreTest::SetUp();
        // If the bus or keyring failed to start, each test stops here with the reason, not on some
        // later keyring call.
        ASSERT_TRUE(keyring->error().isEmpty()) << keyring->error().toStdString();
        ASSERT_TRUE(DesktopKeyring::IsAvailable());
    }
    static inline SessionKeyring *keyring = nullptr;
};

} // namespace

// Saving a server profile and a site list puts each password into the keyring only. Both kinds
// load it back from there.
TEST_F(KeyringTest, PasswordsGoToTheKeyringAndTheStoreFileKeepsNone)
{
    // WhereKept names the desktop keyring as the place passwords go.
    EXPECT_TRUE(ProfilePasswords::WhereKept().contains(QStringLiteral("desktop keyring")));
    QString error;
    ASSERT_TRUE(ServerProfiles::SaveServerProfile(profileNamed(QStringLiteral("Site")), {}, &error));
    std::vector<PWServerData> sites{siteNamed(QStringLiteral("Home"))};
    ASSERT_TRUE(MySites::SaveServers(sites, &error));

    // The store file's Password value is empty for both. The secret is held under the entry names
    // that serverEntry and siteEntry build.
    EXPECT_EQ(stored(ServerProfilesPath + QStringLiteral("Site"), QStringLiteral("Password")), QString());
    EXPECT_EQ(stored(MySitesPath + QStringLiteral("Home"), QStringLiteral("Password")), QString());
    EXPECT_EQ(DesktopKeyring::ReadSecret(serverEntry(QStringLiteral("Site"))), Secret);
    EXPECT_EQ(DesktopKeyring::ReadSecret(siteEntry(QStringLiteral("Home"))), Secret);

    // Loading "site" finds the profile saved as "Site", so the lookup by name ignores case.
    EXPECT_EQ(ServerProfiles::LoadServerProfile(QStringLiteral("site")).password, Secret);
    EXPECT_EQ(MySites::LoadServerData(QStringLiteral("Home")).Password, Secret);
    EXPECT_EQ(MySites::LoadServers().front().Password, Secret);
}

// Renaming, deleting or turning off "Save Password" removes the old keyring entry, for profiles
// and sites alike.
TEST_F(KeyringTest, RenamedDeletedAndUnsavedProfilesLeaveNoEntryBehind)
{
    QString error;
    ASSERT_TRUE(ServerProfiles::SaveServerProfile(profileNamed(QStringLiteral("Old")), {}, &error));
    // Saving "New" with "Old" as the previous name is a rename. Old's entry goes, and the secret
    // moves to New.
    ASSERT_TRUE(ServerProfiles::SaveServerProfile(profileNamed(QStringLiteral("New")), QStringLiteral("Old"), &error));
    EXPECT_FALSE(DesktopKeyring::ReadSecret(serverEntry(QStringLiteral("Old"))).has_value());
    EXPECT_EQ(ServerProfiles::LoadServerProfile(QStringLiteral("New")).password, Secret);
    ASSERT_TRUE(ServerProfiles::DeleteServerProfile(QStringLiteral("New"), &error));
    EXPECT_FALSE(DesktopKeyring::ReadSecret(serverEntry(QStringLiteral("New"))).has_value());

    std::vector<PWServerData> sites{siteNamed(QStringLiteral("First"))};
    ASSERT_TRUE(MySites::SaveServers(sites, &error));
    // A site is renamed by changing ItemName and saving the whole list again.
    sites.front().ItemName = QStringLiteral("Second");
    ASSERT_TRUE(MySites::SaveServers(sites, &error));
    EXPECT_FALSE(DesktopKeyring::ReadSecret(siteEntry(QStringLiteral("First"))).has_value());
    EXPECT_EQ(MySites::LoadServerData(QStringLiteral("Second")).Password, Secret);

    // "Save Password" switched off: the password is no longer kept anywhere.
    sites.front().SavePassword = false;
    ASSERT_TRUE(MySites::SaveServers(sites, &error));
    EXPECT_FALSE(DesktopKeyring::ReadSecret(siteEntry(QStringLiteral("Second"))).has_value());
    EXPECT_TRUE(MySites::LoadServerData(QStringLiteral("Second")).Password.isEmpty());

    // The list is replaced by a single site "Third", which is then deleted by name.
    ASSERT_TRUE(MySites::SaveServers(sites = {siteNamed(QStringLiteral("Third"))}, &error));
    ASSERT_TRUE(MySites::DeleteServer(QStringLiteral("Third")));
    EXPECT_FALSE(DesktopKeyring::ReadSecret(siteEntry(QStringLiteral("Third"))).has_value());
}

// A password stored scrambled in the profile store is read back as plain text. Saving the profile
// again under the same name moves it into the keyring and empties the stored value.
TEST_F(KeyringTest, AScrambledPasswordFromBeforeIsReadAndMovesToTheKeyringOnTheNextSave)
{
    const QString scrambled = EncodeProfilePassword(Secret, UploadSettings::ProfileScrambleKey());
    {
        // The registry object is scoped, so the key is closed before the profile is loaded.
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(ServerProfilesPath + QStringLiteral("Legacy"), true));
        ASSERT_TRUE(registry.WriteString(QStringLiteral("Password"), scrambled));
        ASSERT_TRUE(registry.WriteString(QStringLiteral("Host"), QStringLiteral("ftp.example.com")));
    }
    const ServerProfile legacy = ServerProfiles::LoadServerProfile(QStringLiteral("Legacy"));
    EXPECT_EQ(legacy.password, Secret);

    QString error;
    ASSERT_TRUE(ServerProfiles::SaveServerProfile(legacy, QStringLiteral("Legacy"), &error));
    EXPECT_EQ(stored(ServerProfilesPath + QStringLiteral("Legacy"), QStringLiteral("Password")), QString());
    EXPECT_EQ(ServerProfiles::LoadServerProfile(QStringLiteral("Legacy")).password, Secret);
}
