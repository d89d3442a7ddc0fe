#pragma once
// The passes of the HTML compressor, each one walk over the text. None of them changes server
// code, attribute values, or the content of scripts, style sheets, text areas and preformatted
// blocks beyond what its own description says.
#include <QByteArray>
#include <QSet>

namespace CompressorPasses {

// What the page's styles say about the white space in its text.
struct TextLayout {
    // Some style may show white space as it stands: white space in text stays as it is.
    bool keepText = false;
    // No element is surely shown as a block: white space between two of them stays one blank.
    bool blanksBetweenBlocksShow = false;
    // Block-level elements (lower-case names) that the page may show inline, beside which white
    // space shows.
    QSet<QByteArray> inlineBlockNames;
};

// Drops the double quotes around attribute values that need none.
void removeQuotes(QByteArray &text);

enum class LineBreaks {
    CollapseRuns, // a run of CR becomes one CR, a run of LF one LF
    Remove,       // line breaks go; where they were the only white space they become one
};
// Line breaks in text and tags; in scripts and style sheets only runs collapse, and not between
// backticks (a template literal may hold empty lines). With webbots, web-bot comments go.
void compressLineBreaks(QByteArray &text, LineBreaks mode, bool webbots, const TextLayout &layout = {});

// Runs of blanks become one blank; between two elements shown as blocks, and before the end of a
// tag, they go.
void compressBlanks(QByteArray &text, const TextLayout &layout = {});

struct TagSynonym {
    const char *name;        // lower case
    const char *replacement; // lower case, not longer than name
};
// Replaces the bare opening tags (<name>) by <replacement> and the end tags that belong to them.
void replaceTagPairs(QByteArray &text, const TagSynonym *synonyms, int count);

// The opening tag (exactly, letter case ignored) becomes <center>, and the next </p> </center>.
void replaceCenteredParagraphs(QByteArray &text, const char *openingTag);

} // namespace CompressorPasses
