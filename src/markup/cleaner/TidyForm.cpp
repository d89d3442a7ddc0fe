/*
 * Builds the Code Cleaner options dialog, turns its controls into CleanerOptions and runs the
 * external cleaning program through TProcess. OK goes through acceptInput to RunCleaner, which
 * writes the option file into runFolder, disables OK and starts the program. The dialog stays open
 * until CleanerFinished or CleanerFailedToStart arrives on the dialog's thread through queued
 * connections. m_running ties these together: it blocks a second start, and once endRun has
 * cleared it, a late signal from a stopped run is dropped. Hovering a control shows its
 * description through an event filter and the m_descriptionOf table.
 */
#include "markup/cleaner/TidyForm.h"

#include "common/GeneralUtils.h"
#include "markup/cleaner/CleanerDescriptions.h"
#include "markup/cleaner/Process.h"
#include "platform/PromptService.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The option file's name. RunCleaner writes it in runFolder and passes it relative to the
// program's working folder, and endRun deletes it.
const QString OptionFileName = QStringLiteral("clncnfg.dat");

// check, radio and edit give each control an object name. That name is also the key the
// constructor passes to CleanerOptionDescription, so renaming a control changes which description
// it shows.
QCheckBox *check(QWidget *parent, const QString &caption, const char *name, bool checked = false)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

QRadioButton *radio(QWidget *parent, const QString &caption, const char *name, bool checked = false)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setChecked(checked);
    return button;
}

QLineEdit *edit(QWidget *parent, const QString &text, const char *name)
{
    auto *line = new QLineEdit(text, parent);
    line->setObjectName(QLatin1String(name));
    // Every edit is capped at 60 pixels wide; they hold short values such as the defaults 66 and
    // 2.
    line->setMaximumWidth(60);
    return line;
}

} // namespace

