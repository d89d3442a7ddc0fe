// The code editor's printout: pages laid out from the editor's text, printed to a PDF file and
// read back with pdftotext; the preview shows the same pages.
#include "documents/editor/SynMemo.h"
#include "shell/printing/PrevForm.h"
#include "shell/printing/PrevPrinter.h"
#include "shell/printing/PrintCommands.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/TempTree.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Enough lines for the tests that expect more than one page, and more than two for the range
// tests.
constexpr int fixtureLines = 150;

QByteArray fixtureText()
{
    QByteArray text;
    for (int i = 1; i <= fixtureLines; ++i)
        text += "Line " + QByteArray::number(i).rightJustified(3, '0') + " of the printed fixture\n";
    return text;
}

// The text of a PDF, one string per page (pdftotext separates pages with form feeds).
QStringList pdfPages(const QString &pdf)
{
    // Runs pdftotext with the text sent to standard output. A run that fails or takes over 30
    // seconds gives an empty list, which fails the page-count checks.
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!run.waitForFinished(30000) || run.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The final form feed leaves an empty piece after the last page, which is dropped so pages
    // match the printout.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The fixture's line numbers found on a page, in order.
QList<int> linesOn(const QString &page)
{
    QList<int> numbers;
    // Matches only the exact three-digit fixture text, so headers or other page text add no
    // numbers.
    static const QRegularExpression line(QStringLiteral("Line (\\d{3}) of the printed fixture"));
    for (auto it = line.globalMatch(page); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    return numbers;
}

// Prints the editor's text to a PDF in a temporary folder and reads it back. Each test is skipped
// where pdftotext cannot be found.
class PrevPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the printout back";
        // A fixed font size, so the layout does not follow whatever font the editor starts with.
        memo.setFont(QFont(QStringLiteral("Monospace"), 10));
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(pdf);
    }

    // Puts the text in the editor, sets all four margins to the same value and lays out the pages.
    void paginate(const QByteArray &text, double margin)
    {
        memo.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.constData());
        printer.TextOptions.MarginLeft = printer.TextOptions.MarginTop = margin;
        printer.TextOptions.MarginRight = printer.TextOptions.MarginBottom = margin;
        printer.PaginateMemo(&memo);
    }

    TempTree tree;
    QString pdf = tree.path() + QStringLiteral("/out.pdf");
    QsciScintilla memo;
    TPreviewPrinter printer;
};

} // namespace

// The same text laid out with 1-inch and then 2.5-inch margins; each layout must print as many PDF
// pages as it counted.
TEST_F(PrevPrinterTest, PrintsEveryLineOnceOnThePagesItLaidOutAndThePreviewShowsThem)
{
    struct Case {
        double margin;
    };
    // Page count at 1 inch, set in the first pass and compared in the second.
    int pagesAtOneInch = 0;
    for (const Case &c : {Case{1.0}, Case{2.5}}) {
        SCOPED_TRACE(c.margin);
        paginate(fixtureText(), c.margin);
        ASSERT_GT(printer.PageCount(), 1);
        ASSERT_TRUE(printer.Print());
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), printer.PageCount());
        QList<int> printed;
        for (const QString &page : pages) {
            EXPECT_FALSE(linesOn(page).isEmpty()) << "a page without text";
            printed += linesOn(page);
        }
        QList<int> expected;
        for (int i = 1; i <= fixtureLines; ++i)
            expected << i;
        EXPECT_EQ(printed, expected);

        // A preview built from the same printer must count the same pages once it has been laid
        // out.
        TPreviewForm preview(printer);
        preview.PreviewView->updatePreview();
        EXPECT_EQ(preview.PageCount(), printer.PageCount());

        if (c.margin == 1.0)
            pagesAtOneInch = printer.PageCount();
        else
            EXPECT_GT(printer.PageCount(), pagesAtOneInch) << "wider margins leave less room a page";
    }
}

TEST_F(PrevPrinterTest, AnEmptyDocumentPrintsOneBlankPage)
{
    // Even an empty document lays out one page, and that page prints with no text.
    paginate(QByteArray(), 1.0);
    ASSERT_EQ(printer.PageCount(), 1);
    ASSERT_TRUE(printer.Print());
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.first().trimmed().isEmpty());
}

