// Characters written as references go into the text of serialised markup only: never into tags,
// attribute values, comments or the content of elements the browser reads as text.
#include "visual/SerialisedMarkup.h"

#include <gtest/gtest.h>

namespace {

// One table row: the name shown by SCOPED_TRACE, the markup given to WithReferences, and the exact
// string it must return.
struct ReferencesCase {
    const char *name;
    QString markup;
    QString expected;
};

TEST(SerialisedMarkup, ReferencesGoIntoTextAndNowhereElse)
{
    // The map is keyed by code point, and the second key lies beyond the BMP, so in a QString it
    // is a surrogate pair that the cases expect to be replaced as one character.
    const std::map<char32_t, QString> references = {{U'\u20AC', QStringLiteral("&euro;")},
                                                    {U'\U0001D11E', QStringLiteral("&#x1D11E;")}};
    // Each case expects only the euro signs in plain text replaced; in the noscript case the sign
    // after the inner end tag is still inside the outer noscript and stays, so the nesting depth
    // must be counted.
    const ReferencesCase cases[] = {
        {"text between tags", QStringLiteral("€<b>a €</b> €"), QStringLiteral("&euro;<b>a &euro;</b> &euro;")},
        {"a character beyond the BMP", QStringLiteral("<p>\U0001D11E!</p>"), QStringLiteral("<p>&#x1D11E;!</p>")},
        {"attribute values, with > inside", QStringLiteral("<img alt=\"€ > €\" title=\"€\">€"),
         QStringLiteral("<img alt=\"€ > €\" title=\"€\">&euro;")},
        {"comments", QStringLiteral("<!-- € --><!--€-->€"), QStringLiteral("<!-- € --><!--€-->&euro;")},
        {"elements that hold text up to their end tag",
         QStringLiteral("<script>a='€'</script><style>p:after{content:'€'}</style><title>€</title>"
                        "<textarea>€</textarea><xmp>€</xmp>€"),
         QStringLiteral("<script>a='€'</script><style>p:after{content:'€'}</style><title>€</title>"
                        "<textarea>€</textarea><xmp>€</xmp>&euro;")},
        {"noscript, nested", QStringLiteral("<noscript><p>€</p><noscript>€</noscript>€</noscript>€"),
         QStringLiteral("<noscript><p>€</p><noscript>€</noscript>€</noscript>&euro;")},
        {"end tags and declarations", QStringLiteral("<!DOCTYPE html>€</p>€"), QStringLiteral("<!DOCTYPE html>&euro;</p>&euro;")},
    };
    for (const ReferencesCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are converted to std::string so a mismatch prints as readable text.
        EXPECT_EQ(WithReferences(c.markup, references).toStdString(), c.expected.toStdString());
    }
    // With an empty map nothing is replaced.
    EXPECT_EQ(WithReferences(QStringLiteral("<p>€</p>"), {}), QStringLiteral("<p>€</p>"));
}

} // namespace
