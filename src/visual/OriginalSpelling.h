#pragma once
// The text of markup rebuilt from the visual editor, spelled as the original wrote it where it is
// the same text. The browser's serialiser writes every character its own way ("&" as &amp;, a
// no-break space as &nbsp;, everything else as the character), so a run of an element rebuilt
// around an edit would otherwise lose the page's &copy;, &#169; and bare "&" in text that the edit
// never touched.
//
// The text of both (tags, comments, server blocks and the content of script and the like left
// aside) is compared character for character from its start and from its end; the characters
// alike before the first difference and after the last one take the original's bytes. A bare "&"
// of the original is written so only where no letter, digit or "#" follows it in the result.
// What the browser reads otherwise than this system can tell (a reference it does not know, one
// without its ";") ends the comparison there, so the result always means what the rebuilt markup
// means.
#include <QByteArray>
#include <QByteArrayView>

#include <functional>

struct PageSpelling {
    // The serialiser's bytes of one character in the page's charset (its escape, else its
    // encoding), as they stand in rebuilt markup.
    std::function<QByteArray(char32_t)> serialised;
    // The page's own bytes of a no-break space; empty when its charset has none.
    QByteArray noBreakSpace;
};

// Rebuilt and Original: bytes of the page. Following: the bytes that come after the rebuilt
// markup in the page, as far as they are known.
QByteArray WithOriginalSpelling(QByteArrayView rebuilt, QByteArrayView original, QByteArrayView following,
                                const PageSpelling &spelling);
