// The table, layer and Move Text items change the visual view's page by script; in the real main
// window each is one step of the page's own undo, in order with what the user typed: Edit > Undo
// and Redo, and Ctrl+Z and Ctrl+Y in the page, take them back and bring them again one at a time,
// and the code view gets the document's own bytes back where nothing is left changed.
#include "VisualWindowFixture.h"

#include "documents/DocumentRec.h"
#include "platform/pages/PageView.h"
#include "support/DialogRunner.h"
#include "visual/panels/DHTMLPropPanel.h"

#include <Qsci/qsciscintilla.h>

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace {

class VisualUndoStepsWindowTest : public VisualWindowFixture
{
protected:
    QWidget *keys() const { return visual->View()->InputWidget(); }

    // What the code view would get now, read the way the switch reads it.
    QByteArray pageBytes() { return visual->DocumentHtml(); }

    void type(const QString &text, const QByteArray &expected)
    {
        focusPage();
        QTest::keyClicks(keys(), text);
        QByteArray now;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (now = pageBytes()) == expected; }, 10000)) << now.toStdString();
    }

    // Edit > Undo or Redo clicked, or Ctrl+Z or Ctrl+Y typed in the page; then the page must hold
    // Expected and the two items must be enabled as the page's undo now says.
    void undoOrRedo(bool undo, bool byKeys, const QByteArray &expected, bool canUndo, bool canRedo)
    {
        if (byKeys) {
            focusPage();
            QTest::keyClick(keys(), undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        } else {
            clickMenuItem("mnuEdit", undo ? "miUndo" : "miRedo");
        }
        QByteArray now;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (now = pageBytes()) == expected; }, 10000))
            << (undo ? "undo" : "redo") << " gave " << now.toStdString();
        EXPECT_TRUE(waitEnabled("miUndo", canUndo)) << (undo ? "after undo" : "after redo");
        EXPECT_TRUE(waitEnabled("miRedo", canRedo)) << (undo ? "after undo" : "after redo");
    }

    // From the last of States, undo back to the first, then redo up to the last again: each step
    // must give the state before or after it, with Undo and Redo enabled as far as they reach.
    void undoAndRedoThrough(const QList<QByteArray> &states, bool byKeys)
    {
        for (qsizetype i = states.size() - 1; i > 0; --i)
            undoOrRedo(true, byKeys, states[i - 1], i > 1, true);
        for (qsizetype i = 1; i < states.size(); ++i)
            undoOrRedo(false, byKeys, states[i], true, i < states.size() - 1);
    }

    // The item of the Design toolbar, clicked; it must be there and enabled.
    void clickDesignToolbarItem(const char *itemName)
    {
        QAction *action = item(itemName);
        ASSERT_TRUE(action) << itemName;
        bool onToolbar = false;
        for (QToolBar *bar : window->Bars()->ToolBars())
            onToolbar = onToolbar || bar->actions().contains(action);
        ASSERT_TRUE(onToolbar) << itemName << " is on no toolbar";
        ASSERT_TRUE(waitEnabled(itemName)) << itemName << " stays disabled";
        action->trigger();
    }

    TDHTMLPropPanel *propertyBar() const { return window->findChild<TDHTMLPropPanel *>(); }

    // The property bar comes to show the panel of the class, which follows the page's report.
    bool panelShown(const char *panelClass)
    {
        TDHTMLPropPanel *bar = propertyBar();
        return bar && QTest::qWaitFor(
                          [&] { return bar->isVisible() && bar->Panel() && bar->Panel()->ClassName() == panelClass; },
                          10000);
    }

    // The element clicked in the page, 20 pixels in from its top left corner, as the user picks a
    // picture; the property bar must then show the panel of the class.
    void clickElement(const char *id, const char *panelClass)
    {
        const std::optional<QVariant> box = visual->Evaluate(
            QStringLiteral("(() => { const b = document.getElementById('%1').getBoundingClientRect(); "
                           "return [Math.round(b.left + 20), Math.round(b.top + 20)]; })()")
                .arg(QLatin1String(id)));
        ASSERT_TRUE(box && box->toList().size() == 2);
        QTest::mouseClick(keys(), Qt::LeftButton, {}, QPoint(box->toList()[0].toInt(), box->toList()[1].toInt()));
        ASSERT_TRUE(panelShown(panelClass)) << id << " shows no " << panelClass;
    }

    // The shown panel's edit clicked, its text selected with Ctrl+A and Text typed over it key by
    // key, each key a real key event; the page must then hold Expected.
    void typeIntoField(const char *name, const QString &text, const QByteArray &expected)
    {
        auto *edit = qobject_cast<QLineEdit *>(propertyBar()->Panel()->Field(QLatin1String(name)));
        ASSERT_TRUE(edit) << name;
        window->activateWindow();
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 10000)) << name << " takes no focus";
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QByteArray now;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (now = pageBytes()) == expected; }, 10000)) << now.toStdString();
    }
};

