// The insert and format commands in the code view, run through the registry the way a menu click
// runs them: command and selection in, the document's exact text (and selection) out. Dialogs are
// filled and closed as a user would.
#include "InsertCommandsFixture.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandStates.h"
#include "common/HtmlUtils.h"
#include "documents/DocumentRec.h"
#include "documents/DocumentText.h"
#include "markup/SmallHtmlEditor.h"
#include "markup/comment/CommentForm.h"
#include "markup/font/FontForm.h"
#include "markup/forms/FormInsertForm.h"
#include "markup/forms/FormListForm.h"
#include "markup/insert/StyleRules.h"
#include "markup/list/ListForm.h"
#include "markup/media/FlashForm.h"
#include "markup/media/SoundForm.h"
#include "markup/rule/RuleForm.h"
#include "markup/transition/PageTransitionForm.h"
#include "support/DialogRunner.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

// Paired tags wrap the selected "word", while line breaks and inputs are put before it. The
// selection stays on "word" after each command.
TEST_F(InsertCommands, FixedTagsGoAroundTheSelection)
{
    struct Case {
        int number;
        QByteArray body;
    };
    // Each case starts from a freshly opened page with "word" selected, and the body between the
    // body tags is compared exactly.
    const Case cases[] = {
        {Cmd::Bold, "<b>word</b>"},
        {Cmd::Italic, "<i>word</i>"},
        {Cmd::Underline, "<u>word</u>"},
        {Cmd::StrikeThrough, "<strike>word</strike>"},
        {Cmd::Center, "<div align=\"center\">word</div>"},
        {Cmd::Left, "<div align=\"left\">word</div>"},
        {Cmd::Right, "<div align=\"right\">word</div>"},
        {Cmd::Justify, "<div align=\"justify\">word</div>"},
        {Cmd::Paragraph, "<p>word</p>"},
        {Cmd::Break, "<br />word"},
        {Cmd::FontSize1, "<font size=\"1\">word</font>"},
        {Cmd::FontSize7, "<font size=\"7\">word</font>"},
        {Cmd::FontSizePlus, "<font size=\"+1\">word</font>"},
        {Cmd::FontSizeMinus, "<font size=\"-1\">word</font>"},
        {Cmd::Subscript, "<sub>word</sub>"},
        {Cmd::Superscript, "<sup>word</sup>"},
        {Cmd::Strong, "<strong>word</strong>"},
        {Cmd::Emphasis, "<em>word</em>"},
        {Cmd::Preformatted, "<pre>word</pre>"},
        {Cmd::Head, "<head>word</head>"},
        {Cmd::Header2, "<h2>word</h2>"},
        {Cmd::Header6, "<h6>word</h6>"},
        {Cmd::Checkbox, "<input type=\"checkbox\" name=\"\" value=\"\">word"},
        {Cmd::RadioButton, "<input type=\"radio\" name=\"\" value=\"\">word"},
        {Cmd::FormImage, "<input type=\"image\" name=\"\" value=\"\">word"},
        {Cmd::Textbox, "<input type=\"text\" name=\"\" value=\"\">word"},
        {Cmd::PasswordTextbox, "<input type=\"password\" name=\"\" value=\"\">word"},
        {Cmd::HiddenText, "<input type=\"hidden\" name=\"\" value=\"\">word"},
        {Cmd::FileBrowseTextbox, "<input type=\"file\" name=\"\" value=\"\">word"},
        {Cmd::TextArea, "<textarea name=\"\" rows=\"\" cols=\"\">word</textarea>"},
        {Cmd::Button, "<input type=\"button\" value=\"\">word"},
        {Cmd::SubmitButton, "<input type=\"submit\">word"},
        {Cmd::ResetButton, "<input type=\"reset\">word"},
    };
    for (const Case &c : cases) {
        openWordPage();
        run(c.number);
        EXPECT_EQ(body(), c.body) << c.number;
        EXPECT_EQ(selected(), "word") << c.number;
        // Every document is closed after each case, so the next case opens a page of its own.
        DocumentCloseAll();
    }
    // At least one command asked the host to focus the editor.
    EXPECT_GT(host.focused, 0);
}

