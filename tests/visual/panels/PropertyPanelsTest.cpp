// The property bar on the real visual editor: for each kind of element, select it, check what the
// panel shows, change its fields as a user would, and check the markup the code view gets.
#include "../VisualEditorFixture.h"
#include "platform/pages/PageView.h"
#include "visual/panels/DHTMLPropPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The user actions a step can take. Type adds keystrokes to the field's current text, Retype
// selects all first so the keys replace it, Clear empties a line edit, Choose sets a combo box
// index, Click clicks a button, and SetMemo sets the text of a multi-line edit.
enum class Do { Type, Retype, Clear, Choose, Click, SetMemo };

// One user action on the panel field named field. Type, Retype and SetMemo use text, and Choose
// uses index; the defaults let a case leave both out, as in {Do::Click, "browse"}.
struct Step {
    Do action;
    const char *field;
    QString text = {};
    int index = 0;
};

// What one field must show after the element is selected and before any step is applied.
struct Shown {
    const char *field;
    QString text; // edits and labels: the text; combo boxes: the current text; buttons: "on"/"off"
};

// One scenario. body is wrapped by page(), selector picks the element, and panel is the expected
// class name. shown is checked before the steps, and steps run in order. expected must then appear
// somewhere in DocumentHtml. colourPresets lists, in order, the colours the panel passed to
// ChooseColor.
struct PanelCase {
    const char *name;
    QByteArray body;
    const char *selector;
    const char *panel;
    QList<Shown> shown;
    QList<Step> steps;
    QByteArray expected; // in the code view's markup
    QList<QColor> colourPresets = {};
};

// Builds a fresh property bar over the fixture's editor for each test. Hooks stand in for the
// colour and file dialogs, so no modal window opens, and they record what the panels passed them.
class PropertyPanelsTest : public VisualEditorFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it creates the editor that the bar is attached to
        // below.
        VisualEditorFixture::SetUp();
        bar = std::make_unique<TDHTMLPropPanel>();
        // Records the colour the panel offers as a start and always answers red, which is why
        // every colour button in the cases writes #FF0000.
        bar->ChooseColor = [this](const QColor &initial) {
            presets.append(initial);
            return QColor(Qt::red);
        };
        // Records the current file name and the filter up to its first ')'. For example, a.gif
        // gives "a.gif|Gif and Jpeg (*.gif *.jpg *.jpeg)". It then supplies a new name and sets
        // handled, so the panel takes pictures/new.png without a dialog.
        bar->OnBeforeBrowseForFile = [this](TCustomDHTMLProp *, QString &fileName, QString &, QString &filter,
                                            bool &handled) {
            browsed.append(fileName + QLatin1Char('|') + filter.left(filter.indexOf(QLatin1Char(')')) + 1));
            fileName = QStringLiteral("pictures/new.png");
            handled = true;
        };
        // Attached only after both hooks are set, so the panel never calls an unset hook.
        bar->SetDHTMLEdit(editor.get());
    }
    void TearDown() override
    {
        // The bar is destroyed before the base TearDown because it holds the raw pointer from
        // editor.get().
        bar.reset();
        VisualEditorFixture::TearDown();
    }

    // The selection as the bar sees it after the page reported it.
    void select(const char *selector)
    {
        selectBySelector(QString::fromLatin1(selector));
        // The bar chooses or refreshes its panel only when told, so every selection is followed by
        // this call.
        bar->UpdateForSelection();
    }

    // Reads a field the way a user sees it, by widget kind. A missing field gives a placeholder
    // that names it: qobject_cast of null yields null at every test, so the lookup falls through
    // to that text. A failed comparison then names the field instead of crashing.
    QString shown(const char *name)
    {
        QWidget *field = bar->Panel()->Field(QLatin1String(name));
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            return edit->text();
        if (auto *label = qobject_cast<QLabel *>(field))
            return label->text();
        if (auto *box = qobject_cast<QComboBox *>(field))
            return box->currentText();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
            return memo->toPlainText();
        if (auto *button = qobject_cast<QAbstractButton *>(field))
            return button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        return QStringLiteral("<no field %1>").arg(QLatin1String(name));
    }

    void apply(const Step &step)
    {
        // An ASSERT here returns only from apply, so the case loop goes on with the next step.
        QWidget *field = bar->Panel()->Field(QLatin1String(step.field));
        ASSERT_TRUE(field) << step.field;
        switch (step.action) {
        // keyClicks types at the cursor after the existing text. A value of 1 plus typed 2 becomes
        // 12, and a size of 5 plus 0 becomes 50. A cleared width given 1.5 ends as 15 because the
        // width field keeps no point.
        case Do::Type: QTest::keyClicks(field, step.text); break;
        case Do::Retype:
            // Selecting everything first makes the typed text replace a.html instead of being
            // added to it.
            qobject_cast<QLineEdit *>(field)->selectAll();
            QTest::keyClicks(field, step.text);
            break;
        case Do::Clear: qobject_cast<QLineEdit *>(field)->clear(); break;
        case Do::Choose: qobject_cast<QComboBox *>(field)->setCurrentIndex(step.index); break;
        case Do::Click: qobject_cast<QAbstractButton *>(field)->click(); break;
        case Do::SetMemo: qobject_cast<QPlainTextEdit *>(field)->setPlainText(step.text); break;
        }
        // As in the window: the page reports the change, the bar refreshes the panel.
        ASSERT_TRUE(editor->RefreshSnapshot());
        bar->UpdateForSelection();
    }

    // The bar under test, one per test.
    std::unique_ptr<TDHTMLPropPanel> bar;
    // Colours passed to ChooseColor; cleared at the start of each case.
    QList<QColor> presets;
    // File names and filters passed to the browse hook; never cleared, so it collects over the
    // whole test.
    QStringList browsed;
};

