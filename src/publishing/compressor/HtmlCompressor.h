#pragma once
// Makes an HTML file smaller before it is uploaded: collapses line breaks and blanks, shortens a
// few tags, optionally drops the quotes around attribute values, removes web-bot comments and
// turns centred paragraphs into centre elements. Everything works on bytes.
//
// The passes read the markup as browsers do, server code first, and never change what the page
// shows or does: server code, attribute values, scripts, style sheets and preformatted text stay
// as they are, and white space that shows (next to text, links, pictures, or elements the page's
// styles may show inline) stays one blank. The page's own styles are respected too
// (CompressorStyles): a tag its rules or scripts may tell from its synonym keeps its name, and
// where a white-space rule may keep blanks, the text keeps its white space. A page that links a
// style sheet or script that cannot be read is left as it is.
#include <QByteArray>
#include <QString>

#include <functional>

class HtmlCompressor
{
public:
    // The passes, each switched on or off before Compress runs.
    bool SimpleTags = true;      // <strong>/<em>/<strike> become <b>/<i>/<s>
    bool Center = true;          // <p align=center>...</p> becomes <center>...</center>
    bool InvCommas = true;       // drops the double quotes around plain attribute values
    bool Spaces = true;          // collapses runs of blanks and blanks between tags
    bool Returns = true;         // collapses runs of line breaks
    bool AllReturns = true;      // removes line breaks (includes what Returns does)
    bool Webbots = true;         // removes web-bot comment tags during the line-break passes
    bool BlockquoteToUl = false; // <blockquote> becomes <ul>

    // Receives the name of each pass before it runs.
    std::function<void(const QString &status)> OnStatus;

    // Reads the whole file as the new input; false on any input/output error.
    bool LoadFromFile(const QString &fileName);
    // Runs the enabled passes once over the loaded bytes; a second call without a new load does nothing.
    void Compress();
    // Writes the compressed bytes; false when nothing was loaded or on any input/output error.
    bool SaveToFile(const QString &fileName) const;

    qint64 InputSize() const { return m_inputSize; }
    qint64 OutputSize() const { return m_outputSize; }

    // The enabled passes applied to text, in their fixed order; the object's state is untouched.
    // The style sheets and scripts the page links are looked for relative to pageFolder (the
    // folder of the page's file); without it, they cannot be read and the page stays as it is.
    QByteArray CompressText(QByteArray text, const QString &pageFolder = {}) const;

private:
    void reportStatus(const char *status) const;

    QByteArray m_buffer;
    QString m_pageFolder; // of the file loaded
    bool m_loaded = false;
    qint64 m_inputSize = 0;
    qint64 m_outputSize = 0;
    bool m_compressed = false;
};