// The selection lies on the body line, yet each part goes in just before </head>, indented by two
// spaces and ending in CRLF.
TEST_F(InsertCommands, HeadPartsGoIntoTheHead)
{
    struct Case {
        int number;
        QByteArray inHead;
    };
    const Case cases[] = {
        {Cmd::Title, "  <title></title>\r\n"},
        {Cmd::MetaDescription, "  <meta name=\"description\" content=\"\">\r\n"},
        {Cmd::MetaKeywords, "  <meta name=\"keywords\" content=\"\">\r\n"},
        {Cmd::StyleBlock, "  <style type=\"text/css\">\r\n<!--\r\n\r\n-->\r\n</style>\r\n"},
    };
    for (const Case &c : cases) {
        openPage("<html>\r\n<head>\r\n</head>\r\n<body>x</body>\r\n</html>\r\n", 30, 31);
        run(c.number);
        EXPECT_EQ(activeBytes(), "<html>\r\n<head>\r\n" + c.inHead + "</head>\r\n<body>x</body>\r\n</html>\r\n")
            << c.number;
        DocumentCloseAll();
    }
}

// With no document open, each command does nothing: the editor is not focused and no document is
// opened.
TEST_F(InsertCommands, CommandsDoNothingWithoutADocument)
{
    for (int number : {Cmd::Bold, Cmd::Header1, Cmd::Checkbox, Cmd::Title, Cmd::List, Cmd::InsertForm})
        run(number);
    EXPECT_EQ(host.focused, 0);
    EXPECT_EQ(workspace.Count(), 0);
}

namespace {

// One dialog command: what the user does in the dialog, and the body it leaves.
struct DialogCase {
    // Reported with a failed comparison, to tell the cases apart.
    const char *name;
    int number;
    // Queues the handler for the dialog the command opens. It must run before the command, since
    // the dialog is modal.
    std::function<void()> user;
    QByteArray body;
    // The line ends of the opened page; the form cases use LF.
    QByteArray lineEnd = "\r\n";
};

// Returns a step that, when called, queues a handler for the next modal Form. The handler applies
// the action and clicks OK.
template <class Form>
std::function<void()> fill(std::function<void(Form &)> action)
{
    return [action] {
        WhenModal<Form>([action](Form &d) {
            action(d);
            d.okButton()->click();
        });
    };
}

// Like fill, but for QColorDialog: it sets the colour and accepts.
std::function<void()> pickColor(QColor color)
{
    return [color] {
        WhenModal<QColorDialog>([color](QColorDialog &d) {
            d.setCurrentColor(color);
            d.accept();
        });
    };
}

} // namespace

