/*
 * Works out the replacements that put a CSS rule into a page's style block, then applies them to
 * the code view as one edit group. All searching is done on the bytes with 0-based positions; only
 * the editor's selection start is 1-based. PlaceStyleRule either adds to an existing block or
 * first makes a block, and possibly a head, and then adds the rule to the text as changed by that
 * first replacement.
 */
#include "markup/insert/StyleRules.h"

#include "common/StringUtils.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/editor/SynMemo.h"

namespace StyleRules {

namespace {

// The block written when the page has none, with CRLF line breaks.
const QByteArray crlf = "\r\n";
const QByteArray emptyBlock = "<style type=\"text/css\">" + crlf + "<!--" + crlf + "-->" + crlf + "</style>" + crlf;

// 0-based index of the tag in all lower or all upper case, -1 when absent.
qsizetype findAnyCase(const QByteArray &text, const QByteArray &tag)
{
    // The minus one turns the 1-based result of PosAnyCase into a 0-based index.
    return StringUtils::PosAnyCase(text, tag) - 1;
}

qsizetype findAnyCaseFrom(const QByteArray &text, const QByteArray &tag, qsizetype from)
{
    // Lower case wins: a lower-case match anywhere after From is taken even when an upper-case one
    // comes earlier.
    const qsizetype lower = text.indexOf(tag.toLower(), from);
    return lower >= 0 ? lower : text.indexOf(tag.toUpper(), from);
}

TextEdit replaceFirst(const QByteArray &text, const QByteArray &find, const QByteArray &replacement)
{
    return {findAnyCase(text, find), find.size(), replacement};
}

QByteArray applied(QByteArray text, const TextEdit &edit)
{
    return text.replace(edit.start, edit.length, edit.replacement);
}

// The rule before the end of the block's comment, or before "</style>" when the block has no comment.
TextEdit addStyleRule(const QByteArray &text, const QByteArray &rule)
{
    // With no "<style" the search starts at 0.
    const qsizetype blockStart = std::max<qsizetype>(0, findAnyCase(text, "<style"));
    const qsizetype blockEnd = findAnyCaseFrom(text, "</style>", blockStart);
    const qsizetype commentEnd = text.indexOf("-->", blockStart);
    // The comment end counts only before the block's end, so a "-->" after "</style>" is passed
    // over.
    if (commentEnd >= 0 && (blockEnd < 0 || commentEnd < blockEnd))
        return {commentEnd, 3, rule + crlf + "-->"};
    if (blockEnd >= 0)
        return {blockEnd, 8, rule + crlf + text.mid(blockEnd, 8)};
    return replaceFirst(text, "</style>", rule + crlf + "</style>");
}

} // namespace

QByteArray RuleText(const QByteArray &selector, const QByteArray &declarations)
{
    return "  " + selector + '{' + declarations + '}';
}

QList<TextEdit> PlaceStyleRule(const QByteArray &text, const QByteArray &rule)
{
    if (findAnyCase(text, "</style>") >= 0)
        return {addStyleRule(text, rule)};
    TextEdit block;
    if (findAnyCase(text, "</head>") >= 0)
        block = replaceFirst(text, "</head>", emptyBlock + "</head>");
    else if (findAnyCase(text, "<html>") >= 0)
        block = replaceFirst(text, "<html>", "<html>" + crlf + "<head>" + crlf + emptyBlock + "</head>" + crlf);
    else
        return {};
    // The second replacement is computed on the text after the first, so its positions match the
    // page as it will then be.
    return {block, addStyleRule(applied(text, block), rule)};
}

void InsertStyleRule(const QByteArray &selector, const QByteArray &declarations)
{
    DocumentWorkspace *workspace = Workspace();
    if (!workspace || !workspace->ShownActiveRecord())
        return;
    const QByteArray rule = RuleText(selector, declarations);
    const QList<TextEdit> edits = PlaceStyleRule(DocumentGetText(), rule);
    if (edits.isEmpty()) {
        // With nowhere to put a block, the rule goes in at the caret.
        InsertTagPair(rule, {});
        return;
    }
    TSynMemo &editor = *workspace->SynEditor();
    // The replacements are made inside one edit group of the editor.
    editor.BeginEditGroup();
    for (const TextEdit &edit : edits) {
        // The texts replaced ("</head>", "<html>", "-->", "</style>") hold no line break, so
        // their length is the same in both of the editor's measures.
        editor.SetSelStart(int(edit.start) + 1);
        editor.SetSelLength(int(edit.length));
        InsertTagPair({}, {}, edit.replacement);
    }
    editor.EndEditGroup();
}

} // namespace StyleRules
