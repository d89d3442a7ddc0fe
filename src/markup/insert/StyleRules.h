#pragma once
// Where a new style rule goes in a page: inside the page's style block, just before the end of the
// block's comment, making the block (and the head) first when the page has none. The rule stays
// inside the block: a comment after the block's "</style>" is never used.
#include <QByteArray>
#include <QList>

namespace StyleRules {

// Two spaces, the selector, and the declarations in braces.
QByteArray RuleText(const QByteArray &selector, const QByteArray &declarations);

// One replacement of the page's program text: Length bytes from Start (0-based).
struct TextEdit {
    qsizetype start = 0;
    qsizetype length = 0;
    QByteArray replacement;
};
// The replacements, to be made one after the other, that put the rule into the page; the last one
// holds the rule. Empty when the page has neither a style block, a "</head>" nor an "<html>" (the
// rule then goes to the caret). Tags are found in all lower or all upper case.
QList<TextEdit> PlaceStyleRule(const QByteArray &text, const QByteArray &rule);

// Puts the rule into the active document's code view by those replacements, leaving the last one
// selected; at the caret when there is no place for a style block.
void InsertStyleRule(const QByteArray &selector, const QByteArray &declarations);

} // namespace StyleRules