// Wraps a body in a full document. Cases look for their expected fragment with contains, so these
// surrounding lines never need to match.
QByteArray page(const QByteArray &body)
{
    return "<html><head><title>t</title></head>\n<body>\n" + body + "\n</body></html>\n";
}

TEST_F(PropertyPanelsTest, EachPanelShowsItsElementAndWritesItsFieldsToTheMarkup)
{
    // Traced outcomes. The positioned image starts at z-index 3; up, up, down, up gives 5. Typing
    // a link around a bare image wraps it in an anchor. Emptying the link field, or the address of
    // a link, leaves the existing href as it was. Choosing the default form method writes an empty
    // method attribute. Text put into the text area is escaped once more, so &amp; becomes
    // &amp;amp;.
    const QList<PanelCase> cases = {
        {"image",
         "<p><img id=\"p\" src=\"a.gif\" width=\"10\" align=\"MIDDLE\"></p>",
         "img",
         "TDHTMLPropImage",
         {{"width", "10"}, {"src", "a.gif"}, {"align", "Middle"}, {"link", ""}, {"up", "off"}},
         {{Do::Clear, "width"},
          {Do::Type, "width", "1.5"},
          {Do::Type, "alt", "sky"},
          {Do::Choose, "align", {}, 4},
          {Do::Type, "name", "pic"},
          {Do::Click, "browse"},
          {Do::Click, "up"}},
         "<img id=\"p\" src=\"pictures/new.png\" width=\"15\" align=\"bottom\" alt=\"sky\" name=\"pic\">"},
        {"positioned image",
         "<img src=\"a.gif\" style=\"position: absolute; z-index: 3\">",
         "img",
         "TDHTMLPropImage",
         {},
         {{Do::Click, "up"}, {Do::Click, "up"}, {Do::Click, "down"}, {Do::Click, "up"}},
         "<img src=\"a.gif\" style=\"position: absolute; z-index: 5;\">"},
        {"image link",
         "<p><img src=\"a.gif\"> after</p>",
         "img",
         "TDHTMLPropImage",
         {},
         {{Do::Type, "link", "x.html"}},
         "<a href=\"x.html\"><img src=\"a.gif\"></a> after"},
        {"image in a link, link field emptied",
         "<p><a href=\"x.html\"><img src=\"a.gif\"></a></p>",
         "img",
         "TDHTMLPropImage",
         {{"link", "x.html"}},
         {{Do::Clear, "link"}},
         "<a href=\"x.html\"><img src=\"a.gif\"></a>"},
        {"rule",
         "<hr width=\"50%\" color=\"navy\">",
         "hr",
         "TDHTMLPropRule",
         {{"width", "50"}, {"widthUnit", "percent"}, {"shading", "on"}, {"useColor", "on"}, {"height", ""}},
         {{Do::Choose, "widthUnit", {}, 1}, {Do::Type, "height", "3"}, {Do::Click, "shading"}, {Do::Click, "color"}},
         "<hr width=\"50\" color=\"#FF0000\" style=\"width: 50px; height: 3px;\" size=\"3\" noshade=\"\">",
         {QColor(0, 0, 128)}},
        {"rule with a style width and an unreadable colour",
         "<hr width=\"10%\" style=\"width: 200px\" color=\"bogus\">",
         "hr",
         "TDHTMLPropRule",
         {{"width", "200"}, {"widthUnit", "pixels"}},
         {{Do::Click, "color"}, {Do::Click, "useColor"}, {Do::Clear, "width"}},
         "<hr>",
         {QColor(Qt::black)}},
        {"rule without a colour",
         "<hr>",
         "hr",
         "TDHTMLPropRule",
         {{"useColor", "off"}},
         {{Do::Click, "useColor"}},
         "<hr color=\"#000000\">"},
        {"table",
         "<table width=\"80%\" border=\"1\"><tr><td>x</td></tr></table>",
         "table",
         "TDHTMLPropTable",
         {{"width", "80"}, {"widthUnit", "%"}, {"heightUnit", "Pixels"}, {"border", "1"}, {"align", "Default"}},
         {{Do::Choose, "widthUnit", {}, 1},
          {Do::Clear, "border"},
          {Do::Type, "cellpadding", "4.5"},
          {Do::Choose, "align", {}, 3},
          {Do::Click, "bgColor"},
          {Do::Type, "height", "9"},
          {Do::Click, "noBgColor"}},
         "<table width=\"80\" cellpadding=\"4.5\" align=\"center\" height=\"9\"><tr><td>x</td></tr></table>",
         {QColor(Qt::black)}},
        {"header cell",
         "<table><tr><th align=\"CENTER\" bgcolor=\"#0f0\">x</th></tr></table>",
         "th",
         "TDHTMLPropCell",
         {{"align", "Center"}, {"valign", "Default"}, {"nowrap", "off"}},
         {{Do::Choose, "align", {}, 0},
          {Do::Choose, "valign", {}, 1},
          {Do::Click, "nowrap"},
          {Do::Type, "width", "20"},
          {Do::Click, "bgColor"}},
         "<th bgcolor=\"#FF0000\" valign=\"top\" nowrap=\"\" width=\"20\">x</th>",
         {QColor(0, 255, 0)}},
        {"link",
         "<p><a href=\"a.html\" target=\"_self\">go</a></p>",
         "a",
         "TDHTMLPropLink",
         {{"href", "a.html"}, {"target", "_self"}},
         {{Do::Retype, "href", "b.html"}, {Do::Choose, "target", {}, 3}},
         "<a href=\"b.html\" target=\"_top\">go</a>"},
        {"link, address emptied",
         "<p><a href=\"a.html\">go</a></p>",
         "a",
         "TDHTMLPropLink",
         {{"target", ""}},
         {{Do::Clear, "href"}},
         "<a href=\"a.html\">go</a>"},
        {"form",
         "<form action=\"a.php\"><p>x</p></form>",
         "form",
         "TDHTMLPropForm",
         {{"action", "a.php"}, {"method", "Default"}},
         {{Do::Choose, "method", {}, 2}, {Do::Type, "action", "?q=1"}},
         "<form action=\"a.php?q=1\" method=\"POST\">"},
        {"form method back to default",
         "<form method=\"get\"></form>",
         "form",
         "TDHTMLPropForm",
         {{"method", "GET"}},
         {{Do::Choose, "method", {}, 0}},
         "<form method=\"\">"},
        {"hidden field",
         "<form><input type=\"hidden\" name=\"h\" value=\"1\">x</form>",
         "velvor-mark",
         "TDHTMLPropHidden",
         {{"name", "h"}, {"value", "1"}},
         {{Do::Type, "value", "2"}, {Do::Type, "name", "i"}},
         "<form><input type=\"hidden\" name=\"hi\" value=\"12\">x</form>"},
        {"button",
         "<input type=\"submit\" name=\"go\" value=\"Go\" class=\"big\" onclick=\"f()\">",
         "input",
         "TDHTMLPropButton",
         {{"submit", "on"}, {"button", "off"}, {"value", "Go"}},
         {{Do::Click, "button"}, {Do::Type, "value", "!"}},
         "<input type=\"button\" name=\"go\" value=\"Go!\" class=\"big\" onclick=\"f()\">"},
        {"check box",
         "<input type=\"checkbox\" name=\"c\" value=\"1\" id=\"k\">",
         "input",
         "TDHTMLPropCheckbox",
         {{"nameLabel", "Checkbox Name:"}, {"checked", "off"}, {"unchecked", "on"}},
         {{Do::Click, "checked"}},
         "<input type=\"checkbox\" name=\"c\" value=\"1\" id=\"k\" checked=\"\">"},
        {"radio button",
         "<input type=\"radio\" name=\"r\" checked>",
         "input",
         "TDHTMLPropCheckbox",
         {{"nameLabel", "Radiobutton Name:"}, {"checked", "on"}},
         {{Do::Click, "unchecked"}},
         "<input type=\"radio\" name=\"r\">"},
        {"file field",
         "<input type=\"file\" name=\"f\" size=\"20\" maxlength=\"2147483647\" style=\"width: 100px\">",
         "input",
         "TDHTMLPropFile",
         {{"size", "20"}, {"maxlength", ""}},
         {{Do::Clear, "size"}, {Do::Type, "maxlength", "9"}},
         "<input type=\"file\" name=\"f\" maxlength=\"9\">"},
        {"password field",
         "<input type=\"password\" name=\"pw\" size=\"5\">",
         "input",
         "TDHTMLPropEdit",
         {{"nameLabel", "Password Name: "}, {"size", "5"}},
         {{Do::Type, "value", "a&b"}, {Do::Type, "size", "0"}},
         "<input type=\"password\" name=\"pw\" size=\"50\" value=\"a&amp;b\">"},
        {"text area",
         "<textarea name=\"t\" rows=\"3\" style=\"height: 9em\">old</textarea>",
         "textarea",
         "TDHTMLPropTextArea",
         {{"text", "old"}, {"rows", "3"}, {"cols", ""}},
         {{Do::SetMemo, "text", "&amp; <b>"}, {Do::Type, "cols", "40"}, {Do::Clear, "rows"}},
         "<textarea name=\"t\" cols=\"40\">&amp;amp; &lt;b&gt;</textarea>"},
    };
    // Each case loads its own page and clears presets, so no case depends on an earlier one's
    // edits.
    for (const PanelCase &c : cases) {
        SCOPED_TRACE(c.name);
        presets.clear();
        load(page(c.body));
        select(c.selector);
        // Without a panel nothing below can be read, so this stops the whole test.
        ASSERT_TRUE(bar->Panel());
        EXPECT_EQ(bar->Panel()->ClassName(), QLatin1String(c.panel));
        // Selecting an element that has a panel must leave the bar shown.
        EXPECT_TRUE(bar->isVisibleTo(nullptr));
        for (const Shown &s : c.shown)
            EXPECT_EQ(shown(s.field), s.text) << s.field;
        for (const Step &step : c.steps)
            apply(step);
        const QByteArray markup = editor->DocumentHtml();
        EXPECT_TRUE(markup.contains(c.expected)) << markup.toStdString();
        // The marks the editor places in the page must never reach the markup.
        EXPECT_FALSE(markup.contains("velvor")) << markup.toStdString();
        // The panel offers the element's own colour, read as PresetColor reads it. Navy gives
        // (0,0,128), #0f0 gives (0,255,0), and bogus or no colour gives black.
        EXPECT_EQ(presets, c.colourPresets);
    }
    // Only the image case clicks browse, so exactly one record is collected across all cases.
    EXPECT_EQ(browsed, QStringList{QStringLiteral("a.gif|Gif and Jpeg (*.gif *.jpg *.jpeg)")});
}

