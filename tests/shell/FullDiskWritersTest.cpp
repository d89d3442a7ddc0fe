// Every kind of whole file the program writes, written on a real full file system (a small tmpfs
// mounted here and filled up): the writer says it failed, says why and names the file, and the
// file keeps its old bytes. Skipped where no tmpfs can be mounted.
#include "common/GeneralUtils.h"
#include "common/IniFiles.h"
#include "common/IniUnit.h"
#include "common/PictureFiles.h"
#include "common/Tpf0File.h"
#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "documents/RecentFiles.h"
#include "documents/editor/ParserFile.h"
#include "imagemap/window/AreawrightSettings.h"
#include "markup/dhtml/DHTMLMenuFile.h"
#include "platform/AppPaths.h"
#include "platform/RegistryStore.h"
#include "platform/StartupGlobals.h"
#include "publishing/compressor/HtmlCompressor.h"
#include "shell/findreplace/ExtendedSearch.h"
#include "shell/newdocument/ColorScheme.h"
#include "support/FullDisk.h"
#include "support/PromptRecorder.h"
#include "support/ScopedGlobals.h"
#include "support/TempTree.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

struct Attempt {
    bool ok = true;
    std::optional<QString> message; // what the user is told, where the writer tells it
};

struct Writer {
    const char *name;
    const char *file; // in the user folder, which is on the full disk
    QByteArray oldBytes;
    std::function<Attempt(const QString &path, PromptRecorder &prompts)> write;
};

// The settings files are reported together when the program ends.
Attempt reportedAtExit(bool ok, PromptRecorder &prompts)
{
    // Settings writers only collect their failures; this call turns them into prompts. All prompts
    // are joined into one message, so an empty join still counts as a message, and a failure
    // nobody reported then fails the "No space left on device" check.
    ReportLostSettings();
    return {ok, prompts.texts().join(QLatin1Char('\n'))};
}

