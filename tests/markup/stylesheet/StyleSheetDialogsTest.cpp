// The style sheet wizard, the style prompt and the style sheet commands, run through their entry
// routines the way a user fills them.
#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "documents/DocumentFixture.h"
#include "markup/stylesheet/CSSNewItemForm.h"
#include "markup/stylesheet/CSSWizardForm.h"
#include "markup/stylesheet/CssDeclarations.h"
#include "markup/stylesheet/StylePromptForm.h"
#include "markup/stylesheet/StyleSheetCommands.h"
#include "platform/ColorPickerButton.h"
#include "platform/FontListControls.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/StubCommandServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Declarations start as "untouched", so a cancelled run that writes nothing can be told apart from
// one that writes an empty result.
struct WizardRun {
    bool ok = false;
    QByteArray declarations = "untouched";
};

// The handler must be in place before ExecuteCSSWizard blocks: it runs the user's steps on the
// open wizard, then presses OK or Cancel.
WizardRun runWizard(std::function<void(TfrmCSSWizard &)> user, bool pressOk = true, const QString &separator = {})
{
    WizardRun run;
    WhenModal<TfrmCSSWizard>([user, pressOk](TfrmCSSWizard &d) {
        user(d);
        (pressOk ? d.okButton() : d.cancelButton())->click();
    });
    // The result says whether OK was pressed, and the declarations are written through the
    // reference.
    run.ok = ExecuteCSSWizard(separator, run.declarations);
    return run;
}

void chooseEntry(QComboBox *box, const QString &entry)
{
    // An entry that is not found gives index -1, which leaves the box with no current entry.
    box->setCurrentIndex(box->findText(entry));
}

} // namespace

TEST(CssWizardForm, ControlsGiveTheseDeclarations)
{
    const struct {
        const char *name;
        std::function<void(TfrmCSSWizard &)> user;
        QByteArray declarations;
    } cases[] = {
        {"nothing changed", [](TfrmCSSWizard &) {}, ""},
        {"generic family chosen", [](TfrmCSSWizard &d) { chooseEntry(d.cboFontGeneric, "Monospace"); },
         "font-family: Monospace;"},
        {"weight entry and typed decoration",
         [](TfrmCSSWizard &d) {
             chooseEntry(d.cboFontWeight, "700 - Bold");
             // Typed decoration text is written whole, both words included.
             d.cboFontDecoration->setEditText("underline overline");
         },
         "font-weight: 700;text-decoration: underline overline;"},
        {"pixels with 12",
         [](TfrmCSSWizard &d) {
             // Checking Pixels makes the length list the one that counts.
             d.optPixels->setChecked(true);
             d.cboFontLength->setEditText("12");
         },
         "font-size: 12px;"},
        {"background chosen then none again",
         [](TfrmCSSWizard &d) {
             d.cpbColorBack->chooseColor(Qt::red);
             // Choosing the default again removes the red background, so only the foreground's
             // #336699 is written.
             d.cpbColorBack->chooseDefault();
             d.cpbColorFore->chooseColor(QColor(0x33, 0x66, 0x99));
         },
         "color: #336699;"},
        {"repeat without an image",
         [](TfrmCSSWizard &d) {
             // Without an image, the repeat and attachment choices give nothing.
             chooseEntry(d.cboBKGRepeat, "repeat-x");
             chooseEntry(d.cboBKGAttachment, "fixed");
         },
         ""},
        {"image with keyword position",
         [](TfrmCSSWizard &d) {
             d.txtImage->setText("bg.gif");
             d.optBKGKeyword->setChecked(true);
         },
         "background-image: url(bg.gif);background-position: center center;"},
        {"vertical percentage and line multiplier",
         [](TfrmCSSWizard &d) {
             // A percentage vertical align with a multiplier line height; the output puts
             // line-height first.
             d.chkVertical->setChecked(true);
             d.optAlignPercent->setChecked(true);
             d.spinAlign->setText("40");
             d.optLineMultiplier->setChecked(true);
             d.spinLineHeight->setText("1.2");
         },
         "line-height: 1.2;vertical-align: 40%;"},
        {"width auto and right padding in percent",
         [](TfrmCSSWizard &d) {
             // The Width box on Auto writes "auto"; the right padding's percentage writes 5%.
             d.margins[CssWizard::Width].check->setChecked(true);
             d.margins[CssWizard::Width].optAuto->setChecked(true);
             d.paddings[CssWizard::Right].check->setChecked(true);
             d.paddings[CssWizard::Right].optPercentage->setChecked(true);
             d.paddings[CssWizard::Right].spin->setText("5");
         },
         "width: auto;padding-right: 5%;"},
        {"left border untouched", [](TfrmCSSWizard &d) { d.borders[CssWizard::Left].check->setChecked(true); },
         "border-left: 0px ;"},
        {"left border thin solid red",
         [](TfrmCSSWizard &d) {
             auto &left = d.borders[CssWizard::Left];
             left.check->setChecked(true);
             // Fixed makes the chosen width keyword count, so "thin" is written instead of a
             // number.
             left.optFixed->setChecked(true);
             chooseEntry(left.cboWidth, "thin");
             chooseEntry(left.cboStyle, "solid");
             left.cpbColor->chooseColor(Qt::red);
         },
         "border-left: thin solid #FF0000;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WizardRun run = runWizard(c.user);
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(run.declarations, c.declarations);
    }
}

TEST(CssWizardForm, CancelLeavesTheDeclarationsAndSeparatorGoesBeforeEach)
{
    // Cancel is pressed after choosing italic; the result is false and the declarations stay as
    // they were.
    const WizardRun cancelled = runWizard([](TfrmCSSWizard &d) { chooseEntry(d.cboFontStyle, "italic"); }, false);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.declarations, "untouched");

    // The separator "\r\n  " goes before every declaration, the first included.
    const WizardRun separated = runWizard(
        [](TfrmCSSWizard &d) {
            chooseEntry(d.cboFontStyle, "italic");
            chooseEntry(d.cboClear, "both");
        },
        true, "\r\n  ");
    EXPECT_EQ(separated.declarations, "\r\n  font-style: italic;\r\n  clear: both;");
}

