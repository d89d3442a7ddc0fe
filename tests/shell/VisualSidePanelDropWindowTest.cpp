// A row dragged from the side panel onto the Visual Editor: the caret follows the mouse, and the
// drop does what the page shown does with it in the visual view (the character goes in, the other
// pages say to use the code editor). Data that is not the side panel's own drag is refused and
// never reaches the page. The drags are handed to the window as the editor hands them over.
#include "VisualWindowFixture.h"
#include "XHand.h"

#include "commands/CommandNumbers.h"
#include "documents/EditorSettings.h"
#include "shell/sidepanel/CharactersPage.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/ScriptPage.h"
#include "shell/sidepanel/SidePanel.h"
#include "shell/sidepanel/SidePanelRules.h"
#include "shell/sidepanel/SnippetsPage.h"
#include "shell/sidepanel/TagsPage.h"

#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace {

const QByteArray page = "<html><body>\r\n<p>Alpha</p>\r\n<p>Beta</p>\r\n</body></html>\r\n";

class VisualSidePanelDropWindowTest : public VisualWindowFixture
{
protected:
    void SetUp() override
    {
        VisualWindowFixture::SetUp();
        Settings->ShowSnipAlert = false;
    }

    TSidePanel &panel() { return *window->pnlSidePanel; }

    // A point of the editor just right of the end of the first paragraph's text.
    QPoint afterAlpha()
    {
        const QVariantList at = visual
                                    ->Evaluate(QStringLiteral("(() => { const r = document.createRange();"
                                                              " r.selectNodeContents(document.querySelector('p'));"
                                                              " const b = r.getBoundingClientRect();"
                                                              " return [b.right + 20, b.top + b.height / 2]; })()"))
                                    .value_or(QVariant())
                                    .toList();
        EXPECT_EQ(at.size(), 2);
        const qreal zoom = visual->View()->zoomFactor() > 0 ? visual->View()->zoomFactor() : 1.0;
        return visual->View()->mapTo(visual,
                                     QPointF(at.value(0).toReal() * zoom, at.value(1).toReal() * zoom).toPoint());
    }

    QString caret()
    {
        return evaluate(QStringLiteral("(() => { const s = getSelection();"
                                       " return s.anchorNode.textContent + ':' + s.anchorOffset; })()"));
    }

    // The drag entering the editor at Point, as the editor hands it over; whether it was taken.
    bool dragOver(const QMimeData &data, const QPoint &point)
    {
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        emit visual->DragOver(&enter, point);
        return enter.isAccepted();
    }

    bool drop(const QMimeData &data, const QPoint &point)
    {
        QDropEvent event(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        event.ignore();
        emit visual->DragDrop(&event, point);
        return event.isAccepted();
    }

    static void sidePanelData(QMimeData &data, int page)
    {
        data.setData(QLatin1String(SidePanelDragType), QByteArray::number(page));
    }

    // The € row of the Characters page selected and its drag started, as the list starts it.
    void startEuroDrag()
    {
        window->RunCommand(Cmd::SpecialCharsTab);
        TPanelTree *list = panel().Characters()->lvSpecChars;
        for (int index = 0; index < list->topLevelItemCount(); ++index)
            if (list->topLevelItem(index)->text(0) == QLatin1String("&euro;"))
                list->setCurrentItem(list->topLevelItem(index));
        ASSERT_EQ(list->OnStartDrag(), QStringLiteral("&euro;"));
    }
};

} // namespace

// The € row dropped just after "Alpha", the caret having been elsewhere: the caret goes to the
// mouse while the drag moves, and the page saved from the File menu holds the reference there.
TEST_F(VisualSidePanelDropWindowTest, ACharacterDroppedGoesInWhereTheMouseIsAndIsSavedAsItsReference)
{
    openInVisualView(page);
    caretAfter(QStringLiteral("Beta"));
    ASSERT_NO_FATAL_FAILURE(startEuroDrag());
    QMimeData data;
    sidePanelData(data, SidePanelRules::CharactersPage);
    const QPoint point = afterAlpha();
    ASSERT_TRUE(dragOver(data, point));
    EXPECT_TRUE(QTest::qWaitFor([&] { return caret() == QLatin1String("Alpha:5"); }, 10000)) << caret().toStdString();
    caretAfter(QStringLiteral("Beta"));
    ASSERT_TRUE(drop(data, point));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(QStringLiteral("Alpha\u20AC")); }, 10000))
        << pageText().toStdString();
    EXPECT_TRUE(prompts.prompts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(savedBytes().toStdString(), "<html><body>\r\n<p>Alpha&euro;</p>\r\n<p>Beta</p>\r\n</body></html>\r\n");
}

