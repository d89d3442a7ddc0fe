/*
 * Builds a property panel's controls from its descriptor's rows, places them, and moves values
 * both ways between the controls and the selected element. RefreshFromSelection reads the editor's
 * selected element and fills each named control through the field's read hook or its attribute;
 * m_updating stays set meanwhile, so the controls' change signals are ignored. A user change goes
 * through changed, which calls the field's write hook or sets or removes its attribute. Every
 * write passes through writing, which opens a VisualUndoStep at the first write; changed's guard
 * ends it. A typed change to a focused field carries the last step's number on, so a run of keys
 * becomes one undo step.
 */
#include "visual/panels/DHTMLProperties.h"

#include "visual/VisualEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// findText with MatchFixedString matches case-insensitively, and the index is used only while it
// falls within the field's choices. Example: with choices captioned Left and Right, typing 'right'
// finds index 1 and gives the second choice's value. Typing 'middle' gives 'middle' in an editable
// box and an empty string in a drop list.
QString choiceText(const PanelField &field, const QComboBox &box)
{
    // The value of the item whose caption is shown; typed text that is no item is written as typed.
    const int index = box.findText(box.currentText(), Qt::MatchFixedString);
    if (index >= 0 && index < field.choices.size())
        return field.choices.at(index).value;
    return box.isEditable() ? box.currentText() : QString();
}

// Picks the choice whose value matches case-insensitively. A value that matches no choice is shown
// as given in an editable box; in a drop list it falls back to the first item.
void selectChoice(const PanelField &field, QComboBox &box, const QString &value)
{
    int index = -1;
    for (int i = 0; i < field.choices.size() && index < 0; ++i)
        if (field.choices.at(i).value.compare(value, Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0 && box.isEditable()) {
        if (box.currentText() != value)
            box.setEditText(value);
        return;
    }
    if (index < 0)
        index = 0;
    // The second test also catches an editable box whose text was typed over while its index
    // stayed the same.
    if (box.currentIndex() != index || box.currentText() != box.itemText(index))
        box.setCurrentIndex(index);
}

} // namespace

// The height comes from the descriptor, and all controls are made and placed here, so the panel is
// complete before an editor is attached.
TCustomDHTMLProp::TCustomDHTMLProp(const PanelDescriptor &descriptor, QWidget *parent)
    : QWidget(parent), m_descriptor(descriptor)
{
    setObjectName(descriptor.className);
    setFixedHeight(descriptor.height);
    build();
}

// Works in two passes. First every field that is neither Skip nor Gap gets its control, and a null
// is kept in the slot of the others, so that controls stays parallel to the descriptor's rows.
// Then PlaceFields computes positions from widthOf, and each control gets its geometry, lowered by
// the field's drop.
void TCustomDHTMLProp::build()
{
    QList<QList<QWidget *>> controls;
    for (const QList<PanelField> &row : m_descriptor.rows) {
        QList<QWidget *> line;
        for (const PanelField &field : row) {
            QWidget *control = nullptr;
            if (field.kind != FieldKind::Skip && field.kind != FieldKind::Gap) {
                control = createControl(field);
                // Lets eventFilter see the control lose the focus, which ends a run of typing.
                control->installEventFilter(this);
                // An unnamed field's control is shown and connected but never filled, and its
                // typing never joins a run, since its control is not found by name.
                if (!field.name.isEmpty()) {
                    control->setObjectName(field.name);
                    m_fields.insert(field.name, control);
                }
                connectField(field, control);
            }
            line.append(control);
        }
        controls.append(line);
    }
    // Captions keep their whole text; edits keep the table's width.
    const auto widthOf = [&](int row, int column) {
        const PanelField &field = m_descriptor.rows.at(row).at(column);
        QWidget *control = controls.at(row).at(column);
        if (!control)
            return field.width;
        switch (field.kind) {
        case FieldKind::Label:
        case FieldKind::Check:
        case FieldKind::Radio:
        case FieldKind::DropList:
        case FieldKind::Combo: return qMax(field.width, control->sizeHint().width());
        case FieldKind::Button: // the style's least button width is far wider than "..." needs
            return qMax(field.width, control->fontMetrics().horizontalAdvance(field.caption) + 12);
        default: return field.width;
        }
    };
    const QList<QList<FieldPlace>> places = PlaceFields(m_descriptor, widthOf);
    for (int row = 0; row < controls.size(); ++row)
        for (int column = 0; column < controls.at(row).size(); ++column)
            if (QWidget *control = controls.at(row).at(column)) {
                const PanelField &field = m_descriptor.rows.at(row).at(column);
                const FieldPlace place = places.at(row).at(column);
                // widthOf is asked again here, so each control gets the same width PlaceFields
                // laid out with.
                control->setGeometry(place.left, place.top + field.drop, widthOf(row, column), field.height);
            }
}

