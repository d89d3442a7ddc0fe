#pragma once
// The fields of the Preferences pages as data: one row per field with its control name, kind,
// caption, where its value lives (a key of brisk.ini, an in-memory setting, or both) and its
// default. TPreferencesPage builds the editors from the rows; the dialog adds the few parts that
// are not plain fields (browsers, saved bar layouts, highlighters).
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

enum class PreferenceFieldKind {
    Check,   // value "1" or "0"
    Choice,  // radio buttons; value the chosen button's number ("0", "1", ...)
    Text,    // an edit
    Folder,  // an edit with a folder browse button; kept with a trailing "/"
    Program, // a read-only path with a file browse button
};

struct PreferenceField {
    QString name; // the control's name (for a choice, the group's; see choiceNames)
    PreferenceFieldKind kind = PreferenceFieldKind::Check;
    QString label;   // check caption, edit label, or choice group caption
    QString section; // the brisk.ini key; empty when the value lives only in memory
    QString key;
    QString defaultValue; // the INI default, which also replaces an empty value
    // The value in memory; when set it is read instead of the INI key, and written besides it.
    std::function<QString()> load = {};
    std::function<void(const QString &)> store = {};
    QStringList choices = {};     // Choice: the button captions
    QStringList choiceNames = {}; // Choice: the buttons' control names
    QString group = {};           // the group box that holds the field (rows in a row share it)
    QString resetValue = {};      // Text: a Reset button puts this back (null: no Reset button)
    QString browseTitle = {};     // Folder and Program: the browse dialog's title
    QString fillEmpty = {};       // Program: this field gets the file's name when it is empty
    bool sameLine = false;        // beside the row before instead of below it
    bool hidden = false;
    int column = 0;    // the page's column (0 or 1)
    QString hint = {}; // tool tip of the Reset button
};

using PreferenceFields = QList<PreferenceField>;

// The pages' rows.
PreferenceFields GeneralPageFields();
PreferenceFields FilesPageFields();
PreferenceFields TestingPageFields();
PreferenceFields ApplicationsPageFields();
PreferenceFields DirectoriesPageFields();
PreferenceFields ToolbarsPageFields();

// The characters after which Proper Case starts a capital when brisk.ini names none: double quote,
// blank, semicolon, colon, full stop, exclamation mark, question mark.
extern const QString DefaultProperCaseChars;
