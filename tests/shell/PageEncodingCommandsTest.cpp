// The commands of the code view on pages that are not plain UTF-8, run the way a user runs them
// (the menu, the dialog answered, File > Save), with the saved bytes compared whole: only the edited
// range differs, written in the page's own encoding and line ends.
#include "shell/MainWindowFixture.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/ScintillaBytes.h"
#include "documents/editor/SynMemo.h"
#include "markup/SmallHtmlEditor.h"
#include "markup/cleaner/TidyForm.h"
#include "markup/comment/CommentForm.h"
#include "markup/link/EMailForm.h"
#include "markup/link/LinkForm.h"
#include "markup/list/ListForm.h"
#include "markup/table/designer/NewTableForm.h"
#include "markup/table/designer/TableDesign.h"
#include "markup/table/designer/TableWizardForm.h"
#include "shell/docprops/DocPropForm.h"
#include "shell/findreplace/FindWhereGroup.h"
#include "shell/findreplace/ReplaceExForm.h"
#include "support/DialogRunner.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace {

// A page, the bytes a test selects in it, and what the commands should make of them.
struct PageKind {
    const char *name;
    QByteArray head;      // everything before the selection
    QByteArray selection; // the selected bytes
    QByteArray tail;      // everything after it
    QString shown;        // the selection's characters
    QByteArray typed;     // "Müller", typed into a dialog, in the page's encoding
    QByteArray upper;     // the selection after Convert to UPPERCASE (A-Z only)
    QByteArray lineEnd;   // the page's own line break, which inserted line breaks take
};

// The body tag as Document Properties writes it for the colours it reads, so that confirming the
// dialog unchanged has nothing to rewrite there.
const QByteArray Body = "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#FF00FF\">";

const QList<PageKind> &pageKinds()
{
    static const QList<PageKind> kinds = {
        {"windows-1252 without a charset, a selection whose bytes read as UTF-8",
         "<html><head><title>Caf\xe9 M\xfcller \x80</title></head>\r\n" + Body + "\r\n<p>", "Fu\xdf\x93",
         "</p>\r\n</body></html>\r\n", QStringLiteral("Fu\u00df\u201c"), "M\xfcller", "FU\xdf\x93", "\r\n"},
        {"windows-1252 declared",
         "<html><head><meta charset=\"windows-1252\"><title>Caf\xe9 \x80</title></head>\r\n" + Body + "\r\n<p>",
         "\xe9t\xe9", "</p>\r\n</body></html>\r\n", QStringLiteral("\u00e9t\u00e9"), "M\xfcller", "\xe9T\xe9", "\r\n"},
        {"ISO-8859-2",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">"
         "<title>Caf\xe9 \xa3\xf3" "d\xbc</title></head>\r\n" + Body + "\r\n<p>",
         "\xa3\xf3" "d\xbc \xbf\xf3\xb3\xe6", "</p>\r\n</body></html>\r\n",
         QStringLiteral("\u0141\u00f3d\u017a \u017c\u00f3\u0142\u0107"), "M\xfcller",
         "\xa3\xf3" "D\xbc \xbf\xf3\xb3\xe6", "\r\n"},
        {"UTF-8 with a byte-order mark",
         "\xef\xbb\xbf<html><head><title>Gr\xc3\xbc\xc3\x9f" "e</title></head>\r\n" + Body + "\r\n<p>",
         "Stra\xc3\x9f" "e", "</p>\r\n</body></html>\r\n", QStringLiteral("Stra\u00dfe"), "M\xc3\xbcller",
         "STRA\xc3\x9f" "E", "\r\n"},
        {"UTF-8 with four-byte characters",
         "<html><head><title>\xf0\x9f\x98\x80</title></head>\r\n" + Body + "\r\n<p>", "a\xf0\x9f\x98\x80" "b",
         "</p>\r\n</body></html>\r\n", QStringLiteral("a\U0001F600b"), "M\xc3\xbcller", "A\xf0\x9f\x98\x80" "B",
         "\r\n"},
        {"Shift_JIS, second bytes in the range of ASCII letters",
         "<html><head><meta charset=\"shift_jis\"><title>\x93\xfa\x96{</title></head>\r\n" + Body + "\r\n<p>",
         "\x83\x65\x83\x58\x83\x67 abc", "</p>\r\n</body></html>\r\n", QStringLiteral("\u30c6\u30b9\u30c8 abc"),
         "M&#252;ller", "\x83\x65\x83\x58\x83\x67 ABC", "\r\n"},
        {"GB18030 with a character of four bytes",
         "<html><head><meta charset=\"gb18030\"><title>\xd6\xd0</title></head>\r\n" + Body + "\r\n<p>",
         "\xd6\xd0\xce\xc4 abc \x94\x39\xfc\x36", "</p>\r\n</body></html>\r\n",
         QStringLiteral("\u4e2d\u6587 abc \U0001F600"), "M\xa8\xb9ller", "\xd6\xd0\xce\xc4 ABC \x94\x39\xfc\x36",
         "\r\n"},
        {"NUL bytes in the selection",
         "<html><head><title>Caf\xe9</title></head>\r\n" + Body + "\r\n<p>", QByteArray("nul:\0\0 caf\xe9", 11),
         "</p>\r\n</body></html>\r\n", QString::fromUtf16(u"nul:\0\0 caf\u00e9", 11), "M\xfcller",
         QByteArray("NUL:\0\0 CAF\xe9", 11), "\r\n"},
        {"mixed line ends",
         "<html><head><title>Caf\xe9</title></head>\n" + Body + "\r\n<pre>", "one\r\ntwo\nthree\rf\xfcnf",
         "</pre>\r</body>\n</html>\r\n", QStringLiteral("one\r\ntwo\nthree\rf\u00fcnf"), "M\xfcller",
         "ONE\r\nTWO\nTHREE\rF\xfcNF", "\n"},
    };
    return kinds;
}

