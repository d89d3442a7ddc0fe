// The image and horizontal-rule panels.
#include "visual/panels/PanelTables.h"

#include "visual/VisualEditor.h"
#include "visual/VisualEditorHelpers.h"
#include "visual/panels/DHTMLProperties.h"

namespace PanelTables {

namespace {

// A Qt file dialog filter with entries split by ";;", each a caption with its patterns; the browse
// button passes it to BrowseForFile along with the src field.
const QString PictureFilter = QStringLiteral("Gif and Jpeg (*.gif *.jpg *.jpeg);;Bitmap (*.bmp);;"
                                             "Windows Meta File (*.wmf);;All Files (*)");

// The address of the link around the picture; without one the field keeps its text.
QString readLink(TCustomDHTMLProp &panel)
{
    // Read from the editor's selection snapshot; the null QString for no link is what keeps the
    // field's text, where an empty string would clear it.
    const VisualSnapshot &snapshot = panel.DHTMLEdit()->Snapshot();
    return snapshot.hasLink ? snapshot.linkHref : QString();
}

// The picture becomes a link to the typed address. An emptied field leaves the link as it is:
// the page's link command cannot take a link away, and an empty address would make a broken one.
void writeLink(TCustomDHTMLProp &panel, const QString &text)
{
    // Only the check is trimmed: " x" passes and is handed on untrimmed as the address.
    if (text.trimmed().isEmpty())
        return;
    QString href = text;
    bool handled = false;
    // The handler may rewrite href, or set handled to take over; when it is handled, or when the
    // page's link command is unavailable, nothing is written.
    if (panel.OnLink)
        panel.OnLink(&panel, href, handled);
    TVisualEditor *edit = panel.DHTMLEdit();
    if (!handled && edit->LinkCommandAvailable())
        edit->MakeSelectionLink(href);
}

PanelField layerButton(const QString &caption, const QString &name, bool up, const QString &tip)
{
    // Ignores the passed text; the refresh rule enables Up and Down only while the selection is
    // positioned.
    PanelField field = Button(caption, 40, name, [up](TCustomDHTMLProp &panel, const QString &) {
        VisualEditorHelpers::MoveSelectionLayer(panel.DHTMLEdit(), up);
    });
    field.tip = tip;
    return field;
}

// The rule's width: its style width when it has one, else its width attribute.
QString ruleWidth(TCustomDHTMLProp &panel)
{
    // For example, a style width of "50%" with width="300" gives "50%"; with no style width it
    // gives "300".
    const QString style = panel.StyleValue(QStringLiteral("width"));
    return style.isEmpty() ? panel.Attribute(QStringLiteral("width")) : style;
}

// The width attribute, and the style width that browsers follow, from the width and its unit.
void writeRuleWidth(TCustomDHTMLProp &panel, const QString &)
{
    // Both the width field and the unit list call this; it ignores the text passed in and reads
    // both fields, so changing either one rewrites the whole width.
    const QString width = panel.FieldText(QStringLiteral("width"));
    // Index 0 is the first choice, percent, as RulePanel lists it.
    const bool percent = panel.ChoiceIndex(QStringLiteral("widthUnit")) == 0;
    if (width.isEmpty()) {
        panel.RemoveAttribute(QStringLiteral("width"));
        panel.SetStyle(QStringLiteral("width"), QString());
    } else if (percent) {
        // For example, 50 in percent writes width="50%" and a style width of 50%, while 300 in
        // pixels writes width="300" and a style width of 300px.
        panel.SetAttribute(QStringLiteral("width"), width + QLatin1Char('%'));
        panel.SetStyle(QStringLiteral("width"), width + QLatin1Char('%'));
    } else {
        panel.SetAttribute(QStringLiteral("width"), width);
        panel.SetStyle(QStringLiteral("width"), width + QLatin1String("px"));
    }
}

void writeRuleHeight(TCustomDHTMLProp &panel, const QString &text)
{
    // Untrimmed: only an exactly empty field removes size and the style height, and 5 writes
    // size="5" and a height of 5px.
    if (text.isEmpty()) {
        panel.RemoveAttribute(QStringLiteral("size"));
        panel.SetStyle(QStringLiteral("height"), QString());
    } else {
        panel.SetAttribute(QStringLiteral("size"), text);
        panel.SetStyle(QStringLiteral("height"), text + QLatin1String("px"));
    }
}

} // namespace

PanelDescriptor ImagePanel()
{
    // Digits fields accept digits only, so a width cannot be typed here as a percentage.
    PanelField width = Edit(FieldKind::Digits, 45, QStringLiteral("width"), QStringLiteral("width"));
    PanelField height = Edit(FieldKind::Digits, 45, QStringLiteral("height"), QStringLiteral("height"));
    // No attribute: the link field reads the snapshot's link and writes through the link command.
    PanelField link = Edit(FieldKind::Text, 110, QStringLiteral("link"), QString());
    link.read = readLink;
    link.write = writeLink;

    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropImage");
    panel.tagName = QStringLiteral("img");
    panel.rows = {
        {Label(QStringLiteral("Image Name: "), 90), Label(QStringLiteral("W:"), 12), width,
         Label(QStringLiteral("Src:"), 24), Edit(FieldKind::Text, 110, QStringLiteral("src"), QStringLiteral("src")),
         Button(QStringLiteral("..."), 18, QStringLiteral("browse"),
                [](TCustomDHTMLProp &p, const QString &) { p.BrowseForFile(QStringLiteral("src"), PictureFilter); }),
         Label(QStringLiteral("Align:"), 30),
         Choice(FieldKind::Combo, 110, QStringLiteral("align"), QStringLiteral("align"), PanelValues::ImageAlignments),
         Label(QStringLiteral("Layer:"), 40),
         layerButton(QStringLiteral("Up"), QStringLiteral("up"), true, QStringLiteral("Move Up One Layer")),
         layerButton(QStringLiteral("Down"), QStringLiteral("down"), false, QStringLiteral("Move Down One Layer"))},
        {NameEdit(90), Label(QStringLiteral("H:"), 12), height, Label(QStringLiteral("Link:"), 24), link, Skip(18),
         Label(QStringLiteral("Alt:"), 30), Edit(FieldKind::Text, 110, QStringLiteral("alt"), QStringLiteral("alt")),
         Label(QStringLiteral("Border:"), 40),
         Edit(FieldKind::Text, 24, QStringLiteral("border"), QStringLiteral("border"))},
    };
    // Runs after each fill, so the layer buttons follow the element that is now selected.
    panel.refreshed = [](TCustomDHTMLProp &p) {
        const bool positioned = VisualEditorHelpers::IsSelectionPositioned(p.DHTMLEdit());
        p.SetFieldEnabled(QStringLiteral("up"), positioned);
        p.SetFieldEnabled(QStringLiteral("down"), positioned);
    };
    return panel;
}

PanelDescriptor RulePanel()
{
    PanelField width = Edit(FieldKind::Number, 45, QStringLiteral("width"), QString());
    // Shows the number part that SplitLength takes from ruleWidth; the unit list below shows the
    // unit of the same width.
    width.read = [](TCustomDHTMLProp &p) { return PanelValues::SplitLength(ruleWidth(p)).number; };
    width.write = writeRuleWidth;
    PanelField unit = Choice(
        FieldKind::DropList, 80, QStringLiteral("widthUnit"), QString(),
        {{QStringLiteral("percent"), QStringLiteral("%")}, {QStringLiteral("pixels"), QStringLiteral("px")}});
    // Returns the choice values "%" or "px", so the list selects percent or pixels.
    unit.read = [](TCustomDHTMLProp &p) {
        return PanelValues::SplitLength(ruleWidth(p)).percent ? QStringLiteral("%") : QStringLiteral("px");
    };
    unit.write = writeRuleWidth;

    PanelField height = Edit(FieldKind::Number, 45, QStringLiteral("height"), QString());
    height.read = [](TCustomDHTMLProp &p) {
        const QString style = p.StyleValue(QStringLiteral("height"));
        // A style height of "5px" shows as 5; with no style height, the size attribute shows
        // instead.
        return style.isEmpty() ? p.Attribute(QStringLiteral("size")) : QString(style).remove(QLatin1String("px"));
    };
    height.write = writeRuleHeight;

    PanelField shading = Toggle(FieldKind::Check, QStringLiteral("Shading"), 80, QStringLiteral("shading"));
    // A drop of 2 lowers the check box two pixels below the row top.
    shading.drop = 2;
    // Inverted: the box is checked when there is no noshade attribute, and unchecking it writes
    // noshade, since the text is then empty.
    shading.read = [](TCustomDHTMLProp &p) {
        return p.HasAttribute(QStringLiteral("noshade")) ? QStringLiteral("") : QStringLiteral("1");
    };
    shading.write = [](TCustomDHTMLProp &p, const QString &on) {
        p.SetBooleanAttribute(QStringLiteral("noshade"), on.isEmpty());
    };

    PanelField useColor = Toggle(FieldKind::Check, QStringLiteral("Use Color"), 66, QStringLiteral("useColor"));
    useColor.drop = 2;
    useColor.read = [](TCustomDHTMLProp &p) {
        return p.Attribute(QStringLiteral("color")).isEmpty() ? QStringLiteral("") : QStringLiteral("1");
    };
    useColor.write = [](TCustomDHTMLProp &p, const QString &on) {
        // Unchecking removes the color attribute; checking keeps an existing colour or else writes
        // black, so the dialog has a colour to start from; the Color button's enabled state then
        // follows the box.
        if (on.isEmpty())
            p.RemoveAttribute(QStringLiteral("color"));
        else if (p.Attribute(QStringLiteral("color")).isEmpty())
            p.SetAttribute(QStringLiteral("color"), QStringLiteral("#000000"));
        p.SetFieldEnabled(QStringLiteral("color"), !on.isEmpty());
    };

    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropRule");
    panel.tagName = QStringLiteral("hr");
    panel.rows = {
        {Label(QStringLiteral("Rule Name: "), 90), Label(QStringLiteral("W:"), 12), width, unit,
         Label(QStringLiteral("Align:"), 30),
         Choice(FieldKind::Combo, 110, QStringLiteral("align"), QStringLiteral("align"),
                PanelValues::HorizontalAlignments)},
        {NameEdit(90), Label(QStringLiteral("H:"), 12), height, shading, useColor,
         Button(QStringLiteral("Color..."), 73, QStringLiteral("color"),
                [](TCustomDHTMLProp &p, const QString &) { p.ChooseAttributeColor(QStringLiteral("color")); })},
    };
    panel.refreshed = [](TCustomDHTMLProp &p) {
        // Uses the box as it was just filled, which is why this runs after the fields: a rule with
        // a color attribute enables the button.
        p.SetFieldEnabled(QStringLiteral("color"), p.FieldChecked(QStringLiteral("useColor")));
    };
    return panel;
}

} // namespace PanelTables