TEST_F(PrevPrinterTest, ARangeWithCopiesPrintsTheRangeOnceACopy)
{
    paginate(fixtureText(), 1.0);
    ASSERT_GE(printer.PageCount(), 3);
    QList<int> firstLines;
    for (int index = 0; index < printer.PageCount(); ++index) {
        // Each page is printed on its own into a separate file, and its first fixture line is
        // kept; value(0) gives 0 where a page holds no line.
        printer.Printer().setOutputFileName(tree.path() + QStringLiteral("/page.pdf"));
        ASSERT_TRUE(printer.PrintRange(index, index));
        firstLines << linesOn(pdfPages(tree.path() + QStringLiteral("/page.pdf")).value(0)).value(0);
    }
    ASSERT_FALSE(firstLines.contains(0)) << "every page starts with a fixture line";
    printer.Printer().setOutputFileName(pdf);
    // The printer is asked for one copy: the copies are made here and not multiplied again.
    printer.Printer().setCopyCount(1);
    // Pages at indices 1 and 2, two copies: the printout must be the range once, then again (1, 2,
    // 1, 2), not each page twice in a row.
    ASSERT_TRUE(printer.PrintRange(1, 2, 2));
    QList<int> printedFirstLines;
    for (const QString &page : pdfPages(pdf))
        printedFirstLines << linesOn(page).value(0);
    EXPECT_EQ(printedFirstLines, (QList<int>{firstLines[1], firstLines[2], firstLines[1], firstLines[2]}));
}

TEST_F(PrevPrinterTest, TheCodeEditorPrintsWithTheKeptPageSetUp)
{
    // The program's own code editor, printed through the same entry point the print command uses.
    TSynMemo editor;
    editor.SetText(fixtureText());
    QList<int> pageCounts;
    for (const double margin : {0.5, 3.0}) {
        // Margins are set on the printer's page layout in inches; printing takes them into the
        // text options, which the check on MarginTop confirms.
        printer.Printer().setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Inch);
        PrintCodeEditor(printer, editor, false, nullptr);
        EXPECT_EQ(pdfPages(pdf).size(), printer.PageCount());
        EXPECT_DOUBLE_EQ(printer.TextOptions.MarginTop, margin);
        pageCounts << printer.PageCount();
    }
    // The 3-inch margins leave less room, so they need more pages than the 0.5-inch ones.
    EXPECT_LT(pageCounts[0], pageCounts[1]);
}

TEST(PrevPrinterDocument, ConvertsUnitsAndPaginatesInInches)
{
    TPreviewPrinter printer;
    printer.Units = TUnits::unCentimeters;
    // In centimetres 2.54 is one inch, so it converts to the pixels of one inch, and 5.08 to two
    // inches.
    EXPECT_EQ(printer.UnitsToPixelsX(2.54), printer.PixelsPerInchX());
    EXPECT_EQ(printer.UnitsToPixelsY(5.08), 2 * printer.PixelsPerInchY());
    QsciScintilla memo;
    memo.SendScintilla(QsciScintillaBase::SCI_SETTEXT, fixtureText().constData());
    // Margins read as inches while laying out: 3 cm would leave far more room than 3 inches.
    printer.TextOptions.MarginTop = printer.TextOptions.MarginBottom = 3;
    printer.PaginateMemo(&memo);
    const int pagesAtThreeInches = printer.PageCount();
    // The unit set before laying out is the one in effect afterwards.
    EXPECT_EQ(printer.Units, TUnits::unCentimeters) << "pagination works in inches and gives the unit back";
    printer.TextOptions.MarginTop = printer.TextOptions.MarginBottom = 3 / 2.54;
    printer.PaginateMemo(&memo);
    EXPECT_LT(printer.PageCount(), pagesAtThreeInches);
    // The pages cover the text without a gap.
    long next = 0;
    for (int i = 0; i < printer.PageCount(); ++i) {
        EXPECT_EQ(printer.PageRange(i).first, next);
        next = printer.PageRange(i).second;
    }
    EXPECT_EQ(next, memo.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

TEST(PrevPrinterDocument, PrintingWithNoPrinterIsReportedAndOffersAPdfFile)
{
    // Runs only where no printer is installed.
    if (PrintersInstalled())
        GTEST_SKIP() << "a printer is installed here";
    TPreviewPrinter printer;
    QsciScintilla memo;
    printer.PaginateMemo(&memo);
    // The prompt is answered No, so no PDF dialog follows and Print returns false.
    PromptRecorder prompts(PromptButton::No);
    EXPECT_FALSE(printer.Print());
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("No printer is installed.")));
    // The single prompt says no printer is installed and offers Yes.
    EXPECT_TRUE(prompts.prompts().first().buttons.testFlag(PromptButton::Yes));
}