// The other pages take the drop and say, each with its own note, that their rows go in by the
// code editor; the page stays as it was.
TEST_F(VisualSidePanelDropWindowTest, TheOtherPagesAnswerWithTheirNoteAndLeaveThePage)
{
    struct Row {
        const char *name;
        int command;
        int page;
        std::function<TPanelTree *()> tree;
        bool itemInCategory; // the row is the first item of the first category
        QString note;
        QString caption;
    };
    const Row rows[] = {
        {"Tags", Cmd::XHTMLTagsTab, SidePanelRules::TagsPage, [&] { return panel().Tags()->tvHTML; }, false,
         QStringLiteral("To drag and drop Tags please use the code editor."), QStringLiteral("Please Note")},
        {"Snippets", Cmd::SnippetsTab, SidePanelRules::SnippetsPage, [&] { return panel().Snippets()->tvSnippets; },
         false, QStringLiteral("To drag and drop Snippets please use the code editor."), QStringLiteral("Please Note")},
        {"Javascript", Cmd::JavaScriptsTab, SidePanelRules::JavascriptPage,
         [&] { return panel().Javascript()->tvItems; }, true,
         QStringLiteral("To drag and drop JavaScript's please use the code editor."), QStringLiteral("Please note")},
        {"DHTML", Cmd::DHTMLTab, SidePanelRules::DhtmlPage, [&] { return panel().Dhtml()->tvItems; }, true,
         QStringLiteral("To drag and drop DHTML please use the code editor."), QStringLiteral("Please note")},
    };
    openInVisualView(page);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        prompts.clear();
        window->RunCommand(row.command);
        ASSERT_EQ(panel().ActivePage(), row.page);
        TPanelTree *tree = row.tree();
        ASSERT_GT(tree->topLevelItemCount(), 0);
        QTreeWidgetItem *item = tree->topLevelItem(0);
        if (row.itemInCategory) {
            ASSERT_GT(item->childCount(), 0);
            item = item->child(0);
        }
        tree->setCurrentItem(item);
        ASSERT_FALSE(tree->OnStartDrag().isEmpty());
        QMimeData data;
        sidePanelData(data, row.page);
        const QPoint point = afterAlpha();
        ASSERT_TRUE(dragOver(data, point));
        ASSERT_TRUE(drop(data, point));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.prompts().isEmpty(); }, 10000));
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.prompts().first().text, row.note);
        EXPECT_EQ(prompts.prompts().first().caption, row.caption);
        EXPECT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    }
    EXPECT_EQ(savedBytes().toStdString(), page.toStdString());
}

// Another program's text or files, the side panel's type without a drag started, and a drag
// from the Files page are refused or put nothing in; the € row dropped after them is the only
// thing the saved page gains.
TEST_F(VisualSidePanelDropWindowTest, NothingButTheSidePanelsOwnDragReachesThePage)
{
    openInVisualView(page);
    const QPoint point = afterAlpha();
    panel().FDragText.clear();
    {
        SCOPED_TRACE("the side panel's type with no drag text");
        QMimeData data;
        sidePanelData(data, SidePanelRules::CharactersPage);
        EXPECT_FALSE(dragOver(data, point));
        EXPECT_FALSE(drop(data, point));
    }
    ASSERT_NO_FATAL_FAILURE(startEuroDrag());
    {
        SCOPED_TRACE("another program's text");
        QMimeData data;
        data.setText(QStringLiteral("<script>alert(1)</script>"));
        EXPECT_FALSE(dragOver(data, point));
        EXPECT_FALSE(drop(data, point));
    }
    {
        SCOPED_TRACE("a file");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(files.write(QStringLiteral("other.html"), "<b>Other</b>"))});
        EXPECT_FALSE(dragOver(data, point));
        EXPECT_FALSE(drop(data, point));
    }
    {
        SCOPED_TRACE("a row of the Files page");
        window->RunCommand(Cmd::FilesTab);
        QMimeData data;
        sidePanelData(data, SidePanelRules::FilesPage);
        drop(data, point);
    }
    ASSERT_NO_FATAL_FAILURE(startEuroDrag());
    QMimeData data;
    sidePanelData(data, SidePanelRules::CharactersPage);
    ASSERT_TRUE(drop(data, point));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(QStringLiteral("Alpha\u20AC")); }, 10000))
        << pageText().toStdString();
    EXPECT_TRUE(prompts.prompts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(savedBytes().toStdString(), "<html><body>\r\n<p>Alpha&euro;</p>\r\n<p>Beta</p>\r\n</body></html>\r\n");
}