// Each dialog is filled as a user would fill it. The body that results is compared exactly, line
// ends included.
TEST_F(InsertCommands, DialogsPutTheirMarkupIntoTheDocument)
{
    const DialogCase cases[] = {
        {"numbered list from the selection", Cmd::List, fill<TfrmList>([](TfrmList &d) {
             d.optTypeNum->setChecked(true);
             d.optStyle3->setChecked(true);
             d.txtHeader->setText(QStringLiteral("Fruits"));
             d.memList->setPlainText(d.memList->toPlainText() + QStringLiteral("\npear\n\n"));
         }),
         "<ol type=\"i\">\r\n    <lh>Fruits</lh>\r\n    <li>word</li>\r\n    <li>pear</li>\r\n    <li></li>\r\n</ol> "},
        {"comment of the selection", Cmd::Comment,
         fill<TfrmComment>([](TfrmComment &d) { d.synEdit->setBytes(d.synEdit->bytes() + "\r\nmore\r\n\r\n"); }),
         "<!-- word\r\nmore -->"},
        {"rule", Cmd::HorizontalRule, fill<TfrmRule>([](TfrmRule &d) {
             // Percent and 3D are the defaults. The three choices give center, 50% and 4, and
             // optNone adds noshade.
             EXPECT_TRUE(d.optPercent->isChecked());
             EXPECT_TRUE(d.opt3D->isChecked());
             d.cboAlign->setCurrentIndex(2);
             d.cboWidth->setCurrentIndex(5);
             d.cboThickness->setCurrentIndex(4);
             d.optNone->setChecked(true);
         }),
         "<hr align=\"center\" width=\"50%\" size=\"4\" noshade>word"},
        {"rule in pixels", Cmd::HorizontalRule, fill<TfrmRule>([](TfrmRule &d) {
             // With only the pixel width set, every other attribute is left out.
             d.optPixels->setChecked(true);
             d.txtWidth->setText(QStringLiteral("300"));
         }),
         "<hr width=\"300\">word"},
        {"font wizard", Cmd::FontWizard, fill<TfrmFont>([](TfrmFont &d) {
             // The two picked fonts and the fourth list's choice 2 make up the face. Bold and
             // superscript nest inside the font tag.
             d.lstSize->setCurrentRow(3);
             d.fontPicked(QStringLiteral("Arial"));
             d.fontPicked(QStringLiteral("Verdana"));
             d.cboFont4->setCurrentIndex(2);
             d.chkBold->setChecked(true);
             d.optSuperScript->setChecked(true);
         }),
         "<font size=\"3\" face=\"Arial, Verdana, sans-serif\"><b><sup>word</sup></b></font>"},
        {"form with GET on an LF page", Cmd::InsertForm, fill<TfrmFormInsert>([](TfrmFormInsert &d) {
             d.optGet->setChecked(true);
             d.txtUrl->setText(QStringLiteral("a.cgi"));
         }),
         "<!-- Start of FORM -->\n<form method=\"GET\" action=\"a.cgi\">\nword\n</form>\n<!-- End of FORM -->", "\n"},
        {"form, no method used", Cmd::InsertForm, fill<TfrmFormInsert>([](TfrmFormInsert &d) {
             // Method choice 0 still writes POST.
             d.cboMethod->setCurrentIndex(0);
             d.txtUrl->setText(QStringLiteral("/go"));
         }),
         "<!-- Start of FORM -->\n<form method=\"POST\" action=\"/go\">\nword\n</form>\n<!-- End of FORM -->", "\n"},
        {"list box", Cmd::Listbox, fill<TfrmFormList>([](TfrmFormList &d) {
             EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert Listbox"));
             d.txtName->setText(QStringLiteral("fruit"));
             // btnAdd adds a second row. The current row is marked selected, and size is the
             // number of rows.
             d.btnAdd->click();
             d.grdItems->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Apple")));
             d.grdItems->setItem(0, 1, new QTableWidgetItem(QStringLiteral("a")));
             d.grdItems->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Pear")));
             d.grdItems->setItem(1, 1, new QTableWidgetItem(QStringLiteral("p")));
             d.grdItems->setCurrentCell(1, 0);
             d.chkMultiSelect->setChecked(true);
         }),
         "<select name=\"fruit\" multiple size=\"2\">\r\n  <option value=\"a\">Apple</option>\r\n"
         "  <option selected value=\"p\">Pear</option>\r\nword</select>"},
        {"radio group", Cmd::RadioGroup, fill<TfrmFormList>([](TfrmFormList &d) {
             EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert Radio Button Group"));
             // A radio group hides the align options. Its only item is checked.
             EXPECT_TRUE(d.grpAlignOptions->isHidden());
             d.txtName->setText(QStringLiteral("r"));
             d.grdItems->setItem(0, 0, new QTableWidgetItem(QStringLiteral("One")));
             d.grdItems->setItem(0, 1, new QTableWidgetItem(QStringLiteral("1")));
         }),
         "<input name=\"r\" type=\"radio\" checked value=\"1\">One<br>\r\nword"},
        {"drop-down list aligned", Cmd::DropDownList, fill<TfrmFormList>([](TfrmFormList &d) {
             EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert Drop Down List (ComboBox)"));
             // A drop-down hides the multi-select box. Align button 3 writes align="top". The
             // single empty row is written as selected.
             EXPECT_TRUE(d.chkMultiSelect->isHidden());
             d.alignButtons[3]->setChecked(true);
         }),
         "<select name=\"\" align=\"top\">\r\n  <option selected value=\"\"></option>\r\nword</select>"},
        {"colour value", Cmd::Color, pickColor(QColor(0x12, 0xab, 0xef)), "#12ABEF"},
        {"font colour", Cmd::FontColor, pickColor(QColor(Qt::red)), "<font color=\"#FF0000\">word</font>"},
    };
    for (const DialogCase &c : cases) {
        openWordPage(c.lineEnd);
        c.user();
        run(c.number);
        EXPECT_EQ(body(), c.body) << c.name;
        DocumentCloseAll();
    }
}

// A list made of lines selected in a Windows-1252 page keeps their bytes: the accented letters are
// the page's own single bytes, not invalid UTF-8 to be replaced.
TEST_F(InsertCommands, AListOfSelectedLinesKeepsTheirBytes)
{
    // A page saved as Windows-1252: each accented letter is one byte, as is the last character.
    const QByteArray lines = "caf\xE9\r\nth\xE9 au lait \x80";
    openPage("<html>\r\n<body>\r\n" + lines + "\r\n</body>\r\n</html>\r\n", 0, 0);
    // Lines 3 and 4, whatever the editor holds the accented letters as.
    QsciScintilla &scintilla = *editor().Editor();
    scintilla.SendScintilla(QsciScintillaBase::SCI_SETSEL,
                            scintilla.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 2UL),
                            scintilla.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 3UL));
    // The editor holds the text as UTF-8, so the selection shows multi-byte forms. The list
    // written back must hold the page's single bytes.
    ASSERT_EQ(selected(), "caf\xC3\xA9\r\nth\xC3\xA9 au lait \xE2\x82\xAC"); // as program text
    // OK with the dialog's defaults makes an unordered list of the selected lines.
    fill<TfrmList>([](TfrmList &) {})();
    run(Cmd::List);
    EXPECT_EQ(body(), "\r\n<ul>\r\n    <li>caf\xE9</li>\r\n    <li>th\xE9 au lait \x80</li>\r\n</ul> \r\n");
}