// The selection's line breaks, each written as the page writes the ones it gets.
QByteArray inPageLineEnds(const PageKind &page)
{
    QByteArray text = page.selection;
    text.replace("\r\n", "\n").replace('\r', '\n');
    return text.replace("\n", page.lineEnd);
}

QList<QByteArray> selectionLines(const PageKind &page)
{
    QByteArray text = page.selection;
    return text.replace("\r\n", "\n").replace('\r', '\n').split('\n');
}

// Bytes as a line of text for a failure message: printable ASCII as it is, the rest as \xHH.
std::string readable(const QByteArray &bytes)
{
    std::string text;
    for (const char c : bytes) {
        if (c >= 0x20 && c < 0x7f)
            text += c;
        else
            text += QStringLiteral("\\x%1").arg(uchar(c), 2, 16, QLatin1Char('0')).toStdString();
    }
    return text;
}

QString oneLineBreak(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Key presses that type Text into Widget, letters beyond ASCII too.
void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types Text at the end of a dialog's small editor, as a user does.
void typeAtEnd(SmallHtmlEditor *editor, const QString &text)
{
    editor->setFocus();
    editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    typeInto(editor, text);
}

const QString Typed = QStringLiteral(" M\u00fcller");

// A command: what the test does (clicks, dialog answers) and the bytes that stand in place of the
// selection afterwards.
struct EncodingCommand {
    const char *name;
    std::function<void()> run;
    std::function<QByteArray(const PageKind &)> edited;
};

} // namespace

class PageEncodingCommandsTest : public MainWindowTest
{
protected:
    TSynMemo &editor() { return *Workspace()->SynEditor(); }

    void openAndSelect(const QString &file, const PageKind &page)
    {
        openWindow({file});
        ASSERT_TRUE(HasOpenDocuments());
        ScintillaBytes::Select(*editor().Editor(), page.head.size(), page.head.size() + page.selection.size());
    }

