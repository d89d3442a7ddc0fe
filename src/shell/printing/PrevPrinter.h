#pragma once
// Printing of the code editor's text: the text is laid out once into pages against the printer's
// paper and resolution, each page recorded as the range of text it holds, and the pages are then
// drawn onto the printer (all, a range, through the print dialog) or into the preview window. The
// preview and the printout draw the same ranges, so what the preview shows is what prints.
#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;
#include <Qsci/qsciscintillabase.h>

enum class TUnits { unInches, unCentimeters };
enum class TZoomOption { zoFitToPage, zoFitToWidth, zoTwoPages, zoCustom };
enum class TPrintPageNumber { pnBottom, pnTop, pnNone };
enum class TDrawStyle { dsStandard, dsOwnerDrawFixed, dsOwnerDrawVariable };

// The layout options. The code editor's pagination uses only the four margins; the rest is held
// as data (the caller puts the editor's font into BodyFont).
struct TTextOptions {
    TDrawStyle DrawStyle = TDrawStyle::dsStandard;
    double MarginLeft = 1.0; // in the printer's Units
    double MarginTop = 1.0;
    double MarginRight = 1.0;
    double MarginBottom = 1.0;
    QFont BodyFont{QStringLiteral("Arial"), 10};
    QFont HeaderFont{QStringLiteral("Times New Roman"), 18, QFont::Bold};
    QFont FooterFont{QStringLiteral("Times New Roman"), 10, QFont::Normal, true};
    QFont PageNumFont{QStringLiteral("Times New Roman"), 10, QFont::Normal, true};
    QString Header;
    QString Footer;
    double HeaderMargin = 0.5;
    double FooterMargin = 0.75;
    Qt::Alignment HeaderAlign = Qt::AlignHCenter;
    Qt::Alignment FooterAlign = Qt::AlignHCenter;
    TPrintPageNumber PrintPageNumber = TPrintPageNumber::pnBottom;
    Qt::Alignment PageNumAlign = Qt::AlignRight;
    QString PageNumText = QStringLiteral("Page %d");
};

// Status report kinds of OnStatus.
enum TStatusType { stPaginating = 0, stPrinting = 1, stPaginationComplete = 2, stPrintComplete = 3 };

class TPreviewPrinter : public QObject
{
    Q_OBJECT
public:
    explicit TPreviewPrinter(QObject *parent = nullptr);
    ~TPreviewPrinter() override;

    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QString Title;
    TTextOptions TextOptions;
    TUnits Units = TUnits::unInches;
    bool ShowGrid = false;
    TZoomOption ZoomOption = TZoomOption::zoFitToPage;
    int ZoomVal = 100;

    // The printer the pages are laid out for and printed on (page size, orientation, device). When
    // no printer is installed it starts as a US-Letter page.
    QPrinter &Printer() const { return *m_printer; }

    int PageCount() const { return int(m_pages.size()); }
    // The text range [from, to) of a page, as editor positions.
    std::pair<long, long> PageRange(int index) const { return m_pages.at(size_t(index)); }

    // Device metrics of the pages: the printer's resolution and the paper in its pixels.
    int PixelsPerInchX() const { return m_ppiX; }
    int PixelsPerInchY() const { return m_ppiY; }
    int PageWidth() const { return m_pageWidth; }
    int PageHeight() const { return m_pageHeight; }
    // A length in Units as device pixels, rounded to the nearest whole number.
    int UnitsToPixelsX(double length) const;
    int UnitsToPixelsY(double length) const;

    // Lays the editor's text out into pages (always in inches; Units is restored afterwards). An
    // empty text gives one empty page. The editor must stay unchanged while its pages are printed.
    void PaginateMemo(QsciScintillaBase *memo);

    // Prints all pages on the printer without asking; false when printing failed (reported).
    bool Print();
    // Asks with the print dialog (page range, copies), then prints; true when printed.
    bool PrintWithDialog(QWidget *parent = nullptr);
    // Prints the pages with these zero-based indexes, `copies` times (2-3 twice: 2, 3, 2, 3).
    bool PrintRange(int fromIndex, int toIndex, int copies = 1);
    // Draws pages fromIndex..toIndex onto `target`, one printer page each; with `grid`, silver lines
    // every inch. False when the target could not be painted on.
    bool RenderPages(QPrinter &target, int fromIndex, int toIndex, int copies = 1, bool grid = false);

    // Shows the preview window modally (with the window, in PrevForm.cpp).
    void Preview(QWidget *parent = nullptr);

signals:
    void OnStatus(const QString &statMsg, int pageNum, int statusType);

private:
    void readMetrics();
    // The text rectangle of a page on a device of that resolution.
    QRect textArea(int ppiX, int ppiY, const QSize &paper) const;
    // Printing failed or is impossible: tell the user and offer a PDF file instead.
    bool offerPdfInstead(int fromIndex, int toIndex, int copies, const QString &reason);

    std::unique_ptr<QPrinter> m_printer;
    QPointer<QsciScintillaBase> m_memo;
    std::vector<std::pair<long, long>> m_pages;
    int m_ppiX = 96;
    int m_ppiY = 96;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
};

// True when the system lists at least one printer.
bool PrintersInstalled();
