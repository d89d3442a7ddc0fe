// The sound markup and how the sound and Flash dialogs answer the user before OK.
#include "common/HtmlUtils.h"
#include "markup/media/FlashForm.h"
#include "markup/media/SoundForm.h"
#include "markup/media/SoundMarkup.h"
#include "sound/MediaBackendCheck.h"
#include "support/NoSoundPlayer.h"
#include "support/TempTree.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// A player that only counts what the dialog asks of it.
int playsAsked = 0;

class CountingPlayer : public SoundPlayer
{
public:
    void SetFile(const QString &) override {}
    void Play() override { ++playsAsked; }
    void Stop() override {}
};

bool noEffect(const QString &)
{
    return false;
}

std::unique_ptr<SoundPlayer> makeCountingPlayer()
{
    return std::make_unique<CountingPlayer>();
}

// While it lives, the counting player is the registered one.
class CountingPlayerRegistered
{
public:
    CountingPlayerRegistered() : m_saved(SoundPlayers::Registered())
    {
        SoundPlayers::Register({noEffect, makeCountingPlayer});
    }
    ~CountingPlayerRegistered() { SoundPlayers::Register(m_saved); }

private:
    const SoundPlayers::Implementation m_saved;
};

// A WAV file of a tenth of a second of silence.
QByteArray silentWave()
{
    const auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    const auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    const QByteArray samples(1600, '\0');
    return "RIFF" + le32(36 + samples.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(16000)
           + le16(2) + le16(16) + "data" + le32(samples.size()) + samples;
}

// The dialog over a folder holding one WAV file, with the file chosen.
void chooseSound(TfrmSound &d, const TempTree &tree)
{
    const QString song = tree.write(QStringLiteral("song.wav"), silentWave());
    d.setFolder(tree.path());
    auto *model = static_cast<QFileSystemModel *>(d.FilesList->model());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(d.FilesList->rootIndex()) == 1; }, 10000));
    d.FilesList->setCurrentIndex(model->index(song));
    ASSERT_EQ(d.currentFile(), song);
}

} // namespace

TEST(SoundMarkup, TheSoundIsNamedRelativeToThePreviewCopy)
{
    struct Case {
        const char *sound;
        const char *preview;
        QByteArray source;
    };
    const Case cases[] = {
        {"/site/music/song.mid", "/site/music/~tmpab12.html", "song.mid"},
        {"/site/music/loops/beat.wav", "/site/music/~tmpab12.html", "loops/beat.wav"},
        {"/site/bell.au", "/site/music/~tmpab12.html", "../bell.au"},
        {"/site/music/song.mid", "", "file:///site/music/song.mid"},
        {"", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SoundMarkup::BuildSoundMarkup(QString::fromUtf8(c.sound), QString::fromUtf8(c.preview)),
                  "<embed src=\"" + c.source + "\" hidden=\"True\">\r\n<bgsound src=\"" + c.source + "\">")
            << c.sound << " " << c.preview;
}

TEST(SoundDialog, ChoosingAFileEnablesPlayingAndGoingUpClearsTheChoice)
{
    TempTree tree;
    const QString song = tree.write(QStringLiteral("music/song.mid"), "MThd");
    tree.write(QStringLiteral("music/notes.txt"), "not a sound");
    tree.makeDir(QStringLiteral("music/loops"));

    TfrmSound d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert Sound"));
    EXPECT_EQ(d.helpTopic(), QStringLiteral("sound.html"));
    EXPECT_FALSE(d.btnPlayExternal->isEnabled());
    EXPECT_FALSE(d.okButton()->isEnabled());
    d.setFolder(tree.path(QStringLiteral("music")));
    auto *model = static_cast<QFileSystemModel *>(d.FilesList->model());
    // Folders are listed, other files are not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(d.FilesList->rootIndex()) == 2; }, 10000));
    const QModelIndex songIndex = model->index(song);
    const QModelIndex loopsIndex = model->index(tree.path(QStringLiteral("music/loops")));

    d.FilesList->setCurrentIndex(songIndex);
    EXPECT_EQ(d.currentFile(), song);
    EXPECT_EQ(d.txtFileName->text(), QDir::toNativeSeparators(song));
    EXPECT_TRUE(d.btnPlayExternal->isEnabled());
    EXPECT_TRUE(d.okButton()->isEnabled());

    // A folder is no sound: the shown file stays, and so does OK.
    d.FilesList->setCurrentIndex(loopsIndex);
    EXPECT_TRUE(d.selectedFile().isEmpty());
    EXPECT_TRUE(d.currentFile().isEmpty());
    EXPECT_EQ(d.txtFileName->text(), QDir::toNativeSeparators(song));
    EXPECT_TRUE(d.okButton()->isEnabled());

    d.btnUpDir->click();
    EXPECT_TRUE(d.txtFileName->text().isEmpty());
    EXPECT_TRUE(d.currentFile().isEmpty());
    EXPECT_FALSE(d.btnPlayExternal->isEnabled());
    EXPECT_FALSE(d.okButton()->isEnabled());
    EXPECT_EQ(d.folder(), tree.path());
}

TEST(SoundDialog, ThePreviewSaysSoWhenNoSoundCanBePlayed)
{
    for (const bool withPlayer : {true, false}) {
        SCOPED_TRACE(withPlayer ? "with a player" : "without a player");
        std::optional<NoSoundPlayer> noPlayer;
        std::optional<CountingPlayerRegistered> player;
        if (withPlayer)
            player.emplace();
        else
            noPlayer.emplace();
        playsAsked = 0;
        TfrmSound d;
        EXPECT_EQ(d.btnPlay->isEnabled(), withPlayer);
        EXPECT_EQ(d.btnStop->isEnabled(), withPlayer);
        EXPECT_EQ(d.lblCannotPlay->isHidden(), withPlayer);
        // Choosing, playing and stopping a sound without a player does nothing else.
        TempTree tree;
        const QString song = tree.write(QStringLiteral("song.wav"), "RIFF");
        d.setFolder(tree.path());
        auto *model = static_cast<QFileSystemModel *>(d.FilesList->model());
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(d.FilesList->rootIndex()) == 1; }, 10000));
        d.FilesList->setCurrentIndex(model->index(song));
        EXPECT_TRUE(d.okButton()->isEnabled());
        d.btnPlay->click();
        EXPECT_EQ(playsAsked, withPlayer ? 1 : 0);
        d.btnStop->click();
        EXPECT_TRUE(d.btnPlayExternal->isEnabled());
    }
}

