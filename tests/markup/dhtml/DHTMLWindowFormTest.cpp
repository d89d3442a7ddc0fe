// The DHTML window designer: its controls built from the parameter rows, the refresh of script and
// preview files, design files with their scripts, the question about unsaved changes, and closing
// with the window it was opened from.
#include "markup/dhtml/DHTMLWindowForm.h"
#include "markup/dhtml/ColorPanel.h"
#include "support/PromptRecorder.h"
#include "support/TableRows.h"
#include "support/UserFolderFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

using namespace DHTMLWindow;

namespace {

// Each test runs on the user folder that UserFolderTest provides, so the base SetUp runs first and
// the folders below are set from it.
class DHTMLWindowFormTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // The program folder points at the source tree's data folder, where the sample page and
        // its image are read from when a designer builds its preview copy.
        Globals().ProgramFolder = QStringLiteral(VELVOR_SOURCE_DIR "/data/");
        Globals().WorkingFolder = Globals().UserFolder;
    }
    // The name is appended with no separator, so Globals().UserFolder must already end with one.
    QString userFile(const char *name) const { return Globals().UserFolder + QString::fromLatin1(name); }
    static QByteArray read(const QString &file)
    {
        QFile f(file);
        // A file that cannot be opened reads as "<unreadable>" rather than as no bytes, so a
        // missing file fails a byte comparison instead of matching an expected empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
};

// A new designer shows the default design, an untitled caption and no changes, and each control
// holds its parameter row's starting value.
TEST_F(DHTMLWindowFormTest, ControlsHoldTheStartValues)
{
    TfrmDwindow d;
    EXPECT_EQ(d.design(), DefaultDesign());
    EXPECT_EQ(d.windowTitle(), "DHTML Window Designer - [Untitled]");
    EXPECT_FALSE(d.isModified());
    // The casts assume control() returns the widget type of that parameter row; a different type
    // would not fail cleanly.
    EXPECT_EQ(static_cast<QSpinBox *>(d.control("aHeight"))->minimum(), 15);
    EXPECT_EQ(static_cast<QComboBox *>(d.control("aInnerBorderStyle"))->currentText(), "solid");
    EXPECT_EQ(static_cast<TColorPanel *>(d.control("aTitleColor"))->Text(), "#6b8ec6");
    EXPECT_EQ(d.lblStep2->text(),
              "Upload DuvaneLib.js, *.js, and any images files your window may use to your website folder.");
    EXPECT_TRUE(d.memoStep3->toPlainText().isEmpty());
    EXPECT_EQ(d.memoStep4->toPlainText(), "<a href=\"JavaScript:DHTMLWindow1.OpenWindow()\">Open DHTML Window</a>");
}

// Two designers open together must not write into each other's preview folder or into the shared
// sample folder.
TEST_F(DHTMLWindowFormTest, RefreshWritesTheScriptIntoItsOwnSampleCopy)
{
    TfrmDwindow first;
    TfrmDwindow second;
    ASSERT_FALSE(first.previewFolder().isEmpty());
    // Each designer gets its own preview folder, and each holds a copy of the sample page and the
    // close-box image.
    EXPECT_NE(first.previewFolder(), second.previewFolder());
    EXPECT_TRUE(QFile::exists(first.previewFolder() + "test.html"));
    EXPECT_TRUE(QFile::exists(first.previewFolder() + "img/closebox.gif"));

    auto *name = static_cast<QLineEdit *>(first.control("aWindowName"));
    name->setText("myWin");
    static_cast<QSpinBox *>(first.control("aHeight"))->setValue(300);
    // Editing a control only starts RefreshTimer, so the test calls RefreshTimerTimer itself
    // instead of waiting for the timer.
    EXPECT_TRUE(first.RefreshTimer->isActive()) << "a change schedules the refresh";
    first.RefreshTimerTimer();
    const QString script = first.memoScriptCode->toPlainText();
    EXPECT_TRUE(script.contains("  Height : 300,"));
    EXPECT_TRUE(script.endsWith("var myWin = new DuvaneDHTMLWindow(params);"));
    // The preview script must equal BuildWindowScript for the current design, as UTF-8 bytes.
    EXPECT_EQ(read(first.previewFolder() + "myWindow.js"), BuildWindowScript(first.design()).toUtf8());
    EXPECT_FALSE(QFile::exists(second.previewFolder() + "myWindow.js"));
    // Neither the second designer's folder nor the program's Samples folder gains the script.
    EXPECT_FALSE(QFile::exists(Globals().ProgramFolder + "Samples/myWindow.js"));
    EXPECT_EQ(first.memoStep4->toPlainText(), "<a href=\"JavaScript:myWin.OpenWindow()\">Open DHTML Window</a>");
    EXPECT_TRUE(first.isModified());

    // A cleared name reads "DHTMLWindow1" again after the next refresh.
    name->clear();
    // After the name is cleared, the next refresh puts the default name back into the field.
    first.RefreshTimerTimer();
    EXPECT_EQ(name->text(), "DHTMLWindow1");
}

