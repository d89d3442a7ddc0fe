// The list of known projects in the machine-wide registry store.
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include "documents/sidepanel/ProjectList.h"
#include "platform/RegistryStore.h"

#include <QElapsedTimer>
#include <QFile>

// Each test works on the machine-wide store through TRegistry; the prompts member records every
// message box shown during the test so its text, caption and icon can be checked.
class ProjectListTest : public UserFolderTest
{
protected:
    // Writes bytes to a file in the fixture's tree and returns its full path.
    QString projectFile(const QString &name, const QByteArray &bytes) { return tree.write(name, bytes); }
    QStringList storedKeys()
    {
        TRegistry registry(RegistryRoot::HKEY_LOCAL_MACHINE);
        // A list key that does not exist yields an empty list, which the tests read as nothing
        // having been stored.
        return registry.OpenKeyReadOnly(ProjectListKey) ? registry.GetKeyNames() : QStringList();
    }
    PromptRecorder prompts;
};

TEST_F(ProjectListTest, RegisteredProjectsAreListedUnderTheNameInTheirFile)
{
    // One file uses CRLF and the other LF line ends; both register, and the listed name is each
    // file's first line, not its file name.
    const QString site = projectFile(QStringLiteral("site.vpf"), "My Site\r\nVersion=1\r\n/web\r\nReserved\r\n");
    const QString shop = projectFile(QStringLiteral("shop.vpf"), "Shop\nVersion=1\n/shop\nReserved\n");
    ASSERT_TRUE(RegisterProject(site));
    ASSERT_TRUE(RegisterProject(shop));
    EXPECT_EQ(LoadProjectList(), (QStringList{"My Site", "Shop"}));
    EXPECT_EQ(GetProjectFileName(QStringLiteral("My Site")), site);
    // Lookup by name ignores letter case, and a name never registered gives an empty string rather
    // than a prompt.
    EXPECT_EQ(GetProjectFileName(QStringLiteral("my site")), site);
    EXPECT_EQ(GetProjectFileName(QStringLiteral("Nothing")), QString());
    EXPECT_TRUE(prompts.prompts().isEmpty());

    // Removing an entry drops only its key in the store.
    EXPECT_TRUE(RemoveProjectEntry(QStringLiteral("Shop")));
    EXPECT_EQ(LoadProjectList(), QStringList{"My Site"});
    EXPECT_TRUE(tree.exists(QStringLiteral("shop.vpf"))) << "the project file stays";
}

TEST_F(ProjectListTest, EntriesWithoutAnExistingFileAreDeletedWhenTheListIsRead)
{
    const QString kept = projectFile(QStringLiteral("kept.vpf"), "Kept\r\nVersion=1\r\n/a\r\nReserved\r\n");
    const QString gone = projectFile(QStringLiteral("gone.vpf"), "Gone\r\nVersion=1\r\n/b\r\nReserved\r\n");
    ASSERT_TRUE(RegisterProject(kept));
    ASSERT_TRUE(RegisterProject(gone));
    QFile::remove(gone);
    TRegistry registry(RegistryRoot::HKEY_LOCAL_MACHINE);
    // Two entries written by hand: one with no "File" value at all, one whose "File" names the
    // tree's folder rather than a file.
    ASSERT_TRUE(registry.OpenKey(ProjectListKey + QStringLiteral("\\No File"), true));
    ASSERT_TRUE(registry.WriteString(QStringLiteral("Other"), QStringLiteral("x")));
    ASSERT_TRUE(registry.OpenKey(ProjectListKey + QStringLiteral("\\A Folder"), true));
    ASSERT_TRUE(registry.WriteString(QStringLiteral("File"), tree.path()));

    // Only the entry whose file exists as a regular file is listed, and storedKeys confirms the
    // other three keys were removed from the store, not merely skipped.
    EXPECT_EQ(LoadProjectList(), QStringList{"Kept"});
    EXPECT_EQ(storedKeys(), QStringList{"Kept"});
}