// The program's own player, on whatever this machine has: where it cannot play (no audio device,
// no GStreamer elements for the player) the dialog says so and Play does nothing; where it can,
// Play and Stop play. Either way the program goes on.
TEST(SoundDialog, PlayWithTheProgramsPlayerNeverEndsTheProgram)
{
    ASSERT_TRUE(SoundPlayers::Registered());
    TfrmSound d;
    const bool canPlay = d.btnPlay->isEnabled();
    EXPECT_EQ(d.lblCannotPlay->isHidden(), canPlay);
    if (!MediaBackendCheck::MissingPlayerElements().isEmpty())
        EXPECT_FALSE(canPlay) << MediaBackendCheck::MissingPlayerElements().join(' ').toStdString();
    TempTree tree;
    chooseSound(d, tree);
    d.btnPlay->click();
    QCoreApplication::processEvents();
    d.btnStop->click();
    EXPECT_TRUE(d.okButton()->isEnabled());
}

// A GStreamer without the elements the player needs (here: one that finds no plugins at all), in
// a process of its own: the check names what is missing, the dialog says no sound can be played,
// and Play ends nothing.
TEST(SoundDialog, AFailingBackendLeavesTheDialogSayingNoSoundCanBePlayed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempTree tree;
    const QByteArray noPlugins = QFile::encodeName(tree.makeDir(QStringLiteral("no-plugins")));
    const QByteArray registry = QFile::encodeName(tree.path(QStringLiteral("registry.bin")));
    EXPECT_EXIT(
        {
            for (const char *name :
                 {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH", "GST_PLUGIN_PATH_1_0", "GST_PLUGIN_PATH"})
                qputenv(name, noPlugins);
            qputenv("GST_REGISTRY_1_0", registry);
            qputenv("GST_REGISTRY", registry);
            qunsetenv("QT_MEDIA_BACKEND");
            if (!MediaBackendCheck::MissingPlayerElements().contains(QStringLiteral("videoconvert")))
                std::_Exit(2);
            TfrmSound d;
            if (d.btnPlay->isEnabled() || d.lblCannotPlay->isHidden())
                std::_Exit(3);
            TempTree sounds;
            chooseSound(d, sounds);
            d.btnPlay->click();
            d.btnStop->click();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(FlashDialog, OkNeedsANameAndTheTagTakesTheEntriesAsTyped)
{
    TfrmInsertFlash d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert Flash Animation Tag"));
    EXPECT_FALSE(d.btnOk->isEnabled());
    const std::pair<const char *, bool> names[] = {{"   ", false}, {"intro.swf", true}, {"", false}, {" a ", true}};
    for (const auto &[name, enabled] : names) {
        d.txtFileName->setText(QString::fromUtf8(name));
        EXPECT_EQ(d.btnOk->isEnabled(), enabled) << '"' << name << '"';
    }
    d.txtFileName->setText(QStringLiteral("/movies/intro.swf"));
    d.txtHeight->setText(QStringLiteral("200"));
    d.txtWidth->setText(QStringLiteral("wide"));
    d.chkLoop->setChecked(true);
    EXPECT_EQ(d.objectTag(), HTMLUtils::BuildFlashObjectTag("/movies/intro.swf", "200", "wide", true));
    d.chkLoop->setChecked(false);
    EXPECT_EQ(d.objectTag(), HTMLUtils::BuildFlashObjectTag("/movies/intro.swf", "200", "wide", false));
}
