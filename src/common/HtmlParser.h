#pragma once
// A page's lines with the comments taken out, and the simple scans over them that the link menus
// and the page reports use. These are plain text rules, not a document tree: an "=" outside a tag
// still starts an attribute, and a "<" always starts a new tag.
#include <QByteArray>
#include <QList>

class QIODevice;

class THtmlParser
{
public:
    // The lines, without line-break bytes.
    const QList<QByteArray> &List() const { return m_lines; }
    // Takes a copy of the lines, then removes the comments.
    void SetList(const QList<QByteArray> &lines);
    // Reads the rest of the stream as lines (CR LF, LF or CR end a line), then removes the comments.
    void LoadFromStream(QIODevice &stream);
    bool HasLines() const { return !m_lines.isEmpty(); }

    // Deletes every "<!--" up to and including the next "-->", or to the end when none follows.
    void StripComments();
    // Adds every tag holding "=" to Result, in order. Text between tags is dropped, except what is
    // left after the last ">" (text after the last tag, or an unclosed tag), which is added as is.
    void ListAttributeTags(QList<QByteArray> &result) const;
    // Adds the attributes found in Text (or in the lines when Text is empty) to Result: all of them
    // when Name is empty, else those named Name without regard to case; each as "name=value" with
    // WithNames, else the value alone. A quoted value ends at its closing quote or the line end, an
    // unquoted one at a blank, ">" or the line end. Result is emptied when there is nothing to scan.
    void ExtractAttributes(const QByteArray &name, bool withNames, QList<QByteArray> &result,
                           const QByteArray &text) const;

private:
    QByteArray joinedText() const;
    void setText(const QByteArray &text);

    QList<QByteArray> m_lines;
};
