/*
 * Reads, writes and applies highlighting files. ReadParserFile loads the bytes and hands them to
 * ParseParserDefinition, which turns the key=value lines into a ParserDefinition;
 * SerializeParserDefinition and WriteParserFile take the opposite path back to disk.
 * ApplyParserDefinition builds a lexer with CreateParserLexer, gives it the definition's font and
 * colours, puts it on the editor, and disposes of the lexer it replaced.
 */
#include "documents/editor/ParserFile.h"

#include "documents/editor/HtmlLexer.h"

#include "common/FileSaving.h"
#include "common/GeneralUtils.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QFont>
#include <QSignalBlocker>

ParserDefinition ParseParserDefinition(const QByteArray &bytes, QString *error, bool *ok)
{
    ParserDefinition definition;
    *ok = true;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        // Blank lines, comments, lines with no '=' and lines that begin with '=' are all skipped
        // without an error.
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        // Keys are lower-cased, so "FontSize" and "fontsize" match, but values keep their case.
        const QString key = QString::fromUtf8(line.left(equals)).trimmed().toLower();
        const QString value = QString::fromUtf8(line.mid(equals + 1)).trimmed();
        if (key == QLatin1String("lexer")) {
            definition.lexer = value;
        } else if (key == QLatin1String("font")) {
            definition.fontFamily = value;
        } else if (key == QLatin1String("fontsize")) {
            // A size that is not a number becomes 0, which serializing and applying both treat as
            // no size given.
            definition.fontSize = value.toInt();
        } else if (key.startsWith(QLatin1String("style."))) {
            // "style.12" sets a colour and "style.12.bold" sets bold; a key like "style.x", or any
            // other suffix, is ignored. A colour that cannot be parsed stays invalid and is
            // skipped later.
            const QStringList parts = key.split(QLatin1Char('.'));
            bool isNumber = false;
            const int style = parts.value(1).toInt(&isNumber);
            if (!isNumber)
                continue;
            if (parts.size() == 2)
                definition.styles[style].foreground = QColor(value);
            else if (parts.size() == 3 && parts[2] == QLatin1String("bold"))
                definition.styles[style].bold = value == QLatin1String("1");
        }
    }
    // The empty entry accepts a file with no Lexer line. An unknown lexer still returns the parsed
    // definition, but with ok set to false.
    static const QStringList known = {QStringLiteral("html"), QStringLiteral("css"), QStringLiteral("perl"),
                                      QStringLiteral("text"), QString()};
    if (!known.contains(definition.lexer.toLower())) {
        *ok = false;
        if (error)
            *error = QStringLiteral("The parser file names an unknown lexer: ") + definition.lexer;
    }
    return definition;
}

std::optional<ParserDefinition> ReadParserFile(const QString &path, QString *error)
{
    // Neither a pipe nor a file bigger than the program can hold is read.
    QByteArray bytes;
    QString reason;
    if (!GeneralUtils::ReadFileText(path, bytes, &reason)) {
        if (error)
            *error = QStringLiteral("The following parser file could not be read:\n\n") + path + QStringLiteral("\n\n")
                     + reason;
        return std::nullopt;
    }
    bool ok = false;
    ParserDefinition definition = ParseParserDefinition(bytes, error, &ok);
    // The message, if one was asked for, was already set by ParseParserDefinition.
    if (!ok)
        return std::nullopt;
    return definition;
}

QByteArray SerializeParserDefinition(const ParserDefinition &definition)
{
    QByteArray text = "; Highlighting written by the Preferences dialog.\n";
    // An empty lexer is written as "Text"; it reads back as "Text", and both mean no colouring.
    text += "Lexer=" + (definition.lexer.isEmpty() ? QByteArray("Text") : definition.lexer.toUtf8()) + '\n';
    if (!definition.fontFamily.isEmpty())
        text += "Font=" + definition.fontFamily.toUtf8() + '\n';
    if (definition.fontSize > 0)
        text += "FontSize=" + QByteArray::number(definition.fontSize) + '\n';
    for (auto it = definition.styles.cbegin(); it != definition.styles.cend(); ++it) {
        const QByteArray style = "Style." + QByteArray::number(it.key());
        if (it->foreground.isValid())
            text += style + '=' + it->foreground.name().toUpper().toLatin1() + '\n';
        if (it->bold)
            text += style + ".Bold=1\n";
    }
    return text;
}

bool WriteParserFile(const QString &path, const ParserDefinition &definition, QString *error)
{
    const FileSaving::Outcome outcome = FileSaving::WriteKeepingIdentity(SerializeParserDefinition(definition), path,
                                                                         GeneralUtils::KeptCopiesFolder());
    if (outcome.ok)
        return true;
    if (error)
        *error = QStringLiteral("The following parser file could not be written:\n\n") + path + QStringLiteral("\n\n")
                 + FileSaving::SystemErrorText(outcome.errorNumber);
    return false;
}

QsciLexer *CreateParserLexer(const QString &name, QObject *parent)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("html"))
        return new HtmlLexer(parent);
    if (lower == QLatin1String("css"))
        return new QsciLexerCSS(parent);
    if (lower == QLatin1String("perl"))
        return new QsciLexerPerl(parent);
    return nullptr;
}

void ApplyParserDefinition(const ParserDefinition &definition, QsciScintilla *editor)
{
    QsciLexer *previous = editor->lexer();
    // "Text", an empty name or any unknown name gives a null lexer, so the editor ends up with no
    // colouring.
    QsciLexer *lexer = CreateParserLexer(definition.lexer, editor);

    QFont font(definition.fontFamily.isEmpty() ? QStringLiteral("Monospace") : definition.fontFamily);
    font.setStyleHint(QFont::TypeWriter);
    if (definition.fontSize > 0)
        font.setPointSize(definition.fontSize);
    if (lexer) {
        lexer->setDefaultFont(font);
        // Style -1 sets the font of every style, and bold styles then override it one by one with
        // a bold copy.
        lexer->setFont(font, -1);
        for (auto it = definition.styles.cbegin(); it != definition.styles.cend(); ++it) {
            if (it->foreground.isValid())
                lexer->setColor(it->foreground, it.key());
            if (it->bold) {
                QFont bold = font;
                bold.setBold(true);
                lexer->setFont(bold, it.key());
            }
        }
    }
    {
        // Attaching a lexer asks at once for the styles of the whole page, which for the HTML
        // colouring (styled on request of the editor) would style a big page to its end before
        // anything is shown. Unheard, that request leaves the page to be styled as it is drawn,
        // what is shown first; the editor's own lexers style in the call itself and are unaffected.
        const QSignalBlocker quiet(editor);
        editor->setLexer(lexer);
    }
    // With no lexer there are no styles to carry the font, so it is set on the editor itself.
    if (!lexer)
        editor->setFont(font);
    // The old lexer is disposed of only after the new one is in place, and only once the event
    // loop runs again.
    if (previous && previous != lexer)
        previous->deleteLater();
}