    // The next modal dialog of type T filled by Fill, then confirmed with OK.
    template <class T>
    void answer(std::function<void(T &)> fill)
    {
        WhenModal<T>([fill](T &dialog) {
            fill(dialog);
            dialog.okButton()->click();
        });
    }
};

TEST_F(PageEncodingCommandsTest, EveryCommandWritesTheEditedRangeInThePagesOwnEncodingAndLineEnds)
{
    const PageKind *current = nullptr;
    QString shownInDialog; // what a dialog showed of the selection
    const QList<EncodingCommand> commands = {
        {"Document Properties confirmed unchanged",
         [&] {
             QString title;
             answer<TfrmDocProps>([&](TfrmDocProps &d) { title = d.txtTitle->text(); });
             clickMenuPath({"mnuDocument", "miDocProperties"});
             EXPECT_FALSE(title.contains(QChar::ReplacementCharacter)) << title.toStdString();
         },
         [](const PageKind &page) { return page.selection; }},
        {"Insert > List with a typed header",
         [&] {
             answer<TfrmList>([&](TfrmList &d) {
                 shownInDialog = d.memList->toPlainText();
                 d.optTypeBullet->setChecked(true);
                 typeInto(d.txtHeader, Typed.trimmed());
             });
             clickMenuPath({"mnuInsert", "miList"});
         },
         [](const PageKind &page) {
             const QByteArray &eol = page.lineEnd;
             QByteArray list = "<ul>" + eol + "    <lh>" + page.typed + "</lh>" + eol;
             for (const QByteArray &line : selectionLines(page))
                 list += "    <li>" + line + "</li>" + eol;
             return list + "</ul> ";
         }},
        {"Insert > Comment with typed text",
         [&] {
             answer<TfrmComment>([&](TfrmComment &d) {
                 shownInDialog = QString::fromUtf8(d.synEdit->bytes());
                 typeAtEnd(d.synEdit, Typed);
             });
             clickMenuPath({"mnuInsert", "miComment"});
         },
         [](const PageKind &page) { return "<!-- " + page.selection + " " + page.typed + " -->"; }},
        {"Insert > Link with typed text",
         [&] {
             answer<TfrmLink>([&](TfrmLink &d) {
                 shownInDialog = QString::fromUtf8(d.synEdit->bytes());
                 d.cboURL->setEditText(QStringLiteral("page.html"));
                 typeAtEnd(d.synEdit, Typed);
             });
             clickMenuPath({"mnuInsert", "miLink"});
         },
         [](const PageKind &page) { return "<a href=\"page.html\">" + page.selection + " " + page.typed + "</a>"; }},
        {"Insert > E-Mail Link with typed text",
         [&] {
             answer<TfrmEmail>([&](TfrmEmail &d) {
                 d.txtEmail->setText(QStringLiteral("jo@example.com"));
                 typeAtEnd(d.synEdit, Typed);
             });
             clickMenuPath({"mnuInsert", "miEmailLink"});
         },
         [](const PageKind &page) {
             return "<a href=\"mailto:jo@example.com\">" + page.selection + " " + page.typed + "</a>";
         }},
        {"Insert > Tables > Table Designer with a typed cell",
         [&] {
             WhenModal<TfrmNewTable>([](TfrmNewTable &question) {
                 question.reject();
                 WhenModal<TfrmTableWizard>([](TfrmTableWizard &d) {
                     QTextCursor cursor = d.rvMain->textCursor();
                     TableDesign::InsertNewTable(cursor, {1, 1, {}, {}, 0, 0, 0, 0}, QStringLiteral("tbl0"));
                     d.rvMain->setTextCursor(cursor);
                     typeInto(d.rvMain, Typed.trimmed());
                     d.okClicked();
                 });
             });
             clickMenuPath({"mnuInsert", "miTableMenu", "miTableDesigner"});
         },
         [](const PageKind &page) {
             const QByteArray &eol = page.lineEnd;
             return "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">" + eol + "<tr>" + eol + "<td>"
                    + page.typed + "</td>" + eol + "</tr>" + eol + "</table>" + eol;
         }},
        {"Edit > Convert to UPPERCASE",
         [&] {
             clickMenuPath({"mnuEdit", "miUppercase"});
         },
         [](const PageKind &page) { return page.upper; }},
        {"Format > Bold",
         [&] {
             clickMenuPath({"mnuFormat", "miBold"});
         },
         [](const PageKind &page) { return "<b>" + page.selection + "</b>"; }},
        {"Edit > Copy, then Edit > Paste after the selection",
         [&] {
             clickMenuPath({"mnuEdit", "miCopy"});
             const qsizetype end = current->head.size() + current->selection.size();
             ScintillaBytes::Select(*editor().Editor(), end, end);
             clickMenuPath({"mnuEdit", "miPaste"});
         },
         [](const PageKind &page) { return page.selection + inPageLineEnds(page); }},
        {"Edit > Replace filled from the selection, Replace All with typed text",
         [&] {
             WhenModal<TfrmReplaceEx>([&](TfrmReplaceEx &d) {
                 shownInDialog = d.txtFindText->toPlainText();
                 d.txtReplace->setText(Typed.trimmed());
                 d.btnReplaceAll->click();
                 d.btnCancel->click();
             });
             clickMenuPath({"mnuEdit", "miReplace"});
         },
         [](const PageKind &page) { return page.typed; }},
    };

    for (const EncodingCommand &command : commands) {
        for (const PageKind &page : pageKinds()) {
            SCOPED_TRACE(std::string(command.name) + " on " + page.name);
            current = &page;
            shownInDialog.clear();
            const QString file = home.write("site/page.html", page.head + page.selection + page.tail);
            openAndSelect(file, page);
            command.run();
            clickMenuPath({"mnuFile", "miSave"});
            const QByteArray expected = page.head + command.edited(page) + page.tail;
            const QByteArray saved = home.read("site/page.html");
            EXPECT_EQ(saved, expected) << readable(saved) << "\n" << readable(expected);
            // A dialog that shows the selection shows its characters (its line breaks its own way).
            if (!shownInDialog.isEmpty())
                EXPECT_EQ(oneLineBreak(shownInDialog), oneLineBreak(page.shown));
            window.reset();
        }
    }
}

