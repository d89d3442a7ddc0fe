// A windows-1252 page in the source editor: the characters of bytes 0x80 to 0x9F show as what they
// are, every byte of the file (the five that windows-1252 leaves unassigned too) comes back through
// open, edit and save, and the positions the program speaks of stay those of the file's bytes.
#include "DocumentFixture.h"

#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

// What the code view draws: the editor's text read in the editor's own mode.
QString shownText(QsciScintilla &editor)
{
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto *data = static_cast<const char *>(
        editor.SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    const QByteArray held(data, length);
    return ScintillaBytes::HoldsUtf8(editor) ? QString::fromUtf8(held) : QString::fromLatin1(held);
}

QByteArray bytes80To9F()
{
    QByteArray bytes;
    for (int b = 0x80; b < 0xA0; ++b)
        bytes.append(char(b));
    return bytes;
}

} // namespace

class Windows1252Page : public DocumentFixture
{
};

TEST_F(Windows1252Page, EveryByteComesBackThroughOpenEditAndSave)
{
    const QByteArray page = "<p>" + EveryByte() + "</p>\r\n";
    openFile(QStringLiteral("all.html"), page);
    ASSERT_EQ(editor().Charset().kind(), PageCharset::Kind::Windows1252);
    EXPECT_TRUE(ScintillaBytes::HoldsDecoded(*editor().Editor()));
    EXPECT_EQ(activeBytes(), page);
    EXPECT_EQ(editor().RawText(), page);

    // A typed euro sign is the one byte 0x80, and undoing it gives the page back.
    caretAt(3);
    typeKeys(QStringLiteral("\u20ac"));
    EXPECT_EQ(activeBytes(), "<p>\x80" + EveryByte() + "</p>\r\n");
    editor().Undo();
    EXPECT_EQ(activeBytes(), page);

    // Pasted text after the unassigned bytes: only the pasted bytes are new.
    const qsizetype afterUnassigned = 3 + 0x9E;
    QApplication::clipboard()->setText(QStringLiteral("\u2019x\u0153"));
    caretAt(afterUnassigned);
    editor().PasteFromClipboard();
    const QByteArray expected = page.left(afterUnassigned) + "\x92x\x9c" + page.mid(afterUnassigned);
    EXPECT_EQ(activeBytes(), expected);
    // Compared where the editor holds the text, on both sides of the place just edited.
    EXPECT_TRUE(workspace.StoredTextEquals(*workspace.Record(-1), expected));
    QByteArray oneByteOff = expected;
    oneByteOff[afterUnassigned + 40] = '\x81';
    EXPECT_FALSE(workspace.StoredTextEquals(*workspace.Record(-1), oneByteOff));
    EXPECT_EQ(caret(), afterUnassigned + 3);
    ASSERT_TRUE(DocumentSave(-1));
    EXPECT_EQ(tree.read(QStringLiteral("all.html")), expected);
}

TEST_F(Windows1252Page, TheCharactersOfBytes80To9FShowAsThemselves)
{
    openFile(QStringLiteral("high.html"), "<p>" + bytes80To9F() + "</p>");
    const QString shown = editor().Editor()->text();
    struct Row {
        const char *name;
        uchar byte;
        char16_t character;
    };
    const Row rows[] = {
        {"euro sign", 0x80, u'\u20ac'},          {"ellipsis", 0x85, u'\u2026'},
        {"left single quote", 0x91, u'\u2018'},  {"right single quote", 0x92, u'\u2019'},
        {"left double quote", 0x93, u'\u201c'},  {"right double quote", 0x94, u'\u201d'},
        {"en dash", 0x96, u'\u2013'},            {"em dash", 0x97, u'\u2014'},
        {"trade mark", 0x99, u'\u2122'},         {"unassigned 81", 0x81, u'\u0081'},
        {"unassigned 9D", 0x9D, u'\u009d'},
    };
    ASSERT_EQ(shown.size(), 3 + 32 + 4);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shown.at(3 + row.byte - 0x80), QChar(row.character));
    }
}