// A thousand projects, and a hundred entries whose files are gone, are listed (and the stale ones
// deleted) in a moment: each entry once cost a reading of the whole store, and each reading a
// search of every name for every name (a minute and more). The bound only catches that.
TEST_F(ProjectListTest, AThousandProjectsAreListedInAMoment)
{
    // The store is written as text: one section per entry, named by the list key without its
    // leading backslash plus the project name, holding its File value. Entries 0 to 999 point at
    // real project files, entries 1000 to 1099 at paths never written.
    QByteArray store;
    QStringList expected;
    for (int n = 0; n < 1100; ++n) {
        // Four-digit zero padding, e.g. 7 becomes "Project 0007", makes text order match numeric
        // order, so expected needs no sort.
        const QString name = QStringLiteral("Project %1").arg(n, 4, 10, QLatin1Char('0'));
        const QString file = n < 1000 ? projectFile(name + QStringLiteral(".vpf"), name.toUtf8() + "\r\nVersion=1\r\n/x\r\nReserved\r\n")
                                      : tree.path(name + QStringLiteral(".vpf"));
        if (n < 1000)
            expected.append(name);
        store += "[" + (ProjectListKey.mid(1) + QLatin1Char('\\') + name).toUtf8() + "]\r\nFile=" + file.toUtf8() + "\r\n";
    }
    // The built text replaces the machine store file outright; a short write would leave a
    // different store than the one expected.
    QFile stored(RegistryStorePath(RegistryRoot::HKEY_LOCAL_MACHINE));
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    ASSERT_EQ(stored.write(store), store.size());
    stored.close();

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(LoadProjectList(), expected);
    // Ten seconds, in milliseconds.
    EXPECT_LT(clock.elapsed(), 10000);
    // The hundred stale entries are gone from the store afterwards.
    EXPECT_EQ(storedKeys(), expected);
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(ProjectListTest, ANameIsOneKeyWhateverItHolds)
{
    // Names holding backslashes, a slash, percent signs, an escaped-looking "%5C", a lone
    // backslash and a climb of two levels; each must stay a single key below the list key.
    const QStringList names{"a\\b", "a/b", "100%", "%5C", "\\", "..\\..\\Other"};
    for (const QString &name : names) {
        SCOPED_TRACE(name.left(80).toStdString());
        // The file is named by the hash of the project name, so none of the name's characters
        // reach the file system.
        const QString file = projectFile(QString::number(qHash(name)) + QStringLiteral(".vpf"),
                                         name.toUtf8() + "\r\nVersion=1\r\n/x\r\nReserved\r\n");
        ASSERT_TRUE(RegisterProject(file)) << name.toStdString();
        EXPECT_EQ(GetProjectFileName(name), file);
    }
    QStringList listed = LoadProjectList();
    listed.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(listed, expected);
    // Six names give six keys: no backslash in a name split it into nested keys.
    EXPECT_EQ(storedKeys().size(), names.size());
    TRegistry registry(RegistryRoot::HKEY_LOCAL_MACHINE);
    // Neither a key "a" below the list key nor a key reached by climbing out of it with "..\\..\\"
    // was made.
    EXPECT_FALSE(registry.KeyExists(ProjectListKey + QStringLiteral("\\a")));
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("\\Software\\Velvor Software\\Other")));
    for (const QString &name : names) {
        SCOPED_TRACE(name.left(80).toStdString());
        // Key naming round-trips for every name, so the real backslash and the literal "%5C" map
        // to different keys and come back unchanged.
        EXPECT_EQ(ProjectNameFromKey(ProjectKeyName(name)), name);
    }
}

TEST_F(ProjectListTest, FilesThatCannotBeRegisteredAreReported)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        bool exists;
        QString text;
        QString caption;
    };
    // "%F" stands for the file's path and is replaced before comparing; this message uses LF, not
    // CRLF.
    const Case cases[] = {
        {"missing", {}, false, "The following file could not be found:\n\n%F", "File Not Found"},
        {"empty", {}, true, "Invalid Project file format.", "Error"},
        {"no name", "\r\nVersion=1\r\n/x\r\nReserved\r\n", true, "Invalid Project file format.", "Error"},
        // Printable bytes of another kind with a few line feeds: no name of garbage is listed.
        {"a name longer than any path", QByteArray(600 * 1024, 'x') + "\n\x7f\n~~\n!!", true,
         "Invalid Project File Format, a line is longer than 8192 characters!", "Error"},
        {"three lines", "P\r\nVersion=1\r\n/x\r\n", true, "Invalid Project File Format, too few lines!", "Error"},
        {"entries that are no paths", "P\r\nVersion=1\r\n/x\r\nReserved\r\n/x/a.html\r\n#$%&'()*+,-.\r\n", true,
         "Invalid Project File Format, an entry is not a full path!", "Error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        // The missing case uses a path in the tree that is never written.
        const QString file = c.exists ? projectFile(QLatin1String(c.name), c.bytes) : tree.path(QLatin1String(c.name));
        EXPECT_FALSE(RegisterProject(file));
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.prompts()[0].text, QString(c.text).replace(QStringLiteral("%F"), file));
        EXPECT_EQ(prompts.prompts()[0].caption, c.caption);
        // Every refusal here is shown as a warning, with exactly one prompt per file.
        EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Warning);
    }
    // None of the refused files left a key behind.
    EXPECT_TRUE(storedKeys().isEmpty());
}

TEST_F(ProjectListTest, AStoreThatCannotBeWrittenIsReported)
{
    // The machine store file is replaced with a section line followed by two NUL bytes, twelve
    // bytes in all, before anything is registered.
    tree.write(QStringLiteral("registry-machine.ini"), QByteArray("[Software]\0\0", 12));
    const QString file = projectFile(QStringLiteral("p.vpf"), "P\r\nVersion=1\r\n/x\r\nReserved\r\n");
    EXPECT_FALSE(RegisterProject(file));
    // Other prompts may come first; only the last one must report the failed write.
    ASSERT_FALSE(prompts.prompts().isEmpty());
    EXPECT_EQ(prompts.prompts().last().text, QStringLiteral("Could not write Project Filename to Registry."));
    EXPECT_EQ(prompts.prompts().last().caption, QStringLiteral("Error"));
}

// A project file bigger than the program can hold (a sparse file of 64 GB) is refused before it is
// read, with a message naming it and its size.
TEST_F(ProjectListTest, AProjectFileTooBigToHoldIsRefused)
{
    const QString file = tree.path(QStringLiteral("huge.vpf"));
    {
        QFile sparse(file);
        // 64 shifted left by 30 is 68719476736 bytes; resize extends the file without writing its
        // contents.
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(64) << 30));
    }
    EXPECT_FALSE(RegisterProject(file));
    ASSERT_EQ(prompts.prompts().size(), 1);
    // The size is given in GiB to two decimals and as the exact byte count: 68719476736 / 2^30 =
    // 64.00.
    EXPECT_EQ(prompts.prompts()[0].text,
              QStringLiteral("Cannot open file \"%1\". It is 64.00 GiB (68719476736 bytes), more than the program can "
                             "hold in memory.")
                  .arg(file));
    // The file was refused before registering, so no key was stored.
    EXPECT_TRUE(storedKeys().isEmpty());
}
