#pragma once
// Markup as the browser's serialiser writes it, read in its pieces. The serialiser escapes "<" in
// text and writes attribute values in double quotes, so every "<" outside comments, values and the
// content of the elements that take text up to their end tag opens markup.
#include <QString>
#include <QStringView>

#include <map>

struct SerialisedPiece {
    enum class Kind {
        Text,     // text in which the parser reads references
        StartTag, // Name is the tag's name in lower case
        EndTag,   // likewise
        Other     // a comment, a declaration, or the content of an element that takes text to its end tag
    };
    Kind kind = Kind::Text;
    qsizetype from = 0;
    qsizetype to = 0;
    QString name;
};

class SerialisedMarkup
{
public:
    explicit SerialisedMarkup(QStringView markup) : m_markup(markup) {}
    // Fills the next piece; false at the end.
    bool next(SerialisedPiece &piece);

private:
    QStringView m_markup;
    qsizetype m_at = 0;
    QString m_textTo; // the element whose content the next piece is, up to its end tag
};

// Markup with the characters of References written as their reference (the value) in its text,
// outside noscript, whose content the browser may read as text.
QString WithReferences(QStringView markup, const std::map<char32_t, QString> &references);