// Selections are set and read in the program's positions (the file's bytes, CR LF as two), copy
// hands other programs the characters, and the tag tools find their places by the file's bytes.
TEST_F(Windows1252Page, PositionsAndCopyFollowTheFilesBytes)
{
    const QByteArray page = "\x80\x80\r\n<p>\x93"
                            "Caf\xe9 \x80"
                            "5\x94</p>\r\n<body>x</body>";
    openFile(QStringLiteral("quotes.html"), page);
    EXPECT_EQ(ScintillaBytes::Length(*editor().Editor()), page.size());
    editor().SetSelStart(8); // the opening quote: two euro signs, CR LF, "<p>"
    editor().SetSelLength(8);
    EXPECT_EQ(editor().SelStart(), 8);
    EXPECT_EQ(editor().SelLength(), 8);
    // The selection's characters as program text (UTF-8).
    EXPECT_EQ(editor().SelText(), "\u201c"
                                  "Caf\u00e9 \u20ac"
                                  "5");
    editor().CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\u201cCaf\u00e9 \u20ac5"));

    // The caret's column and a bookmark count characters on their line.
    caretAt(13);
    EXPECT_EQ(editor().GetCaretPos(), QPoint(9, 1));
    editor().SetBookmark(3);
    caretAt(0);
    editor().GotoBookmark(3);
    EXPECT_EQ(caret(), 13);

    // Program text put in at the selection: the selection covers what went in.
    editor().SetSelStart(8);
    editor().SetSelLength(1);
    editor().SetSelText("\xe2\x80\x98"); // a left single quote, as program text
    EXPECT_EQ(editor().SelText(), "\xe2\x80\x98");
    EXPECT_EQ(activeBytes().mid(7, 1), "\x91");
    EXPECT_EQ(editor().SelStart(), 8);

    SetBodyAttribute("bgcolor", "#FFFFFF");
    EXPECT_EQ(activeBytes(), "\x80\x80\r\n<p>\x91"
                             "Caf\xe9 \x80"
                             "5\x94</p>\r\n<body bgcolor=\"#FFFFFF\">x</body>");
}

// The change notices speak of the file's bytes, not of the editor's longer ones: a key typed after
// two euro signs (three bytes each as the editor holds them) is at file offset 2.
TEST_F(Windows1252Page, ChangeNoticesGiveTheFilesOffsets)
{
    openFile(QStringLiteral("notices.html"), "\x80\x80<p>\x93q\x94</p>");
    QSignalSpy changing(&editor(), &TSynMemo::OnTextChanging);
    QSignalSpy changed(&editor(), &TSynMemo::OnTextChange);
    caretAt(2);
    typeKeys(QStringLiteral("\u20ac"));
    ASSERT_EQ(changing.count(), 1);
    EXPECT_EQ(changing.at(0).at(0).toInt(), 2);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(activeBytes(), "\x80\x80\x80<p>\x93q\x94</p>");
}

// A page whose tab is not showing is changed at the file's offsets too (replacing in every open
// document does so).
TEST_F(Windows1252Page, AStoredPageIsChangedAtItsOwnOffsets)
{
    const QByteArray page = "\x93\x80\x94 old\r\n\x85 old";
    openFile(QStringLiteral("stored.html"), page);
    openFile(QStringLiteral("shown.html"), "<p>utf-8 \xc3\xa9</p>");
    TDocumentRec &stored = *workspace.Record(0);
    ASSERT_NE(&stored, workspace.ShownRecord());
    EXPECT_TRUE(workspace.StoredTextEquals(stored, page));
    workspace.ReplaceStoredRanges(stored, {{4, 7, "\x80"}, {11, 14, "new"}});
    const QByteArray changed = "\x93\x80\x94 \x80\r\n\x85 new";
    EXPECT_EQ(workspace.StoredText(stored), changed);
    EXPECT_TRUE(workspace.StoredTextEquals(stored, changed));
    EXPECT_FALSE(workspace.StoredTextEquals(stored, QByteArray(changed).replace('\x85', '\x81')));
    EXPECT_FALSE(workspace.StoredTextEquals(stored, page));
    workspace.ActivateTab(0);
    EXPECT_EQ(editor().RawText(), changed);
    EXPECT_EQ(editor().Editor()->text(), QStringLiteral("\u201c\u20ac\u201d \u20ac\r\n\u2026 new"));
}