TfrmTidy::TfrmTidy(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Code Cleaner - Document Clean Up, Convert and Fix"));
    setF1Help(false);
    lblTop = new QLabel(QStringLiteral("The Code Cleaner will ALWAYS reformat your document tags due to its parsing of "
                                       "the tags. If you don't like the outcome of the clean up, simply select UNDO "
                                       "from the Edit menu."),
                        this);
    lblTop->setWordWrap(true);
    pcTidy = new QTabWidget(this);

    // Layout, Fix and Convert.
    auto *layoutPage = new QWidget(pcTidy);
    txtWrap = edit(layoutPage, QStringLiteral("66"), "txtWrap");
    txtTabSize = edit(layoutPage, QStringLiteral("2"), "txtTabSize");
    auto *indentGroup = new QGroupBox(QStringLiteral("Indent"), layoutPage);
    optIndentAuto = radio(indentGroup, QStringLiteral("Auto"), "optIndentAuto");
    optIndentYes = radio(indentGroup, QStringLiteral("Yes"), "optIndentYes");
    // No is checked by default, so the call to updateIndentControls at the end of the constructor
    // starts with the indent spaces and Indent Attributes disabled.
    optIndentNo = radio(indentGroup, QStringLiteral("No"), "optIndentNo", true);
    lblIndentSpaces = new QLabel(QStringLiteral("Indent Spaces:"), indentGroup);
    txtIndent = edit(indentGroup, QStringLiteral("2"), "txtIndent");
    chkIndentAttrib = check(indentGroup, QStringLiteral("Indent Attributes"), "chkIndentAttrib");
    auto *indentLayout = new QGridLayout(indentGroup);
    indentLayout->addWidget(new QLabel(QStringLiteral("Indent:"), indentGroup), 0, 0);
    indentLayout->addWidget(optIndentAuto, 0, 1);
    indentLayout->addWidget(optIndentYes, 0, 2);
    indentLayout->addWidget(optIndentNo, 0, 3);
    indentLayout->addWidget(lblIndentSpaces, 1, 0);
    indentLayout->addWidget(txtIndent, 1, 1);
    indentLayout->addWidget(chkIndentAttrib, 1, 2, 1, 2);

    chkUppercase = check(layoutPage, QStringLiteral("Uppercase Tags"), "chkUppercase");
    chkUpperCaseAttributes = check(layoutPage, QStringLiteral("Uppercase Attributes"), "chkUpperCaseAttributes");
    chkWrapAttrib = check(layoutPage, QStringLiteral("Wrap Attributes"), "chkWrapAttrib");
    chkQuoteMarks = check(layoutPage, QStringLiteral("Quote Marks"), "chkQuoteMarks", true);
    chkQuoteNBSP = check(layoutPage, QStringLiteral("Quote nbsp"), "chkQuoteNBSP", true);
    chkQuoteAmpersand = check(layoutPage, QStringLiteral("Quote Ampersand"), "chkQuoteAmpersand", true);
    chkCleanCSS = check(layoutPage, QStringLiteral("Clean and Convert to CSS"), "chkCleanCSS");
    chkFixBackSlash = check(layoutPage, QStringLiteral("Fix Backslash"), "chkFixBackSlash", true);
    chkBreakBeforeBR = check(layoutPage, QStringLiteral("Break Before <br>"), "chkBreakBeforeBR");
    chkFixComments = check(layoutPage, QStringLiteral("Fix Bad Comment Tags"), "chkFixComments");
    chkWrapScript = check(layoutPage, QStringLiteral("Wrap Script Literals"), "chkWrapScript");
    chkDropFont = check(layoutPage, QStringLiteral("Drop Font Tags"), "chkDropFont");
    chkNumericEntities = check(layoutPage, QStringLiteral("Numeric Entities"), "chkNumericEntities");
    chkHideEndTags = check(layoutPage, QStringLiteral("Hide End Tags"), "chkHideEndTags");
    auto *edits = new QHBoxLayout;
    edits->addWidget(new QLabel(QStringLiteral("Wrap:"), layoutPage));
    edits->addWidget(txtWrap);
    edits->addSpacing(16);
    edits->addWidget(new QLabel(QStringLiteral("Tab Spaces:"), layoutPage));
    edits->addWidget(txtTabSize);
    edits->addStretch();
    auto *checks = new QGridLayout;
    const QList<QCheckBox *> layoutChecks = {chkUppercase,       chkUpperCaseAttributes, chkWrapAttrib, chkQuoteMarks,
                                             chkQuoteNBSP,       chkQuoteAmpersand,      chkCleanCSS,   chkFixBackSlash,
                                             chkBreakBeforeBR,   chkFixComments,         chkWrapScript, chkDropFont,
                                             chkNumericEntities, chkHideEndTags};
    // Two columns filled row by row: index i goes to row i / 2, column i % 2. The 14 boxes make 7
    // rows, and chkQuoteMarks (index 3) lands in row 1, column 1.
    for (int i = 0; i < layoutChecks.size(); ++i)
        checks->addWidget(layoutChecks[i], i / 2, i % 2);
    auto *layoutColumn = new QVBoxLayout(layoutPage);
    layoutColumn->addLayout(edits);
    layoutColumn->addWidget(indentGroup);
    layoutColumn->addLayout(checks);
    layoutColumn->addStretch();
    pcTidy->addTab(layoutPage, QStringLiteral("&Layout, Fix and Convert    "));

    // Document.
    auto *documentPage = new QWidget(pcTidy);
    auto *documentGroup = new QGroupBox(QStringLiteral("Document"), documentPage);
    auto *docTypes = new QWidget(documentGroup);
    optDocTypeOmit = radio(docTypes, QStringLiteral("Omit"), "optDocTypeOmit", true);
    optDocTypeAuto = radio(docTypes, QStringLiteral("Auto"), "optDocTypeAuto");
    optDocTypeStrict = radio(docTypes, QStringLiteral("Strict"), "optDocTypeStrict");
    optDocTypeLoose = radio(docTypes, QStringLiteral("Loose"), "optDocTypeLoose");
    auto *docTypeRow = new QHBoxLayout(docTypes);
    docTypeRow->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *button : {optDocTypeOmit, optDocTypeAuto, optDocTypeStrict, optDocTypeLoose})
        docTypeRow->addWidget(button);
    auto *encodings = new QWidget(documentGroup);
    optCharASCII = radio(encodings, QStringLiteral("ASCII"), "optCharASCII", true);
    optCharRaw = radio(encodings, QStringLiteral("Raw"), "optCharRaw");
    optCharLatin = radio(encodings, QStringLiteral("Latin1"), "optCharLatin");
    optCharISO = radio(encodings, QStringLiteral("ISO2022"), "optCharISO");
    optCharUTF = radio(encodings, QStringLiteral("UTF8"), "optCharUTF");
    auto *encodingRow = new QHBoxLayout(encodings);
    encodingRow->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *button : {optCharASCII, optCharRaw, optCharLatin, optCharISO, optCharUTF})
        encodingRow->addWidget(button);
    auto *documentLayout = new QGridLayout(documentGroup);
    documentLayout->addWidget(new QLabel(QStringLiteral("Doc Type:"), documentGroup), 0, 0);
    documentLayout->addWidget(docTypes, 0, 1);
    documentLayout->addWidget(new QLabel(QStringLiteral("Character Encoding:"), documentGroup), 1, 0);
    documentLayout->addWidget(encodings, 1, 1);
    auto *documentColumn = new QVBoxLayout(documentPage);
    documentColumn->addWidget(documentGroup);
    documentColumn->addStretch();
    pcTidy->addTab(documentPage, QStringLiteral("&Document    "));

    // ASP & XML.
    auto *xmlPage = new QWidget(pcTidy);
    chkInputXML = check(xmlPage, QStringLiteral("Input XML"), "chkInputXML");
    chkOutputXML = check(xmlPage, QStringLiteral("Output XML"), "chkOutputXML");
    chkAddXMLPI = check(xmlPage, QStringLiteral("Add XML PI"), "chkAddXMLPI");
    chkOutputXHTML = check(xmlPage, QStringLiteral("Output XHTML"), "chkOutputXHTML");
    chkWrapASP = check(xmlPage, QStringLiteral("Wrap ASP"), "chkWrapASP");
    chkWrapJSTE = check(xmlPage, QStringLiteral("Wrap JSTE"), "chkWrapJSTE");
    chkWrapPHP = check(xmlPage, QStringLiteral("Wrap PHP"), "chkWrapPHP");
    auto *xmlLayout = new QGridLayout(xmlPage);
    const QList<QCheckBox *> xmlChecks = {chkInputXML, chkOutputXML, chkAddXMLPI, chkOutputXHTML,
                                          chkWrapASP,  chkWrapJSTE,  chkWrapPHP};
    // Filled column by column, four rows deep: i goes to row i % 4, column i / 4. The first four
    // boxes form column 0, and chkWrapASP, chkWrapJSTE and chkWrapPHP fill rows 0 to 2 of column
    // 1.
    for (int i = 0; i < xmlChecks.size(); ++i)
        xmlLayout->addWidget(xmlChecks[i], i % 4, i / 4);
    // Row 4 takes the spare height, keeping the boxes at the top of the page.
    xmlLayout->setRowStretch(4, 1);
    // "&&" shows one literal ampersand in the caption, while the single "&" makes A the shortcut.
    pcTidy->addTab(xmlPage, QStringLiteral("&ASP && XML    "));

    memoDescription = new QPlainTextEdit(this);
    memoDescription->setReadOnly(true);
    memoDescription->setFont(QFont(QStringLiteral("Arial")));
    memoDescription->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFE1; color: black; }"));
    memoDescription->setFixedHeight(80);
    lblBottom = new QLabel(QStringLiteral("Place the mouse over an item for a detailed description."), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTop);
    // Stretch 1 gives the tab pages all the extra height; the memo keeps its fixed 80 pixels.
    layout->addWidget(pcTidy, 1);
    layout->addWidget(memoDescription);
    layout->addWidget(lblBottom);
    layout->addLayout(createButtonRow(HelpButton::None));

    // The option controls show their description; the groups of radio buttons share one each.
    const QList<QWidget *> described = {txtWrap,       txtTabSize,     txtIndent,   chkIndentAttrib,
                                        optIndentAuto, optDocTypeOmit, optCharASCII};
    // Only the first button of each radio group is in this list. The loops below give the other
    // buttons that first button's description by naming it directly.
    for (QWidget *control : described)
        m_descriptionOf.insert(control, CleanerOptionDescription(control->objectName()));
    // layoutChecks + xmlChecks covers every check box except chkIndentAttrib, which the list above
    // already holds.
    for (QCheckBox *box : layoutChecks + xmlChecks)
        m_descriptionOf.insert(box, CleanerOptionDescription(box->objectName()));
    for (QRadioButton *button : {optIndentYes, optIndentNo})
        m_descriptionOf.insert(button, CleanerOptionDescription(QStringLiteral("optIndentAuto")));
    for (QRadioButton *button : {optDocTypeAuto, optDocTypeStrict, optDocTypeLoose})
        m_descriptionOf.insert(button, CleanerOptionDescription(QStringLiteral("optDocTypeOmit")));
    for (QRadioButton *button : {optCharUTF, optCharRaw, optCharISO, optCharLatin})
        m_descriptionOf.insert(button, CleanerOptionDescription(QStringLiteral("optCharASCII")));
    // Going over the rest of the form clears the memo.
    for (QWidget *plain : {static_cast<QWidget *>(lblTop), static_cast<QWidget *>(this), static_cast<QWidget *>(pcTidy),
                           layoutPage, documentPage, xmlPage, static_cast<QWidget *>(lblBottom),
                           static_cast<QWidget *>(okButton()), static_cast<QWidget *>(cancelButton())})
        m_descriptionOf.insert(plain, QString());
    // Every key, whether it shows a description or clears the memo, gets this dialog as its event
    // filter. eventFilter looks the hovered object up again in the same table.
    for (QObject *watched : m_descriptionOf.keys())
        watched->installEventFilter(this);

    // clicked fires only on user clicks, not on setChecked, so the state for the default No is
    // also set once directly below.
    for (QRadioButton *button : {optIndentAuto, optIndentYes, optIndentNo})
        connect(button, &QRadioButton::clicked, this, &TfrmTidy::updateIndentControls);
    updateIndentControls();

    // Parented to the dialog, so it is deleted with it, and TProcess's destructor then stops a
    // program that is still running.
    FProcess = new TProcess(this);
    // Both connections are queued because TProcess raises these signals on its worker thread. The
    // slots therefore run later on the dialog's thread, possibly after reject has already cleared
    // m_running.
    connect(FProcess, &TProcess::OnFinished, this, &TfrmTidy::CleanerFinished, Qt::QueuedConnection);
    connect(FProcess, &TProcess::OnFailedToStart, this, &TfrmTidy::CleanerFailedToStart, Qt::QueuedConnection);
    resize(560, 520);
}

