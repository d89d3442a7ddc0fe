/*
 * Lays the editor's text out into pages and draws those pages on a printer or into a PDF file.
 * PaginateMemo reads the printer's resolution and paper through readMetrics. It then asks the
 * editor to measure one page after another and records each page as a [from, to) range in m_pages.
 * RenderPages later replays those same ranges with drawing turned on, so pagination has to come
 * before any printing. PrintRange, Print and PrintWithDialog choose the pages and copies, and fall
 * back to offerPdfInstead when there is no device or drawing fails.
 */
#include "shell/printing/PrevPrinter.h"
#include "platform/WaitCursor.h"

#include "documents/DocumentFileDialogs.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"

#include <Qsci/qsciscintillabase.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <utility>

namespace {

// The number of Units in an inch: a length in centimetres is divided by 2.54 to give inches, so
// 2.54 cm becomes 1 inch. Any other unit counts as inches.
double unitFactor(TUnits units)
{
    return units == TUnits::unCentimeters ? 2.54 : 1.0;
}

} // namespace

bool PrintersInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

TPreviewPrinter::TPreviewPrinter(QObject *parent)
    : QObject(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Page coordinates are physical-page coordinates: the margins are measured from the paper's edge.
    m_printer->setFullPage(true);
    // Without an installed printer the paper is set to Letter, so the metrics read next have a
    // definite page size.
    if (!PrintersInstalled())
        m_printer->setPageSize(QPageSize(QPageSize::Letter));
    // Resolution and paper are read now, so PageWidth, PageHeight and UnitsToPixels give values
    // before the first pagination.
    readMetrics();
}

TPreviewPrinter::~TPreviewPrinter() = default;

int TPreviewPrinter::UnitsToPixelsX(double length) const
{
    // Example: at 1200 pixels per inch, 2.54 in centimetres gives 1200 * 2.54 / 2.54 = 1200
    // pixels; 0.5 in inches gives 600.
    return int(std::lround(m_ppiX * length / unitFactor(Units)));
}

int TPreviewPrinter::UnitsToPixelsY(double length) const
{
    return int(std::lround(m_ppiY * length / unitFactor(Units)));
}

void TPreviewPrinter::readMetrics()
{
    // The orientation is applied first because the paper rectangle read below depends on it.
    // Example: portrait Letter at 1200 ppi gives 8.5 * 1200 = 10200 by 11 * 1200 = 13200 pixels.
    m_printer->setPageOrientation(Orientation);
    m_ppiX = m_printer->logicalDpiX();
    m_ppiY = m_printer->logicalDpiY();
    const QRectF paper = m_printer->pageLayout().fullRect(QPageLayout::Inch);
    m_pageWidth = int(std::lround(paper.width() * m_ppiX));
    m_pageHeight = int(std::lround(paper.height() * m_ppiY));
}

// The margins are measured from each edge of the paper: left and top are used as they are, right
// and bottom are subtracted from the width and height. Example: 1-inch margins on 10200 by 13200
// at 1200 ppi span from (1200, 1200) to (9000, 12000).
QRect TPreviewPrinter::textArea(int ppiX, int ppiY, const QSize &paper) const
{
    const double factor = unitFactor(Units);
    const auto pixels = [factor](int ppi, double length) { return int(std::lround(ppi * length / factor)); };
    const int left = pixels(ppiX, TextOptions.MarginLeft);
    const int top = pixels(ppiY, TextOptions.MarginTop);
    const int right = paper.width() - pixels(ppiX, TextOptions.MarginRight);
    const int bottom = paper.height() - pixels(ppiY, TextOptions.MarginBottom);
    // Margins wider than the paper leave room for nothing; a line a page still moves on.
    return QRect(QPoint(left, top), QPoint(std::max(left + 1, right), std::max(top + 1, bottom)));
}

