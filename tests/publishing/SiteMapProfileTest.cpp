/*
 * Checks TMapProfile's constructor defaults and the presets that PrepareNewSiteMapProfile adds.
 * Also checks the names and order of the properties it streams, and loading and saving through
 * LoadSiteMapProfile, SaveSiteMapProfileAs and SaveSiteMapProfile, including the last-file record
 * kept in the settings. changedProfile moves every property off its default, so round trips and
 * failed loads can be compared property by property with expectSameStoredValues. A load takes its
 * file name from the path it read and puts the layout settings back to fixed values. A failed load
 * or save leaves the profile and the settings as they were.
 */
#include "publishing/sitemap/SiteMapProfile.h"
#include "platform/AppPaths.h"
#include "platform/StartupGlobals.h"
#include "publishing/sitemap/SiteMapSettings.h"
#include "support/TempTree.h"
#include "support/Tpf0Bytes.h"

#include <gtest/gtest.h>

using namespace Tpf0Bytes;

namespace {

// A profile with every property away from its default.
TMapProfile changedProfile()
{
    // Each setter moves its property off the default checked in ConstructorDefaults, so a round
    // trip that dropped any of them shows up as a mismatch.
    TMapProfile p;
    p.SetAddImages(false);
    p.SetNoFolderImages(true);
    p.SetNoFolderLinks(false);
    p.SetClassAttribs(false);
    p.SetclrBackground(0x123456);
    p.SetclrText(0x808080);
    // A colour with the top byte set, passed through qint32, checks that such a value survives the
    // stream.
    p.SetclrLink(qint32(0xFF00000F));
    p.SetclrVisited(1);
    p.SetclrActive(0xFFFFFF);
    p.SetConfirmDelete(false);
    // This name must not come back from a load, and FailuresLoseNothing expects it to remain after
    // a failed load.
    p.SetFileName("/old/place.swk");
    p.SetFileTypes("*.htm;*.html;");
    p.SetIgnoreFolders("/site/tmp/\n/site/old/");
    p.SetIgnoreFiles("/site/x.html");
    p.SetIndexPage("/site/index.html");
    p.SetOutputType(moutEditor);
    p.SetOutputFormat(mfmtParagraph);
    // A non-ASCII character in the output path checks that text survives a round trip intact.
    p.SetOutputFileName("/site/map \u00E9.html");
    p.SetOutputInsert("/site/into.html");
    p.SetUsePageTitles(false);
    p.SetMakeGoogleSM(false);
    p.SetWebsite("https://example.org/");
    p.SetSpiderType(mstLocal);
    p.SetServerName("My server");
    p.SetServerDir("/www");
    p.SetFtpFiles(true);
    p.SetDefFreq(cfNever);
    p.SetDefPri(0.8);
    p.SetFollowQueryParts({"sort=", "page="});
    return p;
}

// Compares only the properties that keep their value through save and load; FileName, Modified,
// Untitled, OutputFormat, ClassAttribs, NoFolderLinks and MakeGoogleSM are left out because saving
// or loading sets them and the tests check them separately.
void expectSameStoredValues(const TMapProfile &a, const TMapProfile &b)
{
    EXPECT_EQ(a.AddImages(), b.AddImages());
    EXPECT_EQ(a.NoFolderImages(), b.NoFolderImages());
    EXPECT_EQ(a.clrBackground(), b.clrBackground());
    EXPECT_EQ(a.clrText(), b.clrText());
    EXPECT_EQ(a.clrLink(), b.clrLink());
    EXPECT_EQ(a.clrVisited(), b.clrVisited());
    EXPECT_EQ(a.clrActive(), b.clrActive());
    EXPECT_EQ(a.ConfirmDelete(), b.ConfirmDelete());
    EXPECT_EQ(a.FileTypes(), b.FileTypes());
    EXPECT_EQ(a.IgnoreFolders(), b.IgnoreFolders());
    EXPECT_EQ(a.IgnoreFiles(), b.IgnoreFiles());
    EXPECT_EQ(a.IndexPage(), b.IndexPage());
    EXPECT_EQ(a.OutputType(), b.OutputType());
    EXPECT_EQ(a.OutputFileName(), b.OutputFileName());
    EXPECT_EQ(a.OutputInsert(), b.OutputInsert());
    EXPECT_EQ(a.UsePageTitles(), b.UsePageTitles());
    EXPECT_EQ(a.Website(), b.Website());
    EXPECT_EQ(a.SpiderType(), b.SpiderType());
    EXPECT_EQ(a.ServerName(), b.ServerName());
    EXPECT_EQ(a.ServerDir(), b.ServerDir());
    EXPECT_EQ(a.FtpFiles(), b.FtpFiles());
    EXPECT_EQ(a.DefFreq(), b.DefFreq());
    EXPECT_EQ(a.DefPri(), b.DefPri());
    EXPECT_EQ(a.FollowQueryParts(), b.FollowQueryParts());
}

} // namespace