const QByteArray windowTablePage = "<html><body>\r\n<p>before</p>\r\n<table border=1 class='grid'>\r\n"
                             "<tr><td>ant</td><td>bee</td></tr>\r\n<tr><td>cat</td><td>dog</td></tr>\r\n"
                             "</table>\r\n</body></html>\r\n";

} // namespace

TEST_F(VisualUndoStepsWindowTest, InsertRowIsOneStepBetweenTheTypedOnes)
{
    const QByteArray typedAbc = QByteArray(windowTablePage).replace("<td>ant</td>", "<td>antabc</td>");
    const QByteArray rowIn =
        QByteArray(typedAbc).replace("<tr><td>antabc", "<tr><td></td><td></td></tr><tr><td>antabc");
    const QByteArray typedD = QByteArray(rowIn).replace("antabc", "antabcd");
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "Ctrl+Z and Ctrl+Y typed in the page" : "Edit > Undo and Edit > Redo");
        openInVisualView(windowTablePage);
        caretAfter(QStringLiteral("ant"));
        type(QStringLiteral("abc"), typedAbc);
        clickMenuItem("pumDesign", "miInsertRow");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageBytes() == rowIn; }, 10000)) << pageBytes().toStdString();
        EXPECT_TRUE(GetDocumentRec(-1)->Modified);
        type(QStringLiteral("d"), typedD);

        undoAndRedoThrough({windowTablePage, typedAbc, rowIn, typedD}, byKeys);
        // The code view gets only the touched rows changed.
        EXPECT_EQ(codeViewText().toStdString(), typedD.toStdString());
        // Each round opens its page in a window of its own, so that its undo holds its own steps.
        TearDown();
        SetUp();
    }
}

TEST_F(VisualUndoStepsWindowTest, EachTableItemIsUndoneToTheBytesOfBeforeAndRedone)
{
    struct Row {
        const char *name;
        const char *caretAfter;
        const char *item;
        QByteArray after; // the code after the item
    };
    const auto edited = [](const char *from, const char *to) { return QByteArray(windowTablePage).replace(from, to); };
    const Row rows[] = {
        {"Insert Column", "bee", "miInsertColumn",
         edited("<td>ant</td><td>bee</td></tr>\r\n<tr><td>cat</td><td>dog</td>",
                "<td>ant</td><td></td><td>bee</td></tr>\r\n<tr><td>cat</td><td></td><td>dog</td>")},
        {"Delete Row", "bee", "miDeleteRow", edited("<tr><td>ant</td><td>bee</td></tr>\r\n", "")},
        {"Delete Column", "bee", "miDeleteColumn",
         edited("<td>ant</td><td>bee</td></tr>\r\n<tr><td>cat</td><td>dog</td>",
                "<td>ant</td></tr>\r\n<tr><td>cat</td>")},
        {"Merge Cells", "ant", "miMergeCells", edited("<td>ant</td><td>bee</td>", "<td colspan=\"2\">antbee</td>")},
        {"Split Cell", "ant", "miSplitCell",
         edited("<td>ant</td><td>bee</td></tr>\r\n<tr><td>cat</td>",
                "<td>ant</td><td></td><td>bee</td></tr>\r\n<tr><td colspan=\"2\">cat</td>")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(windowTablePage);
        caretAfter(QLatin1String(row.caretAfter));
        clickMenuItem("pumDesign", row.item);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageBytes() == row.after; }, 10000)) << pageBytes().toStdString();
        EXPECT_TRUE(GetDocumentRec(-1)->Modified);
        undoOrRedo(true, false, windowTablePage, false, true);
        // The way back to the code view hands over the document's own bytes, and the way in again
        // starts a page whose undo is empty.
        EXPECT_EQ(codeViewText().toStdString(), windowTablePage.toStdString());
        clickPage(WorkspaceHost::VisualPage);
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
        caretAfter(QLatin1String(row.caretAfter));
        clickMenuItem("pumDesign", row.item);
        undoOrRedo(true, false, windowTablePage, false, true);
        undoOrRedo(false, false, row.after, true, false);
        EXPECT_EQ(codeViewText().toStdString(), row.after.toStdString());
        TearDown();
        SetUp();
    }
}