void TPreviewPrinter::PaginateMemo(QsciScintillaBase *memo)
{
    const WaitCursor wait;
    // textArea reads Units and the margins are taken as inches here, so Units is forced to inches
    // for the measurement and put back at the end.
    const TUnits keptUnits = Units;
    Units = TUnits::unInches;
    // The editor is kept so that RenderPages can later draw the same ranges from it. The pages of
    // any earlier pagination are dropped.
    m_memo = memo;
    m_pages.clear();
    readMetrics();
    // The text is measured on an image of the printer's resolution, so that its fonts measure as
    // they will print.
    QImage measure(1, 1, QImage::Format_RGB32);
    // Dots per metre are the pixels per inch divided by the 0.0254 metres in an inch; for example,
    // 1200 ppi gives 47244.
    measure.setDotsPerMeterX(int(std::lround(m_ppiX / 0.0254)));
    measure.setDotsPerMeterY(int(std::lround(m_ppiY / 0.0254)));
    QPainter painter(&measure);
    const QRect area = textArea(m_ppiX, m_ppiY, QSize(m_pageWidth, m_pageHeight));
    const long length = memo->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    long position = 0;
    // A do-while always records at least one page, so an empty text of length 0 still yields a
    // page.
    do {
        // With 0 as the first argument the editor only measures, draws nothing, and returns the
        // position where the next page starts.
        long next = memo->SendScintilla(QsciScintillaBase::SCI_FORMATRANGE, 0UL, &painter, area, position, length);
        // A result that does not move past position ends the layout at the text's end, so the loop
        // cannot record the same page again and again.
        next = next > position ? next : length;
        m_pages.emplace_back(position, next);
        emit OnStatus(QStringLiteral("Paginating page %1").arg(PageCount()), PageCount(), stPaginating);
        position = next;
    } while (position < length);
    emit OnStatus(QStringLiteral("Pagination Complete"), -1, stPaginationComplete);
    Units = keptUnits;
}

bool TPreviewPrinter::RenderPages(QPrinter &target, int fromIndex, int toIndex, int copies, bool grid)
{
    // The range is clamped to the pages that exist; for example, -3..99 on 5 pages becomes 0..4.
    // An empty or reversed range returns false without opening the target. So does a missing
    // editor, which is the case when nothing was paginated or the QPointer was cleared.
    fromIndex = std::max(0, fromIndex);
    toIndex = std::min(PageCount() - 1, toIndex);
    if (!m_memo || fromIndex > toIndex)
        return false;
    // The target is given full-page coordinates and the layout's orientation, so the recorded
    // ranges fit its pages.
    target.setFullPage(true);
    target.setPageOrientation(Orientation);
    target.setDocName(Title);
    QPainter painter;
    if (!painter.begin(&target))
        return false;
    // The text area is computed against this target's own resolution and paper, not the metrics
    // read during pagination.
    const int ppiX = target.logicalDpiX();
    const int ppiY = target.logicalDpiY();
    const QRectF inches = target.pageLayout().fullRect(QPageLayout::Inch);
    const QSize paper(int(std::lround(inches.width() * ppiX)), int(std::lround(inches.height() * ppiY)));
    const TUnits keptUnits = std::exchange(Units, TUnits::unInches);
    const QRect area = textArea(ppiX, ppiY, paper);
    Units = keptUnits;
    bool first = true;
    // Each copy repeats the whole range in order, so copies come collated. Zero or fewer copies
    // count as one.
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (int index = fromIndex; index <= toIndex; ++index) {
            // Every page after the very first starts a new sheet, across copies too. The first
            // page needs none, because begin already opened a page.
            if (!first)
                target.newPage();
            first = false;
            emit OnStatus(QStringLiteral("Printing page %1").arg(index), index, stPrinting);
            const auto [from, to] = m_pages.at(size_t(index));
            // With 1 as the first argument the editor draws the recorded range into the area.
            m_memo->SendScintilla(QsciScintillaBase::SCI_FORMATRANGE, 1UL, &painter, area, from, to);
            if (grid) {
                painter.save();
                painter.setPen(QPen(QColor(Qt::lightGray), 0));
                // Grid lines fall at each whole inch, starting one inch in from the top-left
                // corner. Pen width 0 gives a cosmetic hairline.
                for (int x = ppiX; x < paper.width(); x += ppiX)
                    painter.drawLine(x, 0, x, paper.height());
                for (int y = ppiY; y < paper.height(); y += ppiY)
                    painter.drawLine(0, y, paper.width(), y);
                painter.restore();
            }
        }
    }
    // Success depends on the result of end. The completion status is sent either way.
    const bool ended = painter.end();
    emit OnStatus(QStringLiteral("Print Job Complete"), -1, stPrintComplete);
    return ended;
}

