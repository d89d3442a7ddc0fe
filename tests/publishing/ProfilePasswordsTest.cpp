// Without a desktop keyring the server profiles' passwords stay scrambled in the store file.
#include "publishing/profiles/ProfilePasswords.h"

#include "ProfilePasswordSamples.h"
#include "ProfileStoreFixture.h"
#include "platform/DesktopKeyring.h"
#include "publishing/profiles/PasswordScrambler.h"
#include "publishing/profiles/UploadSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace ProfilePasswordSamples;
using FallbackTest = ProfileStoreTest;

} // namespace

TEST_F(FallbackTest, WithoutASecretServiceThePasswordStaysScrambledInTheStoreFile)
{
    // The test needs the keyring to be absent; the reported location then names the settings file.
    ASSERT_FALSE(DesktopKeyring::IsAvailable());
    EXPECT_TRUE(ProfilePasswords::WhereKept().contains(QStringLiteral("settings file")));

    QString error;
    ASSERT_TRUE(ServerProfiles::SaveServerProfile(profileNamed(QStringLiteral("Site")), {}, &error));
    std::vector<PWServerData> sites{siteNamed(QStringLiteral("Home"))};
    ASSERT_TRUE(MySites::SaveServers(sites, &error));

    // Both stores must hold exactly this encoding, made with the key the settings file currently
    // selects.
    const QString scrambled = EncodeProfilePassword(Secret, UploadSettings::ProfileScrambleKey());
    EXPECT_EQ(stored(ServerProfilesPath + QStringLiteral("Site"), QStringLiteral("Password")), scrambled);
    EXPECT_EQ(stored(MySitesPath + QStringLiteral("Home"), QStringLiteral("Password")), scrambled);
    // The password's UTF-8 bytes appear nowhere in the raw store file.
    EXPECT_FALSE(storeFile().contains(Secret.toUtf8()));
    // Loading decodes the scrambled value back to the original password for both kinds of entry.
    EXPECT_EQ(ServerProfiles::LoadServerProfile(QStringLiteral("Site")).password, Secret);
    EXPECT_EQ(MySites::LoadServerData(QStringLiteral("Home")).Password, Secret);
}