QList<Writer> writers()
{
    return {
        {"settings value through the INI helpers", "brisk.ini", "[General]\r\nLineNumbers=1\r\n",
         [](const QString &path, PromptRecorder &prompts) {
             // The second write comes first in the expression, so it runs even after the first one
             // fails. ok is true if either write succeeded, so the case passes only when both
             // fail.
             bool ok = Ini_Unit::IniWriteString(path, QStringLiteral("General"), QStringLiteral("Wordwrap"),
                                                QStringLiteral("1"));
             ok = Ini_Unit::IniWriteInteger(path, QStringLiteral("Folders"), QStringLiteral("Count"), 7) || ok;
             return reportedAtExit(ok, prompts);
         }},
        {"settings written at the end (what changed)", "brisk.ini", "[General]\r\nLineNumbers=1\r\n",
         [](const QString &path, PromptRecorder &prompts) {
             // Both values differ from the old file (LineNumbers=1 becomes false, and Wordwrap is
             // new), so there is a change to write and the write is attempted.
             const bool ok = IniFiles::UpdateChanged(path, {}, [](IniDocument &ini) {
                 ini.setBool("General", "LineNumbers", false);
                 ini.setBool("General", "Wordwrap", true);
             });
             return reportedAtExit(ok, prompts);
         }},
        // Written in pieces: the lines of another program's section from what was read.
        {"settings written at the end beside another program's lines", "brisk.ini",
         "[General]\r\nLineNumbers=1\r\n[Other]\r\n" + QByteArray("Key=a line of another program\r\n").repeated(800),
         [](const QString &path, PromptRecorder &prompts) {
             // The old file carries 800 lines of 31 bytes each, about 24,800 bytes in [Other].
             // These must be copied from what was read into the new file, beyond the one changed
             // value.
             const bool ok = IniFiles::UpdateChanged(
                 path, {}, [](IniDocument &ini) { ini.setBool("General", "LineNumbers", false); });
             return reportedAtExit(ok, prompts);
         }},
        {"recent files", "mru.ini", "[RecentFiles]\r\nCount=19\r\nRecent0=/site/index.html\r\n",
         [](const QString &, PromptRecorder &prompts) {
             // The path is unused here. The recent-files code finds its own file, which the check
             // expects to be mru.ini in the user folder set up by UserFolderOnFullDisk.
             RecentFiles::InitRecentFiles();
             RecentFiles::AddRecentFile(QStringLiteral("/site/other.html"));
             return reportedAtExit(RecentFiles::SaveRecentFiles(), prompts);
         }},
        {"registry store", "registry-user.ini", "[Software\\Velvor]\nfirst=one\n",
         [](const QString &, PromptRecorder &) {
             TRegistry registry;
             const bool ok = registry.OpenKey(QStringLiteral("\\Software\\Velvor"), false)
                             && registry.WriteString(QStringLiteral("second"), QStringLiteral("two"));
             // The store keeps its data in registry-user.ini. Its last error text is what the case
             // checks for the reason and the path.
             return Attempt{ok, registry.LastError()};
         }},
        {"menu design", "menu.mnu", "[Menus]\r\nMenuCount=0\r\n",
         [](const QString &path, PromptRecorder &) {
             DHTMLMenu::MenuTree tree{DHTMLMenu::MenuItem{QStringLiteral("Home")}};
             QString error;
             const bool ok = DHTMLMenu::SaveMenuFile(path, tree, {}, error);
             return Attempt{ok, error};
         }},
        {"image-map settings stream", "awtool.dat", "TPF0 old settings",
         [](const QString &, PromptRecorder &) {
             // The settings are saved with no path passed in. The bool conversion of the result is
             // the success flag, and its error is the message.
             const Tpf0::Result saved = SaveAreawrightSettings();
             return Attempt{bool(saved), saved.error};
         }},
        {"component stream", "SiteMap.dat", "TPF0 old stream",
         [](const QString &path, PromptRecorder &) {
             const Tpf0::Result saved = Tpf0::WriteStreamFile(path, QByteArray(2000, 's'));
             return Attempt{bool(saved), saved.error};
         }},
        {"picture", "picture.png", "old picture bytes",
         [](const QString &path, PromptRecorder &) {
             QImage image(64, 64, QImage::Format_RGB32);
             image.fill(Qt::red);
             QString error;
             // The format is given outright as BMP rather than taken from the .png name. Either
             // way the bytes go to the same path.
             const bool ok = PictureFiles::WritePicture(image, path, PictureFiles::PictureFormat::Bmp, 75, &error);
             return Attempt{ok, error};
         }},
        {"highlighter file", "html.tsm", "Lexer=HTML\n",
         [](const QString &path, PromptRecorder &) {
             ParserDefinition definition;
             definition.lexer = QStringLiteral("CSS");
             definition.fontFamily = QStringLiteral("Monospace");
             QString error;
             const bool ok = WriteParserFile(path, definition, &error);
             return Attempt{ok, error};
         }},
        {"colour scheme", "scheme.vcs", "old scheme",
         [](const QString &path, PromptRecorder &) {
             QString error;
             const bool ok = WriteColorScheme(path, {Qt::white, Qt::black, Qt::blue, Qt::magenta}, &error);
             return Attempt{ok, error};
         }},
        {"document-side file (projects, snippets, tables, image maps)", "site.vpf", "old project",
         [](const QString &path, PromptRecorder &) {
             QString error;
             const bool ok = GeneralUtils::WriteFileText(QByteArray(3000, 'p'), path, &error);
             return Attempt{ok, error};
         }},
        {"replace in the files of a folder", "found.html", "<p>old</p>",
         [](const QString &path, PromptRecorder &) {
             // Only found.html in the disk folder matches *.html. The 3,000-character replacement
             // makes the new file larger than the old one, so it cannot fit on the full mount.
             const ExtendedSearch::FolderScope scope{QFileInfo(path).path(), false, QStringLiteral("*.html")};
             TempTree backup;
             // The backup folder is a separate TempTree outside the mount, so only the rewrite of
             // found.html meets the full disk.
             const ExtendedSearch::ReplaceResult result = ExtendedSearch::ReplaceInFolder(
                 scope, {QStringLiteral("old"), true}, QString(3000, u'n'), backup.path());
             return Attempt{result.failures.isEmpty(), result.failures.join(QLatin1Char('\n'))};
         }},
        {"compressed upload copy", "page.html", "<p>old</p>",
         [](const QString &path, PromptRecorder &) {
             TempTree source;
             HtmlCompressor compressor;
             // If the source cannot be read, ok is true and the case fails on EXPECT_FALSE. The
             // message then says why, and it fails the "No space" check as well.
             if (!compressor.LoadFromFile(source.write(QStringLiteral("page.html"), QByteArray(3000, 'c'))))
                 return Attempt{true, QStringLiteral("the page to compress could not be read")};
             compressor.Compress();
             const bool ok = compressor.SaveToFile(path);
             // The upload reports the copy it could not make its own way.
             return Attempt{ok, std::nullopt};
         }},
    };
}

