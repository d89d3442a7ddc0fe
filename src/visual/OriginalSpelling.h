#pragma once
// The text of markup rebuilt from the visual editor, spelled as the original wrote it where it is
// the same text. The browser's serialiser writes every character its own way ("&" as &amp;, a
// no-break space as &nbsp;, everything else as the character), so a run of an element rebuilt
// around an edit would otherwise lose the page's &copy;, &#169; and bare "&" in text that the edit
// never touched.
//
// The text of both (tags, comments, server blocks and the content of script and the like left
// aside) is compared character for character from its start and from its end; the characters
// alike before the first difference and after the last one take the original's bytes, and so do
// those between that are alike along the longest common run of the two (for texts of up to a few
// thousand characters between the differences: two edits in one paragraph). A bare "&"
// of the original is written so only where no letter, digit or "#" follows it in the result.
// What the browser reads otherwise than this system can tell (a reference it does not know, one
// without its ";") ends the comparison from either side there and is never alike, so the result
// always means what the rebuilt markup means.
//
// Characters that the rebuilt text writes as a reference of their own (see References) count as
// alike where the original wrote them as themselves, and take the original's bytes there too; so
// only new text gets the reference.
#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>
#include <vector>

struct PageSpelling {
    // The serialiser's bytes of one character in the page's charset (its escape, else its
    // encoding), as they stand in rebuilt markup.
    std::function<QByteArray(char32_t)> serialised;
    // The page's own bytes of a no-break space; empty when its charset has none.
    QByteArray noBreakSpace;
    // Characters the rebuilt text writes as a reference where the serialiser would write the
    // character itself: the character's bytes in the page's charset, and the reference (what
    // Serialised gives for it).
    struct Reference {
        QByteArray raw;
        QByteArray reference;
    };
    std::vector<Reference> references;
    // Only those characters take the original's spelling; everything else stays as rebuilt.
    bool referencesOnly = false;
};

// The character a reference (&euro;, &#8364;, &#x20AC;, &#128;) stands for as the browser reads it
// in text; none for one this system does not know or that the browser reads otherwise.
std::optional<char32_t> ReferencedCharacter(QByteArrayView reference);

// Rebuilt and Original: bytes of the page. Following: the bytes that come after the rebuilt
// markup in the page, as far as they are known.
QByteArray WithOriginalSpelling(QByteArrayView rebuilt, QByteArrayView original, QByteArrayView following,
                                const PageSpelling &spelling);