TEST(SiteMapProfile, ConstructorDefaults)
{
    const TMapProfile p;
    EXPECT_TRUE(p.AddImages());
    EXPECT_FALSE(p.NoFolderImages());
    EXPECT_TRUE(p.NoFolderLinks());
    EXPECT_TRUE(p.ClassAttribs());
    EXPECT_EQ(p.clrBackground(), 0xFFFFFF);
    EXPECT_EQ(p.clrText(), 0);
    EXPECT_EQ(p.clrLink(), 0xFF0000);
    EXPECT_EQ(p.clrVisited(), 0x800080);
    EXPECT_EQ(p.clrActive(), 0x0000FF);
    // A new profile is untitled, carries the placeholder name Untitled.swk and starts unmodified.
    EXPECT_EQ(p.FileName(), "Untitled.swk");
    EXPECT_TRUE(p.FileTypes().isEmpty());
    EXPECT_FALSE(p.Modified());
    EXPECT_EQ(p.OutputType(), moutFile);
    EXPECT_EQ(p.OutputFormat(), mfmtList);
    // Only the file part is fixed here; the folder depends on the environment, as
    // DefaultOutputFileIsInAFolderThatExists shows.
    EXPECT_TRUE(p.OutputFileName().endsWith("/sitemap.html"));
    EXPECT_TRUE(p.Untitled());
    EXPECT_TRUE(p.MakeGoogleSM());
    EXPECT_EQ(p.SpiderType(), mstWebsite);
    EXPECT_EQ(p.DefFreq(), cfMonthly);
    EXPECT_EQ(p.DefPri(), 0.5);
    EXPECT_TRUE(p.FollowQueryParts().isEmpty());

    // The constructor leaves FileTypes empty; PrepareNewSiteMapProfile fills in the file-type
    // filter and the address prefix for a profile the user creates.
    TMapProfile fresh;
    PrepareNewSiteMapProfile(fresh);
    EXPECT_EQ(fresh.FileTypes(), "*.htm;*.html;*.shtm;*.shtml;*.txt;*.php;*.php4;*.php5;*.pdf;*.swf;*.asp;*.cfm;");
    EXPECT_EQ(fresh.Website(), "http://");
}

// The stored form: class, property names in their published order, colours by name where they have one.
TEST(SiteMapProfile, StoredForm)
{
    // A default profile is written into the stream's object form and inspected there, without
    // touching a file.
    const Tpf0::Object root = TMapProfile::StreamTable().write(TMapProfile{});
    EXPECT_EQ(root.className, "TMapProfile");
    QList<QByteArray> names;
    for (const Tpf0::Property &p : root.properties)
        names.append(p.name);
    // The 31 names are the exact write order; the query-part list is written under the dotted name
    // FollowQueryParts.Strings, and it is written even when empty.
    const QList<QByteArray> expected{"AddImages",
                                     "NoFolderImages",
                                     "NoFolderLinks",
                                     "ClassAttribs",
                                     "clrBackground",
                                     "clrText",
                                     "clrLink",
                                     "clrVisited",
                                     "clrActive",
                                     "ConfirmDelete",
                                     "FileName",
                                     "FileTypes",
                                     "IgnoreFolders",
                                     "IgnoreFiles",
                                     "IndexPage",
                                     "Modified",
                                     "OutputType",
                                     "OutputFormat",
                                     "OutputFileName",
                                     "OutputInsert",
                                     "Untitled",
                                     "UsePageTitles",
                                     "MakeGoogleSM",
                                     "Website",
                                     "SpiderType",
                                     "ServerName",
                                     "ServerDir",
                                     "FtpFiles",
                                     "DefFreq",
                                     "DefPri",
                                     "FollowQueryParts.Strings"};
    EXPECT_EQ(names, expected);
    // Colours that have a name are written as identifiers, not numbers; enum values are written as
    // their identifier names and DefPri as a float.
    EXPECT_TRUE(root.find("clrBackground")->value == Tpf0::Value::FromIdent("clWhite"));
    EXPECT_TRUE(root.find("clrLink")->value == Tpf0::Value::FromIdent("clBlue"));
    EXPECT_TRUE(root.find("clrVisited")->value == Tpf0::Value::FromIdent("clPurple"));
    EXPECT_TRUE(root.find("clrActive")->value == Tpf0::Value::FromIdent("clRed"));
    EXPECT_TRUE(root.find("OutputType")->value == Tpf0::Value::FromIdent("moutFile"));
    EXPECT_TRUE(root.find("DefFreq")->value == Tpf0::Value::FromIdent("cfMonthly"));
    EXPECT_TRUE(root.find("DefPri")->value == Tpf0::Value::FromFloat(0.5));
}