// A UTF-8 page keeps the editor's plain UTF-8 mode: no index of characters, bytes as they are.
TEST_F(Windows1252Page, AUtf8PageIsHeldAsItsOwnBytes)
{
    const QByteArray page = "<p>\xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d</p>\n";
    openFile(QStringLiteral("utf8.html"), page);
    EXPECT_FALSE(ScintillaBytes::HoldsDecoded(*editor().Editor()));
    EXPECT_EQ(editor().Editor()->SendScintilla(QsciScintillaBase::SCI_GETLINECHARACTERINDEX), 0);
    EXPECT_EQ(editor().RawText(), page);
    editor().SetSelStart(7); // the space after the euro sign's three bytes
    EXPECT_EQ(editor().Editor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 6);
}

// Text dropped from another program goes in as typed text does: a character windows-1252 cannot
// hold as a numeric reference, and what follows keeps its offsets.
TEST_F(Windows1252Page, DroppedTextIsStoredAsTypedText)
{
    openFile(QStringLiteral("drop.html"), "<p>\x80</p>");
    QWidget *viewport = editor().Editor()->viewport();
    const QPoint origin(int(editor().Editor()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 0L)),
                        int(editor().Editor()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, 0L)));
    QMimeData data;
    data.setText(QStringLiteral("\u0142\u2013"));
    // The drop goes to the widget that took the drag when it entered.
    QDragEnterEvent enter(origin + QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(origin) + QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(activeBytes(), "&#322;\x96<p>\x80</p>");
    editor().SetSelStart(11);
    editor().SetSelLength(1);
    EXPECT_EQ(editor().SelText(), "\u20ac");
}

// The middle button's paste of another program's selected text goes in as typed text does. Only
// where the system has such a selection (X11).
TEST_F(Windows1252Page, MiddleButtonPasteIsStoredAsTypedText)
{
    if (!QApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "no selection clipboard on this platform";
    openFile(QStringLiteral("middle.html"), "<p>\x80</p>");
    QApplication::clipboard()->setText(QStringLiteral("\u0142\u2013"), QClipboard::Selection);
    QWidget *viewport = editor().Editor()->viewport();
    const QPoint origin(int(editor().Editor()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 0L)),
                        int(editor().Editor()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, 0L)));
    QTest::mouseClick(viewport, Qt::MiddleButton, {}, origin + QPoint(1, 1));
    EXPECT_EQ(activeBytes(), "&#322;\x96<p>\x80</p>");
    editor().SetSelStart(11);
    editor().SetSelLength(1);
    EXPECT_EQ(editor().SelText(), "\u20ac");
}