// The code view of each page kind: the selection shows as its characters in what the editor draws,
// and File > Save of the page as opened writes every byte as it was.
TEST_F(PageEncodingCommandsTest, TheCodeViewShowsEachPagesOwnCharacters)
{
    for (const PageKind &page : pageKinds()) {
        SCOPED_TRACE(page.name);
        const QByteArray bytes = page.head + page.selection + page.tail;
        const QString file = home.write("site/page.html", bytes);
        openAndSelect(file, page);
        QsciScintilla &view = *editor().Editor();
        const long start = view.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
        const long end = view.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
        const QByteArray held(
            static_cast<const char *>(view.SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER)) + start,
            end - start);
        EXPECT_TRUE(ScintillaBytes::HoldsUtf8(view));
        EXPECT_EQ(QString::fromUtf8(held), page.shown);
        clickMenuPath({"mnuFile", "miSave"});
        const QByteArray saved = home.read("site/page.html");
        EXPECT_EQ(saved, bytes) << readable(saved);
        window.reset();
    }
}

// Link, E-Mail Link and Comment on a whole line chosen with Home, Shift+Down: the line break the
// dialog left out stays after the markup as the page wrote it, so the next line stays its own.
TEST_F(PageEncodingCommandsTest, MarkupAroundAWholeLineKeepsItsLineBreak)
{
    struct Wrapper {
        const char *name;
        std::function<void()> answerDialog;
        QByteArray open;
        QByteArray typed; // what the user typed after the text the dialog showed
        QByteArray close;
    };
    const QList<Wrapper> wrappers = {
        {"Insert > Link",
         [&] {
             answer<TfrmLink>([](TfrmLink &d) {
                 d.cboURL->setEditText(QStringLiteral("page.html"));
                 typeAtEnd(d.synEdit, Typed);
             });
             clickMenuPath({"mnuInsert", "miLink"});
         },
         "<a href=\"page.html\">", " M\xfcller", "</a>"},
        {"Insert > E-Mail Link",
         [&] {
             answer<TfrmEmail>([](TfrmEmail &d) {
                 d.txtEmail->setText(QStringLiteral("jo@example.com"));
                 typeAtEnd(d.synEdit, Typed);
             });
             clickMenuPath({"mnuInsert", "miEmailLink"});
         },
         "<a href=\"mailto:jo@example.com\">", " M\xfcller", "</a>"},
        {"Insert > Comment, the text as the dialog shows it",
         [&] {
             answer<TfrmComment>([](TfrmComment &) {});
             clickMenuPath({"mnuInsert", "miComment"});
         },
         "<!-- ", "", " -->"},
    };
    for (const QByteArray lineEnd : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        const QByteArray head = "<html><body>" + lineEnd + "<p>" + lineEnd;
        const QByteArray line = "Caf\xe9";
        const QByteArray tail = "M\xfcller</p>" + lineEnd + "</body></html>" + lineEnd;
        for (const Wrapper &wrapper : wrappers) {
            SCOPED_TRACE(std::string(wrapper.name) + " on a line ended by " + readable(lineEnd));
            const QString file = home.write("site/page.html", head + line + lineEnd + tail);
            openWindow({file});
            ASSERT_TRUE(HasOpenDocuments());
            QsciScintilla &scintilla = *editor().Editor();
            ScintillaBytes::Select(scintilla, head.size() + 2, head.size() + 2);
            QTest::keyClick(&scintilla, Qt::Key_Home);
            QTest::keyClick(&scintilla, Qt::Key_Down, Qt::ShiftModifier);
            ASSERT_EQ(ScintillaBytes::SelectionEnd(scintilla) - ScintillaBytes::SelectionStart(scintilla),
                      line.size() + lineEnd.size());
            wrapper.answerDialog();
            clickMenuPath({"mnuFile", "miSave"});
            const QByteArray expected = head + wrapper.open + line + wrapper.typed + wrapper.close + lineEnd + tail;
            const QByteArray saved = home.read("site/page.html");
            EXPECT_EQ(saved, expected) << readable(saved) << "\n" << readable(expected);
            window.reset();
        }
    }
}