// Makes the bare widget for a field kind, with an 8-point font and the field's tip. Number and
// Digits edits get a NumberKeyFilter, told whether the kind is Number. All radio buttons of a
// panel join the one group made for the first, so only one of them can be on at a time.
QWidget *TCustomDHTMLProp::createControl(const PanelField &field)
{
    QWidget *control = nullptr;
    switch (field.kind) {
    case FieldKind::Label: {
        auto *label = new QLabel(field.caption, this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        control = label;
        break;
    }
    case FieldKind::Text:
    case FieldKind::Number:
    case FieldKind::Digits: {
        auto *edit = new QLineEdit(this);
        if (field.kind != FieldKind::Text)
            edit->setValidator(new NumberKeyFilter(field.kind == FieldKind::Number, edit));
        control = edit;
        break;
    }
    case FieldKind::DropList:
    case FieldKind::Combo: {
        auto *box = new QComboBox(this);
        box->setEditable(field.kind == FieldKind::Combo);
        box->setInsertPolicy(QComboBox::NoInsert);
        for (const PanelChoice &choice : field.choices)
            box->addItem(choice.caption);
        control = box;
        break;
    }
    case FieldKind::Check: control = new QCheckBox(field.caption, this); break;
    case FieldKind::Radio: {
        auto *radio = new QRadioButton(field.caption, this);
        if (!m_radios)
            m_radios = new QButtonGroup(this);
        m_radios->addButton(radio);
        control = radio;
        break;
    }
    case FieldKind::Button: control = new QPushButton(field.caption, this); break;
    case FieldKind::Memo: {
        auto *memo = new QPlainTextEdit(this);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        control = memo;
        break;
    }
    // Skip and Gap leave control null, which the lines below use, so callers must not pass them;
    // build does not.
    case FieldKind::Skip:
    case FieldKind::Gap: break;
    }
    QFont font = control->font();
    font.setPointSize(8);
    control->setFont(font);
    control->setToolTip(field.tip);
    return control;
}

// Connects each control's change signal to changed, choosing the signal by the widget's type. Line
// edits, the memo and typed combo text report Change::Typed, so they can join a typing run; picks,
// toggles and clicks pass no change kind.
void TCustomDHTMLProp::connectField(const PanelField &field, QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::textChanged, this,
                [this, field](const QString &text) { changed(field, text, Change::Typed); });
    else if (auto *box = qobject_cast<QComboBox *>(control)) {
        // currentIndexChanged covers picking an item. The editTextChanged handler reports only
        // text that differs from the current item's caption, so a pick whose text matches its item
        // goes through the first handler alone.
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, field, box] { changed(field, choiceText(field, *box)); });
        if (box->isEditable())
            connect(box, &QComboBox::editTextChanged, this, [this, field, box] {
                if (box->currentText() != box->itemText(box->currentIndex()))
                    changed(field, choiceText(field, *box), Change::Typed);
            });
    } else if (auto *radio = qobject_cast<QRadioButton *>(control))
        connect(radio, &QRadioButton::toggled, this, [this, field](bool on) {
            // Only the button switched on writes; the one switched off in the same group stays
            // silent, so one choice makes one write.
            if (on)
                changed(field, QStringLiteral("1"));
        });
    else if (auto *check = qobject_cast<QCheckBox *>(control))
        connect(check, &QCheckBox::toggled, this,
                [this, field](bool on) { changed(field, on ? QStringLiteral("1") : QString()); });
    else if (auto *button = qobject_cast<QPushButton *>(control))
        connect(button, &QPushButton::clicked, this, [this, field] { changed(field, QString()); });
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, field, memo] { changed(field, memo->toPlainText(), Change::Typed); });
}

// Ends the typing run when the field that was typed into loses the focus.
bool TCustomDHTMLProp::eventFilter(QObject *watched, QEvent *event)
{
    // Typing that goes on after the field lost the focus is a new value, and a step of its own.
    if (event->type() == QEvent::FocusOut && watched == m_fields.value(m_typing.field))
        m_typing = {};
    return QWidget::eventFilter(watched, event);
}