// Each of them is one step, though the positioning writes three properties one call each.
TEST_F(VisualUndoStepsWindowTest, LayerUpMoveTextAndPositioningAreOneStepEach)
{
    const QByteArray page =
        "<html><body>\r\n<p>some words here</p>\r\n"
        "<div id=layer style='position: absolute; z-index: 3; left: 10px; top: 80px'>a layer</div>\r\n"
        "<div id=flow>in the flow</div>\r\n</body></html>\r\n";
    const auto selectElement = [this](const char *id) {
        evaluate(QStringLiteral("(() => { const r = document.createRange(); r.selectNode(document.getElementById('%1'));"
                                " getSelection().removeAllRanges(); getSelection().addRange(r); return 1; })()")
                     .arg(QLatin1String(id)));
    };
    openInVisualView(page);
    selectElement("layer");
    clickMenuItem("pumDesign", "miLayerUp");
    const QByteArray layerUp = QByteArray(page).replace(
        "<div id=layer style='position: absolute; z-index: 3; left: 10px; top: 80px'>",
        "<div id=layer style=\"position: absolute; z-index: 4; left: 10px; top: 80px;\">");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageBytes() == layerUp; }, 10000)) << pageBytes().toStdString();

    selectWord(QStringLiteral("words"));
    clickDesignToolbarItem("miMoveText");
    QByteArray moved;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (moved = pageBytes()).contains("POSITION: absolute;\">words</div>"); },
                                10000))
        << moved.toStdString();

    selectElement("flow");
    clickDesignToolbarItem("miToggleDragDrop");
    QByteArray positioned;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (positioned = pageBytes()).contains("<div id=flow style=\"position: absolute; left: "); },
        10000))
        << positioned.toStdString();

    undoOrRedo(true, false, moved, true, true);
    undoOrRedo(true, false, layerUp, true, true);
    undoOrRedo(true, false, page, false, true);
    EXPECT_EQ(codeViewText().toStdString(), page.toStdString());
    // Back in the visual view, the page is the document as written: nothing to undo.
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    EXPECT_TRUE(waitEnabled("miUndo", false));
}

// What is changed in the property bar's fields is one step of the page's undo each, in order with
// what is typed in the page: a picture's width typed in its field and a cell's colour chosen with
// its button go back with Edit > Undo to the document's own bytes, and come again with Redo.
TEST_F(VisualUndoStepsWindowTest, PropertyBarChangesAreStepsBetweenTheTypedOnes)
{
    const QByteArray page = "<html><body>\r\n<p>a picture <img id=\"pic\" src=\"a.gif\" width=\"80\" height=\"60\"></p>\r\n"
                            "<table border=\"1\">\r\n<tr><td id=\"cell\">ant</td></tr>\r\n</table>\r\n</body></html>\r\n";
    const QByteArray typedX = QByteArray(page).replace(">ant<", ">antx<");
    const QByteArray narrow = QByteArray(typedX).replace("width=\"80\"", "width=\"9\"");
    const QByteArray coloured =
        QByteArray(narrow).replace("<td id=\"cell\">", "<td id=\"cell\" bgcolor=\"#FF0000\">");
    const QByteArray typedY = QByteArray(coloured).replace(">antx<", ">antxy<");
    window->resize(1280, 800);
    openInVisualView(page);
    caretAfter(QStringLiteral("ant"));
    type(QStringLiteral("x"), typedX);

    // The picture clicked, and a new width typed over the old one in its field.
    clickElement("pic", "TDHTMLPropImage");
    typeIntoField("width", QStringLiteral("9"), narrow);
    EXPECT_TRUE(waitEnabled("miUndo"));

    // The cell's panel, and its background colour chosen in the colour dialog.
    caretAfter(QStringLiteral("antx"));
    ASSERT_TRUE(panelShown("TDHTMLPropCell"));
    auto *colourButton = qobject_cast<QPushButton *>(propertyBar()->Panel()->Field(QStringLiteral("bgColor")));
    ASSERT_TRUE(colourButton);
    WhenModal<QColorDialog>([](QColorDialog &dialog) {
        dialog.setCurrentColor(QColor(0xff, 0x00, 0x00));
        dialog.accept();
    });
    QTest::mouseClick(colourButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageBytes() == coloured; }, 10000)) << pageBytes().toStdString();

    caretAfter(QStringLiteral("antx"));
    type(QStringLiteral("y"), typedY);

    undoAndRedoThrough({page, typedX, narrow, coloured, typedY}, false);
    EXPECT_EQ(codeViewText().toStdString(), typedY.toStdString());
}