// Yes to the PDF file instead: the dialog that asks for its name lists PDF files, the pattern once.
TEST(PrevPrinterDocument, ThePdfFileDialogListsPdfFilesOnce)
{
    if (PrintersInstalled())
        GTEST_SKIP() << "a printer is installed here";
    TPreviewPrinter printer;
    QsciScintilla memo;
    printer.PaginateMemo(&memo);
    // Answering Yes opens the file dialog; the handler reads its file-type list from the combo box
    // and cancels, so Print returns false.
    PromptRecorder prompts(PromptButton::Yes);
    QStringList filters;
    WhenModal<QFileDialog>([&](QFileDialog &dialog) {
        if (auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            for (int row = 0; row < types->count(); ++row)
                filters << types->itemText(row);
        dialog.reject();
    });
    EXPECT_FALSE(printer.Print());
    // Exactly one filter, so the PDF pattern is not listed twice.
    EXPECT_EQ(filters, QStringList{QStringLiteral("PDF Files (*.pdf)")});
}

TEST(PreviewFormZoom, AZoomOtherThanFitToPageShowsOnePage)
{
    TPreviewPrinter printer;
    QsciScintilla memo;
    memo.SendScintilla(QsciScintillaBase::SCI_SETTEXT, fixtureText().constData());
    printer.PaginateMemo(&memo);
    TPreviewForm form(printer);
    // Two-page view first, so the zoom change must switch the view back.
    form.TwoPageBut->click();
    EXPECT_EQ(form.PreviewView->viewMode(), QPrintPreviewWidget::FacingPagesView);
    // Any fixed percentage switches to the single-page view and checks its button.
    form.ZoomBox->setCurrentText(QStringLiteral("200%"));
    EXPECT_TRUE(form.OnePageBut->isChecked());
    EXPECT_EQ(form.PreviewView->viewMode(), QPrintPreviewWidget::SinglePageView);
    EXPECT_DOUBLE_EQ(form.ZoomFactor(), 2.0);
    EXPECT_EQ(form.ZoomLabel->text(), QStringLiteral("200%"));

    // The zoom tool: a left click zooms in by half as much again, a right click out.
    auto *view = form.PreviewView->findChild<QGraphicsView *>();
    ASSERT_NE(view, nullptr);
    // A left click multiplies the zoom by 1.5 (2.0 gives 3.0); 300% is not offered, so the box
    // shows Custom. A right click divides by 1.5, giving 2.0 again.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_DOUBLE_EQ(form.ZoomFactor(), 3.0);
    EXPECT_EQ(form.ZoomBox->currentText(), QStringLiteral("Custom"));
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_DOUBLE_EQ(form.ZoomFactor(), 2.0);
}

TEST(PreviewFormPages, NavigationFollowsTheCurrentPage)
{
    TPreviewPrinter printer;
    QsciScintilla memo;
    memo.SendScintilla(QsciScintillaBase::SCI_SETTEXT, fixtureText().constData());
    printer.PaginateMemo(&memo);
    ASSERT_GE(printer.PageCount(), 3);
    TPreviewForm form(printer);
    // The preview is laid out before moving between pages.
    form.PreviewView->updatePreview();
    // Pages are numbered from 1. On the first page the previous and first-page buttons are
    // disabled; on the last page the next and last-page buttons are.
    form.GoToPage(1);
    EXPECT_EQ(form.CurPageLabel->text(), QStringLiteral("Page 1 of %1").arg(printer.PageCount()));
    EXPECT_FALSE(form.PrevPageBut->isEnabled());
    EXPECT_FALSE(form.FirstPageSpeed->isEnabled());
    EXPECT_TRUE(form.NextPageBut->isEnabled());
    form.NextPageBut->click();
    EXPECT_EQ(form.CurrentPage(), 2);
    EXPECT_TRUE(form.PrevPageBut->isEnabled());
    form.LastPageSpeed->click();
    EXPECT_EQ(form.CurrentPage(), printer.PageCount());
    EXPECT_FALSE(form.NextPageBut->isEnabled());
    EXPECT_FALSE(form.LastPageSpeed->isEnabled());
    form.FirstPageSpeed->click();
    EXPECT_EQ(form.CurrentPage(), 1);
}

TEST(PreviewFormZoom, PercentChoices)
{
    // Percent choices give their factor; Custom and Fit To Page give 0.
    const QList<std::pair<QString, double>> cases{{QStringLiteral("25%"), 0.25},
                                                  {QStringLiteral("100%"), 1.0},
                                                  {QStringLiteral("400%"), 4.0},
                                                  {QStringLiteral("Custom"), 0},
                                                  {QStringLiteral("Fit To Page"), 0}};
    for (const auto &[choice, factor] : cases)
        EXPECT_DOUBLE_EQ(PreviewZoomPercent(choice), factor) << choice.toStdString();
    // The zoom box offers 12 choices.
    EXPECT_EQ(PreviewZoomChoices().size(), 12);
}