TEST(SiteMapProfile, SaveAndLoadRoundTrip)
{
    TempTree tree;
    const QString path = tree.path("site.swk");
    // SaveSiteMapProfileAs gives the profile the target path as its file name, clears Modified and
    // records the path as the last file.
    TMapProfile saved = changedProfile();
    TSiteMapSettings settings;
    ASSERT_TRUE(SaveSiteMapProfileAs(path, saved, settings).ok);
    EXPECT_EQ(saved.FileName(), path);
    EXPECT_FALSE(saved.Modified());
    EXPECT_EQ(settings.LastFile(), path);

    // Loading into a fresh profile with separate settings shows that the file alone carries the
    // values, and that a load also records the last file.
    TMapProfile loaded;
    TSiteMapSettings other;
    const Tpf0::Result result = LoadSiteMapProfile(path, loaded, other);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    expectSameStoredValues(loaded, saved);
    EXPECT_EQ(loaded.FileName(), path);
    EXPECT_FALSE(loaded.Untitled());
    EXPECT_FALSE(loaded.Modified());
    EXPECT_EQ(other.LastFile(), path);
    // Forced on saving and on loading.
    EXPECT_EQ(loaded.OutputFormat(), mfmtList);
    EXPECT_TRUE(loaded.ClassAttribs());
    EXPECT_TRUE(loaded.NoFolderLinks());
    EXPECT_TRUE(loaded.MakeGoogleSM());
}

// A file as an older version wrote it: few properties, no query list, no address, a tree layout without
// class attributes, and the name of the place it was first saved.
TEST(SiteMapProfile, OlderFilesLoadWithPresetsAndForcedLayout)
{
    TempTree tree;
    // The file is assembled property by property with the Tpf0Bytes helpers; UnknownLater is a
    // property the class does not have, and the load must still succeed.
    const QString path = tree.write(
        "old.swk", Root("TMapProfile", Prop("AddImages", Bytes({8})) + Prop("ClassAttribs", Bytes({8}))
                                           + Prop("clrBackground", Bytes({7}) + Short("clNavy"))
                                           + Prop("FileName", Bytes({6}) + Short("C:\\x.swk"))
                                           + Prop("OutputFormat", Bytes({7}) + Short("mfmtTree"))
                                           + Prop("DefPri", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFE, 0x3F}))
                                           + Prop("UnknownLater", Bytes({1, 6, 1, 'x', 0}))));

    TMapProfile profile = changedProfile(); // a profile open before must not leak into the loaded one
    TSiteMapSettings settings;
    ASSERT_TRUE(LoadSiteMapProfile(path, profile, settings).ok);
    EXPECT_FALSE(profile.AddImages());
    // Properties present in the file are applied, a colour given by name included.
    EXPECT_EQ(profile.clrBackground(), 0x800000);
    EXPECT_EQ(profile.DefPri(), 0.75);
    EXPECT_TRUE(profile.FollowQueryParts().isEmpty());
    EXPECT_EQ(profile.Website(), "http://");
    EXPECT_TRUE(profile.ServerName().isEmpty());
    EXPECT_EQ(profile.DefFreq(), cfMonthly);
    // Whatever the file holds for OutputFormat and ClassAttribs, the loaded profile has the fixed
    // values.
    EXPECT_EQ(profile.OutputFormat(), mfmtList);
    EXPECT_TRUE(profile.ClassAttribs());
    EXPECT_TRUE(profile.MakeGoogleSM());
    EXPECT_EQ(profile.FileName(), path); // not the stored "C:\x.swk"
}