TEST(CssWizardForm, EnablingFollowsTheChoices)
{
    runWizard([](TfrmCSSWizard &d) {
        // The font lists start on their empty entry; Delete takes it again.
        EXPECT_EQ(d.fcboFont1->currentIndex(), 0);
        // The empty entry is the current one when the wizard opens.
        EXPECT_EQ(d.fcboFont1->currentText(), "");
        // Runs only where the system offers at least one font beyond the empty entry.
        if (d.fcboFont1->count() > 1) {
            d.fcboFont1->setCurrentIndex(1);
            const QString font = d.fcboFont1->currentText();
            chooseEntry(d.cboFontGeneric, "Serif");
            // options() reads the controls as they stand, so the chosen font joins the generic
            // family.
            EXPECT_EQ(CssWizard::BuildDeclarations(d.options(), {}), "font-family: " + font.toUtf8() + ", Serif;");
            // Delete takes the list back to its empty entry.
            QTest::keyClick(d.fcboFont1, Qt::Key_Delete);
            EXPECT_EQ(d.fcboFont1->currentIndex(), 0);
            // Clears the generic family chosen above.
            d.cboFontGeneric->setCurrentIndex(-1);
        }

        // Font size: each radio button its own list.
        EXPECT_TRUE(d.cboAbsFontSize->isEnabled());
        // Absolute size is the starting choice, so the pixel list and its label start disabled.
        EXPECT_FALSE(d.cboFontLength->isEnabled());
        EXPECT_FALSE(d.lblPx->isEnabled());
        // Checking Pixels enables its list and "px" label and disables the absolute list and the
        // "%" label.
        d.optPixels->setChecked(true);
        EXPECT_FALSE(d.cboAbsFontSize->isEnabled());
        EXPECT_TRUE(d.cboFontLength->isEnabled());
        EXPECT_TRUE(d.lblPx->isEnabled());
        EXPECT_FALSE(d.lblPercent->isEnabled());

        // Background: nothing without an image, then only the checked position's pair.
        EXPECT_FALSE(d.cboBKGRepeat->isEnabled());
        // Without an image the background controls start disabled.
        EXPECT_FALSE(d.optBKGKeyword->isEnabled());
        // An image name of blanks still counts as none.
        d.txtImage->setText("  ");
        EXPECT_FALSE(d.cboBKGRepeat->isEnabled());
        d.txtImage->setText("bg.gif");
        EXPECT_TRUE(d.cboBKGRepeat->isEnabled());
        EXPECT_FALSE(d.spinBKGPixelX->isEnabled());
        // Checking the pixel position enables the pixel pair and disables the keyword pair.
        d.optBKGPixel->setChecked(true);
        EXPECT_TRUE(d.spinBKGPixelX->isEnabled());
        EXPECT_FALSE(d.cboBKGKeyX->isEnabled());

        // A margin's Auto disables its spin box; the unit follows Percentage.
        auto &left = d.margins[CssWizard::MarginLeft];
        // A margin's controls stay disabled until its box is checked.
        EXPECT_FALSE(left.optAbsolute->isEnabled());
        left.check->setChecked(true);
        EXPECT_TRUE(left.spin->isEnabled());
        // The unit label reads "px" by default and "%" once Percentage is checked.
        EXPECT_EQ(left.unit->text(), "px");
        left.optPercentage->setChecked(true);
        EXPECT_EQ(left.unit->text(), "%");
        // Auto disables the spin box.
        left.optAuto->setChecked(true);
        EXPECT_FALSE(left.spin->isEnabled());
        // Unchecking the margin again leaves it disabled for the border checks below.
        left.check->setChecked(false);

        // A border side reaches only its own controls, not the same side's margin or padding.
        auto &border = d.borders[CssWizard::Left];
        EXPECT_FALSE(border.cboStyle->isEnabled());
        border.check->setChecked(true);
        EXPECT_TRUE(border.cboStyle->isEnabled());
        EXPECT_TRUE(border.cpbColor->isEnabled());
        // Checking the left border leaves the left margin and left padding disabled, as well as
        // the right border.
        EXPECT_FALSE(d.margins[CssWizard::MarginLeft].optAbsolute->isEnabled());
        EXPECT_FALSE(d.paddings[CssWizard::Left].optAbsolute->isEnabled());
        EXPECT_FALSE(d.borders[CssWizard::Right].cboStyle->isEnabled());
        // Fixed shows the width keywords in place of the spin box.
        EXPECT_TRUE(border.spin->isEnabled());
        // Fixed disables and hides the width spin box and shows the keyword list.
        border.optFixed->setChecked(true);
        EXPECT_FALSE(border.spin->isEnabled());
        EXPECT_TRUE(border.spin->isHidden());
        EXPECT_FALSE(border.cboWidth->isHidden());

        // Colour buttons read "None" until a colour is chosen.
        EXPECT_EQ(d.cpbColorFore->text(), "None");
        d.cpbColorFore->chooseColor(Qt::blue);
        // Once a colour is chosen the button's text is empty, and the sample shows its text in
        // that colour.
        EXPECT_EQ(d.cpbColorFore->text(), "");
        EXPECT_EQ(d.statColorSample->palette().color(QPalette::WindowText), QColor(Qt::blue));
        d.cpbColorFore->chooseDefault();
        // Going back to the default restores "None".
        EXPECT_EQ(d.cpbColorFore->text(), "None");
    });
}