// A page in another charset is held the same way, one of one byte a character (ISO-8859-2, KOI8-R,
// ...) or of several (Shift_JIS, GB18030, EUC-KR, Big5): the code view shows its characters as
// themselves, every byte of the file (one the charset leaves unassigned, those of invalid
// sequences) comes back through open, typing, Backspace and save, and a typed character is its
// bytes. A page whose text would not give its bytes back is held byte for byte.
TEST_F(Windows1252Page, PagesInOtherCharsetsShowTheirOwnCharactersAndKeepEveryByte)
{
    const struct {
        const char *name;
        QByteArray head;
        QByteArray letters;
        QString shown;
        QString typed;
        QByteArray typedBytes;
        bool decoded;
    } pages[] = {
        {"ISO-8859-2", "<meta charset=\"iso-8859-2\">", "Tytu\xb3 \xa3\xf3\x64\xbc",
         QStringLiteral("Tytu\u0142 \u0141\u00f3d\u017a"), QStringLiteral("\u0142"), "\xb3", true},
        {"ISO-8859-7, which leaves bytes unassigned", "<meta charset=\"iso-8859-7\">",
         "\xca\xe1\xeb\xe7\xec\xdd\xf1\xe1", QStringLiteral("\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1"),
         QStringLiteral("\u03c9"), "\xf9", true},
        {"KOI8-R", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">",
         "\xf0\xd2\xc9\xd7\xc5\xd4", QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442"), QStringLiteral("\u0436"),
         "\xd6", true},
        {"Shift_JIS, a one-byte katakana and second bytes in the range of ASCII", "<meta charset=\"shift_jis\">",
         "\x83\x65\x83\x58\x83\x67 \xb1 \x93\xfa\x96{", QStringLiteral("\u30c6\u30b9\u30c8 \uff71 \u65e5\u672c"),
         QStringLiteral("\u03c9"), "\x83\xd6", true},
        {"GB18030 with a character of four bytes", "<meta charset=\"gb18030\">", "\xd6\xd0\xce\xc4 \x94\x39\xfc\x36",
         QStringLiteral("\u4e2d\u6587 \U0001F600"), QStringLiteral("\u20ac"), "\xa2\xe3", true},
        {"EUC-KR", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\">",
         "\xc7\xd1\xb1\xb9\xbe\xee", QStringLiteral("\ud55c\uad6d\uc5b4"), QStringLiteral("\uac00"), "\xb0\xa1", true},
        {"Big5", "<meta charset=\"big5\">", "\xa4\xa4\xa4\xe5", QStringLiteral("\u4e2d\u6587"),
         QStringLiteral("\u5b57"), "\xa6\x72", true},
        // U+F0080 is where the editor would keep the byte 0x80 that no sequence reads: such a page
        // stays held byte for byte, each byte as its Latin-1 character.
        {"GB18030 with a character of the private plane", "<meta charset=\"gb18030\">", "\xd6\xd0\xd8\x38\xa4\x32",
         QStringLiteral("\u00d6\u00d0\u00d8\u0038\u00a4\u0032"), QStringLiteral("\u20ac"), "\xa2\xe3", false},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.name);
        // Invalid sequences: a first byte before a space, a lone first byte before "-->", and
        // every byte in a row.
        const QByteArray bytes = page.head + "<p>" + page.letters + "</p>\r\n<!-- \x81 \x83-->\r\n<!--" + EveryByte()
                                 + "-->\r\n";
        const QString file = openFile(QStringLiteral("wide.html"), bytes);
        QsciScintilla &view = *editor().Editor();
        EXPECT_EQ(ScintillaBytes::HoldsDecoded(view), page.decoded);
        const QString shown = shownText(view);
        EXPECT_TRUE(shown.contains(QStringLiteral("<p>") + page.shown + QStringLiteral("</p>")))
            << shown.left(160).toStdString();
        EXPECT_EQ(activeBytes(), bytes);
        EXPECT_EQ(ScintillaBytes::Length(view), bytes.size());

        // The letters are where the file has them, and read as their characters.
        const qsizetype lettersAt = page.head.size() + 3;
        ScintillaBytes::Select(view, lettersAt, lettersAt + page.letters.size());
        if (page.decoded) {
            EXPECT_EQ(editor().SelText(), page.shown.toUtf8());
        }
        EXPECT_EQ(ScintillaBytes::SelectionEnd(view), lettersAt + page.letters.size());

        // Saved unchanged: every byte as it was.
        ASSERT_TRUE(DocumentSave(-1));
        EXPECT_EQ(tree.read(QStringLiteral("wide.html")), bytes);

        // A typed character is its bytes in the page's charset; Backspace takes all of them away.
        const qsizetype afterLetters = lettersAt + page.letters.size();
        caretAt(afterLetters);
        typeKeys(page.typed);
        const QByteArray typed = bytes.left(afterLetters) + page.typedBytes + bytes.mid(afterLetters);
        EXPECT_EQ(activeBytes(), typed);
        EXPECT_EQ(caret(), afterLetters + page.typedBytes.size());
        ASSERT_TRUE(DocumentSave(-1));
        EXPECT_EQ(tree.read(QStringLiteral("wide.html")), typed);
        if (page.decoded) {
            QTest::keyClick(&view, Qt::Key_Backspace);
            EXPECT_EQ(activeBytes(), bytes);
            EXPECT_EQ(caret(), afterLetters);
            ASSERT_TRUE(DocumentSave(-1));
            EXPECT_EQ(tree.read(QStringLiteral("wide.html")), bytes);
        }
        DocumentCloseAll();
        QFile::remove(file);
    }
}