// The name stored in a profile never decides where it is written.
TEST(SiteMapProfile, SavingALoadedProfileWritesWhereItCameFrom)
{
    TempTree tree;
    // The bytes carry a FileName that points at elsewhere.swk, but they are written to copied.swk.
    TMapProfile elsewhere = changedProfile();
    elsewhere.SetFileName(tree.path("elsewhere.swk"));
    QByteArray bytes;
    ASSERT_TRUE(TMapProfile::StreamTable().writeBytes(elsewhere, bytes).ok);
    const QString path = tree.write("copied.swk", bytes);

    TMapProfile profile;
    TSiteMapSettings settings;
    ASSERT_TRUE(LoadSiteMapProfile(path, profile, settings).ok);
    profile.SetIndexPage("/changed.html");
    // SaveSiteMapProfile writes to the path the profile was loaded from, so no elsewhere.swk
    // appears and reading copied.swk again shows the change.
    ASSERT_TRUE(SaveSiteMapProfile(profile, settings).ok);
    EXPECT_FALSE(tree.exists("elsewhere.swk"));
    TMapProfile reread;
    ASSERT_TRUE(LoadSiteMapProfile(path, reread, settings).ok);
    EXPECT_EQ(reread.IndexPage(), "/changed.html");
}

TEST(SiteMapProfile, FailuresLoseNothing)
{
    TempTree tree;
    // Ends after a property name, before its value.
    const QString bad = tree.write("bad.swk", QByteArray("TPF0\x0BTMapProfile\x00\x09"
                                                         "AddImages",
                                                         27));
    // A valid stream whose root is another class.
    const QString wrongClass = tree.write("other.swk", Root("TSiteMapSettings", {}));
    TSiteMapSettings settings;
    settings.SetLastFile("/last.swk");
    // Three failures: truncated data, another class's file and a path that does not exist; each
    // must return ok false with a message and change nothing.
    for (const QString &path : {bad, wrongClass, tree.path("missing.swk")}) {
        SCOPED_TRACE(path.toStdString());
        TMapProfile profile = changedProfile();
        const Tpf0::Result result = LoadSiteMapProfile(path, profile, settings);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        // The profile keeps every value it held, its file name included, and the settings keep
        // their last file.
        expectSameStoredValues(profile, changedProfile());
        EXPECT_EQ(profile.FileName(), "/old/place.swk");
        EXPECT_EQ(settings.LastFile(), "/last.swk");
    }

    // A save into a folder that does not exist fails without renaming the profile, clearing
    // Modified or updating the last file.
    TMapProfile unsaved = changedProfile();
    unsaved.SetModified(true);
    EXPECT_FALSE(SaveSiteMapProfileAs(tree.path("no/folder/x.swk"), unsaved, settings).ok);
    EXPECT_EQ(unsaved.FileName(), "/old/place.swk");
    EXPECT_TRUE(unsaved.Modified());
    EXPECT_EQ(settings.LastFile(), "/last.swk");
}