// The Code Cleaner on a UTF-8 page with a byte-order mark: the real cleaning program gets the page
// without the mark, which comes back in front; a page that is clean already is saved as it was.
TEST_F(PageEncodingCommandsTest, TheCodeCleanerKeepsAByteOrderMark)
{
    const QByteArray page = "\xef\xbb\xbf<html>\n<head>\n<title>Gr\xc3\xbc\xc3\x9f"
                            "e</title>\n</head>\n<body>\n<p>Stra\xc3\x9f"
                            "e</p>\n</body>\n</html>\n";
    const QString file = home.write("site/clean.html", page);
    openWindow({file});
    answer<TfrmTidy>([](TfrmTidy &d) { QTimer::singleShot(60000, &d, [&d] { d.reject(); }); });
    clickMenuPath({"mnuTools", "miCodeCleaner"});
    clickMenuPath({"mnuFile", "miSave"});
    const QByteArray saved = home.read("site/clean.html");
    EXPECT_EQ(saved, page) << readable(saved);
}

// Edit > Replace with Look In Folder, the selection's characters of each page kind replaced by typed
// text: the file on disk is read in its own encoding and written back so, every other byte as it
// was. A file holding a NUL is no page, and one whose charset cannot hold the replacement is no
// place for it: both are left alone.
TEST_F(PageEncodingCommandsTest, ReplaceInAFolderWritesEachFileInItsOwnEncoding)
{
    const QString unrelated = home.write("other/open.html", "<p>x</p>\r\n");
    for (const PageKind &page : pageKinds()) {
        SCOPED_TRACE(page.name);
        const QByteArray before = page.head + page.selection + page.tail;
        home.write("site/page.html", before);
        openWindow({unrelated});
        WhenModal<TfrmReplaceEx>([&](TfrmReplaceEx &d) {
            d.grpFindWhere->optInFolder->setChecked(true);
            d.grpFindWhere->txtFolder->setText(home.path("site"));
            d.txtFindText->setPlainText(page.shown);
            d.txtReplace->setFocus();
            typeInto(d.txtReplace, Typed.trimmed());
            d.btnReplaceAll->click();
            d.btnCancel->click();
        });
        clickMenuPath({"mnuEdit", "miReplace"});
        const bool binary = page.selection.contains('\0');
        // Typing stores a letter the charset lacks as a reference; a file on disk is not given one.
        const bool cannotHold = page.typed.contains("&#");
        const QByteArray expected = binary || cannotHold ? before : page.head + page.typed + page.tail;
        const QByteArray saved = home.read("site/page.html");
        EXPECT_EQ(saved, expected) << readable(saved) << "\n" << readable(expected);
        if (cannotHold)
            EXPECT_TRUE(prompts.texts().join('\n').contains(home.path("site/page.html") + ": the replacement"))
                << prompts.texts().join('\n').toStdString();
        window.reset();
        prompts.clear();
    }
}

