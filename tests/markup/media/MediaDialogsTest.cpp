// The sound markup and how the sound and Flash dialogs answer the user before OK.
#include "common/HtmlUtils.h"
#include "markup/media/FlashForm.h"
#include "markup/media/SoundForm.h"
#include "markup/media/SoundMarkup.h"
#include "support/NoSoundPlayer.h"
#include "support/TempTree.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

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
        std::optional<NoSoundPlayer> noPlayer;
        if (!withPlayer)
            noPlayer.emplace();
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
        d.btnStop->click();
        EXPECT_TRUE(d.btnPlayExternal->isEnabled());
    }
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
