#pragma once
// Highlighting files (*.tsm in the Parsers2 folder): a small text file naming the lexer of a file
// type and, optionally, the font and the colours of its styles.
//
//   ; comment
//   Lexer=HTML            (HTML, CSS, Perl or Text)
//   Font=Monospace
//   FontSize=10
//   Style.<number>=#RRGGBB            foreground of a lexer style
//   Style.<number>.Bold=1
#include <QColor>
#include <QMap>
#include <QString>

#include <optional>

class QsciScintilla;

struct ParserStyle {
    QColor foreground;
    bool bold = false;
};

struct ParserDefinition {
    QString lexer; // empty or "Text": no colouring
    QString fontFamily;
    int fontSize = 0;
    QMap<int, ParserStyle> styles;
};

// Reads a highlighting file; nullopt with a message when it cannot be read or names no known lexer.
std::optional<ParserDefinition> ReadParserFile(const QString &path, QString *error);
ParserDefinition ParseParserDefinition(const QByteArray &bytes, QString *error, bool *ok);
// The definition as the text of a highlighting file; ParseParserDefinition reads it back equal.
QByteArray SerializeParserDefinition(const ParserDefinition &definition);
// Writes the file atomically; false with a message when it cannot be written.
bool WriteParserFile(const QString &path, const ParserDefinition &definition, QString *error);
// A lexer of that name ("HTML", "CSS", "Perl"; nullptr for any other), owned by `parent`.
class QsciLexer;
class QObject;
QsciLexer *CreateParserLexer(const QString &name, QObject *parent);
// Puts the lexer (or none) and its styles on the editor.
void ApplyParserDefinition(const ParserDefinition &definition, QsciScintilla *editor);