// A value typed into a field key by key is one step while the field keeps the focus: Undo gives back
// the value from before the typing, not the keys on the way, and Redo the value typed. What is then
// typed into another field, or into the same one after Undo and Redo, is a step of its own.
TEST_F(VisualUndoStepsWindowTest, AValueTypedIntoAFieldIsOneStep)
{
    const QByteArray page =
        "<html><body>\r\n<p>a picture <img id=\"pic\" src=\"a.gif\" width=\"80\" height=\"60\"></p>\r\n</body></html>\r\n";
    const QByteArray wide = QByteArray(page).replace("width=\"80\"", "width=\"120\"");
    const QByteArray tall = QByteArray(wide).replace("height=\"60\"", "height=\"75\"");
    const QByteArray low = QByteArray(wide).replace("height=\"60\"", "height=\"9\"");
    window->resize(1280, 800);
    openInVisualView(page);
    clickElement("pic", "TDHTMLPropImage");
    typeIntoField("width", QStringLiteral("120"), wide);
    typeIntoField("height", QStringLiteral("75"), tall);
    undoAndRedoThrough({page, wide, tall}, false);

    typeIntoField("height", QStringLiteral("9"), low);
    undoOrRedo(true, false, tall, true, true);
    undoOrRedo(false, false, low, true, false);
    EXPECT_EQ(codeViewText().toStdString(), low.toStdString());
}

// Typing is taken back a word at a time, a paragraph break on its own and an edit in another
// paragraph on its own, as the code view counts them, by Ctrl+Z and by Edit > Undo.
TEST_F(VisualUndoStepsWindowTest, TypingIsUndoneAWordOrABreakAtATime)
{
    const QByteArray page = "<html><body>\r\n<p>Alpha</p>\r\n<p>Beta</p>\r\n</body></html>\r\n";
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "Ctrl+Z and Ctrl+Y" : "Edit > Undo and Redo");
        openInVisualView(page);
        focusPage();
        caretAfterText(QStringLiteral("Alpha"));
        QList<QByteArray> states{pageBytes()};
        // The keys reach the page on their own way: a step is taken once the paragraphs hold all
        // of its text, never from a state halfway through a word.
        const auto paragraphs = [this] {
            return evaluate(QStringLiteral("Array.from(document.querySelectorAll('p'))"
                                           ".map(p => p.textContent.replace(/\\u00a0/g, ' ')).join('|')"));
        };
        const auto typeStep = [&](const std::function<void()> &keysOfTheStep, const QString &expected) {
            keysOfTheStep();
            QString now;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (now = paragraphs()) == expected; }, 10000))
                << now.toStdString() << " instead of " << expected.toStdString();
            states.append(pageBytes());
        };
        // A word's step takes the space typed after it.
        typeStep([&] { QTest::keyClicks(keys(), QStringLiteral(" ")); }, QStringLiteral("Alpha |Beta"));
        typeStep([&] { QTest::keyClicks(keys(), QStringLiteral("one ")); }, QStringLiteral("Alpha one |Beta"));
        typeStep([&] { QTest::keyClicks(keys(), QStringLiteral("two")); }, QStringLiteral("Alpha one two|Beta"));
        typeStep([&] { QTest::keyClick(keys(), Qt::Key_Return); }, QStringLiteral("Alpha one two||Beta"));
        typeStep([&] { QTest::keyClicks(keys(), QStringLiteral("x")); }, QStringLiteral("Alpha one two|x|Beta"));
        caretAfterText(QStringLiteral("Beta"));
        typeStep([&] { QTest::keyClicks(keys(), QStringLiteral("q")); }, QStringLiteral("Alpha one two|x|Betaq"));
        ASSERT_EQ(states.size(), 7);
        undoAndRedoThrough(states, byKeys);
        TearDown();
        SetUp();
    }
}

