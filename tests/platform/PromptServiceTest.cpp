/*
 * Tests the prompt calls along three routes. While a PromptRecorder exists, each request is
 * recorded and answered from answers queued beforehand. Without one, a real QMessageBox is shown.
 * A zero-delay timer, which fires only once the box's modal loop runs, inspects the box and clicks
 * a button so the blocking call can return. With a log file named in the environment, each prompt
 * is written as one line and answered without any window.
 */
#include "platform/PromptService.h"
#include "support/PromptRecorder.h"
#include "support/TempTree.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

TEST(PromptService, HandlerSeesExactRequestAndAnswers)
{
    PromptRecorder recorder;
    // The queued answer is what AskQuestion returns, so no box is shown.
    recorder.queueAnswer(PromptButton::No);
    const PromptButton answer = AskQuestion(QStringLiteral("Save changes?"), QStringLiteral("Confirm"),
                                            PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    EXPECT_EQ(answer, PromptButton::No);
    ASSERT_EQ(recorder.prompts().size(), 1);
    EXPECT_EQ(recorder.prompts()[0].text, QStringLiteral("Save changes?"));
    EXPECT_EQ(recorder.prompts()[0].caption, QStringLiteral("Confirm"));
    // The icon is not given by the caller; AskQuestion sets Question itself.
    EXPECT_EQ(recorder.prompts()[0].icon, PromptIcon::Question);
}

TEST(PromptService, ShowMessageUsesTheApplicationTitle)
{
    PromptRecorder recorder;
    // The caption ShowMessage uses comes from this process-wide display name.
    QApplication::setApplicationDisplayName(QStringLiteral("Velvor HTML Editor"));
    ShowMessage(QStringLiteral("Hello"));
    ASSERT_EQ(recorder.prompts().size(), 1);
    EXPECT_EQ(recorder.prompts()[0].caption, QStringLiteral("Velvor HTML Editor"));
    // ShowMessage offers only an Ok button.
    EXPECT_EQ(recorder.prompts()[0].buttons, PromptButtons(PromptButton::Ok));
}

// The real box shows the untranslated captions and maps the pressed button back.
TEST(PromptService, RealBoxHasPlainCaptionsAndReturnsThePressedButton)
{
    QStringList captions;
    // AskQuestion blocks in the box's loop, so this callback runs while the box is open. All
    // captions are read first, because a click closes the box.
    QTimer::singleShot(0, [&captions] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            for (QAbstractButton *button : box->buttons())
                captions << button->text();
            // Clicking "No" ends the modal loop, and the pressed button is mapped back to
            // PromptButton::No.
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QStringLiteral("No"))
                    button->click();
        }
    });
    const PromptButton answer = AskQuestion(QStringLiteral("Q"), QStringLiteral("C"),
                                            PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    EXPECT_EQ(answer, PromptButton::No);
    // Sorted because the order of buttons in the box follows the platform's layout, not the order
    // of the flags.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Cancel"), QStringLiteral("No"), QStringLiteral("Yes")}));
}

// Tag names in a message are text: the box shows "<body>" and "<title>" as written, not as markup.
TEST(PromptService, RealBoxShowsTagNamesAsText)
{
    // The third text checks that an entity and plain markup also stay literal.
    const QString texts[] = {
        QStringLiteral("The document appears to have extra <body> tags. \n\nRemove one."),
        QStringLiteral("The document appears to have extra <title> tags."),
        QStringLiteral("<b>bold</b> &amp; <p>"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        QString shown;
        QTimer::singleShot(0, [&shown] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible())
                    continue;
                // The label is looked up by the object name QMessageBox gives its message label.
                if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                    // What the label draws: its text as a document of the format it shows.
                    QTextDocument drawn;
                    if (label->textFormat() == Qt::PlainText)
                        drawn.setPlainText(label->text());
                    else
                        drawn.setHtml(label->text());
                    shown = drawn.toPlainText();
                }
                // Without this click ShowPrompt would never return and the test would hang.
                box->buttons().first()->click();
            }
        });
        ShowPrompt(
            {.text = text, .caption = QStringLiteral("Can't Switch to Visual Mode"), .icon = PromptIcon::Warning});
        EXPECT_EQ(shown, text);
    }
}

// Unattended runs log each prompt as one line and answer it as a closed box, showing no window.
TEST(PromptService, PromptLogRecordsEachPromptAndAnswersLikeClosingTheBox)
{
    TempTree folder;
    const QString log = folder.path(QStringLiteral("prompts.log"));
    // Setting this variable switches prompts to log mode; it is unset right after the three calls
    // so that later tests get real boxes again.
    qputenv("VELVOR_PROMPT_LOG", QFile::encodeName(log));
    const PromptButton question = AskQuestion(QStringLiteral("Save changes to\n\na.html?"), QStringLiteral("Confirm"),
                                              PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    const PromptButton yesNo = AskQuestion(QStringLiteral("Reload?"), QStringLiteral("Reload"),
                                           PromptButton::Yes | PromptButton::No);
    const PromptButton ok = ShowPrompt({.text = QStringLiteral("Done"), .caption = QStringLiteral("Info")});
    qunsetenv("VELVOR_PROMPT_LOG");

    // Each answer depends on the buttons offered: Cancel for yes/no/cancel, No for yes/no, Ok for
    // a plain message.
    EXPECT_EQ(question, PromptButton::Cancel);
    EXPECT_EQ(yesNo, PromptButton::No);
    EXPECT_EQ(ok, PromptButton::Ok);
    // Each line is the caption, a tab, then the text, with newlines written as a backslash and n
    // so that one prompt stays on one line.
    EXPECT_EQ(folder.read(QStringLiteral("prompts.log")),
              QByteArray("Confirm\tSave changes to\\n\\na.html?\nReload\tReload?\nInfo\tDone\n"));
    // No visible message box may be left, which shows that log mode opened no window.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox *>(widget) && widget->isVisible());
}