void TfrmTidy::updateIndentControls()
{
    // Auto and Yes both enable the indent spaces and Indent Attributes; only No disables them,
    // together with their label.
    const bool indenting = !optIndentNo->isChecked();
    txtIndent->setEnabled(indenting);
    chkIndentAttrib->setEnabled(indenting);
    lblIndentSpaces->setEnabled(indenting);
}

void TfrmTidy::describe(const QString &text)
{
    // Replacing the text only when it differs leaves the memo, and its scroll position, untouched
    // each time the mouse re-enters a control with the same description.
    if (memoDescription->toPlainText() != text)
        memoDescription->setPlainText(text);
}

bool TfrmTidy::eventFilter(QObject *watched, QEvent *event)
{
    // Only Enter is handled. Leaving a control changes nothing, so a description stays until
    // another listed object is entered.
    if (event->type() == QEvent::Enter) {
        if (const auto found = m_descriptionOf.constFind(watched); found != m_descriptionOf.constEnd())
            describe(found.value());
    }
    // The event is always passed on to DialogBase's filter; this filter never consumes it.
    return DialogBase::eventFilter(watched, event);
}

CleanerOptions TfrmTidy::options() const
{
    // The edits are taken as typed text. Each radio group is read by a chain of tests whose last
    // case is the fallback: indent is No, docType Omit and encoding Ascii whenever none of the
    // earlier buttons is checked.
    CleanerOptions o;
    o.wrap = txtWrap->text();
    o.tabSize = txtTabSize->text();
    o.indent = optIndentAuto->isChecked()  ? CleanerIndent::Auto
               : optIndentYes->isChecked() ? CleanerIndent::Yes
                                           : CleanerIndent::No;
    o.indentSpaces = txtIndent->text();
    o.indentAttributes = chkIndentAttrib->isChecked();
    o.wrapAttributes = chkWrapAttrib->isChecked();
    o.wrapScriptLiterals = chkWrapScript->isChecked();
    o.docType = optDocTypeAuto->isChecked()     ? CleanerDocType::Auto
                : optDocTypeStrict->isChecked() ? CleanerDocType::Strict
                : optDocTypeLoose->isChecked()  ? CleanerDocType::Loose
                                                : CleanerDocType::Omit;
    o.encoding = optCharRaw->isChecked()     ? CleanerEncoding::Raw
                 : optCharLatin->isChecked() ? CleanerEncoding::Latin1
                 : optCharUTF->isChecked()   ? CleanerEncoding::Utf8
                 : optCharISO->isChecked()   ? CleanerEncoding::Iso2022
                                             : CleanerEncoding::Ascii;
    o.numericEntities = chkNumericEntities->isChecked();
    o.quoteMarks = chkQuoteMarks->isChecked();
    o.quoteNbsp = chkQuoteNBSP->isChecked();
    o.quoteAmpersand = chkQuoteAmpersand->isChecked();
    o.breakBeforeBr = chkBreakBeforeBR->isChecked();
    o.fixBackslash = chkFixBackSlash->isChecked();
    o.uppercaseTags = chkUppercase->isChecked();
    o.uppercaseAttributes = chkUpperCaseAttributes->isChecked();
    o.cleanCss = chkCleanCSS->isChecked();
    o.dropFontTags = chkDropFont->isChecked();
    o.fixBadComments = chkFixComments->isChecked();
    o.hideEndTags = chkHideEndTags->isChecked();
    o.wrapAsp = chkWrapASP->isChecked();
    o.wrapJste = chkWrapJSTE->isChecked();
    o.wrapPhp = chkWrapPHP->isChecked();
    o.inputXml = chkInputXML->isChecked();
    o.outputXml = chkOutputXML->isChecked();
    o.addXmlPi = chkAddXMLPI->isChecked();
    o.outputXhtml = chkOutputXHTML->isChecked();
    return o;
}