// Back from the code view without a change of its text, the page keeps its undo: the words typed
// before the switch and after it are taken back one at a time, by Edit > Undo and by Ctrl+Z, and
// brought again after another switch; the saved file holds each state's bytes whole.
TEST_F(VisualUndoStepsWindowTest, TheUndoOfThePageOutlastsAWayThroughTheCodeView)
{
    const QByteArray page = "<html><body>\r\n<p>Alpha</p>\r\n<p>Beta</p>\r\n</body></html>\r\n";
    const QByteArray gamma = replaced(page, "Alpha", "AlphaGamma");
    const QByteArray delta = replaced(gamma, "Beta", "BetaDelta");
    const auto backToVisual = [this] {
        clickPage(WorkspaceHost::VisualPage);
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    };
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "Ctrl+Z and Ctrl+Y" : "Edit > Undo and Redo");
        openInVisualView(page);
        focusPage();
        caretAfterText(QStringLiteral("Alpha"));
        type(QStringLiteral("Gamma"), gamma);
        EXPECT_EQ(codeViewText().toStdString(), gamma.toStdString());
        backToVisual();
        focusPage();
        caretAfterText(QStringLiteral("Beta"));
        type(QStringLiteral("Delta"), delta);
        EXPECT_EQ(savedBytes().toStdString(), delta.toStdString());

        // Saved is saved still once the page's report of the way back is in.
        backToVisual();
        ASSERT_TRUE(waitEnabled("miUndo"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(GetDocumentRec(-1)->Modified);
        undoOrRedo(true, byKeys, gamma, true, true);
        undoOrRedo(true, byKeys, page, false, true);
        EXPECT_EQ(savedBytes().toStdString(), page.toStdString());
        EXPECT_FALSE(GetDocumentRec(-1)->Modified);

        backToVisual();
        undoOrRedo(false, byKeys, gamma, true, true);
        EXPECT_EQ(savedBytes().toStdString(), gamma.toStdString());
        backToVisual();
        undoOrRedo(false, byKeys, delta, true, false);
        EXPECT_EQ(savedBytes().toStdString(), delta.toStdString());
        nextRow();
    }
}

// A step of the program's (a row inserted from the table items) is taken back after the way
// through the code view as well, and the saved file is the page as it was.
TEST_F(VisualUndoStepsWindowTest, InsertRowIsUndoneAfterAWayThroughTheCodeView)
{
    const QByteArray rowIn =
        replaced(windowTablePage, "<tr><td>ant</td>", "<tr><td></td><td></td></tr><tr><td>ant</td>");
    openInVisualView(windowTablePage);
    caretAfter(QStringLiteral("ant"));
    clickMenuItem("pumDesign", "miInsertRow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageBytes() == rowIn; }, 10000)) << pageBytes().toStdString();
    EXPECT_EQ(codeViewText().toStdString(), rowIn.toStdString());
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    undoOrRedo(true, false, windowTablePage, false, true);
    EXPECT_EQ(savedBytes().toStdString(), windowTablePage.toStdString());
}

// When the page's text changed meanwhile (typed in the code view, or the document closed and
// opened again), the visual view reads it anew: its undo starts there, and neither Edit > Undo nor
// Ctrl+Z brings an older page back over it.
TEST_F(VisualUndoStepsWindowTest, AChangeOfTheTextMeanwhileStartsTheUndoAnew)
{
    const QByteArray page = "<html><body>\r\n<p>Alpha</p>\r\n<p>Beta</p>\r\n</body></html>\r\n";
    const QByteArray gamma = replaced(page, "Alpha", "AlphaGamma");
    const QByteArray zed = replaced(gamma, "Beta", "BetaZed");
    struct Row {
        const char *name;
        std::function<void()> meanwhile;
        QByteArray text; // the text it leaves
    };
    const Row rows[] = {
        {"a word typed in the code view",
         [&] {
             QsciScintilla *editor = window->SynEditor->Editor();
             editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(gamma.indexOf("Beta") + 4));
             QTest::keyClicks(editor, QStringLiteral("Zed"));
         },
         zed},
        {"the document saved, closed and opened again",
         [&] {
             clickMenuItem("mnuFile", "miSave");
             clickMenuItem("mnuFile", "miClose");
             ASSERT_TRUE(DocumentOpen(files.path(QStringLiteral("site/page.html"))));
         },
         gamma},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(page);
        focusPage();
        caretAfterText(QStringLiteral("Alpha"));
        type(QStringLiteral("Gamma"), gamma);
        EXPECT_EQ(codeViewText().toStdString(), gamma.toStdString());
        row.meanwhile();
        ASSERT_EQ(window->SynEditor->Text().toStdString(), row.text.toStdString());
        clickPage(WorkspaceHost::VisualPage);
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
        visual = window->VisualEditor;
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageBytes() == row.text; }, 10000)) << pageBytes().toStdString();
        EXPECT_TRUE(waitEnabled("miUndo", false));
        // Ctrl+Z, then a key typed after it, which the page takes after the Ctrl+Z.
        focusPage();
        caretAfterText(QStringLiteral("AlphaGamma"));
        QTest::keyClick(keys(), Qt::Key_Z, Qt::ControlModifier);
        const QByteArray typed = replaced(row.text, "AlphaGamma", "AlphaGamma!");
        type(QStringLiteral("!"), typed);
        EXPECT_EQ(savedBytes().toStdString(), typed.toStdString());
        nextRow();
    }
}