// Returns at once while the panel is filling itself or has no editor. The scoped rollbacks set
// m_changing and m_joining only for this call. The guard ends whatever step writing opened. It
// then records the field and the step's number as the typing run when the change was typing, and
// clears the run for any other change.
void TCustomDHTMLProp::changed(const PanelField &field, const QString &value, Change change)
{
    if (m_updating || !m_edit)
        return;
    // One step of the page's undo for all the change writes. It opens at the first write, so a
    // dialog the change shows first stays outside it, and so do the page's own link and layer
    // commands, which are steps of their own. A key typed into the field the last keys went to,
    // which kept the focus, carries their step on: the value typed is one step, not one a key.
    const QWidget *control = m_fields.value(field.name);
    const bool typing = change == Change::Typed && control && control->hasFocus();
    const QScopedValueRollback<bool> changing(m_changing, true);
    // Example: keys typed into a focused width field. The first key's write opens a step that End
    // numbers, say 7, and 7 is stored with the field's name. The next key passes 7 as joining, so
    // its step carries step 7 on, and one Undo takes back both.
    const QScopedValueRollback<int> joining(m_joining, typing && m_typing.field == field.name ? m_typing.step : 0);
    const auto endStep = qScopeGuard([&] {
        // No step was opened when nothing was written, as for a field with no write hook and no
        // attribute; the typing run is then left as it was.
        if (!m_step)
            return;
        const int step = m_step->End();
        m_step.reset();
        m_typing = typing ? TypingRun{field.name, step} : TypingRun{};
    });
    // A write hook replaces the attribute handling entirely, so emptyRemoves applies only to plain
    // attribute fields.
    if (field.write) {
        field.write(*this, value);
        return;
    }
    if (field.attribute.isEmpty())
        return;
    // Example: with emptyRemoves, a value of two spaces removes the attribute; without it, the
    // attribute is set to the two spaces as given.
    if (field.emptyRemoves && value.trimmed().isEmpty())
        RemoveAttribute(field.attribute);
    else
        SetAttribute(field.attribute, value);
}

void TCustomDHTMLProp::SetDHTMLEdit(TVisualEditor *edit)
{
    m_edit = edit;
    RefreshFromSelection();
}

// A different element ends the typing run, so the next key does not join a step made on the old
// one. m_updating stays set through the refreshed hook as well, so controls the hook changes do
// not write back.
void TCustomDHTMLProp::RefreshFromSelection()
{
    if (m_updating || !m_edit)
        return;
    m_updating = true;
    const VisualElement was = m_element;
    m_element = m_edit->SelectedElement();
    if (!(m_element == was))
        m_typing = {};
    for (const QList<PanelField> &row : m_descriptor.rows)
        for (const PanelField &field : row)
            if (QWidget *control = m_fields.value(field.name))
                fill(field, control);
    if (m_descriptor.refreshed)
        m_descriptor.refreshed(*this);
    m_updating = false;
}

// A null value from the read hook leaves the control as it is. Attribute never gives null, so
// attribute fields are always filled, an absent attribute as empty. Checkable buttons are on for
// any non-empty value; a push button is never filled.
void TCustomDHTMLProp::fill(const PanelField &field, QWidget *control)
{
    if (!field.read && field.attribute.isEmpty())
        return;
    const QString value = field.read ? field.read(*this) : Attribute(field.attribute);
    if (value.isNull())
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (edit->text() != value)
            edit->setText(value);
    } else if (auto *box = qobject_cast<QComboBox *>(control)) {
        selectChoice(field, *box, value);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        if (button->isCheckable())
            button->setChecked(!value.isEmpty());
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        if (memo->toPlainText() != value)
            memo->setPlainText(value);
    }
}

// Read from the editor's last snapshot, not from m_element. It gives an empty but non-null string
// when there is no element or the attribute is absent; HasAttribute tells absent from empty.
QString TCustomDHTMLProp::Attribute(const QString &name) const
{
    if (!m_edit || m_element.isNull())
        return QStringLiteral("");
    const QString value = m_edit->Snapshot().elementAttribute(name);
    return value.isNull() ? QStringLiteral("") : value;
}

bool TCustomDHTMLProp::HasAttribute(const QString &name) const
{
    return m_edit && !m_element.isNull() && !m_edit->Snapshot().elementAttribute(name).isNull();
}

QString TCustomDHTMLProp::StyleValue(const QString &property) const
{
    return PanelValues::InlineStyleValue(Attribute(QStringLiteral("style")), property);
}

QString TCustomDHTMLProp::ElementText() const
{
    return m_edit && !m_element.isNull() ? m_edit->Snapshot().elementText : QStringLiteral("");
}

VisualElement TCustomDHTMLProp::Element() const
{
    return m_element;
}

// Runs one write on the element inside a page undo step. Inside changed (m_changing set), the step
// stays open for further writes and changed's guard ends it. Called from elsewhere, each write is
// its own step, ended at once by reset. m_updating is raised for the write and then restored
// rather than cleared, so a write made during a refresh leaves the refresh guard on.
template <typename Write>
void TCustomDHTMLProp::writing(Write &&write)
{
    const bool was = m_updating;
    m_updating = true;
    if (m_edit && !m_element.isNull()) {
        // m_joining is non-zero only inside a typing change; otherwise 0 makes this a step of its
        // own.
        if (!m_step)
            m_step.emplace(*m_edit, m_joining);
        write(m_element);
        if (!m_changing)
            m_step.reset();
    }
    m_updating = was;
}

