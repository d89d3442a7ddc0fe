// Whatever is typed into a field of the insertion dialogs, the markup their builders write keeps its
// shape (the same elements and attributes as for a plain word) and, read back, gives the typed text:
// as text, as a URL of the same meaning, as a mailto part, or as a script's string.
#include "common/GeneralUtils.h"
#include "common/HtmlEntities.h"
#include "common/HtmlTokenizer.h"
#include "common/HtmlUtils.h"
#include "markup/comment/CommentMarkup.h"
#include "markup/font/FontMarkup.h"
#include "markup/forms/FormMarkup.h"
#include "markup/frames/FrameMarkup.h"
#include "markup/image/ImageMarkup.h"
#include "markup/link/LinkMarkup.h"
#include "markup/media/SoundMarkup.h"
#include "markup/rule/RuleMarkup.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <QJSEngine>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

namespace {

// How the attribute value actually written is compared with what was typed. Text must match byte
// for byte after entity decoding. Url must match after both sides are percent-decoded. MailtoPart
// must also hold only characters that cannot end the part. ScriptString is read by a script engine
// as a single-quoted literal.
enum class Meaning { Text, Url, MailtoPart, ScriptString };

// One dialog field under test. It has a label for the failure trace and a builder that makes the
// whole markup for a typed text while every other field stays fixed. It also names the tag and
// attribute the text lands in and the rule used to compare it.
struct TypedField {
    const char *field;
    std::function<QByteArray(const QString &typed)> build;
    const char *tag;
    const char *attribute;
    Meaning meaning;
    // The attribute's whole value is Prefix + what the field stands for + Suffix.
    QByteArray prefix = {};
    QByteArray suffix = {};
    // What the field stands for when Typed is typed (the text itself unless the builder derives it).
    std::function<QString(const QString &typed)> standsFor = [](const QString &typed) { return typed; };
};

// Every tag of the markup with its attribute names, and the kind of every other token.
QStringList markupShape(const QByteArray &markup)
{
    // Attribute values are left out, so markup built from any typed text has the same shape as the
    // markup built from a plain word. A difference means the typed text added, removed or split a
    // tag or attribute.
    QStringList shape;
    HtmlTokenizer tokenizer(markup);
    HtmlToken token;
    while (tokenizer.next(token)) {
        if (!token.isTag()) {
            shape << QString::number(int(token.kind));
            continue;
        }
        // Names are lowercased so that the letter case the builder uses makes no difference.
        QString tag = QString::fromUtf8(HtmlTokenizer::toLower(token.tagName()));
        for (const HtmlAttribute &attribute : token.attributes)
            tag += QLatin1Char(' ') + QString::fromUtf8(HtmlTokenizer::toLower(token.attributeName(attribute)));
        shape << tag;
    }
    return shape;
}

// The value of the first such attribute, decoded as a browser reads the page; nullopt when none.
std::optional<QByteArray> attributeValue(const QByteArray &markup, const char *tag, const char *name)
{
    // Only start tags of the given name are searched. The first one that carries the attribute
    // wins; for example, the first option or input of a list.
    HtmlTokenizer tokenizer(markup);
    HtmlToken token;
    while (tokenizer.next(token))
        if (token.isStartTag(tag))
            if (const HtmlAttribute *attribute = token.attribute(name))
                return HtmlEntities::decodeAttribute(token.attributeValue(*attribute));
    return std::nullopt;
}

QByteArray anchorOf(const LinkMarkup::AnchorTags &tags)
{
    // The fixed word text between the tags gives the tokenizer a whole element to read.
    return tags.openTag + "text" + tags.closeTag;
}

QByteArray linkWith(const std::function<void(LinkMarkup::LinkOptions &)> &fill)
{
    // Every field starts non-empty and the status message is switched on, so each attribute
    // checked below is present. fill then overrides the one field under test.
    LinkMarkup::LinkOptions options;
    options.url = QStringLiteral("page.html");
    options.title = QStringLiteral("A title");
    options.target = QStringLiteral("main");
    options.showStatusMessage = true;
    options.statusMessage = QStringLiteral("Go");
    fill(options);
    return anchorOf(LinkMarkup::BuildLinkTags(options));
}

QByteArray emailWith(const std::function<void(LinkMarkup::EmailOptions &)> &fill)
{
    LinkMarkup::EmailOptions options;
    options.address = QStringLiteral("ann@example.com");
    options.subject = QStringLiteral("Hi");
    options.showStatusMessage = true;
    options.statusMessage = QStringLiteral("Write");
    fill(options);
    return anchorOf(LinkMarkup::BuildEmailTags(options));
}

QByteArray imageWith(const std::function<void(ImageMarkup::ImageOptions &)> &fill)
{
    // linkTo is set, so an a href wraps the image; this is why the image link field is looked up
    // on tag a rather than img.
    ImageMarkup::ImageOptions options;
    options.source = QStringLiteral("cat.png");
    options.width = QStringLiteral("40");
    options.height = QStringLiteral("30");
    options.alt = QStringLiteral("A cat");
    options.align = QStringLiteral("left");
    options.linkTo = QStringLiteral("big.html");
    fill(options);
    return ImageMarkup::BuildImageMarkup(options);
}

QByteArray ruleWith(const std::function<void(RuleMarkup::RuleOptions &)> &fill)
{
    // Starts with a percent width and a thickness; fill changes one of them.
    RuleMarkup::RuleOptions options;
    options.percentWidth = QStringLiteral("50%");
    options.thickness = QStringLiteral("4");
    fill(options);
    return RuleMarkup::BuildRuleTag(options);
}

QByteArray formListWith(FormMarkup::ListKind kind, const std::function<void(FormMarkup::FormListOptions &)> &fill)
{
    // Two rows, so a list has more than one option or input; only the open and close tags are
    // joined.
    FormMarkup::FormListOptions options;
    options.kind = kind;
    options.name = QStringLiteral("fruit");
    options.rows = {{QStringLiteral("Apple"), QStringLiteral("apple")}, {QStringLiteral("Pear"), QStringLiteral("pear")}};
    fill(options);
    const FormMarkup::Tags tags = FormMarkup::BuildFormList(options);
    return tags.openTag + tags.closeTag;
}

QByteArray flashWith(const QString &file, const QString &height, const QString &width)
{
    // The three texts are passed to the builder as UTF-8 bytes.
    return HTMLUtils::BuildFlashObjectTag(file.toUtf8(), height.toUtf8(), width.toUtf8(), true);
}

QByteArray frameWith(const std::function<void(FrameDesigner::TFrameInfo &)> &fill)
{
    // The four-space string is passed to BuildFrameTag along with the frame.
    FrameDesigner::TFrameInfo frame;
    frame.name = QStringLiteral("top");
    frame.source = QStringLiteral("menu.html");
    fill(frame);
    return FrameDesigner::BuildFrameTag("    ", frame);
}

// The sound file and the page both sit in this folder, so the page-relative URL of the file is
// computed from the typed text alone.
const QString soundFolder = QStringLiteral("/home/ann/site/");

QString nameAfterLastSlash(const QString &typed)
{
    // Keeps what follows the last slash. For a>b</a><b> the slash is at index 4, leaving a><b>.
    // With no slash, lastIndexOf gives -1 and the whole text is kept.
    return typed.mid(typed.lastIndexOf(QLatin1Char('/')) + 1);
}

const std::vector<TypedField> &typedFields()
{
    using LinkMarkup::EmailOptions;
    using LinkMarkup::LinkOptions;
    using Kind = FormMarkup::ListKind;
    // Built once, on first call. prefix and suffix hold the fixed text around a field. The status
    // message sits inside window.status='...'. The e-mail address is followed by ?subject=Hi from
    // emailWith's subject, and the subject follows the address. standsFor is given only for fields
    // whose builder derives its value: the sound file becomes a relative URL, and the flash movie
    // keeps its name after the last slash.
    static const std::vector<TypedField> fields = {
        {"link: URL", [](const QString &t) { return linkWith([&](LinkOptions &o) { o.url = t; }); }, "a", "href",
         Meaning::Url},
        {"link: target", [](const QString &t) { return linkWith([&](LinkOptions &o) { o.target = t; }); }, "a",
         "target", Meaning::Text},
        {"link: title", [](const QString &t) { return linkWith([&](LinkOptions &o) { o.title = t; }); }, "a", "title",
         Meaning::Text},
        {"link: status message",
         [](const QString &t) { return linkWith([&](LinkOptions &o) { o.statusMessage = t; }); }, "a", "onmouseover",
         Meaning::ScriptString, "window.status='", "'; return true"},
        {"e-mail: address", [](const QString &t) { return emailWith([&](EmailOptions &o) { o.address = t; }); }, "a",
         "href", Meaning::MailtoPart, "mailto:", "?subject=Hi"},
        {"e-mail: subject", [](const QString &t) { return emailWith([&](EmailOptions &o) { o.subject = t; }); }, "a",
         "href", Meaning::MailtoPart, "mailto:ann@example.com?subject="},
        {"e-mail: status message",
         [](const QString &t) { return emailWith([&](EmailOptions &o) { o.statusMessage = t; }); }, "a",
         "onmouseover", Meaning::ScriptString, "window.status='", "'; return true;"},
        {"target: name", [](const QString &t) { return anchorOf(LinkMarkup::BuildTargetTags(t)); }, "a", "name",
         Meaning::Text},
        {"image: picture", [](const QString &t) { return imageWith([&](ImageMarkup::ImageOptions &o) { o.source = t; }); },
         "img", "src", Meaning::Url},
        {"image: width", [](const QString &t) { return imageWith([&](ImageMarkup::ImageOptions &o) { o.width = t; }); },
         "img", "width", Meaning::Text},
        {"image: height", [](const QString &t) { return imageWith([&](ImageMarkup::ImageOptions &o) { o.height = t; }); },
         "img", "height", Meaning::Text},
        {"image: alternate text",
         [](const QString &t) { return imageWith([&](ImageMarkup::ImageOptions &o) { o.alt = t; }); }, "img", "alt",
         Meaning::Text},
        {"image: border", [](const QString &t) { return imageWith([&](ImageMarkup::ImageOptions &o) { o.border = t; }); },
         "img", "border", Meaning::Text},
        {"image: link", [](const QString &t) { return imageWith([&](ImageMarkup::ImageOptions &o) { o.linkTo = t; }); },
         "a", "href", Meaning::Url},
        {"font: face",
         [](const QString &t) {
             // A single face, so the face attribute holds just the typed text.
             FontMarkup::FontOptions options;
             options.faces = {t};
             const FontMarkup::FontTags tags = FontMarkup::BuildFontTags(options);
             return tags.openTag + "text" + tags.closeTag;
         },
         "font", "face", Meaning::Text},
        {"rule: percent width",
         [](const QString &t) { return ruleWith([&](RuleMarkup::RuleOptions &o) { o.percentWidth = t; }); }, "hr",
         "width", Meaning::Text},
        {"rule: pixel width",
         [](const QString &t) {
             return ruleWith([&](RuleMarkup::RuleOptions &o) {
                 // With pixels set, the pixel width is the one written, so both width fields are
                 // checked on the same width attribute.
                 o.pixels = true;
                 o.pixelWidth = t;
             });
         },
         "hr", "width", Meaning::Text},
        {"rule: thickness",
         [](const QString &t) { return ruleWith([&](RuleMarkup::RuleOptions &o) { o.thickness = t; }); }, "hr", "size",
         Meaning::Text},
        {"sound: file",
         [](const QString &t) { return SoundMarkup::BuildSoundMarkup(soundFolder + t, soundFolder + "page.html"); },
         "embed", "src", Meaning::Url, {}, {},
         [](const QString &t) { return GeneralUtils::MakeRelativeURL(soundFolder + t, soundFolder + "page.html"); }},
        {"flash: movie", [](const QString &t) { return flashWith(t, "120", "160"); }, "embed", "src", Meaning::Url, {},
         {}, nameAfterLastSlash},
        {"flash: height", [](const QString &t) { return flashWith("intro.swf", t, "160"); }, "embed", "height",
         Meaning::Text},
        {"flash: width", [](const QString &t) { return flashWith("intro.swf", "120", t); }, "object", "width",
         Meaning::Text},
        {"frame: name", [](const QString &t) { return frameWith([&](FrameDesigner::TFrameInfo &f) { f.name = t; }); },
         "frame", "name", Meaning::Text},
        {"frame: source",
         [](const QString &t) { return frameWith([&](FrameDesigner::TFrameInfo &f) { f.source = t; }); }, "frame",
         "src", Meaning::Url},
        {"form: action",
         [](const QString &t) {
             FormMarkup::FormOptions options;
             options.action = t;
             const FormMarkup::Tags tags = FormMarkup::BuildFormTags(options);
             return tags.openTag + tags.closeTag;
         },
         "form", "action", Meaning::Url},
        {"drop-down list: name",
         [](const QString &t) { return formListWith(Kind::DropDown, [&](FormMarkup::FormListOptions &o) { o.name = t; }); },
         "select", "name", Meaning::Text},
        {"list box: value",
         [](const QString &t) {
             // rows[0] is the first option, the one attributeValue finds first.
             return formListWith(Kind::ListBox, [&](FormMarkup::FormListOptions &o) { o.rows[0].value = t; });
         },
         "option", "value", Meaning::Text},
        {"radio group: name",
         [](const QString &t) {
             // A radio group writes input tags named after the list, so the name is checked on the
             // first input.
             return formListWith(Kind::RadioGroup, [&](FormMarkup::FormListOptions &o) { o.name = t; });
         },
         "input", "name", Meaning::Text},
        {"radio group: value",
         [](const QString &t) {
             return formListWith(Kind::RadioGroup, [&](FormMarkup::FormListOptions &o) { o.rows[0].value = t; });
         },
         "input", "value", Meaning::Text},
    };
    return fields;
}

// %XX decoded as a browser does: a "%" without two hexadecimal digits after it stands for itself.
QByteArray percentDecoded(const QByteArray &text)
{
    // Cast to unsigned char because isxdigit is undefined for negative char values, and UTF-8
    // bytes of 0x80 and above are negative as char.
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    QByteArray decoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // i + 2 < size means both digits exist. A % near the end, or one followed by non-hex
        // characters such as % #, is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            // Two hex digits read in base 16 give 0 to 255, so a%20b becomes a b.
            decoded += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// A mailto part holds nothing that could end it or the URL: only what stands for itself, or %XX.
bool isWholeMailtoPart(const QByteArray &part)
{
    // Rejects the characters that would end a mailto part or the attribute, and any byte of 0x80
    // or above. Hello & welcome therefore passes only when written as Hello%20%26%20welcome.
    return std::all_of(part.begin(), part.end(), [](char c) {
        return !QByteArrayView("?&=#\" <>\r\n").contains(c) && static_cast<unsigned char>(c) < 0x80;
    });
}

} // namespace

TEST(TypedFields, EveryDialogFieldKeepsTheMarkupWholeAndComesBackAsTyped)
{
    // The texts hold quotes, &, < and >, a closing tag, a CR LF, a single-quote break-out, % and #
    // and a non-ASCII letter, each of which could end an attribute, a tag, a URL part or a script
    // string.
    const QString typedTexts[] = {
        QStringLiteral("My \"title\""),
        QStringLiteral("a b\"c.html?x=1&y=<2>"),
        QStringLiteral("Hello & welcome"),
        QStringLiteral("x' onclick='y"),
        QStringLiteral("a>b</a><b>"),
        QStringLiteral("line\r\nbreak"),
        QString::fromUtf8("caf\u00e9 100% #top"),
    };
    for (const TypedField &field : typedFields()) {
        SCOPED_TRACE(field.field);
        // The plain word gives the reference shape for this field.
        const QStringList plainShape = markupShape(field.build(QStringLiteral("plain")));
        // Confirms that the table's attribute name appears in the reference shape, so a misspelt
        // name fails here rather than later.
        ASSERT_TRUE(plainShape.join(' ').contains(QLatin1String(field.attribute)));
        for (const QString &typed : typedTexts) {
            SCOPED_TRACE(typed.toStdString());
            const QByteArray markup = field.build(typed);
            SCOPED_TRACE(markup.toStdString());
            EXPECT_EQ(markupShape(markup), plainShape);
            const std::optional<QByteArray> value = attributeValue(markup, field.tag, field.attribute);
            ASSERT_TRUE(value.has_value());
            // Asserted, so the slice below never goes out of range.
            ASSERT_TRUE(value->startsWith(field.prefix) && value->endsWith(field.suffix));
            // Keeps only the part between prefix and suffix, which is what the field wrote.
            const QByteArray written = value->sliced(field.prefix.size(), value->size() - field.prefix.size()
                                                                              - field.suffix.size());
            const QByteArray meant = field.standsFor(typed).toUtf8();
            switch (field.meaning) {
            case Meaning::Text: EXPECT_EQ(written, meant); break;
            case Meaning::Url:
                // A raw double quote would end the attribute. Other characters may be written
                // either raw or as %XX, so both sides are percent-decoded before comparing; for
                // example a b may come out as a%20b.
                EXPECT_FALSE(written.contains('"'));
                EXPECT_EQ(percentDecoded(written), percentDecoded(meant));
                break;
            case Meaning::ScriptString: {
                // The handler's string, as the page's script reads it.
                QJSEngine engine;
                // The written part is wrapped in the same single quotes as the handler. A text
                // like x' onclick='y must stay inside the literal; a syntax error or a different
                // string means it did not.
                const QJSValue read = engine.evaluate(QStringLiteral("'%1'").arg(QString::fromUtf8(written)));
                EXPECT_FALSE(read.isError()) << read.toString().toStdString();
                EXPECT_EQ(read.toString().toUtf8(), meant);
                break;
            }
            case Meaning::MailtoPart:
                EXPECT_TRUE(isWholeMailtoPart(written));
                // The part must also decode back to exactly the typed text, not just read the same
                // after decoding.
                EXPECT_EQ(percentDecoded(written), meant);
                break;
            }
        }
    }
}

TEST(TypedFields, TheExamplesOfTheLinkAndEmailDialogs)
{
    LinkMarkup::LinkOptions link;
    link.url = QStringLiteral("a b\"c.html?x=1&y=<2>");
    link.title = QStringLiteral("My \"title\"");
    // The space and quote of the URL become %20 and %22, while &, < and > become entity
    // references. The title's quotes become &quot;.
    EXPECT_EQ(LinkMarkup::BuildLinkTags(link).openTag,
              "<a href=\"a%20b%22c.html?x=1&amp;y=&lt;2&gt;\" title=\"My &quot;title&quot;\">");
    // A URL taken from a page's source keeps its references; a title shows what was typed.
    link.url = QStringLiteral("list.php?a=1&amp;b=2&#38;c=3");
    link.title = QStringLiteral("Tom &amp; Jerry &eacute;");
    // The URL keeps its &amp; and &#38; unchanged, while the title's typed &amp; has its & escaped
    // to &amp;amp; and &eacute; is kept.
    EXPECT_EQ(LinkMarkup::BuildLinkTags(link).openTag,
              "<a href=\"list.php?a=1&amp;b=2&#38;c=3\" title=\"Tom &amp;amp; Jerry &eacute;\">");

    LinkMarkup::EmailOptions mail;
    mail.address = QStringLiteral("ann@example.com");
    mail.subject = QStringLiteral("Hello & welcome");
    // The & in the subject is percent-encoded as %26 rather than written as an entity.
    EXPECT_EQ(LinkMarkup::BuildEmailTags(mail).openTag,
              "<a href=\"mailto:ann@example.com?subject=Hello%20%26%20welcome\">");
}

// Whatever the comment text holds, the comment is one comment token that ends where the builder
// ends it, with no "--" inside, and it keeps every character typed.
TEST(TypedFields, ACommentNeverEndsBeforeItsEnd)
{
    // The texts cover "--", "-->", "--!>", a bare "---", a trailing hyphen that would join the
    // closing "-->", and a leading "->".
    const QByteArray texts[] = {
        "note -- here --> end", "a --!> b", "<!-- old -->", "---", "ends in a hyphen-", "-> starts", "plain words",
    };
    for (const QByteArray &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray comment = CommentMarkup::BuildComment(text);
        HtmlTokenizer tokenizer(comment);
        HtmlToken token;
        ASSERT_TRUE(tokenizer.next(token));
        EXPECT_EQ(token.kind, HtmlTokenKind::Comment);
        // The token spans the whole built comment, so nothing the text holds ended it earlier.
        EXPECT_EQ(token.span.length, comment.size()) << comment.toStdString();
        const QByteArray body = token.bytes(token.content).toByteArray();
        EXPECT_FALSE(body.contains("--")) << comment.toStdString();
        // Spaces are ignored in this comparison, because the builder puts spaces between hyphens;
        // every other character must survive.
        EXPECT_EQ(QByteArray(body).replace(' ', ""), QByteArray(text).replace(' ', ""));
    }
    // Each "--" is split into "- -", so "-->" in the text becomes "- ->".
    EXPECT_EQ(CommentMarkup::BuildComment("note -- here --> end"), "<!-- note - - here - -> end -->");
}
