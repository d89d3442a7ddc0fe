/*
 * Looks up the help text for one control of the cleaner dialog in a fixed table keyed by control
 * name. The table holds 28 entries and nothing else is consulted, so any other name gives an empty
 * string: one cased differently, such as "TxtWrap", or an empty name.
 */
#include "markup/cleaner/CleanerDescriptions.h"

#include <QHash>

// The table is a function-local static, built on the first call and shared by later ones. Adjacent
// string literals are joined at compile time, so each long text is one value, and the escapes put
// plain double quotes and a backslash into it. The trailing blanks are part of the returned text,
// so a caller that joins or compares texts sees them.
QString CleanerOptionDescription(const QString &controlName)
{
    // Several texts end with one blank.
    static const QHash<QString, QString> descriptions = {
        {"txtWrap", "Sets the right margin for line wrapping. Set wrap to zero if you want to disable line wrapping."},
        {"txtTabSize", "Sets the number of columns between successive tab stops. It is used to map tabs to spaces "
                       "when reading files."},
        {"chkWrapAttrib", "Wraps attribute values across lines for easier editing."},
        {"optIndentAuto", "If set to yes block-level tags will be indented. Auto will automatically decide whether or "
                          "not to indent the content of tags such as title, h1-h6, li, td, th, or p depending on "
                          "whether or not the content includes a block-level element. "},
        {"txtIndent", "Sets the number of spaces to indent content when indentation is enabled. "},
        {"chkIndentAttrib", "If set to yes, each attribute will begin on a new line. "},
        {"chkHideEndTags", "If set to yes, optional end-tags will be omitted. This option is ignored if you are "
                           "outputting to XML."},
        {"chkNumericEntities", "Causes entities other than the basic XML 1.0 named entities to be written in the "
                               "numeric rather than the named entity form. "},
        {"chkQuoteMarks", "If set to yes, this causes \" characters to be written out as &quot; as is preferred by "
                          "some editing environments. The apostrophe character ' is written out as &#39; since many "
                          "web browsers don't yet support &apos;. "},
        {"chkQuoteNBSP", "If set, this causes non-breaking space characters to be written out as entities. "},
        {"chkQuoteAmpersand", "If set to yes, this causes unadorned & characters to be written out as &amp;. "},
        {"chkBreakBeforeBR", "If set, the output will include a line break before each <br> element. "},
        {"chkWrapScript", "If set to yes, this allows lines to be wrapped within string literals that appear in "
                          "script attributes. "},
        {"optDocTypeOmit", "Controls the doctype declaration generated. If set to omit the output file won't contain a "
                           "doctype declaration. If set to auto (the default) the converter will use an educated "
                           "guess based upon the contents of the document. If set to strict, the converter will set "
                           "the doctype to the strict DTD. If set to loose, the doctype is set to the loose "
                           "(transitional) DTD. "},
        {"optCharASCII", "Determines how character streams are interpreted. Ascii accepts Latin-1 character values, "
                         "but will use entities for all characters whose value > 127. Raw will output values above "
                         "127 without translating them into entities. For latin1 characters above 255 will be "
                         "written as entities. Utf8 assumes that both input and output is encoded as UTF-8. You can "
                         "use iso2022 for files encoded using the ISO2022 family of encodings e.g. ISO 2022-JP. The "
                         "default is ascii."},
        {"chkFixBackSlash", "If set to yes, this causes backslash characters \"\\\" in URLs to be replaced by forward "
                            "slashes \"/\". "},
        {"chkUppercase", "Causes tag names to be output in upper case. The default is no resulting in lowercase, "
                         "except for XML input where the original case is preserved. "},
        {"chkUpperCaseAttributes", "Causes attribute names to be output in upper case. The default is no resulting "
                                   "in lowercase, except for XML where the original case is preserved. "},
        {"chkCleanCSS", "Strips out surplus presentational tags and attributes replacing them by style rules and "
                        "structural markup as appropriate. It works well on the html saved from Microsoft Office "
                        "'97. "},
        {"chkDropFont", "If set together with the clean option (see above), the converter will discard font and "
                        "center tags rather than creating the corresponding style rules. "},
        {"chkFixComments", "Replaces unexpected hyphens with \"=\" characters when it comes across adjacent hyphens. "
                           "This option is provided for users of Cold Fusion which uses the comment syntax: "
                           "<!--- ---> "},
        {"chkInputXML", "Uses the XML parser rather than the error correcting HTML parser. "},
        {"chkOutputXML", "Generates the output as well-formed XML. Any entities not defined in XML 1.0 will be "
                         "written as numeric entities to allow them to be parsed by an XML parser. The tags and "
                         "attributes will be in the case used in the input document, regardless of other options. "},
        {"chkAddXMLPI", "Adds the XML processing instruction when outputting XML or XHTML. Note that if the input "
                        "document includes an XML PI, then it will appear in the output independent of the value of "
                        "this option. "},
        {"chkOutputXHTML", "Generates the output as extensible HTML. "},
        {"chkWrapASP", "Wraps lines within ASP pseudo elements."},
        {"chkWrapJSTE", "Wraps lines within JSTE pseudo elements."},
        {"chkWrapPHP", "Wraps lines within PHP pseudo elements."},
    };
    // QHash::value returns a default-constructed QString for a missing key and adds no entry, so
    // the table keeps its 28 texts whatever is asked. A radio group has one key, named after one
    // of its buttons, and its text covers every choice of the group: "optIndentAuto" gives the
    // indent text, while "optIndentYes" gives an empty string.
    return descriptions.value(controlName);
}
