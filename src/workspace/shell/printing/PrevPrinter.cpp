/*
 * Records a document as one QPicture per page, through BeginDoc, NewPage, Canvas and EndDoc in
 * that order, then plays the pictures on a QPrinter, scaled from the picture's resolution to the
 * printer's. PaginateMemo fills the pages from a Scintilla control by repeated SCI_FORMATRANGE
 * calls. Printing goes to the configured printer; when no printer is installed or rendering fails,
 * it offers to write a PDF instead. OnStatus reports each page paginated or printed, and the end
 * of each run.
 */
#include "workspace/shell/printing/PrevPrinter.h"

#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "workspace/documents/DocumentFileDialogs.h"
#include "workspace/shell/printing/PrevForm.h"

#include <Qsci/qsciscintillabase.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

// Lengths are divided by this to get inches: 2.54 cm gives 1 inch, and an inch stays as it is.
double unitFactor(TUnits units)
{
    return units == TUnits::unCentimeters ? 2.54 : 1.0;
}

// Restores the cursor when a pagination or print run ends, also by an early return.
class WaitCursor
{
public:
    // The override cursor is set for the object's lifetime, and the destructor restores it on
    // every way out of the scope.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

bool PrintersInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

TPreviewPrinter::TPreviewPrinter(QObject *parent)
    : QObject(parent)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Page coordinates are physical-page coordinates: the margins are measured from the paper's edge.
    m_printer->setFullPage(true);
    // With no printer, Letter is set explicitly so that the page metrics still have a paper size.
    if (!PrintersInstalled())
        m_printer->setPageSize(QPageSize(QPageSize::Letter));
}

TPreviewPrinter::~TPreviewPrinter() = default;

int TPreviewPrinter::UnitsToPixelsX(double length) const
{
    // Example with m_ppiX at 96: 1 inch, or 2.54 in centimetres, gives 96 pixels.
    return int(std::lround(m_ppiX * length / unitFactor(Units)));
}

int TPreviewPrinter::UnitsToPixelsY(double length) const
{
    return int(std::lround(m_ppiY * length / unitFactor(Units)));
}

void TPreviewPrinter::readMetrics()
{
    // The pages are recorded at the picture's own resolution and scaled to the printer's when played;
    // the paper is the printer's, turned as Orientation says.
    m_printer->setPageOrientation(Orientation);
    // A default QPicture is used only to read the resolution the pages are recorded at.
    const QPicture probe;
    m_ppiX = probe.logicalDpiX();
    m_ppiY = probe.logicalDpiY();
    // The paper size in inches times the picture resolution gives the page in picture pixels; for
    // example, 8.5 in × 96 gives 816.
    const QRectF paper = m_printer->pageLayout().fullRect(QPageLayout::Inch);
    m_pageWidth = int(std::lround(paper.width() * m_ppiX));
    m_pageHeight = int(std::lround(paper.height() * m_ppiY));
}

void TPreviewPrinter::BeginDoc()
{
    // Any earlier recording is discarded, and the first page is opened at once.
    m_inDoc = true;
    m_canvas.reset();
    m_pages.clear();
    NewPage();
}

void TPreviewPrinter::NewPage()
{
    // Debug builds assert; release builds ignore the call.
    Q_ASSERT_X(m_inDoc, "TPreviewPrinter::NewPage", "NewPage is only available inside a document");
    if (!m_inDoc)
        return;
    // The new page's painter takes the previous page's font, brush and pen.
    QFont font(QStringLiteral("Arial"), 10);
    QBrush brush(Qt::NoBrush);
    QPen pen;
    if (m_canvas) {
        font = m_canvas->font();
        brush = m_canvas->brush();
        pen = m_canvas->pen();
        // The previous picture's painter must end before a new one is started on the next picture.
        m_canvas->end();
    }
    m_canvas.reset();
    // The metrics are read again for each page, so the page size follows the current Orientation.
    readMetrics();
    m_pages.push_back(std::make_unique<QPicture>());
    m_canvas = std::make_unique<QPainter>(m_pages.back().get());
    m_canvas->setFont(font);
    m_canvas->setBrush(brush);
    m_canvas->setPen(pen);
    // Stays false until Canvas is asked for; EndDoc uses it to drop a trailing page that nothing
    // was drawn on.
    m_pageDrawn = false;
    // PageCount already counts the new page, so BeginDoc reports "Paginating page 1".
    emit OnStatus(QStringLiteral("Paginating page %1").arg(PageCount()), PageCount(), stPaginating);
}

QPainter *TPreviewPrinter::Canvas()
{
    Q_ASSERT_X(m_inDoc, "TPreviewPrinter::Canvas", "Canvas is not available before BeginDoc");
    if (!m_inDoc)
        return nullptr;
    // Asking for the canvas counts as drawing on the page, even if nothing is painted.
    m_pageDrawn = true;
    return m_canvas.get();
}

void TPreviewPrinter::EndDoc()
{
    if (!m_inDoc)
        return;
    m_inDoc = false;
    if (m_canvas)
        m_canvas->end();
    m_canvas.reset();
    // Drops the last page only when Canvas was not called after the last NewPage; for example,
    // BeginDoc followed directly by EndDoc leaves zero pages.
    if (!m_pageDrawn && !m_pages.empty())
        m_pages.pop_back();
    emit OnStatus(QStringLiteral("Pagination Complete"), -1, stPaginationComplete);
}

