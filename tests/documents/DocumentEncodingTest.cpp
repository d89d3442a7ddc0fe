// Each document is shown in its own encoding and keeps its bytes: a page in a charset of one byte a
// character (windows-1252, ISO-8859-2, ...) or of several (Shift_JIS, GB18030, ...) is held decoded
// in the editor's UTF-8 mode, a page whose text would not give its bytes back in its 8-bit mode,
// and what is typed into either is stored in its encoding.
#include "DocumentFixture.h"

#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace {

long codePage(TSynMemo &memo)
{
    return memo.Editor()->SendScintilla(QsciScintillaBase::SCI_GETCODEPAGE);
}

constexpr long utf8Mode = QsciScintillaBase::SC_CP_UTF8;
constexpr long eightBitMode = 0;

} // namespace

class DocumentEncoding : public DocumentFixture
{
};

TEST_F(DocumentEncoding, TheDisplayEncodingIsChosenPerDocument)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        long mode;
        bool decoded;
        QByteArray charset;
    };
    const Case cases[] = {
        {"latin1.html", "<p>caf\xe9</p>\r\n", utf8Mode, true, "windows-1252"},
        {"utf8.html", "<p>caf\xc3\xa9</p>\r\n", utf8Mode, false, "utf-8"},
        {"ascii.html", "<p>cafe</p>\r\n", utf8Mode, false, "utf-8"},
        {"declared-latin1.html", "<meta charset=\"iso-8859-1\"><p>caf\xc3\xa9</p>", utf8Mode, true, "windows-1252"},
        {"declared-utf8.html", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><p>caf\xe9</p>",
         utf8Mode, false, "utf-8"},
        {"declared-latin2.html", "<meta charset=\"iso-8859-2\"><p>\xb3\x80</p>", utf8Mode, true, "iso-8859-2"},
        {"declared-shift-jis.html", "<meta charset=\"shift_jis\"><p>\x83\x65</p>", utf8Mode, true, "shift_jis"},
        {"declared-gb18030.html", "<meta charset=\"gb18030\"><p>\xd6\xd0\x94\x39\xfc\x36</p>", utf8Mode, true,
         "gb18030"},
        // Its text would not give these bytes back: the page stays in the 8-bit mode.
        {"declared-gb18030-private.html", "<meta charset=\"gb18030\"><p>\xd8\x38\xa4\x32</p>", eightBitMode, false,
         "gb18030"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openFile(QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(codePage(editor()), c.mode);
        EXPECT_EQ(ScintillaBytes::HoldsDecoded(*editor().Editor()), c.decoded);
        EXPECT_EQ(editor().Charset().name(), c.charset);
        EXPECT_EQ(activeBytes(), c.bytes);
    }
    // Each tab keeps its own mode when it comes back.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        workspace.ActivateTab(FindTabByFileName(tree.path(QString::fromLatin1(c.name))));
        EXPECT_EQ(codePage(editor()), c.mode);
        EXPECT_EQ(ScintillaBytes::HoldsDecoded(*editor().Editor()), c.decoded);
        EXPECT_EQ(activeBytes(), c.bytes);
    }
    // A new page is UTF-8.
    DocumentNew(true, true, {}, {}, {}, 0);
    EXPECT_EQ(codePage(editor()), utf8Mode);
}

// Typed and pasted text goes into a legacy page in its encoding: only the typed bytes differ,
// and a character windows-1252 cannot hold becomes a numeric reference.
TEST_F(DocumentEncoding, TypedTextIsStoredInTheDocumentsEncoding)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString typed;
        QByteArray stored;
    };
    const Case cases[] = {
        {"latin1.html", "<p>caf\xe9</p>\r\n", QStringLiteral("\u00e9\u20ac\u0142a"), "\xe9\x80&#322;a"},
        {"utf8.html", "<p>caf\xc3\xa9</p>\r\n", QStringLiteral("\u00e9\u20ac\u0142a"),
         "\xc3\xa9\xe2\x82\xac\xc5\x82"
         "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openFile(QString::fromLatin1(c.name), c.bytes);
        caretAt(3);
        typeKeys(c.typed);
        ASSERT_TRUE(DocumentSave(-1));
        EXPECT_EQ(tree.read(QString::fromLatin1(c.name)), c.bytes.left(3) + c.stored + c.bytes.mid(3));

        // Pasting works the same way, with the document's line ends.
        QApplication::clipboard()->setText(QStringLiteral("\u00fc\n\u0142"));
        caretAt(0);
        editor().PasteFromClipboard();
        ASSERT_TRUE(DocumentSave(-1));
        const QByteArray pasted = c.name == QByteArray("latin1.html") ? QByteArray("\xfc\r\n&#322;")
                                                                      : QByteArray("\xc3\xbc\r\n\xc5\x82");
        EXPECT_EQ(tree.read(QString::fromLatin1(c.name)), pasted + c.bytes.left(3) + c.stored + c.bytes.mid(3));
    }
}

// Markup that a dialog inserts (UTF-8 program text) goes into a legacy page in its encoding too.
TEST_F(DocumentEncoding, InsertedMarkupTakesTheDocumentsEncoding)
{
    openFile(QStringLiteral("latin1.html"), "<p>caf\xe9</p>");
    caretAt(0);
    InsertText("<b>na\xc3\xafve \xe2\x80\x93 \xc5\x82</b>");
    caretAt(0);
    InsertTagPair("<i title=\"\xc3\xa9\">", "</i>", "\xc3\xa0");
    ASSERT_TRUE(DocumentSave(-1));
    EXPECT_EQ(tree.read(QStringLiteral("latin1.html")),
              QByteArray("<i title=\"\xe9\">\xe0</i><b>na\xefve \x96 &#322;</b><p>caf\xe9</p>"));
}