// The user folder on a full-disk mount of its own, for one test or one case, with the program-wide
// values and the prompts as the test leaves them.
struct UserFolderOnFullDisk {
    // Members are built in this order and destroyed in reverse. disk needs tree to exist first,
    // the mount goes away before tree removes its folder, and globals restores the program-wide
    // values last.
    ScopedGlobals globals;
    PromptRecorder prompts;
    TempTree tree;
    FullDisk disk{tree};

    UserFolderOnFullDisk()
    {
        // The collected settings-write failures are drained here, so ReportLostSettings in this
        // case reports only what this case caused.
        IniFiles::TakeWriteFailures(); // failures of earlier tests are theirs
        // disk.folder() ends with a separator, as the concatenations here and below rely on.
        Globals().UserFolder = disk.folder();
        Globals().IniPath = disk.folder() + QStringLiteral("brisk.ini");
    }
};

} // namespace

TEST(FullDiskWriters, EveryWriterKeepsTheOldFileAndSaysWhy)
{
    // A fresh UserFolderOnFullDisk is made for each case, so every writer starts from a new, empty
    // mount and its own prompt recorder.
    for (const Writer &writer : writers()) {
        SCOPED_TRACE(writer.name);
        UserFolderOnFullDisk user;
        const FullDisk &disk = user.disk;
        // A skip in the loop ends the whole test, not just this case. The mount fails alike for
        // every case.
        if (!disk.mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here";
        const QString path = disk.folder() + QString::fromLatin1(writer.file);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            ASSERT_EQ(old.write(writer.oldBytes), writer.oldBytes.size());
        }
        // The disk is filled only after the old file is in place. From here on, any write that
        // needs new space fails.
        ASSERT_TRUE(disk.fill());

        const Attempt attempt = writer.write(path, user.prompts);

        EXPECT_FALSE(attempt.ok);
        if (attempt.message) {
            const QString &message = *attempt.message;
            // The system's own error text must reach the message. The path must appear exactly
            // once, not zero or several times.
            EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
            EXPECT_EQ(message.count(path), 1) << message.toStdString();
        }
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), writer.oldBytes);
        // This drains whatever this case left behind, so failures from this case do not show up
        // when the next one reports.
        IniFiles::TakeWriteFailures();
    }
}

// The settings files are written at exit only when something in them changed: on a full disk, an
// exit after a run that changed nothing has nothing to report.
TEST(FullDiskWriters, AnExitThatChangedNoSettingsFileWritesNoneAndReportsNothing)
{
    UserFolderOnFullDisk user;
    const FullDisk &disk = user.disk;
    const PromptRecorder &prompts = user.prompts;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    // The startup reads from the program folder, here pointed at the build's binary folder.
    Globals().ProgramFolder = QStringLiteral(VELVOR_BIN_DIR "/");
    const auto startAndExit = [] {
        // The old Settings object is deleted and nulled, so RunEditorStartup builds a fresh one,
        // as a new run of the program would.
        delete Settings;
        Settings = nullptr;
        RunEditorStartup();
        // The second run adds the same link the first run already saved. The test expects this to
        // leave links.ini unchanged, so nothing is written.
        Settings->Links->AddLink(QStringLiteral("https://example.org/"));
        FinishEditor();
    };
    // A first run writes every file.
    startAndExit();
    // The first run happens while the mount has room, so every settings file is created and its
    // contents stored.
    for (const char *file : {"brisk.ini", "mru.ini", "links.ini"})
        ASSERT_TRUE(QFileInfo::exists(disk.folder() + QLatin1String(file))) << file;
    ASSERT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('\n')).toStdString();
    // The disk is filled only between the runs. Any write the second exit attempts would fail and
    // be reported.
    ASSERT_TRUE(disk.fill());

    startAndExit();

    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('\n')).toStdString();
}