void TPreviewPrinter::PaginateMemo(QsciScintillaBase *memo)
{
    WaitCursor wait;
    // Units is forced to inches, so TextOptions margins are taken as inches here; it is restored
    // at the end.
    const TUnits keptUnits = Units;
    Units = TUnits::unInches;
    const long length = memo->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    long position = 0;
    BeginDoc();
    for (;;) {
        const int left = UnitsToPixelsX(TextOptions.MarginLeft);
        const int top = UnitsToPixelsY(TextOptions.MarginTop);
        const int right = m_pageWidth - UnitsToPixelsX(TextOptions.MarginRight);
        const int bottom = m_pageHeight - UnitsToPixelsY(TextOptions.MarginBottom);
        // Margins wider than the paper leave room for nothing; one line a page still moves on.
        const QRect area(QPoint(left, top), QPoint(std::max(left + 1, right), std::max(top + 1, bottom)));
        // With draw set to 1, this renders the text from Position into Area on the page's painter
        // and returns where the text that did not fit begins.
        const long next = memo->SendScintilla(QsciScintillaBase::SCI_FORMATRANGE, 1UL, Canvas(), area, position, length);
        // Stops when the rest fitted, or when nothing moved on, which would otherwise loop
        // forever.
        if (next <= position || next >= length)
            break;
        position = next;
        NewPage();
    }
    EndDoc();
    Units = keptUnits;
}

bool TPreviewPrinter::RenderPages(QPrinter &target, int fromIndex, int toIndex, int copies, bool grid)
{
    fromIndex = std::max(0, fromIndex);
    toIndex = std::min(PageCount() - 1, toIndex);
    target.setFullPage(true);
    target.setPageOrientation(Orientation);
    target.setDocName(Title);
    QPainter painter;
    if (!painter.begin(&target))
        return false;
    // Example: a 1200 dpi printer and 96 dpi pictures give a scale of 12.5.
    const qreal scaleX = qreal(target.logicalDpiX()) / m_ppiX;
    const qreal scaleY = qreal(target.logicalDpiY()) / m_ppiY;
    bool first = true;
    // Each copy runs the whole range, so copies come out collated; zero or fewer copies still
    // print once.
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (int index = fromIndex; index <= toIndex; ++index) {
            // A new page is started between pages but not before the first, whose page the painter
            // already opened.
            if (!first)
                target.newPage();
            first = false;
            emit OnStatus(QStringLiteral("Printing page %1").arg(index), index, stPrinting);
            painter.save();
            painter.scale(scaleX, scaleY);
            painter.drawPicture(0, 0, Page(index));
            if (grid) {
                // A cosmetic pen (width 0) draws a one-inch grid in picture pixels, on top of the
                // page.
                painter.setPen(QPen(QColor(Qt::lightGray), 0));
                for (int x = m_ppiX; x < m_pageWidth; x += m_ppiX)
                    painter.drawLine(x, 0, x, m_pageHeight);
                for (int y = m_ppiY; y < m_pageHeight; y += m_ppiY)
                    painter.drawLine(0, y, m_pageWidth, y);
            }
            painter.restore();
        }
    }
    // The result of ending the painter reports whether the job succeeded.
    const bool ended = painter.end();
    emit OnStatus(QStringLiteral("Print Job Complete"), -1, stPrintComplete);
    return ended;
}

bool TPreviewPrinter::offerPdfInstead(int fromIndex, int toIndex, int copies, const QString &reason)
{
    const PromptButton answer =
        AskQuestion(reason + QStringLiteral("\n\nWould you like to save the pages as a PDF file instead?"),
                    QStringLiteral("Print"), PromptButton::Yes | PromptButton::No, PromptIcon::Warning);
    if (answer != PromptButton::Yes)
        return false;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Save;
    request.folder = Globals().WorkingFolder;
    // Suggests the title's base name with .pdf, e.g. "index.html" gives "index.pdf"; with no
    // title, no name is suggested.
    request.fileName = Title.isEmpty() ? QString() : QFileInfo(Title).completeBaseName() + QStringLiteral(".pdf");
    request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    const QStringList chosen = RunFileDialog(request);
    if (chosen.isEmpty())
        return false;
    const QString fileName = chosen.first();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(fileName);
    // The PDF takes the main printer's page layout, so it matches the paginated pages.
    pdf.setPageLayout(m_printer->pageLayout());
    if (RenderPages(pdf, fromIndex, toIndex, copies))
        return true;
    ShowPrompt({QStringLiteral("The PDF file could not be written:\n\n") + fileName, QStringLiteral("Print"),
                PromptIcon::Error, PromptButton::Ok});
    return false;
}

bool TPreviewPrinter::PrintRange(int fromIndex, int toIndex, int copies)
{
    if (PageCount() == 0)
        return false;
    WaitCursor wait;
    // The native printer layer with no printer behind it would fail or print nowhere.
    if (m_printer->outputFormat() == QPrinter::NativeFormat && !PrintersInstalled())
        return offerPdfInstead(fromIndex, toIndex, copies, QStringLiteral("No printer is installed."));
    if (RenderPages(*m_printer, fromIndex, toIndex, copies))
        return true;
    return offerPdfInstead(fromIndex, toIndex, copies, QStringLiteral("The document could not be printed."));
}

bool TPreviewPrinter::Print()
{
    return PrintRange(0, PageCount() - 1);
}

bool TPreviewPrinter::PrintWithDialog(QWidget *parent)
{
    if (PageCount() == 0)
        return false;
    // The dialog works in 1-based page numbers; they are turned into 0-based indexes below.
    m_printer->setFromTo(1, PageCount());
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setMinMax(1, PageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    int from = 0;
    int to = PageCount() - 1;
    // Any range choice other than a page range prints every page.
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

void TPreviewPrinter::Preview(QWidget *parent)
{
    // No preview while a pagination is still recording.
    if (m_inDoc)
        return;
    TPreviewForm form(*this, parent);
    form.exec();
}
