// Editing in the real visual editor: commands, pasting, the body attribute, and the elements the
// property panels and layer commands work on.
#include "VisualEditorFixture.h"
#include "platform/pages/PageView.h"
#include "visual/VisualEditorHelpers.h"

#include <QSignalSpy>
#include <QTest>

using namespace VisualEditorHelpers;

namespace {

// Adds nothing of its own; the fixture supplies the shown editor, load, selectWord,
// selectBySelector, evaluate and waitUntil.
class VisualEditingTest : public VisualEditorFixture
{
};

TEST_F(VisualEditingTest, CommandsLinksPastesAndBodyAttributesReachThePage)
{
    // The upper-case tags, CRLF line ends and unquoted Text=black are there to be checked at the
    // end: only the body tag is rewritten, to a lower-case, quoted attribute.
    load("<HTML><HEAD><TITLE>t</TITLE></HEAD>\r\n<BODY Text=black>\r\n<p>make this bold and link that word</p>\r\n"
         "<p id=\"end\">end</p>\r\n</BODY></HTML>\r\n");

    selectWord(QStringLiteral("bold"));
    EXPECT_EQ(editor->Snapshot().selectionType, QStringLiteral("Text"));
    EXPECT_EQ(editor->SelectedText(), QStringLiteral("bold"));
    // Before the command the selection is not bold, but the command is enabled.
    EXPECT_FALSE(editor->CommandState(QStringLiteral("bold")).checked);
    EXPECT_TRUE(editor->CommandState(QStringLiteral("bold")).enabled);
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
    EXPECT_TRUE(editor->CommandState(QStringLiteral("bold")).checked); // from the snapshot, no wait
    EXPECT_EQ(editor->SelectedHtml(), QByteArray("bold"));             // the selection stays inside the new element

    selectWord(QStringLiteral("that"));
    EXPECT_TRUE(editor->LinkCommandAvailable());
    QString href, target;
    // No anchor encloses "that" yet, so there is nothing to read.
    EXPECT_FALSE(editor->LinkUnderSelection(href, target));
    ASSERT_TRUE(editor->MakeSelectionLink(QStringLiteral("other page.html")));
    // The snapshot is refreshed after the link is made, so that LinkUnderSelection reads the new
    // anchor.
    ASSERT_TRUE(editor->RefreshSnapshot());
    ASSERT_TRUE(editor->LinkUnderSelection(href, target));
    EXPECT_EQ(href, QStringLiteral("other page.html"));

    // Pasted markup keeps its server block; the caret can go to the start first.
    selectWord(QStringLiteral("word"));
    // Escaping collapses the text selection to a caret after "word", which is where the expected
    // page shows the pasted markup.
    editor->EscapeSelection();
    EXPECT_EQ(editor->Snapshot().selectionType, QStringLiteral("Caret"));
    // The server block holds "<b>" inside a string; the expected page keeps it byte for byte,
    // without closing or escaping it.
    ASSERT_TRUE(editor->PasteHtml("<i><?php echo \"<b>\"; ?></i>"));
    editor->MoveInsertionPointToStart();
    EXPECT_EQ(editor->SelStart(), 0);
    // A server block as an attribute value is written inside quotes, after the body's existing
    // attribute.
    ASSERT_TRUE(editor->SetBodyAttribute(QStringLiteral("bgcolor"), "<?= $colour ?>"));
    EXPECT_TRUE(editor->IsModified());

    // The href keeps its space unencoded, and the new elements take lower-case tags beside the
    // page's upper-case ones.
    const QByteArray page = editor->DocumentHtml();
    EXPECT_EQ(page,
              QByteArray("<HTML><HEAD><TITLE>t</TITLE></HEAD>\r\n<BODY text=\"black\" bgcolor=\"<?= $colour ?>\">\r\n"
                         "<p>make this <b>bold</b> and link <a href=\"other page.html\">that</a> word<i><?php echo "
                         "\"<b>\"; ?></i></p>\r\n<p id=\"end\">end</p>\r\n</BODY></HTML>\r\n"));
}

TEST_F(VisualEditingTest, ElementsAreSelectedReadAndWrittenThroughHandles)
{
    load("<html><body>\n<table><tbody><tr><td>in a cell</td></tr></tbody></table>\n"
         "<p><img id=\"pic\" src=\"missing.png\" width=\"60\" height=\"40\" alt=\"a picture\" style=\"position: "
         "static\"></p>\n"
         "<div id=\"layer\" style=\"position: absolute; left: 300px; top: 300px; z-index: 3\">layer</div>\n"
         "<div id=\"flat\" style=\"position: relative\">no index</div>\n"
         "<form><input type=\"submit\" name=\"go\" value=\"Go\" style=\"width: 80px\"></form>\n</body></html>");

    // A text selection inside a cell gives the cell.
    selectWord(QStringLiteral("cell"));
    // A word selected inside a table cell yields the TD as the selected element.
    EXPECT_EQ(GetSelectedElement(editor.get()).tagName(), QStringLiteral("TD"));

    // A click on the picture selects the picture as a whole.
    const QVariantList box = evaluate(
                                 QStringLiteral("(() => { const b = document.getElementById('pic')"
                                                ".getBoundingClientRect(); return [b.left + 20, b.top + 20]; })()"))
                                 .toList();
    // The script gives the point 20 pixels inside the picture's top-left corner, and the clicks
    // below use it as the input widget's coordinates.
    ASSERT_EQ(box.size(), 2);
    QWidget *input = editor->View()->InputWidget();
    ASSERT_TRUE(input);
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    // The click is handled asynchronously, so the test polls until the snapshot reports a control
    // selection.
    ASSERT_TRUE(waitUntil([&] { return editor->Snapshot().selectionType == QLatin1String("Control"); }));
    VisualElement picture = GetSelectedElement(editor.get());
    ASSERT_EQ(picture.tagName(), QStringLiteral("IMG"));

    // The editor's context menu is the window's, not the page's.
    QSignalSpy popup(editor.get(), &TVisualEditor::ContextPopup);
    QTest::mouseClick(input, Qt::RightButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    EXPECT_TRUE(waitUntil([&] { return popup.count() == 1; }));
    // An attribute the element lacks reads as an empty string; only hasAttribute tells it apart
    // from an empty value.
    EXPECT_EQ(picture.getAttribute(QStringLiteral("alt")), QStringLiteral("a picture"));
    EXPECT_EQ(picture.getAttribute(QStringLiteral("title")), QString());
    EXPECT_FALSE(picture.hasAttribute(QStringLiteral("title")));
    EXPECT_EQ(editor->SelectedHtml().left(13), QByteArray("<img id=\"pic\""));

    // A static picture is no layer: nothing moves and nothing is written.
    EXPECT_FALSE(IsSelectionPositioned(editor.get()));
    // A statically positioned picture is not a layer, so the move fails and no z-index is written.
    EXPECT_FALSE(MoveSelectionLayer(editor.get(), true));
    EXPECT_EQ(picture.style(QStringLiteral("z-index")), QString());
    // The attribute name is given as "Class" and still sets className, and the page shows it as
    // class="framed".
    EXPECT_TRUE(SetElementAttribute(picture, QStringLiteral("Class"), QStringLiteral("framed")));
    EXPECT_EQ(picture.property(QStringLiteral("className")).toString(), QStringLiteral("framed"));
    // A null element handle makes the write fail rather than act on nothing.
    EXPECT_FALSE(SetElementAttribute(VisualElement(), QStringLiteral("alt"), QStringLiteral("x")));

    // A positioned layer moves up and down one step at a time.
    const VisualDocument document = GetEditDocument(editor.get());
    ASSERT_FALSE(document.isNull());
    const VisualElement body = document.body();
    ASSERT_EQ(body.tagName(), QStringLiteral("BODY"));
    // The layer starts at z-index 3.
    const VisualElement layer = selectBySelector(QStringLiteral("#layer"));
    ASSERT_EQ(layer.tagName(), QStringLiteral("DIV"));
    EXPECT_TRUE(IsSelectionPositioned(editor.get()));
    // One step up from 3 gives 4, and the two steps down give 2.
    EXPECT_TRUE(MoveSelectionLayer(editor.get(), true));
    EXPECT_EQ(layer.style(QStringLiteral("z-index")), QStringLiteral("4"));
    EXPECT_TRUE(MoveSelectionLayer(editor.get(), false));
    EXPECT_TRUE(MoveSelectionLayer(editor.get(), false));
    EXPECT_EQ(layer.style(QStringLiteral("z-index")), QStringLiteral("2"));

    const VisualElement flat = selectBySelector(QStringLiteral("#flat"));
    EXPECT_TRUE(IsSelectionPositioned(editor.get()));
    // The relatively positioned div counts as positioned, but with no z-index there is no number
    // to step, so the move fails and nothing is written.
    EXPECT_FALSE(MoveSelectionLayer(editor.get(), true)); // no z-index: not a number
    EXPECT_EQ(flat.style(QStringLiteral("z-index")), QString());

    // A button rebuilt from markup takes the old one's place.
    const VisualElement old = selectBySelector(QStringLiteral("input"));
    ASSERT_EQ(old.tagName(), QStringLiteral("INPUT"));
    EXPECT_EQ(editor->Snapshot().selectionType, QStringLiteral("Control"));
    // The new button copies the old one's width, 80px, so the form's markup stays the same apart
    // from the type.
    const VisualElement fresh = document.createElement(
        QStringLiteral("<input type=\"button\" name=\"go\" value=\"Go\" style=\"width: ")
        + old.style(QStringLiteral("width")) + QStringLiteral("\">"));
    ASSERT_EQ(fresh.tagName(), QStringLiteral("INPUT"));
    const VisualElement form = old.parentElement();
    ASSERT_EQ(form.tagName(), QStringLiteral("FORM"));
    // The form swaps the new input in for the old one, and the new input is then selected as a
    // control.
    EXPECT_TRUE(form.replaceChild(fresh, old));
    EXPECT_TRUE(fresh.select());

    const QByteArray page = editor->DocumentHtml();
    // The class attribute is appended after the picture's existing attributes.
    EXPECT_TRUE(page.contains("<img id=\"pic\" src=\"missing.png\" width=\"60\" height=\"40\" alt=\"a picture\" "
                              "style=\"position: static\" class=\"framed\">"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("z-index: 2")) << page.toStdString();
    EXPECT_TRUE(page.contains("<form><input type=\"button\" name=\"go\" value=\"Go\" style=\"width: 80px\"></form>"))
        << page.toStdString();
}

} // namespace