// Rejecting or cancelling each dialog leaves the body as "word" and the document unmodified.
TEST_F(InsertCommands, CancelLeavesTheDocumentAsItWas)
{
    const std::pair<int, std::function<void()>> cases[] = {
        {Cmd::List, [] { WhenModal<TfrmList>([](TfrmList &d) { d.reject(); }); }},
        {Cmd::Comment, [] { WhenModal<TfrmComment>([](TfrmComment &d) { d.reject(); }); }},
        {Cmd::HorizontalRule, [] { WhenModal<TfrmRule>([](TfrmRule &d) { d.reject(); }); }},
        {Cmd::FontWizard, [] { WhenModal<TfrmFont>([](TfrmFont &d) { d.reject(); }); }},
        {Cmd::InsertForm, [] { WhenModal<TfrmFormInsert>([](TfrmFormInsert &d) { d.reject(); }); }},
        {Cmd::DropDownList, [] { WhenModal<TfrmFormList>([](TfrmFormList &d) { d.reject(); }); }},
        {Cmd::Color, [] { WhenModal<QColorDialog>([](QColorDialog &d) { d.reject(); }); }},
        {Cmd::FontColor, [] { WhenModal<QColorDialog>([](QColorDialog &d) { d.reject(); }); }},
        {Cmd::Sound, [] { WhenModal<TfrmSound>([](TfrmSound &d) { d.reject(); }); }},
        {Cmd::InsertFlashTag, [] { WhenModal<TfrmInsertFlash>([](TfrmInsertFlash &d) { d.btnCancel->click(); }); }},
        {Cmd::PageTransition, [] { WhenModal<TfrmPageTrans>([](TfrmPageTrans &d) { d.btnCancel->click(); }); }},
    };
    for (const auto &[number, cancel] : cases) {
        openWordPage();
        cancel();
        run(number);
        EXPECT_EQ(body(), "word") << number;
        EXPECT_FALSE(workspace.Record(-1)->Modified) << number;
        DocumentCloseAll();
    }
}

TEST_F(InsertCommands, SoundIsNamedRelativeToThePreviewCopyOnceThereIsOne)
{
    for (const bool previewCopy : {true, false}) {
        openWordPage();
        const QString folder = QFileInfo(workspace.Record(-1)->FileName).absolutePath();
        if (previewCopy)
            workspace.Record(-1)->TempFileName = folder + QStringLiteral("/~tmp0001.html");
        const QString song = folder + QStringLiteral("/song.mid");
        QFile file(song);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("MThd") == 4);
        file.close();
        // Chosen in the file list, as OK needs a sound.
        WhenModal<TfrmSound>([folder, song](TfrmSound &d) {
            d.setFolder(folder);
            auto *model = static_cast<QFileSystemModel *>(d.FilesList->model());
            // QFileSystemModel fills in the folder asynchronously, so the test waits up to 10
            // seconds for the song's index before selecting it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return model->index(song).isValid(); }, 10000));
            d.FilesList->setCurrentIndex(model->index(song));
            d.okButton()->click();
        });
        run(Cmd::Sound);
        const QByteArray source = previewCopy ? "song.mid" : "file://" + folder.toUtf8() + "/song.mid";
        EXPECT_EQ(body(), "<embed src=\"" + source + "\" hidden=\"True\">\r\n<bgsound src=\"" + source + "\">")
            << previewCopy;
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/~tmp0001.html")));
        DocumentCloseAll();
    }
}

