/*
 * Builds one preferences page from a list of field descriptions, giving each field a check box, a
 * radio-button group or an edit line in one of two columns. It keeps a name-to-editor index so
 * Value and SetValue work by field name. Load fills every editor from the field's load callback or
 * from the INI file and remembers that text as the loaded value. Save compares each editor's
 * current value with it, writes only the changed ones to the INI key and/or the store callback,
 * and then records them as loaded, so a second Save writes nothing.
 */
#include "shell/preferences/PreferencesPage.h"

#include "common/GeneralUtils.h"
#include "common/IniUnit.h"
#include "documents/DocumentFileDialogs.h"
#include "platform/DialogBase.h"
#include "platform/FlatButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Check and Choice values are kept in the INI file as integers; every other kind is kept as a
// string.
bool isFlagKind(PreferenceFieldKind kind)
{
    return kind == PreferenceFieldKind::Check || kind == PreferenceFieldKind::Choice;
}

} // namespace

TPreferencesPage::TPreferencesPage(PreferenceFields fields, QWidget *parent) : QWidget(parent)
{
    auto *columns = new QHBoxLayout(this);
    // Two columns share the width equally unless the second one stays empty.
    for (QBoxLayout *&column : m_columns) {
        column = new QVBoxLayout;
        columns->addLayout(column, 1);
    }
    for (const PreferenceField &field : fields)
        addField(field);
    // A page of one column uses the whole width.
    if (m_columns[1]->count() == 0)
        columns->setStretch(1, 0);
    // The trailing stretch keeps each column's editors packed at the top.
    for (QBoxLayout *column : m_columns)
        column->addStretch(1);
}

void TPreferencesPage::addField(const PreferenceField &field)
{
    // The index is taken before the append, so it equals the new editor's position; a repeated
    // name overwrites the entry, and lookups then reach the later field.
    m_byName.insert(field.name, int(m_editors.size()));
    m_editors.append(Editor{field});
    Editor &editor = m_editors.last();
    // field.column indexes a two-entry array, so it must be 0 or 1.
    QBoxLayout *column = m_columns[field.column];

    // Consecutive fields of one group share its box; a choice is a box of its own.
    QBoxLayout *target = column;
    // A Choice's box is titled by its label, while other kinds use their group, which may be
    // empty.
    const QString group = field.kind == PreferenceFieldKind::Choice ? field.label : field.group;
    if (!group.isEmpty()) {
        // A new box starts when the group or column changes, or for any Choice; three Check fields
        // with group "Backups" in column 0 share one box, and a fourth "Backups" field in column 1
        // opens another.
        if (group != m_lastGroup || field.column != m_lastColumn || field.kind == PreferenceFieldKind::Choice) {
            auto *box = new QGroupBox(group, this);
            m_groupLayout = new QVBoxLayout(box);
            column->addWidget(box);
        }
        target = m_groupLayout;
    }
    // An ungrouped field clears m_lastGroup, so the next grouped field always opens a fresh box,
    // even one with an earlier group's name.
    m_lastGroup = group;
    m_lastColumn = field.column;

    switch (field.kind) {
    case PreferenceFieldKind::Check:
        editor.check = new QCheckBox(field.label, this);
        editor.check->setObjectName(field.name);
        editor.check->setVisible(!field.hidden);
        target->addWidget(editor.check);
        break;
    case PreferenceFieldKind::Choice:
        editor.choice = new QButtonGroup(this);
        editor.choice->setObjectName(field.name);
        // Each button's id is its choice index, which is the number Value returns and SetValue
        // expects.
        for (int i = 0; i < field.choices.size(); ++i) {
            auto *button = new QRadioButton(field.choices.at(i), this);
            button->setObjectName(field.choiceNames.value(i));
            editor.choice->addButton(button, i);
            target->addWidget(button);
        }
        break;
    case PreferenceFieldKind::Text:
    case PreferenceFieldKind::Folder:
    case PreferenceFieldKind::Program: {
        QWidget *cell = makeEditLine(editor);
        // A sameLine field sits beside the most recent edit row with stretch 2 against that row's
        // first cell at 3.
        if (field.sameLine && m_lastLine) {
            m_lastLine->addWidget(cell, 2);
        } else {
            m_lastLine = new QHBoxLayout;
            m_lastLine->addWidget(cell, 3);
            target->addLayout(m_lastLine);
        }
        break;
    }
    }
}

