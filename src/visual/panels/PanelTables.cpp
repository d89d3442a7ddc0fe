/*
 * Builds the field tables of the property panels: PanelDescriptorFor picks a panel's descriptor by
 * its class name, and the PanelTables helpers each return a PanelField set up for one kind of
 * control, which the panel tables combine into rows. Only Button sets a rule, its click as the
 * write; the other helpers leave read and write unset, so their fields fall back on the defaults.
 */
#include "visual/panels/PanelTables.h"

#include "visual/panels/DHTMLProperties.h"

PanelDescriptor PanelDescriptorFor(const QString &className)
{
    using namespace PanelTables;
    // Each lookup calls the makers in this order and builds each descriptor until one's class name
    // matches; an unknown name returns a default descriptor with no class name and no rows.
    static const QList<std::function<PanelDescriptor()>> panels = {
        ImagePanel,    RulePanel, TablePanel, CellPanel,     FormPanel, HiddenPanel,  ButtonPanel,
        CheckboxPanel, FilePanel, EditPanel,  TextAreaPanel, LinkPanel, CommentPanel,
    };
    for (const auto &make : panels) {
        PanelDescriptor panel = make();
        if (panel.className == className)
            return panel;
    }
    return {};
}

namespace PanelTables {

PanelField Label(const QString &caption, int width, const QString &name)
{
    PanelField field;
    field.kind = FieldKind::Label;
    field.caption = caption;
    field.width = width;
    field.name = name;
    return field;
}

PanelField Edit(FieldKind kind, int width, const QString &name, const QString &attribute, bool emptyRemoves)
{
    PanelField field;
    field.kind = kind;
    field.width = width;
    field.name = name;
    field.attribute = attribute;
    field.emptyRemoves = emptyRemoves;
    return field;
}

PanelField Choice(FieldKind kind, int width, const QString &name, const QString &attribute,
                  const QList<PanelChoice> &choices, bool emptyRemoves)
{
    // A Choice is an Edit with a list; emptyRemoves then applies to the choice whose value is
    // empty.
    PanelField field = Edit(kind, width, name, attribute, emptyRemoves);
    field.choices = choices;
    return field;
}

PanelField Toggle(FieldKind kind, const QString &caption, int width, const QString &name)
{
    PanelField field;
    field.kind = kind;
    field.caption = caption;
    field.width = width;
    field.name = name;
    return field;
}

PanelField Button(const QString &caption, int width, const QString &name,
                  std::function<void(TCustomDHTMLProp &, const QString &)> click)
{
    // The click is stored as the field's write, which a button click calls with no text.
    PanelField field = Toggle(FieldKind::Button, caption, width, name);
    field.write = std::move(click);
    return field;
}

PanelField Skip(int width)
{
    PanelField field;
    field.kind = FieldKind::Skip;
    field.width = width;
    return field;
}

PanelField Gap(int pixels)
{
    // Unlike a Skip, which is followed by the usual 8 pixels, a Gap adds only its own width to the
    // next control's left.
    PanelField field;
    field.kind = FieldKind::Gap;
    field.width = pixels;
    return field;
}

PanelField NameEdit(int width)
{
    return Edit(FieldKind::Text, width, QStringLiteral("name"), QStringLiteral("name"));
}

QList<PanelField> ColorButtonRow(int firstWidth)
{
    // The attribute is captured by value, so each button keeps its own; control names such as
    // bgColor differ from the attributes they edit, such as bgcolor.
    const auto choose = [](const QString &attribute) {
        return [attribute](TCustomDHTMLProp &panel, const QString &) { panel.ChooseAttributeColor(attribute); };
    };
    const auto remove = [](const QString &attribute) {
        return [attribute](TCustomDHTMLProp &panel, const QString &) { panel.RemoveAttribute(attribute); };
    };
    return {
        Button(QStringLiteral("BG Color..."), firstWidth, QStringLiteral("bgColor"), choose(QStringLiteral("bgcolor"))),
        Button(QStringLiteral("No BG Color"), 85, QStringLiteral("noBgColor"), remove(QStringLiteral("bgcolor"))),
        Gap(4),
        Button(QStringLiteral("Border Color..."), 100, QStringLiteral("borderColor"),
               choose(QStringLiteral("bordercolor"))),
        Button(QStringLiteral("No Border Color"), 100, QStringLiteral("noBorderColor"),
               remove(QStringLiteral("bordercolor"))),
    };
}

} // namespace PanelTables