// OnAttribChange may change the value by reference, or set handled to take the write over. A class
// name is written through the className property.
void TCustomDHTMLProp::SetAttribute(const QString &name, QString value)
{
    bool handled = false;
    if (OnAttribChange)
        OnAttribChange(this, m_descriptor.tagName, name, value, handled);
    if (!handled)
        writing([&](const VisualElement &element) {
            if (name.compare(QLatin1String("class"), Qt::CaseInsensitive) == 0)
                element.setProperty(QStringLiteral("className"), value);
            else
                element.setAttribute(name, value);
        });
}

// On writes the attribute with an empty value, as a present boolean attribute; off removes it. No
// OnAttribChange handler is asked.
void TCustomDHTMLProp::SetBooleanAttribute(const QString &name, bool on)
{
    writing([&](const VisualElement &element) {
        if (on)
            element.setAttribute(name, QString());
        else
            element.removeAttribute(name);
    });
}

// The handler sees an empty value; when it sets handled, nothing is removed.
void TCustomDHTMLProp::RemoveAttribute(const QString &name)
{
    QString value;
    bool handled = false;
    if (OnAttribChange)
        OnAttribChange(this, m_descriptor.tagName, name, value, handled);
    if (!handled)
        writing([&](const VisualElement &element) { element.removeAttribute(name); });
}

void TCustomDHTMLProp::SetStyle(const QString &property, const QString &value)
{
    writing([&](const VisualElement &element) { element.setStyle(property, value); });
}

void TCustomDHTMLProp::SetElementProperty(const QString &name, const QVariant &value)
{
    writing([&](const VisualElement &element) { element.setProperty(name, value); });
}

// The current attribute value, turned into a colour by PresetColor, starts the chooser, and
// ChooseColor, when set, replaces the standard dialog. A cancelled dialog gives an invalid colour
// and nothing is written.
void TCustomDHTMLProp::ChooseAttributeColor(const QString &attribute)
{
    if (m_updating || !m_edit)
        return;
    const QColor initial = PanelValues::PresetColor(Attribute(attribute));
    const QColor chosen = ChooseColor ? ChooseColor(initial) : QColorDialog::getColor(initial, this);
    if (chosen.isValid())
        SetAttribute(attribute, PanelValues::ColorToHtmlColor(chosen));
}

// Starts from the field's text and its folder. OnBeforeBrowseForFile may change the name, folder
// and filter, or set handled and supply the file itself, which is then set even when empty. For an
// edit field, setting its text fires textChanged, so the name reaches the element through changed.
void TCustomDHTMLProp::BrowseForFile(const QString &field, const QString &filter)
{
    QString fileName = FieldText(field);
    QString initialFolder = fileName.isEmpty() ? QString() : QFileInfo(fileName).path();
    QString shownFilter = filter;
    bool handled = false;
    if (OnBeforeBrowseForFile)
        OnBeforeBrowseForFile(this, fileName, initialFolder, shownFilter, handled);
    if (!handled) {
        const QString start = fileName.isEmpty() ? initialFolder : fileName;
        const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), start, shownFilter);
        if (chosen.isEmpty())
            return;
        fileName = chosen;
    }
    SetFieldText(field, fileName);
}

QString TCustomDHTMLProp::FieldText(const QString &name) const
{
    QWidget *control = m_fields.value(name);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->currentText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        return memo->toPlainText();
    return {};
}

// Sets line edits, labels and a combo box's edit text; a field of any other kind is left
// unchanged.
void TCustomDHTMLProp::SetFieldText(const QString &name, const QString &text)
{
    QWidget *control = m_fields.value(name);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *box = qobject_cast<QComboBox *>(control))
        box->setEditText(text);
}

// -1 when the name belongs to no combo box.
int TCustomDHTMLProp::ChoiceIndex(const QString &name) const
{
    auto *box = qobject_cast<QComboBox *>(m_fields.value(name));
    return box ? box->currentIndex() : -1;
}

bool TCustomDHTMLProp::FieldChecked(const QString &name) const
{
    auto *button = qobject_cast<QAbstractButton *>(m_fields.value(name));
    return button && button->isChecked();
}

void TCustomDHTMLProp::SetFieldEnabled(const QString &name, bool on)
{
    if (QWidget *control = m_fields.value(name))
        control->setEnabled(on);
}
