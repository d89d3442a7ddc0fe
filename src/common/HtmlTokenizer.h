#pragma once
// A byte-based HTML tokenizer. It never builds a tree and never changes a byte: every token, tag
// name, attribute name and attribute value is a span (offset, length) into the input, and the
// tokens cover the input exactly, one after the other, so writing their spans back in order gives
// the input again. Malformed markup becomes text or a token that runs to the end of the input;
// nothing throws.
//
//     HtmlTokenizer tokenizer(bytes);   // bytes must outlive the tokenizer and its tokens
//     HtmlToken token;
//     while (tokenizer.next(token))
//         if (token.isStartTag("a"))
//             use(token.attributeValue("href"));
//
// The token is reused: its attribute list keeps its capacity, so the loop does not allocate once
// the list has grown to the largest tag.
#include <QByteArray>
#include <QByteArrayView>

#include <vector>

struct HtmlSpan {
    qsizetype offset = 0;
    qsizetype length = 0;

    qsizetype end() const { return offset + length; }
    bool isEmpty() const { return length == 0; }
    friend bool operator==(const HtmlSpan &, const HtmlSpan &) = default;
};

enum class HtmlTokenKind : quint8 {
    Text,          // character data between markup, including a "<" that starts no markup
    StartTag,      // <name attr=value ...> or <name .../>
    EndTag,        // </name>
    Comment,       // <!-- ... -->
    Declaration,   // <!DOCTYPE ...> and every other <! ... > that is no comment or CDATA
    CData,         // <![CDATA[ ... ]]>
    PhpBlock,      // <? ... ?>, which includes <?xml ... ?>
    AspBlock,      // <% ... %>, and the server-side comment <%-- ... --%>, which ends only at "--%>"
    ServerInclude, // <!--# ... -->
    RawText,       // the contents of script and style, in which no tag is recognised
};

struct HtmlAttribute {
    HtmlSpan name;              // as written; for a server block among the attributes, the whole block
    HtmlSpan value;             // as written, quotes included; empty when there is no "="
    HtmlSpan unquoted;          // the value without its quotes
    char quote = 0;             // '"', '\'' or 0 for an unquoted value
    bool hasValue = false;      // the name is followed by "="
    bool isServerBlock = false; // <?...?>, <%...%> or <!--#...--> standing where a name would be

    // From the first byte of the name to the last byte of the value.
    HtmlSpan span() const { return {name.offset, (hasValue ? value.end() : name.end()) - name.offset}; }
};

struct HtmlToken {
    HtmlTokenKind kind = HtmlTokenKind::Text;
    HtmlSpan span; // every byte of the token
    HtmlSpan name; // tag name as written (start and end tags); else empty at the token's start
    // Between the delimiters: the body of a comment, declaration, CDATA section or server block
    // ("<!--#" and "-->" excluded for server includes); the whole span for text and raw text.
    HtmlSpan content;
    bool selfClosing = false;              // start tag ended by "/>"
    bool complete = true;                  // false when the input ended before the token's closing delimiter
    std::vector<HtmlAttribute> attributes; // start and end tags, in source order
    QByteArrayView source;                 // the input that the spans index

    QByteArrayView bytes(HtmlSpan part) const { return source.sliced(part.offset, part.length); }
    QByteArrayView text() const { return bytes(span); }
    QByteArrayView tagName() const { return bytes(name); }

    bool isTag() const { return kind == HtmlTokenKind::StartTag || kind == HtmlTokenKind::EndTag; }
    bool isServerBlock() const;
    // Tag-name tests ignore ASCII letter case: isStartTag("img") is true for <IMG SRC=x>.
    bool hasName(QByteArrayView tagName) const;
    bool isStartTag(QByteArrayView tagName) const { return kind == HtmlTokenKind::StartTag && hasName(tagName); }
    bool isEndTag(QByteArrayView tagName) const { return kind == HtmlTokenKind::EndTag && hasName(tagName); }

    // The first attribute with that name (ASCII letter case ignored), or nullptr.
    const HtmlAttribute *attribute(QByteArrayView attributeName) const;
    // Its value without quotes and without entity decoding; empty when missing or valueless.
    QByteArrayView attributeValue(QByteArrayView attributeName) const;
    QByteArrayView attributeName(const HtmlAttribute &attribute) const { return bytes(attribute.name); }
    QByteArrayView attributeValue(const HtmlAttribute &attribute) const { return bytes(attribute.unquoted); }
};

class HtmlTokenizer
{
public:
    explicit HtmlTokenizer(QByteArrayView input);
    template <qsizetype N>
    explicit HtmlTokenizer(const char (&literal)[N]) : HtmlTokenizer(QByteArrayView(literal, N - 1))
    {
    }
    // The tokens point into the input: a temporary would leave them dangling.
    explicit HtmlTokenizer(QByteArray &&) = delete;

    // Fills the next token; false (token untouched) once the input is used up.
    bool next(HtmlToken &token);
    // Offset of the first byte not yet returned in a token.
    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_input.size(); }

    // The server blocks of a text, such as an attribute value, that are closed within it, found by
    // the same rules as inside a tag; in order, not overlapping.
    static std::vector<HtmlSpan> serverBlocks(QByteArrayView text);

    static bool equalsIgnoreCase(QByteArrayView a, QByteArrayView b);
    static QByteArray toLower(QByteArrayView bytes);

private:
    void begin(HtmlToken &token, HtmlTokenKind kind, qsizetype start) const;
    void finish(HtmlToken &token, qsizetype end);
    bool startsMarkup(qsizetype at) const;
    qsizetype closedServerBlockEnd(qsizetype at) const;
    qsizetype skipServerBlockOrOne(qsizetype at) const;
    // Offset of the first c in [from, to), else to.
    qsizetype findByte(char c, qsizetype from, qsizetype to) const;
    qsizetype find(QByteArrayView what, qsizetype from) const;

    void readText(HtmlToken &token);
    void readRawText(HtmlToken &token);
    void readTag(HtmlToken &token, HtmlTokenKind kind);
    qsizetype readAttribute(HtmlToken &token, qsizetype at);
    qsizetype readQuotedValue(HtmlAttribute &attribute, qsizetype at);
    qsizetype readUnquotedValue(HtmlAttribute &attribute, qsizetype at);
    void readDelimited(HtmlToken &token, HtmlTokenKind kind, qsizetype openLength, QByteArrayView close);
    void readMarkup(HtmlToken &token);
    bool atRawTextEnd(qsizetype at) const;

    QByteArrayView m_input;
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    // Set after <script> or <style>: the element whose end tag closes the raw text.
    QByteArrayView m_rawTextElement;
    // The last search for each server-block closer ("?>", "%>", "-->", "--%>"): where it started
    // and the offset it found (-1: none after that start).
    struct CloseSearch {
        qsizetype from = -1;
        qsizetype found = -1;
    };
    mutable CloseSearch m_closeSearches[4];
};
