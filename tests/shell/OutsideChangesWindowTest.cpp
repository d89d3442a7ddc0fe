// A file changed by another program while it is open in the real window: File > Save asks before
// it overwrites the other version, and coming back to the window offers a reload.
#include "MainWindowFixture.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "platform/FolderWatch.h"

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <Qsci/qsciscintilla.h>

namespace {

void typeInto(TSynMemo *editor, const QByteArray &text)
{
    editor->Editor()->SendScintilla(QsciScintillaBase::SCI_REPLACESEL, static_cast<unsigned long>(0), text.constData());
}

} // namespace

class OutsideChangesWindow : public MainWindowTest
{
protected:
    // Another window of the desktop takes the activation, then the main window gets it back.
    void leaveAndComeBack(const std::function<void()> &whileAway)
    {
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 5000));
        whileAway();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 5000));
    }
    QStringList captions() const
    {
        QStringList list;
        for (const PromptRequest &request : prompts.prompts())
            list << request.caption;
        return list;
    }
};

TEST_F(OutsideChangesWindow, SaveAsksBeforeOverwritingAndActivationOffersAReload)
{
    const QString page = home.write(QStringLiteral("site/page.html"), "<p>first</p>");
    openWindow({page});
    ASSERT_EQ(window->Documents()->Count(), 1);
    typeInto(window->SynEditor, "<!-- mine -->");
    prompts.clear();

    // Changed outside while the window stays active: Save asks; No keeps their version.
    home.write(QStringLiteral("site/page.html"), "<p>theirs, longer</p>");
    prompts.queueAnswer(PromptButton::No);
    item("miSave")->trigger();
    EXPECT_EQ(captions(), QStringList{QStringLiteral("File Changed")});
    EXPECT_EQ(home.read(QStringLiteral("site/page.html")), QByteArray("<p>theirs, longer</p>"));
    EXPECT_TRUE(DocumentIsModified(-1));

    // Coming back to the window: the change is offered for reload; Yes brings their version in.
    prompts.clear();
    prompts.queueAnswer(PromptButton::Yes);
    leaveAndComeBack([&] { home.write(QStringLiteral("site/page.html"), "<p>theirs again</p>"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.prompts().isEmpty(); }, 5000));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("File Changed")});
    EXPECT_TRUE(prompts.prompts()[0].text.contains(QStringLiteral("reload")));
    EXPECT_EQ(window->Documents()->StoredText(*GetDocumentRec(-1)), QByteArray("<p>theirs again</p>"));
    EXPECT_FALSE(DocumentIsModified(-1));

    // Nothing changed since: leaving and coming back asks nothing, and Save writes at once.
    prompts.clear();
    leaveAndComeBack([] {});
    QCoreApplication::processEvents();
    typeInto(window->SynEditor, "<!-- mine -->");
    item("miSave")->trigger();
    EXPECT_TRUE(prompts.prompts().isEmpty());
    const QByteArray saved = home.read(QStringLiteral("site/page.html"));
    EXPECT_TRUE(saved.contains("<!-- mine -->") && saved.contains("<p>theirs again</p>")) << saved.constData();

    // Removed while away: said once, the text stays open.
    leaveAndComeBack([&] { QFile::remove(page); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.prompts().isEmpty(); }, 5000));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("File Removed")});
    EXPECT_EQ(window->Documents()->Count(), 1);
    EXPECT_EQ(window->Documents()->StoredText(*GetDocumentRec(-1)), saved);
}

// Their version kept once (No), then overwritten (Yes): the program's own write is no change of
// another program, and coming back to the window asks nothing.
TEST_F(OutsideChangesWindow, AnOverwriteAfterAKeptVersionIsNotOfferedForReload)
{
    const QString page = home.write(QStringLiteral("site/page.html"), "<p>first</p>");
    openWindow({page});
    typeInto(window->SynEditor, "<!-- mine -->");
    home.write(QStringLiteral("site/page.html"), "<p>theirs, longer</p>");
    prompts.clear();
    prompts.queueAnswer(PromptButton::No);
    item("miSave")->trigger();
    ASSERT_EQ(captions(), QStringList{QStringLiteral("File Changed")});
    prompts.clear();
    prompts.queueAnswer(PromptButton::Yes);
    item("miSave")->trigger();
    ASSERT_EQ(captions(), QStringList{QStringLiteral("File Changed")});
    EXPECT_TRUE(home.read(QStringLiteral("site/page.html")).contains("<!-- mine -->"));
    prompts.clear();
    leaveAndComeBack([] {});
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.prompts().isEmpty()) << prompts.prompts().value(0).text.toStdString();
}

// The window stays active (no window manager gives activations): a change of an open page by
// another program is offered for reload when it is written, not only at the next save; the
// program's own save, and its preview copies beside the page, ask nothing.
TEST_F(OutsideChangesWindow, AChangeIsOfferedWhenWrittenWithoutAnActivation)
{
    const QString page = home.write(QStringLiteral("site/page.html"), "<p>first</p>");
    openWindow({page});
    prompts.clear();
    prompts.queueAnswer(PromptButton::Yes);
    home.write(QStringLiteral("site/page.html"), "<p>theirs</p>");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.prompts().isEmpty(); }, 10000)) << "the change went unnoticed";
    EXPECT_EQ(captions(), QStringList{QStringLiteral("File Changed")});
    EXPECT_TRUE(prompts.prompts()[0].text.contains(QStringLiteral("reload")));
    EXPECT_EQ(window->Documents()->StoredText(*GetDocumentRec(-1)), QByteArray("<p>theirs</p>"));

    prompts.clear();
    typeInto(window->SynEditor, "<!-- mine -->");
    item("miSave")->trigger();
    home.write(QStringLiteral("site/.~tmp1-x.html"), "a preview copy");
    EXPECT_FALSE(QTest::qWaitFor([&] { return !prompts.prompts().isEmpty(); }, 4 * FolderWatch::BatchIntervalMs))
        << prompts.prompts().value(0).text.toStdString();
    EXPECT_TRUE(home.read(QStringLiteral("site/page.html")).contains("<!-- mine -->"));
}