TEST_F(PropertyPanelsTest, TheBarKeepsOnePanelPerKindAndHidesWithoutOne)
{
    const QByteArray source = page("<p><img id=\"a\" src=\"a.gif\" alt=\"first\"><img id=\"b\" src=\"b.gif\"></p>\n"
                                   "<table><tr><td>cell</td></tr></table>\n"
                                   "<form><input type=\"text\" name=\"t\"><input type=\"password\" name=\"p\">"
                                   "<input type=\"checkbox\" name=\"c\"><input type=\"submit\" name=\"s\"></form>\n"
                                   "<p>a<!-- note -->b</p>");
    load(source);
    // Right after loading nothing is selected, so there is no panel and the bar is hidden.
    EXPECT_FALSE(bar->isVisibleTo(nullptr));

    // Moving between two images refreshes the one panel and writes nothing.
    select("#a");
    TCustomDHTMLProp *imagePanel = bar->Panel();
    ASSERT_TRUE(imagePanel);
    EXPECT_EQ(shown("alt"), QStringLiteral("first"));
    select("#b");
    // The same panel object is refreshed for the second image rather than a new one being built.
    EXPECT_EQ(bar->Panel(), imagePanel);
    // The second image has no alt, so the field is emptied, not left showing first.
    EXPECT_EQ(shown("alt"), QString());
    EXPECT_EQ(shown("src"), QStringLiteral("b.gif"));

    // A row has no panel: the bar hides; a cell has one, 80 pixels high.
    select("tr");
    EXPECT_FALSE(bar->Panel());
    EXPECT_FALSE(bar->isVisibleTo(nullptr));
    select("td");
    ASSERT_TRUE(bar->Panel());
    // The bar's height follows the panel: 80 for a cell and 54 for the text field panel below.
    EXPECT_EQ(bar->height(), 80);

    // Text and password fields share a panel whose label follows the field.
    select("input[name=t]");
    TCustomDHTMLProp *editPanel = bar->Panel();
    // The name label follows the input's type within the shared panel.
    EXPECT_EQ(shown("nameLabel"), QStringLiteral("TextField Name: "));
    select("input[name=p]");
    EXPECT_EQ(bar->Panel(), editPanel);
    EXPECT_EQ(shown("nameLabel"), QStringLiteral("Password Name: "));
    EXPECT_EQ(bar->height(), 54);
    select("input[name=c]");
    EXPECT_EQ(bar->Panel()->ClassName(), QStringLiteral("TDHTMLPropCheckbox"));
    select("input[name=s]");
    EXPECT_EQ(bar->Panel()->ClassName(), QStringLiteral("TDHTMLPropButton"));

    // A comment is reached through its mark; the mark never reaches the markup.
    select("velvor-mark[kind=comment]");
    ASSERT_TRUE(bar->Panel());
    EXPECT_EQ(bar->Panel()->ClassName(), QStringLiteral("TDHTMLPropComment"));
    EXPECT_EQ(shown("comment"), QStringLiteral(" note "));
    // Selecting the mark selects the comment it stands for.
    EXPECT_EQ(editor->SelectedHtml(), QByteArray("<!-- note -->"));
    // None of the selections above may change the document, so the markup still equals the loaded
    // source byte for byte.
    EXPECT_EQ(editor->DocumentHtml(), source);

    // A handler of the attribute event can change the value written, or stop the write.
    select("#a");
    // Upper-cases the alt value and sets handled for any other attribute. Typing x into alt
    // therefore writes FIRSTX, while typing y into src is stopped and a.gif stays.
    bar->Panel()->OnAttribChange = [](TCustomDHTMLProp *, const QString &tag, const QString &name, QString &value,
                                      bool &handled) {
        EXPECT_EQ(tag, QStringLiteral("img"));
        if (name == QLatin1String("alt"))
            value = value.toUpper();
        else
            handled = true;
    };
    QTest::keyClicks(bar->Panel()->Field(QStringLiteral("alt")), QStringLiteral("x"));
    QTest::keyClicks(bar->Panel()->Field(QStringLiteral("src")), QStringLiteral("y"));
    EXPECT_TRUE(editor->DocumentHtml().contains("<img id=\"a\" src=\"a.gif\" alt=\"FIRSTX\">"));

    // Without AutoHide the bar stays, empty.
    bar->SetAutoHide(false);
    // With AutoHide off, a selection without a panel leaves the bar visible with no panel.
    select("tr");
    EXPECT_FALSE(bar->Panel());
    EXPECT_TRUE(bar->isVisibleTo(nullptr));
}