// Tools > Code Cleaner with the dialog as it opens, on pages it finds clean already: every character
// comes back as itself in the page's own bytes and the charset declaration as it was written.
TEST_F(PageEncodingCommandsTest, TheCodeCleanerKeepsEachPagesCharactersAndCharset)
{
    const struct {
        const char *name;
        QByteArray declaration;
        QByteArray text;
    } pages[] = {
        {"ISO-8859-2", "<meta charset=\"iso-8859-2\">\n", "\xa3\xf3\x64\xbc \xbf\xf3\xb3\xe6"},
        {"ISO-8859-2 named in a Content-Type",
         "<meta http-equiv=\"Content-Type\" content=\n\"text/html; charset=ISO-8859-2\">\n", "\xa3\xf3\x64\xbc"},
        {"Shift_JIS", "<meta charset=\"Shift_JIS\">\n", "\x83\x65\x83\x58\x83\x67"},
        {"GB18030", "<meta charset=\"gb18030\">\n", "\xd6\xd0\xce\xc4 \x94\x39\xfc\x36"},
        {"windows-1252 declared", "<meta charset=\"windows-1252\">\n", "Caf\xe9 \x80 \x93quoted\x94"},
        {"windows-1252 without a charset", "", "Caf\xe9 \x80 \x93quoted\x94"},
        {"UTF-8", "<meta charset=\"utf-8\">\n", "Stra\xc3\x9f\x65 \xf0\x9f\x98\x80"},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.name);
        const QByteArray bytes = "<html>\n<head>\n" + page.declaration + "<title>" + page.text
                                 + "</title>\n</head>\n<body>\n<p>" + page.text + "</p>\n</body>\n</html>\n";
        const QString file = home.write("site/clean.html", bytes);
        openWindow({file});
        answer<TfrmTidy>([](TfrmTidy &d) { QTimer::singleShot(60000, &d, [&d] { d.reject(); }); });
        clickMenuPath({"mnuTools", "miCodeCleaner"});
        clickMenuPath({"mnuFile", "miSave"});
        const QByteArray saved = home.read("site/clean.html");
        EXPECT_EQ(saved, bytes) << readable(saved);
        window.reset();
    }
}
