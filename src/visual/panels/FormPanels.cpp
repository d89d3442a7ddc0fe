// The form panel and the panels of the form fields.
#include "visual/panels/PanelTables.h"

#include "visual/panels/DHTMLProperties.h"

namespace PanelTables {

namespace {

// A maxlength or rows value equal to this text is read back as an empty field, so the field shows
// no limit rather than the number.
const QString NoLimit = QStringLiteral("2147483647");

// Off returns an empty but not null string: a null read leaves a control as it is, while the empty
// string unchecks it, so each refresh sets every radio button one way or the other.
QString checkedWhen(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("");
}

// Lower-cased so that a type written in capitals, such as "CHECKBOX", still matches the lower-case
// names compared with it.
QString lowerType(TCustomDHTMLProp &p)
{
    return p.Attribute(QStringLiteral("type")).toLower();
}

// A button kind: checked for its type; choosing it changes the type in place, so every other
// attribute of the button stays.
PanelField buttonKind(const QString &caption, const QString &type)
{
    // The type doubles as the control's name, so the three button kinds are found as "submit",
    // "button" and "reset".
    PanelField field = Toggle(FieldKind::Radio, caption, 90, type);
    field.read = [type](TCustomDHTMLProp &p) { return checkedWhen(lowerType(p) == type); };
    field.write = [type](TCustomDHTMLProp &p, const QString &) { p.SetAttribute(QStringLiteral("type"), type); };
    return field;
}

// The checked state is written as the attribute, so the code view gets what the panel shows.
PanelField initialState(const QString &caption, bool checked)
{
    // Named "checked" or "unchecked". Each radio is on when the presence of the checked attribute
    // matches its flag: an input with checked reads "1" for Checked and "" for Unchecked, and
    // choosing Unchecked removes the attribute.
    PanelField field = Toggle(FieldKind::Radio, caption, 90, caption.toLower());
    field.read = [checked](TCustomDHTMLProp &p) {
        return checkedWhen(p.HasAttribute(QStringLiteral("checked")) == checked);
    };
    field.write = [checked](TCustomDHTMLProp &p, const QString &) {
        p.SetBooleanAttribute(QStringLiteral("checked"), checked);
    };
    return field;
}

// A character count that also sized the field by its style: a count set or cleared drops the
// style's width, which would override it.
PanelField countWithStyle(const QString &attribute, const QString &styleProperty, bool noLimitEmpty = false)
{
    // Named after its attribute, such as "size", "cols" or "rows"; without noLimitEmpty the
    // default read shows the attribute's text.
    PanelField field = Edit(FieldKind::Number, 45, attribute, attribute);
    if (noLimitEmpty)
        field.read = [attribute](TCustomDHTMLProp &p) {
            const QString value = p.Attribute(attribute);
            return value == NoLimit ? QStringLiteral("") : value;
        };
    field.write = [attribute, styleProperty](TCustomDHTMLProp &p, const QString &text) {
        // Trimmed, so " 20 " writes size="20" and a field of spaces removes the attribute; either
        // way the style property is cleared afterwards.
        const QString count = text.trimmed();
        if (count.isEmpty())
            p.RemoveAttribute(attribute);
        else
            p.SetAttribute(attribute, count);
        p.SetStyle(styleProperty, QString());
    };
    return field;
}

PanelField maxLength()
{
    // The last argument sets emptyRemoves, so emptying the field removes maxlength through the
    // default write, which this field keeps.
    PanelField field = Edit(FieldKind::Number, 45, QStringLiteral("maxlength"), QStringLiteral("maxlength"), true);
    field.read = [](TCustomDHTMLProp &p) {
        const QString value = p.Attribute(QStringLiteral("maxlength"));
        return value == NoLimit ? QStringLiteral("") : value;
    };
    return field;
}

PanelField valueEdit(int width)
{
    // No read or write rule, so the field shows and writes the value attribute itself.
    return Edit(FieldKind::Text, width, QStringLiteral("value"), QStringLiteral("value"));
}

} // namespace

PanelDescriptor FormPanel()
{
    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropForm");
    panel.tagName = QStringLiteral("form");
    // The method is a drop list, so it only takes one of its listed values, while the action is
    // free text.
    panel.rows = {
        {Label(QStringLiteral("Form Name: "), 90), Label(QStringLiteral("Action: "), 50),
         Edit(FieldKind::Text, 240, QStringLiteral("action"), QStringLiteral("action"))},
        {NameEdit(90), Label(QStringLiteral("Method: "), 50),
         Choice(FieldKind::DropList, 240, QStringLiteral("method"), QStringLiteral("method"),
                PanelValues::FormMethods)},
    };
    return panel;
}

PanelDescriptor HiddenPanel()
{
    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropHidden");
    // Several panels edit an input; the class name, not the tag, tells them apart, and the tag
    // only goes to the attribute-change event.
    panel.tagName = QStringLiteral("input");
    panel.rows = {
        {Label(QStringLiteral("HiddenField Name: "), 90), Label(QStringLiteral("Value: "), 90)},
        {NameEdit(90), valueEdit(90)},
    };
    return panel;
}

PanelDescriptor ButtonPanel()
{
    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropButton");
    panel.tagName = QStringLiteral("input");
    // Skip(45) puts Reset Form directly under Submit Form, because both rows spend the same widths
    // before it; all three kinds are radios of one group, so choosing one unchecks the others.
    panel.rows = {
        {Label(QStringLiteral("Button Name: "), 90), Label(QStringLiteral("Caption: "), 90),
         Label(QStringLiteral("Action: "), 45), buttonKind(QStringLiteral("Submit Form"), QStringLiteral("submit")),
         buttonKind(QStringLiteral("None"), QStringLiteral("button"))},
        {NameEdit(90), valueEdit(90), Skip(45), buttonKind(QStringLiteral("Reset Form"), QStringLiteral("reset"))},
    };
    return panel;
}

PanelDescriptor CheckboxPanel()
{
    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropCheckbox");
    panel.tagName = QStringLiteral("input");
    panel.rows = {
        // Built with the longer of its two captions, so that either fits; a refresh sets the right one.
        {Label(QStringLiteral("Radiobutton Name:"), 90, QStringLiteral("nameLabel")),
         Label(QStringLiteral("Checked Value: "), 90), Label(QStringLiteral("Initial State: "), 70),
         initialState(QStringLiteral("Checked"), true)},
        {NameEdit(90), valueEdit(90), Skip(70), initialState(QStringLiteral("Unchecked"), false)},
    };
    // Runs after the fields are filled; any type other than checkbox, radio included, gets the
    // radio button caption.
    panel.refreshed = [](TCustomDHTMLProp &p) {
        p.SetFieldText(QStringLiteral("nameLabel"), lowerType(p) == QLatin1String("checkbox")
                                                        ? QStringLiteral("Checkbox Name:")
                                                        : QStringLiteral("Radiobutton Name:"));
    };
    return panel;
}

PanelDescriptor FilePanel()
{
    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropFile");
    panel.tagName = QStringLiteral("input");
    panel.rows = {
        {Label(QStringLiteral("FileField Name: "), 90), Label(QStringLiteral("Char Width: "), 70),
         countWithStyle(QStringLiteral("size"), QStringLiteral("width"))},
        {NameEdit(90), Label(QStringLiteral("Max Chars: "), 70), maxLength()},
    };
    return panel;
}

PanelDescriptor EditPanel()
{
    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropEdit");
    panel.tagName = QStringLiteral("input");
    panel.rows = {
        {Label(QStringLiteral("TextField Name: "), 90, QStringLiteral("nameLabel")),
         Label(QStringLiteral("Char Width: "), 70), countWithStyle(QStringLiteral("size"), QStringLiteral("width")),
         Label(QStringLiteral("Initial Value: "), 90)},
        {NameEdit(90), Label(QStringLiteral("Max Chars: "), 70), maxLength(), valueEdit(200)},
    };
    // Only a password type changes the caption; every other input type shows TextField Name.
    panel.refreshed = [](TCustomDHTMLProp &p) {
        p.SetFieldText(QStringLiteral("nameLabel"), lowerType(p) == QLatin1String("password")
                                                        ? QStringLiteral("Password Name: ")
                                                        : QStringLiteral("TextField Name: "));
    };
    return panel;
}

PanelDescriptor TextAreaPanel()
{
    // No attribute, so the memo uses its own read and write rules. With the table's widths its
    // height of 47 from the top of 3 reaches 50, below the second row's top, but that row's last
    // control ends at 225 while the memo starts at 311, so nothing overlaps.
    PanelField text = Edit(FieldKind::Memo, 200, QStringLiteral("text"), QString());
    text.height = 47;
    text.read = [](TCustomDHTMLProp &p) { return p.ElementText(); };
    // Set as text: what is typed is what the field shows, "&amp;" included.
    text.write = [](TCustomDHTMLProp &p, const QString &value) {
        p.SetElementProperty(QStringLiteral("textContent"), value);
    };

    PanelDescriptor panel;
    panel.className = QStringLiteral("TDHTMLPropTextArea");
    panel.tagName = QStringLiteral("textarea");
    // Num Lines clears the style height, and a rows value equal to NoLimit shows as empty.
    panel.rows = {
        {Label(QStringLiteral("TextArea Name: "), 90), Label(QStringLiteral("Char Width: "), 70),
         countWithStyle(QStringLiteral("cols"), QStringLiteral("width")), Label(QStringLiteral("Initial Value: "), 70),
         text},
        {NameEdit(90), Label(QStringLiteral("Num Lines: "), 70),
         countWithStyle(QStringLiteral("rows"), QStringLiteral("height"), true)},
    };
    return panel;
}

} // namespace PanelTables