// The Flash tag is the one HTMLUtils builds from the same file, height and width, placed before
// "word". The transition choices become a meta tag inside the head.
TEST_F(InsertCommands, FlashTagGoesBeforeTheSelectionAndTheTransitionIntoTheHead)
{
    openWordPage();
    WhenModal<TfrmInsertFlash>([](TfrmInsertFlash &d) {
        d.txtFileName->setText(QStringLiteral("/movies/intro.swf"));
        d.txtHeight->setText(QStringLiteral("120"));
        d.txtWidth->setText(QStringLiteral("160"));
        d.btnOk->click();
    });
    run(Cmd::InsertFlashTag);
    EXPECT_EQ(body(), HTMLUtils::BuildFlashObjectTag("/movies/intro.swf", "120", "160", false) + "word");
    DocumentCloseAll();

    openPage("<html>\r\n<head>\r\n</head>\r\n<body>x</body>\r\n</html>\r\n", 30, 31);
    WhenModal<TfrmPageTrans>([](TfrmPageTrans &d) {
        // Next, page exit, Next, then transition row 9. That row is expected as Transition=23,
        // with Duration=2.
        d.btnNext->click();
        d.optPageExit->setChecked(true);
        d.btnNext->click();
        d.lstTransType->setCurrentRow(9);
        d.btnFinish->click();
    });
    run(Cmd::PageTransition);
    EXPECT_EQ(activeBytes(), "<html>\r\n<head>\r\n  <meta http-equiv=\"Page-Exit\" content=\"revealTrans(Duration=2,"
                             "Transition=23)\">\r\n</head>\r\n<body>x</body>\r\n</html>\r\n");
}

// The description passed to the command holds the full target path with a fragment. The link is
// made relative to the page's folder work.
TEST_F(InsertCommands, LinkTargetEntryLinksTheSelectionToItsFile)
{
    openWordPage();
    run(Cmd::LinkTargetEntry, tree.path(QStringLiteral("work/other.html")) + QStringLiteral("#part"));
    EXPECT_EQ(body(), "<a href=\"other.html#part\">word</a>");
}

// Without FlashWizard.exe in the program folder, the item shows only while customising; with the
// file present it always shows. Running the command when that file does not start gives one prompt
// and leaves the body unchanged.
TEST_F(InsertCommands, FlashTextWizardShowsOnlyWhenItsProgramIsThere)
{
    Globals().ProgramFolder = tree.makeDir(QStringLiteral("program")) + QLatin1Char('/');
    CommandStateSnapshot snapshot;
    auto visibility = [&] {
        CommandStates states;
        CommandStateRules::UpdateInsertStates(snapshot, states);
        return states.item(QStringLiteral("miFlashTextWizard"))->visible;
    };
    EXPECT_EQ(visibility(), ItemVisibility::WhileCustomizing);
    // Present but not a program that starts: the failure is reported.
    tree.write(QStringLiteral("program/FlashWizard.exe"), "not a program");
    EXPECT_EQ(visibility(), ItemVisibility::Always);
    openWordPage();
    run(Cmd::FlashTextWizard);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("Unable to execute file:")));
    EXPECT_EQ(body(), "word");
}

// The page has no style block, so one is made just before </head> in the page's LF line ends, and
// the selection covers the new rule. A second rule joins the same block, and an empty declaration
// gives "p{}".
TEST_F(InsertCommands, StyleRuleGoesIntoTheBlockOfThePageInItsOwnLineEnds)
{
    openPage("<html>\n<head>\n<title>t</title>\n</head>\n<body><!-- x --></body>\n</html>\n", 0, 0);
    StyleRules::InsertStyleRule("h1", "margin: 0;");
    EXPECT_EQ(activeBytes(),
              "<html>\n<head>\n<title>t</title>\n<style type=\"text/css\">\n<!--\n  h1{margin: 0;}\n-->\n"
              "</style>\n</head>\n<body><!-- x --></body>\n</html>\n");
    EXPECT_EQ(selected(), "  h1{margin: 0;}\r\n-->");
    StyleRules::InsertStyleRule("p", "");
    EXPECT_TRUE(activeBytes().contains("<!--\n  h1{margin: 0;}\n  p{}\n-->\n</style>"));
}

// On the preview and help pages, format and insert commands leave the code unchanged. The code
// page is selected again before the documents are closed.
TEST_F(InsertCommands, FormatCommandsDoNothingOnThePreviewAndHelpPages)
{
    for (int page : {WorkspaceHost::PreviewPage, WorkspaceHost::HelpPage}) {
        openWordPage();
        workspace.Host().SetEditorPage(page);
        for (int number : {Cmd::Bold, Cmd::Break, Cmd::Strong, Cmd::FontSize3})
            run(number);
        EXPECT_EQ(body(), "word") << page;
        workspace.Host().SetEditorPage(WorkspaceHost::CodePage);
        DocumentCloseAll();
    }
}