// Adds a program folder whose tagdata holds three .vht files and one .txt file; the prompt is
// expected to list only the three .vht names.
class StylePrompt : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // The folder is stored with a trailing "/".
        Globals().ProgramFolder = tree.makeDir("program") + "/";
        for (const char *tag : {"H1", "body", "p"})
            tree.write(QStringLiteral("program/tagdata/%1.vht").arg(tag), "x");
        tree.write("program/tagdata/readme.txt", "not a tag file");
    }
};

TEST_F(StylePrompt, SelectorFromClassOrTagAndWizardCancelCancelsBoth)
{
    const struct {
        const char *name;
        std::function<void(TfrmStylePrompt &)> user;
        bool wizardOk;
        bool ok;
        QString selector;
    } cases[] = {
        {"class note", [](TfrmStylePrompt &d) { d.txtClass->setText("note"); }, true, true, ".note"},
        {"typed tag lower-cased",
         [](TfrmStylePrompt &d) {
             // A typed tag is lower-cased: "H1" gives "h1".
             d.optTag->setChecked(true);
             d.cboTags->setEditText("H1");
         },
         true, true, "h1"},
        {"wizard cancelled", [](TfrmStylePrompt &d) { d.txtClass->setText("note"); }, false, false, "unset"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList tags;
        bool classFirst = false;
        WhenModal<TfrmStylePrompt>([&, c](TfrmStylePrompt &d) {
            // The prompt opens with the class option: its name field enabled and the tag list
            // disabled.
            classFirst = d.txtClass->isEnabled() && !d.cboTags->isEnabled();
            for (int i = 0; i < d.cboTags->count(); ++i)
                tags << d.cboTags->itemText(i);
            c.user(d);
            // OK opens the wizard from inside the prompt, so the wizard's handler is registered
            // before the click.
            WhenModal<TfrmCSSWizard>([c](TfrmCSSWizard &w) {
                chooseEntry(w.cboFontStyle, "italic");
                (c.wizardOk ? w.okButton() : w.cancelButton())->click();
            });
            d.okButton()->click();
        });
        // Both outputs start as "unset", so a cancelled wizard that leaves them untouched can be
        // seen.
        QString selector = "unset";
        QByteArray declarations = "unset";
        EXPECT_EQ(ExecuteStylePrompt({}, selector, declarations), c.ok);
        EXPECT_EQ(selector, c.selector);
        EXPECT_EQ(declarations, c.ok ? QByteArray("font-style: italic;") : QByteArray("unset"));
        EXPECT_TRUE(classFirst);
        // Sorted, since the test does not check the list's order.
        tags.sort();
        EXPECT_EQ(tags, QStringList({"H1", "body", "p"}));
    }
}

// The name field has the focus, so typed keys name the class; OK with no name (or no tag) is
// refused with a word and leaves the prompt open with its choice.
TEST_F(StylePrompt, TypedNameLandsInTheFieldAndAnEmptyNameIsRefused)
{
    // Records the texts of the messages shown during the run.
    PromptRecorder prompts;
    const struct {
        const char *name;
        bool tagOption;
        QString refused; // typed before the first OK
        QString warning;
        QString selector;
    } cases[] = {
        {"empty class name", false, "", "Please type a name for the new class.", ".note"},
        {"blank class name", false, "  ", "Please type a name for the new class.", ".note"},
        {"empty tag", true, "", "Please choose an HTML tag.", "note"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        bool focusInName = false, stillOpen = false;
        WhenModal<TfrmStylePrompt>([&, c](TfrmStylePrompt &d) {
            // Whether the name field has focus when the prompt opens.
            focusInName = d.focusWidget() == d.txtClass;
            if (c.tagOption) {
                d.optTag->setChecked(true);
                d.cboTags->setEditText(c.refused);
            } else {
                // Typed into whatever widget has focus, which must be the name field.
                QTest::keyClicks(d.focusWidget(), c.refused);
            }
            d.okButton()->click();
            // The refused OK must leave the prompt open.
            stillOpen = d.isVisible();
            QWidget *field = d.focusWidget();
            // "note" goes to the field that has focus after the refusal; the expected selectors
            // show that it reaches the class field, or the tag list in the tag case.
            QTest::keyClicks(field, "note");
            WhenModal<TfrmCSSWizard>([](TfrmCSSWizard &w) { w.okButton()->click(); });
            d.okButton()->click();
        });
        QString selector;
        QByteArray declarations;
        EXPECT_TRUE(ExecuteStylePrompt({}, selector, declarations));
        EXPECT_TRUE(focusInName);
        EXPECT_TRUE(stillOpen);
        // One warning per case, and only that warning.
        EXPECT_EQ(prompts.texts(), QStringList{c.warning});
        EXPECT_EQ(selector, c.selector);
    }
}

TEST_F(StylePrompt, TagListIsFilledOnce)
{
    TfrmStylePrompt prompt;
    prompt.show();
    prompt.hide();
    prompt.show();
    // Shown twice, the list still holds the three tags, so it is filled only once.
    EXPECT_EQ(prompt.cboTags->count(), 3);
    // The first tag is selected.
    EXPECT_EQ(prompt.cboTags->currentIndex(), 0);
}

namespace {

// A host whose four hooks do nothing, so the commands can run without a main window.
class NoStyleHost : public CommandHost
{
public:
    void FocusEditor() override {}
    void UpdateFileStates() override {}
    void UpdateEditStates() override {}
    void UpdateDocumentStatus() override {}
};

} // namespace

class StyleSheetCommands : public StylePrompt
{
protected:
    void SetUp() override
    {
        StylePrompt::SetUp();
        // Registers the style sheet commands into this fixture's registry.
        RegisterStyleSheetCommands(registry, services);
    }
    // Looks up the command by its number and runs it with empty arguments.
    void run(int number) { registry.Find(number)->run(CommandCall{number, {}, {}}); }
    // The style prompt with a class name, then the wizard with one declaration.
    void answerStyleSheetWizard(const QString &className)
    {
        // Registered before the command runs; the nested wizard handler chooses italic and presses
        // OK.
        WhenModal<TfrmStylePrompt>([className](TfrmStylePrompt &d) {
            d.txtClass->setText(className);
            WhenModal<TfrmCSSWizard>([](TfrmCSSWizard &w) {
                chooseEntry(w.cboFontStyle, "italic");
                w.okButton()->click();
            });
            d.okButton()->click();
        });
    }
    // Members are constructed in the order declared, so host exists before services is built from
    // it.
    CommandRegistry registry;
    NoStyleHost host;
    StubCommandServices services{host};
};

TEST_F(StyleSheetCommands, StyleSheetWizardWritesTheRuleIntoTheStyleBlock)
{
    const struct {
        const char *name;
        QByteArray page;
        int rules;
        QByteArray expected;
    } cases[] = {
        {"upper-case HTML without head", "<HTML>\r\n<body>x</body>\r\n</HTML>", 1,
         "<html>\r\n<head>\r\n<style type=\"text/css\">\r\n<!--\r\n  .a{font-style: italic;}\r\n-->\r\n</style>\r\n"
         "</head>\r\n\r\n<body>x</body>\r\n</HTML>"},
        {"head without style block", "<html><head><title>t</title></head><body></body></html>", 1,
         "<html><head><title>t</title><style type=\"text/css\">\r\n<!--\r\n  .a{font-style: italic;}\r\n-->\r\n"
         "</style>\r\n</head><body></body></html>"},
        {"two rules into a commented block",
         "<html><head><style>\r\n<!--\r\np{}\r\n-->\r\n</style></head><!-- later --></html>", 2,
         "<html><head><style>\r\n<!--\r\np{}\r\n  .a{font-style: italic;}\r\n  .a{font-style: italic;}\r\n-->\r\n"
         "</style></head><!-- later --></html>"},
        {"block without a comment", "<style>\r\np{}\r\n</style>", 1,
         "<style>\r\np{}\r\n  .a{font-style: italic;}\r\n</style>"},
        {"neither html nor head: at the caret", "abc", 1, "  .a{font-style: italic;}abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens its own file, named from the case name with spaces turned to dashes.
        openFile(QStringLiteral("work/%1.html").arg(QString::fromLatin1(c.name).replace(' ', '-')), c.page);
        for (int i = 0; i < c.rules; ++i) {
            // A new answer is registered before each run, since every run opens the prompt again.
            answerStyleSheetWizard("a");
            run(Cmd::StyleSheetWizard);
        }
        EXPECT_EQ(editor().Text(), c.expected);
    }
}

TEST_F(StyleSheetCommands, AttributeWizardAndNewClassOrIdInsertAtTheCaret)
{
    openFile("work/page.html", "<p>word</p>");
    // Positions count from 1: start 4 is the "w" of "<p>word</p>", and the four selected
    // characters are "word".
    editor().SetSelStart(4);
    editor().SetSelLength(4);
    WhenModal<TfrmCSSNewItem>([](TfrmCSSNewItem &d) {
        EXPECT_EQ(d.windowTitle(), "New Style Sheet Class");
        EXPECT_EQ(d.lblPrompt->text(),
                  "Please enter a unique name for your new CLASS.\n(i.e. headline, note, footnote, etc...)");
        d.txtNew->setText("note");
        d.okButton()->click();
    });
    run(Cmd::NewStyleClass);
    // The selection is wrapped as ".note {word}".
    EXPECT_EQ(editor().Text(), "<p>.note {word}</p>");

    WhenModal<TfrmCSSNewItem>([](TfrmCSSNewItem &d) {
        EXPECT_EQ(d.windowTitle(), "New Style Sheet ID");
        EXPECT_EQ(d.lblNote->text(), "NOTE: You can ONLY use an ID once in your document per rule.");
        d.txtNew->setText("id1");
        d.cancelButton()->click();
    });
    run(Cmd::NewStyleID);
    // Cancel leaves the text as it was.
    EXPECT_EQ(editor().Text(), "<p>.note {word}</p>");

    // Start 1 with no selection puts the caret before the first character.
    editor().SetSelStart(1);
    editor().SetSelLength(0);
    WhenModal<TfrmCSSWizard>([](TfrmCSSWizard &w) {
        chooseEntry(w.cboHorizontal, "center");
        w.okButton()->click();
    });
    run(Cmd::StyleAttributeWizard);
    // The attribute wizard inserts just the declaration, with no selector or braces.
    EXPECT_EQ(editor().Text(), "text-align: center;<p>.note {word}</p>");
}

// The style prompt's name becomes a selector only where it can stand as one; blanks around it go.
TEST(CssWizardSelector, NamesBecomeSelectorsOnlyWhereTheyCanStandInOne)
{
    using CssWizard::SelectorKind;
    // Class names are trimmed and may start with a hyphen or hold non-ASCII letters; a digit
    // start, blanks, braces or markup are refused. Tags are lower-cased, may hold hyphens, and are
    // refused for ">", "!" or a digit start.
    const struct {
        SelectorKind kind;
        const char *name;
        QString selector; // empty: refused
    } cases[] = {
        {SelectorKind::Class, "note", ".note"},
        {SelectorKind::Class, " note ", ".note"},
        {SelectorKind::Class, "-side_bar2", ".-side_bar2"},
        {SelectorKind::Class, "caf\xc3\xa9", QStringLiteral(".caf\u00e9")},
        {SelectorKind::Class, "1st", ""},
        {SelectorKind::Class, "two words", ""},
        {SelectorKind::Class, "note{color:red}", ""},
        {SelectorKind::Class, "note</style><script>alert(1)</script>", ""},
        {SelectorKind::Tag, "H1", "h1"},
        {SelectorKind::Tag, "my-element", "my-element"},
        {SelectorKind::Tag, "h1>p", ""},
        {SelectorKind::Tag, "!--", ""},
        {SelectorKind::Tag, "1a", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty result means the name was refused.
        EXPECT_EQ(CssWizard::RuleSelector(c.kind, QString::fromUtf8(c.name)), c.selector);
    }
}