QWidget *TPreferencesPage::makeEditLine(Editor &editor)
{
    const PreferenceField &field = editor.field;
    auto *cell = new QWidget(this);
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    editor.edit = new QLineEdit(cell);
    editor.edit->setObjectName(field.name);
    // A Program path cannot be typed, so it changes only through Browse, Reset or SetValue.
    editor.edit->setReadOnly(field.kind == PreferenceFieldKind::Program);
    if (!field.label.isEmpty()) {
        auto *label = new QLabel(field.label, cell);
        label->setWordWrap(true);
        label->setBuddy(editor.edit);
        layout->addWidget(label);
    }
    auto *line = new QHBoxLayout;
    line->addWidget(editor.edit, 1);
    QLineEdit *edit = editor.edit;
    const QString name = field.name;
    // A null reset value means no Reset button; an empty but non-null one gives a button that
    // clears the field.
    if (!field.resetValue.isNull()) {
        auto *reset = new QPushButton(QStringLiteral("Reset"), cell);
        reset->setObjectName(name + QStringLiteral("Reset"));
        reset->setToolTip(field.hint);
        const QString value = field.resetValue;
        connect(reset, &QPushButton::clicked, edit, [edit, value] { edit->setText(value); });
        line->addWidget(reset);
    }
    if (field.kind == PreferenceFieldKind::Folder || field.kind == PreferenceFieldKind::Program) {
        auto *button = CreateBrowseButton(cell);
        button->setObjectName(name + QStringLiteral("Browse"));
        // The lambda looks the editor up by name at click time rather than holding a reference,
        // since later appends to m_editors can move its elements.
        connect(button, &QAbstractButton::clicked, this, [this, name] { browse(m_editors[m_byName.value(name)]); });
        line->addWidget(button);
    }
    layout->addLayout(line);
    return cell;
}

void TPreferencesPage::browse(Editor &editor)
{
    // A cancelled dialog leaves the field as it is.
    const PreferenceField &field = editor.field;
    if (field.kind == PreferenceFieldKind::Folder) {
        const QString chosen = BrowseForFolder(this, field.browseTitle, editor.edit->text());
        if (!chosen.isEmpty())
            editor.edit->setText(chosen);
        return;
    }
    FileDialogRequest request;
    request.folder = QFileInfo(editor.edit->text()).absolutePath();
    request.filter = QStringLiteral("All Files (*.*)|*.*");
    request.parent = this;
    const QStringList chosen = RunFileDialog(request);
    if (chosen.isEmpty())
        return;
    editor.edit->setText(chosen.first());
    // fillEmpty names another field on this page that receives the chosen file's name only while
    // it is empty; choosing "C:/Apps/foo.exe" fills it with "foo.exe".
    if (!field.fillEmpty.isEmpty() && Value(field.fillEmpty).isEmpty())
        SetValue(field.fillEmpty, QFileInfo(chosen.first()).fileName());
}

void TPreferencesPage::Load(const QString &iniFile)
{
    for (Editor &editor : m_editors) {
        const PreferenceField &field = editor.field;
        if (field.load) {
            // A load callback takes precedence over the INI file.
            editor.loaded = field.load();
        } else if (isFlagKind(field.kind)) {
            const int stored = Ini_Unit::IniReadInteger(iniFile, field.section, field.key, field.defaultValue.toInt());
            // A Check is normalized, so a stored 2 or -1 reads as "0"; a Choice keeps its raw
            // number, so with three choices a stored 7 shows the first button, and Save then sees
            // "0" differ from "7" and writes 0.
            editor.loaded = field.kind == PreferenceFieldKind::Check ? QString::number(stored == 1 ? 1 : 0)
                                                                     : QString::number(stored);
        } else {
            editor.loaded = Ini_Unit::IniReadString(iniFile, field.section, field.key, field.defaultValue);
        }
        SetValue(field.name, editor.loaded);
    }
}

QStringList TPreferencesPage::Save(const QString &iniFile)
{
    QStringList failed;
    for (Editor &editor : m_editors) {
        const PreferenceField &field = editor.field;
        QString value = Value(field.name);
        // The trailing backslash is added before comparing, so typing "C:\Temp" over a stored
        // "C:\Temp\" counts as unchanged.
        if (field.kind == PreferenceFieldKind::Folder && !value.isEmpty())
            value = GeneralUtils::AddTrailingBackslash(value);
        if (value == editor.loaded)
            continue;
        // A field with no key is kept only in memory; a field with both a key and a store is
        // written to both.
        if (!field.key.isEmpty()) {
            const bool written = isFlagKind(field.kind)
                                     ? Ini_Unit::IniWriteInteger(iniFile, field.section, field.key, value.toInt())
                                     : Ini_Unit::IniWriteString(iniFile, field.section, field.key, value);
            if (!written)
                failed << QStringLiteral("[%1] %2").arg(field.section, field.key);
        }
        if (field.store)
            field.store(value);
        // The loaded value is updated so a repeated Save skips this field.
        editor.loaded = value;
    }
    return failed;
}

QString TPreferencesPage::Value(const QString &name) const
{
    const auto found = m_byName.constFind(name);
    if (found == m_byName.constEnd())
        return {};
    const Editor &editor = m_editors.at(*found);
    if (editor.check)
        return editor.check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // checkedId is -1 when no button is checked, which reads as "0".
    if (editor.choice)
        return QString::number(std::max(0, editor.choice->checkedId()));
    return editor.edit->text();
}

void TPreferencesPage::SetValue(const QString &name, const QString &value)
{
    const auto found = m_byName.constFind(name);
    if (found == m_byName.constEnd())
        return;
    Editor &editor = m_editors[*found];
    if (editor.check) {
        // Only the exact text "1" ticks the box.
        editor.check->setChecked(value == QLatin1String("1"));
    } else if (editor.choice) {
        // A value out of range ticks the first button.
        const int id = value.toInt();
        QAbstractButton *button = editor.choice->button(id >= 0 && id < editor.field.choices.size() ? id : 0);
        if (button)
            button->setChecked(true);
    } else {
        editor.edit->setText(value);
    }
}