TEST_F(DHTMLWindowFormTest, NameFieldTakesOnlyScriptNames)
{
    TfrmDwindow d;
    auto *name = static_cast<QLineEdit *>(d.control("aWindowName"));
    name->clear();
    // keyClicks sends one key per character, and the field drops the spaces, parentheses and
    // quotes: "my win('x')2" becomes "mywinx2".
    QTest::keyClicks(name, "my win('x')2");
    EXPECT_EQ(name->text(), "mywinx2");
}

// Saving writes the design file and a script with the same base name beside it, and a second
// designer reads the design back unchanged.
TEST_F(DHTMLWindowFormTest, SaveWritesDesignAndScriptAndOpenReadsThemBack)
{
    PromptRecorder prompts;
    TfrmDwindow d;
    static_cast<QPlainTextEdit *>(d.control("aContentHTML"))->setPlainText("It's\nok");
    static_cast<QCheckBox *>(d.control("chkShadow"))->setChecked(true);
    static_cast<QComboBox *>(d.control("cboTitleFontStyle"))->setCurrentIndex(3);
    const QString file = userFile("w1.dwd");
    // After a save the design counts as unchanged, and the caption shows the file's full path.
    ASSERT_TRUE(d.saveDesignFile(file));
    EXPECT_FALSE(d.isModified());
    EXPECT_EQ(d.windowTitle(), "DHTML Window Designer - " + file);
    const QByteArray design = read(file);
    // In the design file, a line break inside a value is stored as the <CRLF> token, entries are
    // separated by CR LF, and the file ends with chkShadow and no final line break.
    EXPECT_TRUE(design.contains("\r\naContentHTML=It's<CRLF>ok\r\n"));
    EXPECT_TRUE(design.endsWith("chkShadow=1"));
    const QByteArray script = read(userFile("w1.js"));
    // In the script, the apostrophe is escaped with a backslash and the line break becomes <br>.
    EXPECT_TRUE(script.contains("  ContentHTML : 'It\\'s<br>ok',\r\n"));
    EXPECT_TRUE(script.contains("  Shadow : true,\r\n"));
    EXPECT_EQ(d.lblStep2->text(),
              "Upload VEDerIda.za, w1.js, and any images files your window may use to your website folder.");
    EXPECT_TRUE(d.memoStep3->toPlainText().contains("src=\"w1.js\""));

    // A fresh designer loads the file and ends up titled, unmodified and equal to the designer
    // that saved it.
    TfrmDwindow other;
    ASSERT_TRUE(other.loadDesignFile(file));
    EXPECT_EQ(other.design(), d.design());
    EXPECT_FALSE(other.isModified());
    EXPECT_FALSE(other.isUntitled());
    // Saving again gives the same bytes: stored values do not grow.
    ASSERT_TRUE(other.saveDesignFile(userFile("w2.dwd")));
    EXPECT_EQ(read(userFile("w2.dwd")), design);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

// A file that cannot be read as a design is refused with one prompt giving its path and reason,
// and the width of 444 set beforehand survives each refusal.
TEST_F(DHTMLWindowFormTest, BadFilesAndNamesAreRefusedWithoutLoss)
{
    PromptRecorder prompts;
    TfrmDwindow d;
    static_cast<QSpinBox *>(d.control("aWidth"))->setValue(444);
    const Design before = d.design();
    // The three rows cover a value that is not a number, a file holding NUL bytes and a 2 MiB
    // file.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } files[] = {
        {"text.dwd", "aHeight=tall\r\n", "\"tall\" is not a whole number for aHeight (line 1)"},
        {"binary.dwd", QByteArray("aHeight=1\0\0", 11), "It holds no DHTML window design."},
        {"huge.dwd", QByteArray(2 * 1024 * 1024, 'x'), "It is too large to be a DHTML window design."},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(RowLabel(files, f));
        QFile out(userFile(f.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        out.close();
        // The prompts are cleared on each pass, so each comparison sees only the prompt for that
        // row's file.
        prompts.clear();
        EXPECT_FALSE(d.loadDesignFile(userFile(f.name))) << f.name;
        EXPECT_EQ(prompts.texts(), QStringList{"The design file could not be opened:\n\n" + userFile(f.name) + "\n\n"
                                               + QString::fromLatin1(f.reason)});
        EXPECT_EQ(d.design(), before) << f.name;
    }
    // A reserved word typed as the name cannot be saved: the script would not run.
    static_cast<QLineEdit *>(d.control("aWindowName"))->setText("window");
    prompts.clear();
    EXPECT_FALSE(d.saveDesignFile(userFile("w.dwd")));
    EXPECT_FALSE(QFile::exists(userFile("w.dwd")));
    EXPECT_EQ(prompts.texts().size(), 1);
}

// Closing with unsaved changes asks once; Cancel keeps the window open, and No closes it without
// saving.
TEST_F(DHTMLWindowFormTest, UnsavedChangesAreAskedAboutOnClose)
{
    PromptRecorder prompts;
    // A QPointer turns null when the designer is deleted, which shows that closing also destroys
    // it.
    QPointer<TfrmDwindow> d = new TfrmDwindow;
    d->show();
    static_cast<QSpinBox *>(d->control("aHeight"))->setValue(222);
    // The answer is queued before close() so that the recorder supplies it when the question is
    // asked.
    prompts.queueAnswer(PromptButton::Cancel);
    EXPECT_FALSE(d->close());
    EXPECT_EQ(prompts.texts(), QStringList{"The current file has changed.\n\nDo you want to save the changes?"});
    EXPECT_TRUE(d->isVisible());
    prompts.queueAnswer(PromptButton::No);
    EXPECT_TRUE(d->close());
    // The deletion may be deferred to the event loop, so the test waits up to ten seconds for the
    // pointer to clear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.isNull(); }, 10000));
}

// A designer opened from the active window is its own top-level window, yet closing that main
// window asks the designer about its changes first.
TEST_F(DHTMLWindowFormTest, DesignersCloseWithTheirWindow)
{
    PromptRecorder prompts;
    QWidget main;
    // The label is a child of main, so it is not among the top-level widgets scanned below.
    new QLabel(QStringLiteral("a window with children of its own"), &main);
    main.show();
    QApplication::setActiveWindow(&main);
    ShowDHTMLWindowDesigner();
    // Only visible designers are collected, so designers that are hidden but not yet deleted do
    // not count.
    QList<TfrmDwindow *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *designer = qobject_cast<TfrmDwindow *>(w); designer && designer->isVisible())
            open << designer;
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->parentWidget(), nullptr) << "its own top-level window";
    QPointer<TfrmDwindow> designer = open[0];
    static_cast<QSpinBox *>(designer->control("aWidth"))->setValue(321);
    prompts.queueAnswer(PromptButton::Cancel);
    // Cancel in the designer's question also stops main from closing, and the designer stays
    // alive.
    EXPECT_FALSE(main.close()) << "cancelled in the designer";
    EXPECT_TRUE(designer);
    prompts.queueAnswer(PromptButton::No);
    // With No, main closes and the designer is then destroyed.
    EXPECT_TRUE(main.close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return designer.isNull(); }, 10000));
}

} // namespace
