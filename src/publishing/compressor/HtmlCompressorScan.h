#pragma once
// The working buffer of the HTML compressor and the walk over its markup that every pass shares.
#include "publishing/compressor/HtmlCompressorMarkup.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace CompressorScan {

// A working buffer scanned from left to right and rewritten in place. The text as it now stands
// is data[0, written) (behind the scan position) followed by data[read, size) (ahead of it, not
// yet changed). Every pass writes at most what it has read, except "</p>" -> "</center>", which
// always follows a shrink of at least eight bytes; so the gap between the two parts has room and
// the buffer never grows.
class InPlaceScan
{
public:
    explicit InPlaceScan(QByteArray &text) : m_text(text), m_data(text.data()), m_size(text.size()) {}

    bool atEnd() const { return m_read >= m_size; }
    qsizetype remaining() const { return m_size - m_read; }
    const char *ahead() const { return m_data + m_read; }
    bool hasBefore() const { return m_written > 0; }
    char before() const { return m_data[m_written - 1]; }

    // The text ahead as one whole, for looking further without moving: offsets in it are the
    // scan position plus the distance ahead.
    qsizetype position() const { return m_read; }
    const char *data() const { return m_data; }
    qsizetype size() const { return m_size; }

    // Moves the position over count characters, keeping them.
    void keep(qsizetype count)
    {
        count = std::min(count, remaining());
        if (m_written != m_read)
            std::memmove(m_data + m_written, m_data + m_read, size_t(count));
        m_written += count;
        m_read += count;
    }

    // Deletes count characters at the position.
    void drop(qsizetype count) { m_read += std::min(count, remaining()); }

    // Writes bytes behind the position, as if they had stood there.
    void put(const char *bytes, qsizetype length)
    {
        if (m_read - m_written < length) {
            // Never reached by the passes (see above); kept so that the scan stays correct anyway.
            const qsizetype grow = length - (m_read - m_written);
            m_text.insert(m_read, QByteArray(grow, ' '));
            m_data = m_text.data();
            m_size = m_text.size();
            m_read += grow;
        }
        std::memcpy(m_data + m_written, bytes, size_t(length));
        m_written += length;
    }

    // Keeps the rest and cuts the buffer to the text as it now stands.
    void finish()
    {
        keep(remaining());
        m_text.truncate(m_written);
    }

private:
    QByteArray &m_text;
    char *m_data;
    qsizetype m_size;
    qsizetype m_written = 0;
    qsizetype m_read = 0;
};

// What a pass does with the content of an element whose content is special (pre, script, ...).
enum class Content {
    Walk,  // reads on as usual (inside an element without tags, every "<" but server code is text)
    Keep,  // leaves it as it is
    Visit, // hands it whole to the pass's visitContent
};

// The default of every step of a pass: keep what was found. A pass derives from it and hides the
// steps it changes; every step moves the scan over exactly the bytes it was given.
struct KeepEverything {
    using Markup = CompressorMarkup::Markup;
    void text(InPlaceScan &scan, qsizetype length) { scan.keep(length); }
    void serverBlock(InPlaceScan &scan, qsizetype length) { scan.keep(length); }
    void comment(InPlaceScan &scan, const Markup &markup) { scan.keep(markup.length); }
    void declaration(InPlaceScan &scan, const Markup &markup) { scan.keep(markup.length); }
    void tag(InPlaceScan &scan, const Markup &markup) { scan.keep(markup.length); }
    // A tag that runs to the end of the text; the walk ends after it.
    void unclosedTag(InPlaceScan &scan, const Markup &markup) { scan.keep(markup.length); }
    Content content(unsigned element) const
    {
        return (element & CompressorMarkup::NoTags) ? Content::Keep : Content::Walk;
    }
    void visitContent(InPlaceScan &scan, unsigned /*element*/, qsizetype length) { scan.keep(length); }
};

// Walks the text once, handing each piece to the pass. Server code is recognised first,
// everywhere. Anything left open (a comment, a tag, a protected element without its end tag)
// ends the walk: the rest stays as it is.
template <typename Pass>
void walkMarkup(QByteArray &text, Pass &pass)
{
    using namespace CompressorMarkup;
    InPlaceScan scan(text);
    qsizetype noTagsEnd = -1; // inside an element without tags that is walked: where it ends
    while (!scan.atEnd()) {
        const char *at = scan.ahead();
        const qsizetype available = scan.remaining();
        if (at[0] != '<') {
            const void *next = std::memchr(at, '<', size_t(available));
            pass.text(scan, next ? static_cast<const char *>(next) - at : available);
            continue;
        }
        if (scan.position() < noTagsEnd) {
            if (const qsizetype block = serverBlockLength(at, available))
                pass.serverBlock(scan, block);
            else
                pass.text(scan, 1);
            continue;
        }
        const Markup markup = readMarkup(at, available);
        switch (markup.kind) {
        case MarkupKind::Text: pass.text(scan, 1); continue;
        case MarkupKind::ServerBlock: pass.serverBlock(scan, markup.length); continue;
        case MarkupKind::Comment:
            if (!markup.closed)
                break;
            pass.comment(scan, markup);
            continue;
        case MarkupKind::Declaration:
            if (!markup.closed)
                break;
            pass.declaration(scan, markup);
            continue;
        case MarkupKind::StartTag:
        case MarkupKind::EndTag: {
            if (!markup.closed) {
                pass.unclosedTag(scan, markup);
                break;
            }
            const unsigned element = markup.element;
            const bool special = markup.kind == MarkupKind::StartTag && (element & (NoTags | Preformatted));
            if (!special) {
                pass.tag(scan, markup);
                continue;
            }
            char name[16]; // special elements have short names
            const qsizetype nameLength = std::min<qsizetype>(markup.nameLength, sizeof name);
            std::memcpy(name, at + markup.nameOffset, size_t(nameLength));
            pass.tag(scan, markup);
            const Content what = pass.content(element);
            if (what == Content::Walk && !(element & NoTags))
                continue;
            const qsizetype length = elementContentLength(scan.ahead(), scan.remaining(), name, nameLength);
            if (length < 0)
                break;
            if (what == Content::Keep)
                scan.keep(length);
            else if (what == Content::Visit)
                pass.visitContent(scan, element, length);
            else
                noTagsEnd = scan.position() + length;
            continue;
        }
        }
        break; // something left open: the rest stays
    }
    scan.finish();
}

} // namespace CompressorScan