namespace {

// The same on a display (xcb under Xvfb, as ctest runs it), with the X pointer moved by xdotool as
// a hand moves a mouse: the list starts its real drag, and the Visual Editor is found under the
// pointer. The steps of the hand are taken from a timer, as the drag runs its own event loop.
class VisualSidePanelDragOnXcb : public VisualSidePanelDropWindowTest
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "a real drag needs the pointer of an X screen";
        VisualSidePanelDropWindowTest::SetUp();
    }

    static bool moveTo(const QPoint &at) { return movePointerTo(at); }
};

} // namespace

TEST_F(VisualSidePanelDragOnXcb, TheEuroRowDraggedWithThePointerIsSavedAsItsReference)
{
    openInVisualView(page);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    caretAfter(QStringLiteral("Beta"));
    window->RunCommand(Cmd::SpecialCharsTab);
    TPanelTree *list = panel().Characters()->lvSpecChars;
    QTreeWidgetItem *row = nullptr;
    for (int index = 0; index < list->topLevelItemCount() && !row; ++index)
        if (list->topLevelItem(index)->text(0) == QLatin1String("&euro;"))
            row = list->topLevelItem(index);
    ASSERT_TRUE(row);
    list->scrollToItem(row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && list->viewport()->isVisible(); }, 10000));
    const QPoint from = list->viewport()->mapToGlobal(list->visualItemRect(row).center());
    const QPoint to = visual->mapToGlobal(afterAlpha());
    panel().FDragText.clear();

    // Whether the editor has taken the drag at the place of the drop.
    bool overTaken = false;
    QObject::connect(visual, &TVisualEditor::DragOver, window.get(), [&](QDragMoveEvent *event, const QPoint &at) {
        overTaken = event->isAccepted() && (at - visual->mapFromGlobal(to)).manhattanLength() < 3;
    });
    ASSERT_TRUE(moveTo(from));
    ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    enum class Step { Pressed, Dragging, Over, Released, GaveUp } step = Step::Pressed;
    int nudge = 0;
    // The drag runs its own loop until the button is let go, so the hand lets it go in time
    // whatever happened.
    const QDeadlineTimer handDeadline(20000);
    QTimer hand;
    hand.setInterval(50);
    QObject::connect(&hand, &QTimer::timeout, [&] {
        if (handDeadline.hasExpired()) {
            xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
            step = Step::GaveUp;
            hand.stop();
            return;
        }
        switch (step) {
        case Step::Pressed:
            // A few pixels at a time until the list starts the drag.
            if (!panel().FDragText.isEmpty())
                step = Step::Dragging;
            else
                moveTo(from + QPoint(0, 4 * ++nudge));
            break;
        case Step::Dragging:
            moveTo(to + QPoint(-10, 0));
            moveTo(to);
            step = Step::Over;
            break;
        case Step::Over:
            if (overTaken) {
                xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
                step = Step::Released;
                hand.stop();
            } else {
                moveTo(to + QPoint(0, nudge++ % 2)); // the next move over the place
            }
            break;
        case Step::Released:
        case Step::GaveUp: break;
        }
    });
    hand.start();
    const bool inserted = QTest::qWaitFor(
        [&] {
            return step == Step::GaveUp
                   || (step == Step::Released && pageText().contains(QStringLiteral("Alpha\u20AC")));
        },
        30000);
    hand.stop();
    if (step != Step::Released && step != Step::GaveUp)
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_TRUE(inserted && step == Step::Released) << "step " << int(step) << ", page: " << pageText().toStdString();
    EXPECT_TRUE(prompts.prompts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(savedBytes().toStdString(), "<html><body>\r\n<p>Alpha&euro;</p>\r\n<p>Beta</p>\r\n</body></html>\r\n");
}
