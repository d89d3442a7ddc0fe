// The table and table-cell panels.
#include "visual/panels/PanelTables.h"

#include "visual/panels/DHTMLProperties.h"

namespace PanelTables {

namespace {

// The order matters: lengthWithUnit takes index 0 as percent and any other index as pixels.
const QList<PanelChoice> Units = {{QStringLiteral("%"), QStringLiteral("%")},
                                  {QStringLiteral("Pixels"), QStringLiteral("px")}};

// Puts "Default", written as an empty value, before the given captions, each of which is written
// lower-cased: {"Left", "Center"} writes "", "left" or "center".
QList<PanelChoice> captionsWritten(const QStringList &captions)
{
    QList<PanelChoice> choices = {{QStringLiteral("Default"), QString()}};
    for (const QString &caption : captions)
        choices.append({caption, caption.toLower()});
    return choices;
}

// A width or height edit with its unit list: the number, and "%" or "Pixels".
QList<PanelField> lengthWithUnit(const QString &attribute)
{
    // The unit list's field name is the attribute's name plus "Unit", as in "widthUnit"; the list
    // writes no attribute of its own.
    const QString unitName = attribute + QLatin1String("Unit");
    // Both fields share one write that rebuilds the attribute from the two of them. Number "50"
    // with "%" writes "50%", and with Pixels writes "50" with no unit. An empty number removes the
    // attribute whatever the unit.
    const auto write = [attribute, unitName](TCustomDHTMLProp &p, const QString &) {
        const QString number = p.FieldText(attribute);
        if (number.isEmpty())
            p.RemoveAttribute(attribute);
        else
            p.SetAttribute(attribute, p.ChoiceIndex(unitName) == 0 ? number + QLatin1Char('%') : number);
    };
    // No attribute is given here because read and write are replaced just below.
    PanelField edit = Edit(FieldKind::Number, 45, attribute, QString());
    edit.read = [attribute](TCustomDHTMLProp &p) { return PanelValues::SplitLength(p.Attribute(attribute)).number; };
    edit.write = write;
    PanelField unit = Choice(FieldKind::DropList, 45, unitName, QString(), Units);
    // Any length without "%" shows as Pixels, a bare "200" included.
    unit.read = [attribute](TCustomDHTMLProp &p) {
        return PanelValues::SplitLength(p.Attribute(attribute)).percent ? QStringLiteral("%") : QStringLiteral("px");
    };
    unit.write = write;
    return {edit, unit};
}

} // namespace

PanelDescriptor TablePanel()
{
    const QList<PanelField> width = lengthWithUnit(QStringLiteral("width"));
    const QList<PanelField> height = lengthWithUnit(QStringLiteral("height"));
    // Cell padding, cell spacing and border remove their attribute when emptied.
    const auto number = [](int width, const QString &attribute) {
        return Edit(FieldKind::Number, width, attribute, attribute, true);
    };

    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropTable");
    panel.tagName = QStringLiteral("table");
    panel.height = 80;
    // Three rows. The "Table Name" label in the first column sits above the name edit of the same
    // 90 pixels, and the colour buttons start after a 90-pixel blank, so the columns line up.
    panel.rows = {
        QList<PanelField>{Label(QStringLiteral("Table Name: "), 90), Label(QStringLiteral("Width "), 45)} + width
            + QList<PanelField>{Label(QStringLiteral("Cell Pad"), 60), number(35, QStringLiteral("cellpadding")),
                                Label(QStringLiteral("Align"), 45),
                                Choice(FieldKind::DropList, 75, QStringLiteral("align"), QStringLiteral("align"),
                                       captionsWritten(
                                           {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")}),
                                       true)},
        QList<PanelField>{NameEdit(90), Label(QStringLiteral("Height "), 45)} + height
            + QList<PanelField>{Label(QStringLiteral("Cell Space"), 60), number(35, QStringLiteral("cellspacing")),
                                Label(QStringLiteral("Border"), 45), number(75, QStringLiteral("border"))},
        QList<PanelField>{Skip(90)} + ColorButtonRow(85),
    };
    return panel;
}

PanelDescriptor CellPanel()
{
    PanelField noWrap = Toggle(FieldKind::Check, QStringLiteral("No Wrap"), 60, QStringLiteral("nowrap"));
    // nowrap counts by its presence alone, so the check box reads "1" when the attribute is there
    // and empty when it is not.
    noWrap.read = [](TCustomDHTMLProp &p) {
        return p.HasAttribute(QStringLiteral("nowrap")) ? QStringLiteral("1") : QStringLiteral("");
    };
    noWrap.write = [](TCustomDHTMLProp &p, const QString &on) {
        p.SetBooleanAttribute(QStringLiteral("nowrap"), !on.isEmpty());
    };

    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropCell");
    // Header cells get this panel too, through PanelClassFor.
    panel.tagName = QStringLiteral("td");
    panel.height = 80;
    // Unlike the table's, the cell's width and height have no unit list; each edit reads and
    // writes its attribute's text as it stands.
    panel.rows = {
        {Label(QStringLiteral("H Align"), 50),
         Choice(FieldKind::Combo, 75, QStringLiteral("align"), QStringLiteral("align"),
                captionsWritten({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")}), true),
         Label(QStringLiteral("Width"), 45),
         Edit(FieldKind::Number, 45, QStringLiteral("width"), QStringLiteral("width")), noWrap},
        {Label(QStringLiteral("V Align"), 50),
         Choice(FieldKind::Combo, 75, QStringLiteral("valign"), QStringLiteral("valign"),
                captionsWritten({QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom"),
                                 QStringLiteral("Baseline")}),
                true),
         Label(QStringLiteral("Height"), 45),
         Edit(FieldKind::Number, 45, QStringLiteral("height"), QStringLiteral("height"))},
        ColorButtonRow(90),
    };
    return panel;
}

} // namespace PanelTables