bool TfrmTidy::acceptInput()
{
    // The dialog closes when the cleaner has finished, not now.
    RunCleaner();
    // RunCleaner can also return without starting a run, when one is going or the option file
    // could not be written; the dialog then simply stays open.
    return false;
}

void TfrmTidy::RunCleaner()
{
    // A second OK while a run is going does nothing. OK is disabled then, but RunCleaner is public
    // and can be called directly.
    if (m_running)
        return;
    // The wait cursor is set before the option file is written, so a failed write can undo it. A
    // started run keeps the cursor until endRun.
    setCursor(Qt::WaitCursor);
    QString error;
    // runFolder is joined to the file name as it is, so it must end with a path separator. If it
    // is empty, the file goes to the current folder, which is also where the program then runs.
    if (!GeneralUtils::WriteFileText(BuildCleanerConfig(options(), utf8Document), runFolder + OptionFileName, &error)) {
        unsetCursor();
        ShowMessage(error);
        return;
    }
    // m_running is set only once the option file exists, so a failed write leaves nothing for
    // endRun to undo.
    m_running = true;
    okButton()->setEnabled(false);
    FProcess->Program = cleanerProgram;
    // Both file names are relative. They resolve in runFolder because runFolder becomes the
    // program's working folder just below.
    FProcess->Arguments = {QStringLiteral("-config"), OptionFileName, QStringLiteral("~clean.tmp")};
    FProcess->Directory = runFolder;
    // Wait must be true: without it TProcess never emits OnFinished, and the dialog would stay
    // open with OK disabled.
    FProcess->Wait = true;
    FProcess->Execute();
}

