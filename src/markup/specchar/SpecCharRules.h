#pragma once
// The rules of the special-character check, one a line of "specchar.dat": the line's first
// character is the one looked for; its replacement is the text after the first ";" up to and
// including the next ";" (so an entity keeps its semicolon), empty when there is no second ";";
// the rest of the line is a comment. The file is UTF-8, so a rule's character may take several
// bytes; characters are compared as characters.
#include <QByteArray>
#include <QList>
#include <QString>

struct SpecCharRule {
    QString character; // one character (a surrogate pair counts as one)
    QString replacement;
};

QList<SpecCharRule> ParseSpecCharRules(const QByteArray &file);

// The question shown for a rule: The character "c" should be replaced with "entity". The label
// that shows it takes its text as plain text, so an ampersand is shown as it is.
QString SpecCharPrompt(const QString &character, const QString &replacement);