TEST(SiteMapProfile, ModifiedAndUntitledRules)
{
    TMapProfile p;
    // Giving a file name makes the profile titled but does not mark it modified.
    p.SetFileName("/a/b.swk");
    EXPECT_FALSE(p.Untitled());
    EXPECT_FALSE(p.Modified());

    // Writing back values equal to those held leaves Modified false.
    p.SetAddImages(p.AddImages());
    p.SetDefPri(0.5);
    p.SetclrText(0);
    p.SetWebsite(QString());
    EXPECT_FALSE(p.Modified());

    // Stored but never marking the profile modified.
    p.SetFtpFiles(true);
    p.SetUntitled(true);
    p.SetFollowQueryParts({"x"});
    EXPECT_FALSE(p.Modified());

    // The text form splits on line breaks and drops a trailing empty line, so x with CRLF equals
    // the list already held and is no change.
    p.SetFollowQueryPartsText("x\r\n");
    EXPECT_FALSE(p.Modified());
    // CR, LF and CRLF all separate parts: this text yields x, y and z, and it marks the profile
    // modified.
    p.SetFollowQueryPartsText("x\ny\rz");
    EXPECT_TRUE(p.Modified());
    EXPECT_EQ(p.FollowQueryParts(), QStringList({"x", "y", "z"}));
    // Read back, the text joins the parts with LF and ends with one.
    EXPECT_EQ(p.FollowQueryPartsText(), "x\ny\nz\n");
    p.SetModified(false);
    // Clearing a non-empty list through the text form also marks the profile modified.
    p.SetFollowQueryPartsText({});
    EXPECT_TRUE(p.FollowQueryParts().isEmpty());
    EXPECT_TRUE(p.Modified());

    // Each row changes one property on a fresh profile; any one of them alone must mark it
    // modified.
    const struct {
        const char *label;
        void (*change)(TMapProfile &);
    } markers[] = {
        {"AddImages", [](TMapProfile &q) { q.SetAddImages(false); }},
        {"DefPri", [](TMapProfile &q) { q.SetDefPri(0.6); }},
        {"DefFreq", [](TMapProfile &q) { q.SetDefFreq(cfDaily); }},
        {"clrLink", [](TMapProfile &q) { q.SetclrLink(1); }},
        {"Website", [](TMapProfile &q) { q.SetWebsite("http://a/"); }},
        {"OutputType", [](TMapProfile &q) { q.SetOutputType(moutClipboard); }},
    };
    for (const auto &m : markers) {
        SCOPED_TRACE(m.label);
        TMapProfile q;
        m.change(q);
        EXPECT_TRUE(q.Modified());
    }
}

TEST(SiteMapProfile, SaveAsStartsInTheProfilesFolderForUntitledProfiles)
{
    // UserFolder is process-wide state, so it is saved first and put back at the end.
    const QString savedUserFolder = Globals().UserFolder;
    Globals().UserFolder = "/home/u/.config/velvor-html-editor/";
    TMapProfile p;
    // An untitled profile suggests its placeholder name inside the Profiles subfolder of the user
    // folder; a titled one suggests its own path.
    EXPECT_EQ(SiteMapProfileSaveAsStart(p), "/home/u/.config/velvor-html-editor/Profiles/Untitled.swk");
    p.SetFileName("/sites/a.swk");
    EXPECT_EQ(SiteMapProfileSaveAsStart(p), "/sites/a.swk");
    Globals().UserFolder = savedUserFolder;
}

// A new profile writes its map into a folder that exists: the desktop when there is one, else the
// working folder, else the home folder.
TEST(SiteMapProfile, DefaultOutputFileIsInAFolderThatExists)
{
    TempTree tree;
    // HOME, XDG_CONFIG_HOME and the working folder are process-wide, so each is saved first and
    // restored at the end.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldWorking = Globals().WorkingFolder;
    qputenv("HOME", tree.path("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", tree.path("config").toLocal8Bit());
    tree.makeDir("home");
    // The user-dirs file puts the desktop at Desk under HOME; only the last case creates that
    // folder, so the earlier cases see no desktop.
    tree.write("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desk\"\n");
    const struct {
        const char *name;
        QString working;
        const char *makeDesktop;
        QString expected;
    } cases[] = {
        {"no desktop: the working folder", tree.makeDir("work"), nullptr, tree.path("work/sitemap.html")},
        {"no desktop, a working folder that is gone: home", tree.path("gone"), nullptr, tree.path("home/sitemap.html")},
        {"no desktop, no working folder: home", QString(), nullptr, tree.path("home/sitemap.html")},
        {"the desktop when it exists", tree.path("work"), "home/Desk", tree.path("home/Desk/sitemap.html")},
    };
    // Cases run in order and the desktop folder is never removed, so the desktop case must stay
    // last; a new TMapProfile is built for each case so it reads the current environment.
    for (const auto &c : cases) {
        if (c.makeDesktop)
            tree.makeDir(c.makeDesktop);
        Globals().WorkingFolder = c.working;
        EXPECT_EQ(TMapProfile().OutputFileName(), c.expected) << c.name;
    }
    Globals().WorkingFolder = oldWorking;
    qputenv("HOME", oldHome);
    // A variable that was unset before the test is unset again, not left set to an empty value.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}
