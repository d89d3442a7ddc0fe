#pragma once
// "Code Cleaner - Document Clean Up, Convert and Fix": the cleaning options. OK writes the option
// file and runs the cleaning program on the document's copy in the run folder; the dialog stays
// open while it runs and closes with OK when it ends. Cancel stops a running cleaner.
#include "markup/cleaner/CleanerConfig.h"
#include "platform/DialogBase.h"

#include <QByteArray>
#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class TProcess;

class TfrmTidy : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmTidy(QWidget *parent = nullptr);

    QLabel *lblTop;
    QTabWidget *pcTidy;
    QLineEdit *txtWrap, *txtTabSize, *txtIndent;
    QRadioButton *optIndentAuto, *optIndentYes, *optIndentNo;
    QLabel *lblIndentSpaces;
    QCheckBox *chkIndentAttrib;
    QCheckBox *chkUppercase, *chkUpperCaseAttributes, *chkWrapAttrib, *chkQuoteMarks, *chkQuoteNBSP, *chkQuoteAmpersand,
        *chkCleanCSS, *chkFixBackSlash, *chkBreakBeforeBR, *chkFixComments, *chkWrapScript, *chkDropFont,
        *chkNumericEntities, *chkHideEndTags;
    QRadioButton *optDocTypeOmit, *optDocTypeAuto, *optDocTypeStrict, *optDocTypeLoose;
    QRadioButton *optCharASCII, *optCharRaw, *optCharLatin, *optCharISO, *optCharUTF;
    QCheckBox *chkInputXML, *chkOutputXML, *chkAddXMLPI, *chkOutputXHTML, *chkWrapASP, *chkWrapJSTE, *chkWrapPHP;
    QPlainTextEdit *memoDescription;
    QLabel *lblBottom;

    // Where the document's copy "~clean.tmp" is and the option file and log go.
    QString runFolder;
    // The document goes to the cleaner as UTF-8 and comes back in its own charset (CleansInOwnCharset).
    bool utf8Document = false;
    // The cleaning program, found on the search path.
    QString cleanerProgram = QStringLiteral("tidy");

    CleanerOptions options() const;
    // After OK: the cleaner's exit status (0 clean, 1 warnings, 2 errors), and whether it was
    // stopped before it could end.
    int exitCode() const { return m_exitCode; }
    bool stopped() const { return m_stopped; }
    // After OK: what the cleaner wrote to its error output, such as its complaints about options.
    const QByteArray &errorOutput() const { return m_errorOutput; }
    bool running() const { return m_running; }

    // Writes "clncnfg.dat" and starts the cleaner; OK stays disabled while it runs.
    void RunCleaner();

public slots:
    void reject() override;

protected:
    bool acceptInput() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CleanerFinished(int exitCode, bool stopped, const QByteArray &errorOutput);
    void CleanerFailedToStart(const QString &error);
    void endRun();
    void updateIndentControls();
    void describe(const QString &text);

    TProcess *FProcess = nullptr;
    QHash<QObject *, QString> m_descriptionOf; // the hovered control -> the description shown
    bool m_running = false;
    int m_exitCode = -1;
    bool m_stopped = false;
    QByteArray m_errorOutput;
};
