/*
 * Builds a deterministic HTML page of mixed content for the benchmarks. Every choice comes from
 * one fixed-seed generator, drawn through pick. The word, inline-text, picture, list and table
 * helpers build on each other. The main loop appends randomly chosen blocks until the page reaches
 * the asked size. Because all helpers share that generator, any added, removed or reordered draw
 * changes every byte that follows it.
 */
#pragma once
// The benchmarks' page: a real-looking mixed page of a given size, the same bytes every run.
#include <QByteArray>

#include <algorithm>
#include <iterator>
#include <random>

// A real-looking page of about TargetSize bytes: a site's long page of mixed content in no fixed
// order (headings, paragraphs with inline markup and links, lists (some nested), tables of
// several shapes, pictures alone and with captions, quotations, code, a form now and then,
// comments and server blocks), with CR LF line ends and words of several languages.
inline QByteArray mixedPage(qsizetype targetSize)
{
    // std::mt19937 is fully specified by the standard, so this fixed seed gives the same draws,
    // and so the same page, with any standard library.
    std::mt19937 random(11);
    // Adjacent string literals join into a single entry, so the two-line item counts once in
    // std::size.
    const char *words[] = {"lorem",
                           "ipsum",
                           "dolor",
                           "sit",
                           "amet",
                           "products",
                           "service",
                           "contact",
                           "the",
                           "and",
                           "with",
                           "for",
                           "price",
                           "order",
                           "today",
                           "quality",
                           "caf\xC3\xA9",
                           "na\xC3\xAFve",
                           "garden",
                           "delivery",
                           "opening",
                           "hours",
                           "members",
                           "season",
                           "tickets",
                           "weekend",
                           "stra\xC3\x9F"
                           "e",
                           "\xC3\xA9t\xC3\xA9",
                           "village",
                           "history",
                           "kitchen",
                           "workshop"};
    // Gives 0 to n-1 from the shared generator; n must be positive, since a zero n would divide by
    // zero in the modulo.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Joins count words with single spaces and no trailing space; a count of 0 gives an empty
    // array.
    const auto sentence = [&](int count) {
        QByteArray text;
        for (int i = 0; i < count; ++i) {
            if (i)
                text += ' ';
            text += words[pick(int(std::size(words)))];
        }
        return text;
    };
    // A paragraph's text with inline markup here and there.
    const auto inlineText = [&](int count) {
        QByteArray text;
        int left = count;
        // Splits the words into runs of 3 to 14, the last clipped to what is left; for example,
        // count 5 with a draw of 12 gives one run of min(5, 15) = 5. Each run is followed by a
        // space, so the text ends with one.
        while (left > 0) {
            const int run = std::min(left, 3 + pick(12));
            left -= run;
            // Cases 0 to 5 each come one time in nine; the remaining three ninths are plain words.
            switch (pick(9)) {
            case 0: text += "<b>" + sentence(run) + "</b>"; break;
            case 1: text += "<i>" + sentence(run) + "</i>"; break;
            case 2:
                text += "<a href=\"/" + sentence(1) + "/" + QByteArray::number(pick(900)) + ".html\">" + sentence(run)
                        + "</a>";
                break;
            case 3: text += "<span class=\"note\">" + sentence(run) + "</span>"; break;
            case 4: text += "<em>" + sentence(run) + "</em>&nbsp;&amp;"; break;
            case 5: text += sentence(run) + "<br>\r\n"; break;
            default: text += sentence(run); break;
            }
            text += ' ';
        }
        return text;
    };
    const auto picture = [&] {
        // Width 40 to 239, height 30 to 179, one of three image names, and right alignment one
        // time in three.
        return "<img src=\"images/p" + QByteArray::number(pick(3)) + ".gif\" width=\""
               + QByteArray::number(40 + pick(200)) + "\" height=\"" + QByteArray::number(30 + pick(150)) + "\" alt=\""
               + sentence(2) + "\"" + (pick(3) == 0 ? QByteArray(" align=\"right\"") : QByteArray()) + ">";
    };
    const auto list = [&](const char *tag, int items, bool nested) {
        // The same tag opens and closes the list, so "ul" and "ol" both stay balanced.
        QByteArray out = QByteArray("<") + tag + ">\r\n";
        for (int i = 0; i < items; ++i) {
            out += "  <li>" + inlineText(4 + pick(14));
            // Only nested lists may open a sublist, one item in four, with 2 to 4 short items.
            if (nested && pick(4) == 0) {
                out += "\r\n    <ul>\r\n";
                for (int j = 0, n = 2 + pick(3); j < n; ++j)
                    out += "      <li>" + sentence(3 + pick(6)) + "</li>\r\n";
                out += "    </ul>\r\n  ";
            }
            out += "</li>\r\n";
        }
        return out + "</" + tag + ">\r\n";
    };
    const auto table = [&] {
        // A table has 2 to 10 body rows and 2 to 6 columns, with a header row half the time.
        const int rows = 2 + pick(9);
        const int columns = 2 + pick(5);
        // Width 60 to 100 percent, border 0 or 1.
        QByteArray out = "<table width=\"" + QByteArray::number(60 + pick(41)) + "%\" border=\""
                         + QByteArray::number(pick(2)) + "\" cellpadding=\"3\">\r\n";
        if (pick(2)) {
            out += "<tr>";
            for (int c = 0; c < columns; ++c)
                out += "<th>" + sentence(1 + pick(2)) + "</th>";
            out += "</tr>\r\n";
        }
        for (int r = 0; r < rows; ++r) {
            out += "<tr>";
            for (int c = 0; c < columns; ++c) {
                out += "<td>";
                switch (pick(6)) {
                case 0: out += picture(); break;
                // The server block is numbered by cell position; for example, row 1, column 2 of a
                // 4-column table gives 6.
                case 1: out += "<?php echo price(" + QByteArray::number(r * columns + c) + "); ?>"; break;
                default: out += inlineText(1 + pick(10)); break;
                }
                out += "</td>";
            }
            out += "</tr>\r\n";
        }
        return out + "</table>\r\n";
    };
    // The fixed head already counts toward targetSize.
    QByteArray page(
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title><?= $title ?></title>\r\n"
        "<style>body { font-family: sans-serif; } td { padding: 2px; } .note { color: #555; }</style>\r\n"
        "<script>function swap(n) { return n < 3; }</script>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n"
        "<p>start here</p>\r\n");
    int section = 0;
    // The size is checked only between blocks, so the page overshoots by up to one block plus the
    // closing tags; a target no larger than the head gives just the head and the closing tags.
    while (page.size() < targetSize) {
        // Out of twenty draws: headings, lists and tables two each, pictures in a paragraph,
        // figures, quotations, code and forms-or-boxes one each, and plain paragraphs the other
        // nine.
        switch (pick(20)) {
        case 0:
        case 1: {
            // Heading levels run from 2 to 4; section numbers count only the headings.
            const QByteArray level = QByteArray::number(2 + pick(3));
            page += "<!-- section " + QByteArray::number(++section) + " -->\r\n<h" + level + " class=\"title\">"
                    + sentence(2 + pick(5)) + "</h" + level + ">\r\n";
            break;
        }
        case 2:
        // Unordered lists come two times in three.
        case 3: page += list(pick(3) ? "ul" : "ol", 2 + pick(8), true); break;
        case 4:
        case 5: page += table(); break;
        case 6: page += "<p>" + picture() + inlineText(20 + pick(60)) + "</p>\r\n"; break;
        case 7:
            page += "<div class=\"figure\">" + picture() + "<br>\r\n<small>" + sentence(4 + pick(8))
                    + "</small></div>\r\n";
            break;
        case 8: page += "<blockquote><p>" + inlineText(15 + pick(30)) + "</p></blockquote>\r\n"; break;
        case 9:
            page += "<pre>\r\nfor (i = 0; i &lt; " + QByteArray::number(pick(99)) + "; ++i)\r\n    " + sentence(4)
                    + "();\r\n</pre>\r\n";
            break;
        case 10:
            // A form comes one time in four here, otherwise a bordered box with old-style font
            // markup.
            if (pick(4) == 0)
                page += "<form action=\"order.php\" method=\"post\"><p>" + sentence(3)
                        + " <input type=\"text\" name=\"q" + QByteArray::number(section)
                        + "\" size=\"20\"> <select name=\"s\"><option>" + sentence(1) + "</option><option selected>"
                        + sentence(1) + "</option></select> <textarea name=\"t\" rows=\"3\">" + sentence(5)
                        + "</textarea> <input type=\"submit\" value=\"Send\"></p></form>\r\n";
            else
                page += "<div style=\"padding: 4px; border: 1px solid #ccc\"><p><font face=\"Arial\" size=\"2\">"
                        + inlineText(10 + pick(30)) + "</font></p></div>\r\n";
            break;
        default: page += "<p>" + inlineText(15 + pick(90)) + "</p>\r\n"; break;
        }
    }
    // The closing tags come after the loop, so they are never cut off by the size check.
    return page + "</body>\r\n</html>\r\n";
}