TEST_F(PropertyPanelsTest, MarksFollowCommentsAndHiddenFieldsAndStayOutOfEveryReading)
{
    const QByteArray source = page(
        "<form id=\"f\"><input type=\"hidden\" name=\"h\"><!-- c --></form><p id=\"p\">x</p>");
    load(source);
    // One mark for the hidden field and one for the comment; placing them does not mark the
    // document modified.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('velvor-mark').length")).toInt(), 2);
    EXPECT_FALSE(editor->IsModified());
    // Reading an element's markup leaves the marks out.
    select("#f");
    // The selected form's innerHTML, as the editor reports it, carries no mark.
    EXPECT_FALSE(editor->SelectedElement().innerHTML().contains(QLatin1String("velvor")));
    // A pasted hidden field gets a mark; a removed one loses it.
    selectWord(QStringLiteral("x"));
    ASSERT_TRUE(editor->PasteHtml("<input type=\"hidden\" name=\"n\">y"));
    // The count is polled until the paste has added a third mark. On failure, the body's markup is
    // printed.
    ASSERT_TRUE(waitUntil([&] {
        return evaluate(QStringLiteral("document.querySelectorAll('velvor-mark').length")).toInt() == 3;
    })) << evaluate(QStringLiteral("document.body.innerHTML")).toString().toStdString();
    // Removing the hidden input by script should take its mark with it, bringing the count back to
    // two.
    evaluate(QStringLiteral("document.querySelector('#f input').remove()"));
    ASSERT_TRUE(waitUntil(
        [&] { return evaluate(QStringLiteral("document.querySelectorAll('velvor-mark').length")).toInt() == 2; }));
    const QByteArray markup = editor->DocumentHtml();
    EXPECT_FALSE(markup.contains("velvor")) << markup.toStdString();
    // The removed input is gone from the markup, the pasted one is present, and no mark shows.
    EXPECT_TRUE(markup.contains("<form id=\"f\"><!-- c --></form>")) << markup.toStdString();
    EXPECT_TRUE(markup.contains("<input type=\"hidden\" name=\"n\">y")) << markup.toStdString();
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('velvor-mark').length")).toInt(), 2);

    // Delete on a selected mark deletes what it marks, by key or by command.
    select("velvor-mark[kind=comment]");
    // The Delete key on the comment's mark removes the comment, leaving one mark.
    QTest::keyClick(editor->View()->InputWidget(), Qt::Key_Delete);
    ASSERT_TRUE(waitUntil(
        [&] { return evaluate(QStringLiteral("document.querySelectorAll('velvor-mark').length")).toInt() == 1; }));
    select("velvor-mark[kind=hidden]");
    // The delete command does the same for the hidden field's mark.
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("delete")));
    const QByteArray deleted = editor->DocumentHtml();
    EXPECT_TRUE(deleted.contains("<form id=\"f\"></form>")) << deleted.toStdString();
    // The paste replaced x, and deleting the pasted input's mark left only y in the paragraph.
    EXPECT_TRUE(deleted.contains("<p id=\"p\">y</p>")) << deleted.toStdString();
}

} // namespace
