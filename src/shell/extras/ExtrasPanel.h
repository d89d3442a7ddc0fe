#pragma once
// The extras panel under the editors: search results, the messages and the output of the XHTML
// conversion, and the debug log (present only when "debug.dat" is in the program folder).
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTabWidget;
class QTreeWidget;
struct TidyMessageRow;

class TExtrasPanel : public QWidget
{
    Q_OBJECT

public:
    enum Page { SearchResultsPage = 0, MessagesPage = 1, ConversionOutputPage = 2, DebugPage = 3 };

    explicit TExtrasPanel(bool withDebugPage, QWidget *parent = nullptr);

    QTabWidget *pcExtras = nullptr;
    QTreeWidget *lvSearchResults = nullptr;
    QTreeWidget *lvTidy = nullptr;       // Row, Col, Message
    QPlainTextEdit *memoTidy = nullptr;  // the converted page, read-only
    QPushButton *btnTidyCopy = nullptr;  // "Copy to active code editor"
    QPlainTextEdit *memoDebug = nullptr; // null without the Debug page
    QToolButton *btnCloseSearchResults = nullptr;
    // The text of the last extended find: a hit is taken only while the document still holds it.
    QString FSearchText;

    bool HasDebugPage() const { return memoDebug != nullptr; }
    void ShowPage(int page);

    // The conversion's messages and output.
    void ClearConversion();
    void ClearConversionMessages();
    void AddConversionMessage(const TidyMessageRow &message);
    // The Messages list holds these instead (the code cleaner's messages).
    void ListMessages(const QList<TidyMessageRow> &messages);
    void SetConversionOutput(const QByteArray &text);
    // The converted page exactly as the conversion gave it (the memo shows it decoded).
    const QByteArray &ConversionOutput() const { return m_conversionOutput; }

    // The hits of an extended find ("label?position"): a row per hit with the label and the
    // position, then a last row "Total Found: " with their number.
    void ListSearchResults(const QStringList &hits);

    void AddDebugLine(const QString &line);

    // The selected hit (the first when none is selected) in its document: the tab is activated or
    // the file opened, and the hit selected in the code editor when the text still stands there.
    void lvSearchResultsDblClick();
    // Find Next: the hit after the selected one (after the last, the first), opened.
    void FindNextHit();
    // The selected message's line and column in the converted document, when a tab holds it.
    void lvTidyDblClick(const QString &convertedFile);

private:
    QByteArray m_conversionOutput;
};
