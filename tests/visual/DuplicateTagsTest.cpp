/*
 * Tests DuplicateTagList and FindDuplicateTags. DuplicateTagList splits a list of tag names at
 * bars and spaces. FindDuplicateTags takes that list, the editor's text, a flag for showing a
 * message, and the editor, and reports whether any listed tag occurs a second time. With the flag
 * set it shows one warning, which the PromptRecorder collects, naming the list entry as written,
 * and it selects the second tag in the editor. With the flag clear it returns the same answer but
 * shows and selects nothing.
 */
#include "visual/DuplicateTags.h"
#include "documents/editor/SynMemo.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

namespace {

// The doubled bar and the trailing space make no empty entries, so "html|head body||title " gives
// exactly four names.
TEST(DuplicateTagsTest, ListSplitsAtBarsAndSpaces)
{
    EXPECT_EQ(
        DuplicateTagList(QStringLiteral("html|head body||title ")),
        (QStringList{QStringLiteral("html"), QStringLiteral("head"), QStringLiteral("body"), QStringLiteral("title")}));
}

struct DuplicateCase {
    const char *name;
    const char *badTags;
    QByteArray text;
    bool duplicate;
    // The entry as spelled in the list: "Body" in the capitals case, though the page writes
    // "BODY".
    const char *tagInMessage;
    const char *selected; // the text selected in the editor, CR LF as the editor gives it
};

// The cases cover whole-name matching, so header is not head. Matching ignores case, and end tags
// count only when listed with their slash. When several entries repeat, the earliest in the list
// is reported: both title and p repeat in "title|p", and title is the one named. An unclosed
// opener is selected to the end of the text.
TEST(DuplicateTagsTest, SecondOccurrenceIsReportedAndSelected)
{
    const DuplicateCase cases[] = {
        {"two body start tags", "html|head|body",
         "<html><head></head><body>\r\n<p>x</p>\r\n<BODY\r\n bgcolor=red>\r\n</body></html>", true, "body",
         "<BODY\r\n bgcolor=red>"},
        {"header is no second head", "head|body|html",
         "<html5><html><head></head><body><header>h</header><bodyx></bodyx></body></html>", false, "", ""},
        {"a whole name after a longer one still counts", "head", "<header>h</header><head></head><head >", true, "head",
         "<head >"},
        {"end tags by their whole name", "/head", "</header></head></head\r\n>", true, "/head", "</head\r\n>"},
        {"end tags and other names do not count", "html|head|body",
         "<html><head></head><body><p>body text</p></body></html>", false, "", ""},
        {"names listed in capitals", "HEAD|Body", "<html><head></head><body></body><BODY></html>", true, "Body",
         "<BODY>"},
        {"first entry found wins", "title|p", "<title>a</title><title>b</title><p>1</p><p>2</p>", true, "title",
         "<title>"},
        {"a second opener without closing angle runs to the end", "p", "<p>one</p><p", true, "p", "<p"},
    };
    for (const DuplicateCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so prompts from one case are not counted in the next.
        PromptRecorder prompts;
        TSynMemo editor;
        editor.SetText(c.text);
        EXPECT_EQ(FindDuplicateTags(DuplicateTagList(QString::fromLatin1(c.badTags)), editor.Text(), true, &editor),
                  c.duplicate);
        if (!c.duplicate) {
            EXPECT_TRUE(prompts.prompts().isEmpty());
            continue;
        }
        ASSERT_EQ(prompts.prompts().size(), 1);
        const PromptRequest &prompt = prompts.prompts()[0];
        const QString tag = QString::fromLatin1(c.tagInMessage);
        EXPECT_EQ(prompt.text, QStringLiteral("The document appears to have extra <") + tag
                                   + QStringLiteral("> tags. \n\nThe extra <") + tag
                                   + QStringLiteral("> tag must be removed before switching to Visual Mode."));
        EXPECT_EQ(prompt.caption, QStringLiteral("Can't Switch to Visual Mode"));
        EXPECT_EQ(prompt.icon, PromptIcon::Warning);
        EXPECT_EQ(editor.SelText(), QByteArray(c.selected));
    }
}

TEST(DuplicateTagsTest, WithoutMessageNothingIsShownOrSelected)
{
    PromptRecorder prompts;
    TSynMemo editor;
    editor.SetText("<body></body><body>");
    // A caret set beforehand and a selection length still zero afterwards show that nothing was
    // selected.
    editor.SetSelStart(1);
    EXPECT_TRUE(FindDuplicateTags({QStringLiteral("body")}, editor.Text(), false, &editor));
    EXPECT_TRUE(prompts.prompts().isEmpty());
    EXPECT_EQ(editor.SelLength(), 0);
}

} // namespace
