#pragma once
// The real main window with a page opened from a file and shown in the Visual Editor tab, and the
// user's ways into it: clicks on the tabs and on the items of the menus, selections in the page.
#include "MainWindowFixture.h"

#include "documents/Documents.h"
#include "documents/WorkspaceHost.h"
#include "documents/editor/SynMemo.h"
#include "platform/pages/PageView.h"
#include "support/PageFocus.h"
#include "support/TempTree.h"
#include "visual/VisualEditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

class VisualWindowFixture : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openWindowForViewSwitches();
    }

    // The page opened from a file and shown in the Visual Editor tab, clicked as the user clicks it.
    void openInVisualView(const QByteArray &bytes)
    {
        ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/page.html"), bytes)));
        clickPage(WorkspaceHost::VisualPage);
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage)
            << prompts.texts().join(QLatin1Char('|')).toStdString();
        visual = window->VisualEditor;
    }

    void clickPage(int page)
    {
        QTabBar *tabs = window->pcEditor->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    // The code view's text after a click on the Code Editor tab.
    QByteArray codeViewText()
    {
        clickPage(WorkspaceHost::CodePage);
        EXPECT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
        return window->SynEditor->Text();
    }

    // The code view taken back by its tab, and the document saved from the File menu.
    QByteArray savedBytes(const QString &file = QStringLiteral("site/page.html"))
    {
        codeViewText();
        clickMenuItem("mnuFile", "miSave");
        return files.read(file);
    }

    // Selects Length characters of the first text node holding Word, from the word's start.
    void selectWord(const QString &word, int length = -1)
    {
        for (const TVisualEditor::Word &candidate : visual->Words())
            if (candidate.text == word) {
                ASSERT_TRUE(
                    visual->SelectText(candidate.node, candidate.offset, length < 0 ? int(word.size()) : length));
                return;
            }
        FAIL() << "no word " << word.toStdString();
    }

    // The caret just after the word, or just before it.
    void caretAfter(const QString &word) { caretBeside(word, true); }
    void caretBefore(const QString &word) { caretBeside(word, false); }
    void caretBeside(const QString &word, bool after)
    {
        for (const TVisualEditor::Word &candidate : visual->Words())
            if (candidate.text == word) {
                ASSERT_TRUE(visual->SelectText(candidate.node, candidate.offset + (after ? int(word.size()) : 0), 0));
                return;
            }
        FAIL() << "no word " << word.toStdString();
    }

    // Puts the caret (or the selection) into the Index-th text node that holds Text, from Offset
    // for Length characters.
    void selectInText(const QString &text, int index, int offset, int length)
    {
        const QString script = QStringLiteral(
                                   "(() => { const w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT); "
                                   "let n = 0; for (let t = w.nextNode(); t; t = w.nextNode()) { "
                                   "if (t.data.indexOf('%1') < 0 || n++ !== %2) continue; "
                                   "const at = t.data.indexOf('%1') + %3; const r = document.createRange(); "
                                   "r.setStart(t, at); r.setEnd(t, at + %4); "
                                   "getSelection().removeAllRanges(); getSelection().addRange(r); return 'yes'; } "
                                   "return 'no'; })()")
                                   .arg(text)
                                   .arg(index)
                                   .arg(offset)
                                   .arg(length);
        ASSERT_EQ(evaluate(script), QStringLiteral("yes")) << text.toStdString();
    }

    // The caret just after the first Text of the page's text.
    void caretAfterText(const QString &text) { selectInText(text, 0, int(text.size()), 0); }

    // Keys sent with Send to the page, which has the focus already (see focusPage; the caret is
    // put in after it, since the frame taking the focus later may leave it where typing inserts
    // nothing), until Arrived holds.
    void pressKeys(const std::function<void(QWidget *)> &send, const std::function<bool()> &arrived)
    {
        ASSERT_EQ(evaluate(QStringLiteral("document.hasFocus()")), QStringLiteral("true"));
        send(visual->View()->InputWidget());
        ASSERT_TRUE(QTest::qWaitFor(arrived, 10000)) << pageText().toStdString();
    }

    // Text typed with the real keys where the caret is, until the page shows it.
    void type(const QString &text)
    {
        pressKeys([&](QWidget *keys) { QTest::keyClicks(keys, text); }, [&] { return pageText().contains(text); });
    }

    // One key with its modifiers, until Arrived holds.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::function<bool()> &arrived)
    {
        pressKeys([&](QWidget *keys) { QTest::keyClick(keys, key, modifiers); }, arrived);
    }

    // The page after a new round of the table.
    void nextRow()
    {
        TearDown();
        SetUp();
    }

    // The page with its one occurrence of Before replaced by After.
    static QByteArray replaced(QByteArray page, const QByteArray &before, const QByteArray &after)
    {
        EXPECT_EQ(page.count(before), 1) << before.toStdString();
        return page.replace(before, after);
    }

    QString evaluate(const QString &expression) { return visual->Evaluate(expression).value_or(QVariant()).toString(); }
    QString pageText() { return evaluate(QStringLiteral("document.body.textContent")); }

    // Keys reach the page only once its frame has the focus, which on a busy machine comes a while
    // after the window's. The caret the tests put in by script is where a user clicks, and the
    // click also gives the editable body the focus; without a focused element the page takes the
    // keys but types nothing. When the frame's focus came before the caret the body has none, and
    // gets it here as the click gives it, with the caret kept.
    void focusPage()
    {
        window->activateWindow();
        visual->View()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(QStringLiteral("document.hasFocus()")) == "true"; }, 10000));
        ASSERT_EQ(evaluate(FocusPageKeepingCaretScript()), "focused");
    }

    static bool clipboardHolds(const QString &text)
    {
        return QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == text; }, 10000);
    }

    // The window's items follow the page's report, which arrives after the page's event.
    bool waitEnabled(const char *name, bool enabled = true)
    {
        return QTest::qWaitFor([&] { return item(name)->isEnabled() == enabled; }, 10000);
    }

    // The item as the user clicks it in that menu: it must be there and enabled.
    void clickMenuItem(const char *menuName, const char *itemName)
    {
        QMenu *menu = window->Bars()->Menu(QLatin1String(menuName));
        ASSERT_TRUE(menu) << menuName;
        QAction *action = item(itemName);
        ASSERT_TRUE(action) << itemName;
        ASSERT_TRUE(menu->actions().contains(action)) << itemName << " is not in " << menuName;
        ASSERT_TRUE(waitEnabled(itemName)) << itemName << " stays disabled";
        action->trigger();
    }

    TempTree files;
    TVisualEditor *visual = nullptr;
};
