// Tokenizer throughput on generated, typical HTML: a few MB of pages with head, styles,
// scripts, tables, links, images, forms, comments and server blocks.
#include "common/HtmlTokenizer.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

QByteArray typicalHtml(qsizetype targetSize)
{
    // A fixed seed makes the generator give the same sequence on every run, so each run builds the
    // same page and timings stay comparable.
    std::mt19937 random(7);
    QByteArray html("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
                    "<title>Products &amp; Services</title>\r\n"
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
                    "<link rel=\"stylesheet\" type=\"text/css\" href=\"styles/main.css\">\r\n"
                    "<style type=\"text/css\">\r\nbody { margin: 0; font-family: Verdana, Arial; }\r\n"
                    "td > a:hover { color: #FF0000; }\r\n</style>\r\n"
                    "<script language=\"JavaScript\">\r\n<!--\r\nfunction swap(n, s) { if (n < 3 && s) "
                    "document.images[n].src = s; }\r\n//-->\r\n</script>\r\n</head>\r\n"
                    "<body bgcolor=\"#FFFFFF\" onload=\"swap(0, 'a.gif')\">\r\n");
    const char *words[] = {"lorem", "ipsum", "dolor", "sit", "amet",  "products", "service", "contact",
                           "the",   "and",   "with",  "for", "price", "order",    "today",   "quality"};
    // sentence(count) gives count words, each followed by a space; sentence(3) is three words and
    // three spaces. It draws from the shared generator, so every call changes what later calls and
    // prices get.
    const auto sentence = [&](int count) {
        QByteArray text;
        for (int i = 0; i < count; ++i) {
            text += words[random() % std::size(words)];
            text += ' ';
        }
        return text;
    };
    // The counter is raised in the switch itself, so the first pass takes case 0 while its body
    // already sees block as 1: the comment reads "section 1" and the link goes to page1.html.
    int block = 0;
    // The size is checked only before each block, so the page can pass targetSize by up to one
    // block before the closing tags are added.
    while (html.size() < targetSize) {
        switch (block++ % 6) {
        case 0:
            html += "<!-- section " + QByteArray::number(block) + " -->\r\n<h2 class=\"title\">" + sentence(4)
                    + "</h2>\r\n<p>" + sentence(40) + "<a href=\"page" + QByteArray::number(block)
                    + ".html\" target=\"_blank\">" + sentence(3) + "</a> " + sentence(25) + "</p>\r\n";
            break;
        case 1:
            html += "<table width=\"100%\" border=0 cellpadding=\"2\" cellspacing=\"0\">\r\n";
            for (int row = 0; row < 4; ++row)
                html += "<tr><td align=\"left\" valign=top><img src=\"images/p" + QByteArray::number(row)
                        + ".gif\" width=\"32\" height=\"32\" alt=\"" + sentence(2) + "\"></td><td>" + sentence(12)
                        + "</td><td nowrap><b>$" + QByteArray::number(int(random() % 1000)) + "</b></td></tr>\r\n";
            html += "</table>\r\n";
            break;
        case 2:
            html += "<ul>\r\n";
            for (int item = 0; item < 5; ++item)
                html += "<li><a href=\"/catalog/item.php?id=" + QByteArray::number(int(random() % 5000))
                        + "&amp;ref=list\">" + sentence(5) + "</a></li>\r\n";
            html += "</ul>\r\n";
            break;
        case 3:
            html += "<div id=\"box" + QByteArray::number(block)
                    + "\" style=\"padding: 4px; border: 1px solid #ccc\">"
                      "<p><font face=\"Arial\" size=\"2\">"
                    + sentence(30) + "<br>\r\n" + sentence(20) + "</font></p></div>\r\n";
            break;
        case 4:
            // Server blocks sit inside quoted attribute values and also stand alone between tags,
            // so the tokenizer meets "<?" in both places.
            html += "<form method=\"post\" action=\"<?php echo $action ?>\">\r\n<input type=\"text\" name=\"q\" "
                    "value=\"<?= htmlspecialchars($q) ?>\" size=30>\r\n<input type=submit value=\"Search\">\r\n"
                    "</form>\r\n<?php include 'footer.php'; ?>\r\n";
            break;
        default:
            // The script body holds markup inside a string ('<b>'), which is text within the
            // script and not a tag.
            html += "<p>" + sentence(60) + "</p>\r\n<script type=\"text/javascript\">var n = "
                    + QByteArray::number(block) + "; if (n < 10) { document.write('<b>' + n + '</b>'); }</script>\r\n";
            break;
        }
    }
    html += "</body>\r\n</html>\r\n";
    return html;
}

const QByteArray &page()
{
    // The function-local static builds the 4 MB page on the first call only. Both benchmarks then
    // share it, and because page() is called before the timed loop, building it costs no measured
    // time.
    static const QByteArray html = typicalHtml(4 * 1024 * 1024);
    return html;
}

void TokenizeTypicalHtml(benchmark::State &state)
{
    const QByteArray &html = page();
    HtmlToken token;
    for (auto _ : state) {
        // A new tokenizer on each iteration makes every pass scan the whole page from the start.
        // The token object outside the loop is reused by each next() call.
        HtmlTokenizer tokenizer(html);
        qsizetype tokens = 0;
        while (tokenizer.next(token))
            ++tokens;
        // DoNotOptimize keeps the count alive, so the tokenizing loop cannot be removed as unused
        // work.
        benchmark::DoNotOptimize(tokens);
    }
    // Throughput is reported as iterations times page size: 10 iterations over a 4 MB page count
    // as 40 MB processed.
    state.SetBytesProcessed(qint64(state.iterations()) * html.size());
}
BENCHMARK(TokenizeTypicalHtml)->Unit(benchmark::kMillisecond);

// What the page fetcher does: every start tag is asked for its link attributes.
void CollectLinks(benchmark::State &state)
{
    const QByteArray &html = page();
    HtmlToken token;
    for (auto _ : state) {
        HtmlTokenizer tokenizer(html);
        qsizetype linkBytes = 0;
        while (tokenizer.next(token)) {
            if (token.kind != HtmlTokenKind::StartTag)
                continue;
            // The lengths are summed only so that both attribute lookups are used and the
            // optimizer keeps them.
            linkBytes += token.attributeValue("href").size() + token.attributeValue("src").size();
        }
        benchmark::DoNotOptimize(linkBytes);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * html.size());
}
BENCHMARK(CollectLinks)->Unit(benchmark::kMillisecond);

} // namespace

// BENCHMARK_MAIN supplies main, which reads the library's command-line flags and runs the two
// registered benchmarks.
BENCHMARK_MAIN();