bool TPreviewPrinter::offerPdfInstead(int fromIndex, int toIndex, int copies, const QString &reason)
{
    // Answering anything but Yes, or cancelling the file dialog, returns false and writes nothing.
    const PromptButton answer = AskQuestion(
        reason + QStringLiteral("\n\nWould you like to save the pages as a PDF file instead?"), QStringLiteral("Print"),
        PromptButton::Yes | PromptButton::No, PromptIcon::Warning);
    if (answer != PromptButton::Yes)
        return false;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Save;
    request.folder = Globals().WorkingFolder;
    // The suggested name is the title's base name with .pdf added, so notes.txt gives notes.pdf.
    // With no title the name is left empty.
    request.fileName = Title.isEmpty() ? QString() : QFileInfo(Title).completeBaseName() + QStringLiteral(".pdf");
    request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    const QStringList chosen = RunFileDialog(request);
    if (chosen.isEmpty())
        return false;
    const QString fileName = chosen.first();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(fileName);
    // The PDF takes the printer's page layout, so its pages match those the text was laid out for.
    pdf.setPageLayout(m_printer->pageLayout());
    if (RenderPages(pdf, fromIndex, toIndex, copies))
        return true;
    ShowPrompt({QStringLiteral("The PDF file could not be written:\n\n") + fileName, QStringLiteral("Print"),
                PromptIcon::Error, PromptButton::Ok});
    return false;
}

bool TPreviewPrinter::PrintRange(int fromIndex, int toIndex, int copies)
{
    // When nothing has been paginated, nothing is printed and no PDF is offered.
    if (PageCount() == 0)
        return false;
    const WaitCursor wait;
    // The native printer layer with no printer behind it would fail or print nowhere.
    const bool target = m_printer->outputFormat() == QPrinter::PdfFormat ? !m_printer->outputFileName().isEmpty()
                                                                         : PrintersInstalled();
    // A PDF-format printer counts as a target only once it has a file name; a native one only when
    // the system lists a printer.
    if (!target)
        return offerPdfInstead(fromIndex, toIndex, copies, QStringLiteral("No printer is installed."));
    if (RenderPages(*m_printer, fromIndex, toIndex, copies))
        return true;
    // A failed print also ends in the PDF offer, with a different reason shown.
    return offerPdfInstead(fromIndex, toIndex, copies, QStringLiteral("The document could not be printed."));
}

bool TPreviewPrinter::Print()
{
    // Every page, one copy.
    return PrintRange(0, PageCount() - 1);
}

bool TPreviewPrinter::PrintWithDialog(QWidget *parent)
{
    if (PageCount() == 0)
        return false;
    // The dialog's pages are numbered from 1 and start out covering all of them.
    m_printer->setFromTo(1, PageCount());
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setMinMax(1, PageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    int from = 0;
    int to = PageCount() - 1;
    // Only an explicit page range narrows the print; any other range kind prints every page.
    // Dialog pages are 1-based and indexes 0-based, so pages 2-4 become indexes 1..3.
    if (m_printer->printRange() == QPrinter::PageRange) {
        from = m_printer->fromPage() - 1;
        to = m_printer->toPage() - 1;
    }
    // The copies are made here, page range by page range; the printer is asked for one, so that a
    // driver that makes copies itself does not multiply them again.
    const int copies = std::max(1, m_printer->copyCount());
    m_printer->setCopyCount(1);
    return PrintRange(from, to, copies);
}