void TfrmTidy::endRun()
{
    // endRun is shared by the finished, failed and cancelled paths. It clears m_running, restores
    // the cursor and OK, and deletes the option file; it does not delete ~clean.tmp.
    m_running = false;
    unsetCursor();
    okButton()->setEnabled(true);
    QFile::remove(runFolder + OptionFileName);
}

void TfrmTidy::CleanerFinished(int exitCode, bool stopped, const QByteArray &errorOutput)
{
    // A run that Cancel stopped has already closed the dialog.
    if (!m_running)
        return;
    endRun();
    // The results are stored before the dialog closes, so a caller reading exitCode(), stopped()
    // and errorOutput() after OK sees this run's values.
    m_exitCode = exitCode;
    m_stopped = stopped;
    m_errorOutput = errorOutput;
    QDialog::accept();
}

void TfrmTidy::CleanerFailedToStart(const QString &error)
{
    // A failure that arrives after Cancel is dropped, just like a late finish.
    if (!m_running)
        return;
    endRun();
    // The dialog stays open after the message, with OK enabled again by endRun, so the run can be
    // tried again.
    ShowPrompt(
        {.text = QStringLiteral("The cleaning program \"%1\" could not be started:\n\n%2").arg(cleanerProgram, error),
         .caption = QStringLiteral("Code Cleaner"),
         .icon = PromptIcon::Error,
         .parent = this});
}

void TfrmTidy::reject()
{
    // Stop kills the program and waits for its thread, so no run is going when it returns. endRun
    // then clears m_running before the killed run's queued OnFinished arrives, and CleanerFinished
    // drops that signal.
    if (m_running) {
        FProcess->Stop();
        endRun();
    }
    // Without a run going, this is a plain Cancel.
    DialogBase::reject();
}
