#pragma once
// One Preferences page built from its rows of fields: it makes the editors, reads the values (from
// memory or brisk.ini) and, on Save, writes back only the fields whose value changed.
#include "shell/preferences/PreferenceFields.h"

#include <QHash>
#include <QWidget>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

class TPreferencesPage : public QWidget
{
    Q_OBJECT
public:
    TPreferencesPage(PreferenceFields fields, QWidget *parent = nullptr);

    // Shows the stored values.
    void Load(const QString &iniFile);
    // Writes the changed values: INI keys at once, values in memory through their fields. The
    // INI keys whose write failed ("[Section] Key").
    QStringList Save(const QString &iniFile);

    // The value an editor shows now ("1"/"0", the chosen button's number, or the text).
    QString Value(const QString &name) const;
    void SetValue(const QString &name, const QString &value);

private:
    struct Editor {
        PreferenceField field;
        QCheckBox *check = nullptr;
        QButtonGroup *choice = nullptr;
        QLineEdit *edit = nullptr;
        QString loaded; // the value as stored when the page was loaded
    };
    void addField(const PreferenceField &field);
    QWidget *makeEditLine(Editor &editor);
    void browse(Editor &editor);

    QList<Editor> m_editors;
    QHash<QString, int> m_byName;
    QBoxLayout *m_columns[2] = {nullptr, nullptr};
    QBoxLayout *m_lastLine = nullptr;
    QString m_lastGroup;
    int m_lastColumn = -1;
    QBoxLayout *m_groupLayout = nullptr;
};
