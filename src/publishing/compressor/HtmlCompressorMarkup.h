#pragma once
// How the HTML compressor reads markup. It works on bytes ahead of a scan position and never
// changes them; the passes decide what to do with what it finds.
//
// Server code (<?...?>, <%...%>, <%--...--%>, <!--#...-->) is recognised before anything else,
// wherever it stands: in text, inside a tag or a quoted value, inside a comment, inside a script
// or a preformatted block. It is program text, not markup, and no pass touches it; a markup
// delimiter inside it (">", a quote, "</pre>") never ends anything.
#include <QtGlobal>

namespace CompressorMarkup {

inline bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
}

inline bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// True when the text starts with the lower-case literal, letter case of the text ignored.
bool startsWithIgnoringCase(const char *text, qsizetype available, const char *lowerLiteral);

// The length of the server block that starts at text, or 0; one without its closing delimiter
// runs to the end of the text.
qsizetype serverBlockLength(const char *text, qsizetype available);
// True when server code starts anywhere in the text.
bool holdsServerBlock(const char *text, qsizetype length);

// What an element's name says about it.
enum ElementFlag : unsigned {
    BlockLevel = 1,   // always starts and ends a line: white space between two of them shows nothing
    Invisible = 2,    // script and style: white space around them is judged as if they were not there
    NoTags = 4,       // its content is text up to its end tag: no tag is recognised in it
    Preformatted = 8, // its blanks and line breaks are content
    ScriptLike = 16,  // script and style: program text, protected like scripts
    // a, b, font, ...: while one is left open, browsers open a copy of it for any white space
    // that follows, even between blocks, so that white space is part of the document tree
    Formatting = 32,
};

unsigned elementFlags(const char *name, qsizetype length);

enum class MarkupKind {
    Text, // a "<" that opens nothing
    ServerBlock,
    Comment,     // <!-- ... -->
    Declaration, // <!DOCTYPE ...> and every other <! ... > or </ ... > that is no tag
    StartTag,
    EndTag,
};

struct Markup {
    MarkupKind kind = MarkupKind::Text;
    qsizetype length = 1; // every byte of it; to the end of the text when it is not closed
    bool closed = true;
    qsizetype nameOffset = 0; // tags: the name, as written
    qsizetype nameLength = 0;
    unsigned element = 0; // tags: the element's flags
    bool isDoctype = false;
};

// The markup that starts at text, whose first byte is "<".
Markup readMarkup(const char *text, qsizetype available);

// True when the tag's name is the lower-case name, letter case of the tag ignored.
bool hasName(const char *tag, const Markup &markup, const char *lowerName);

// Where the content of a NoTags or Preformatted element that starts at body ends: the offset of
// its end tag "</name" (letter case ignored), server blocks passed over; -1 when there is none.
qsizetype elementContentLength(const char *body, qsizetype available, const char *name, qsizetype nameLength);

// The inside of a tag, part by part, from just after its name: white space, a quoted attribute
// value (only right after "=", quotes included), a server block, anything else, and the closing ">".
enum class TagPartKind { WhiteSpace, QuotedValue, ServerBlock, Other, End };

struct TagPart {
    TagPartKind kind = TagPartKind::End;
    qsizetype length = 0;
    bool closed = true; // false for a quoted value that runs to the end of the text
};

class TagParts
{
public:
    TagPart next(const char *text, qsizetype available);

private:
    bool m_expectValue = false; // after "=": a value may follow
};

} // namespace CompressorMarkup
