/*
 * The designer window of a DHTML window: the left tabs are built from the parameter rows, and each
 * editor is registered by its control name in m_controls, which design() and setDesign read and
 * write by the editor's widget type. Every edit goes through designChanged to a single-shot
 * RefreshTimer. On timeout the timer rebuilds the script, shows it, writes it into the designer's
 * private copy of the samples and reloads the preview. While values are set from code, m_loading
 * holds refreshes back. Saving writes the design file and the script beside it, and "modified"
 * means the built script differs from m_savedScript, taken at the last load or save.
 * ShowDHTMLWindowDesigner opens parentless designers and hooks a close filter into the owner's
 * window.
 */
#include "markup/dhtml/DHTMLWindowForm.h"

#include "common/GeneralUtils.h"
#include "markup/dhtml/ColorPanel.h"
#include "markup/dhtml/DWindowFontForm.h"
#include "markup/dhtml/EditTextForm.h"
#include "platform/DialogBase.h"
#include "platform/PromptService.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"
#include "platform/pages/PageView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace DHTMLWindow;

namespace {

// Matched by exact string comparison against each row's tab in createTab; their order gives the
// tab indexes 0 to 4 that the View menu selects.
const char *const LeftTabs[] = {"Window", "Title", "Body", "Status Bar", "Border"};
// Held in m_fileName and shown in the caption while a design has no file.
const QString Untitled = QStringLiteral("[Untitled]");
const QString DesignFilter = QStringLiteral("DHTML Window Designer Files (*.dwd)");
const QString ImageFilter = QStringLiteral("Image Files (*.bmp *.gif *.jpg *.jpeg *.png)");
// 1 MiB; a larger file is refused by loadDesignFile before it is read at all.
constexpr qint64 MaxDesignFileSize = 1024 * 1024;

// A function-local static, so one list is shared by all designers; entries are QPointers and turn
// null when their designer is deleted, which the loops check.
QList<QPointer<TfrmDwindow>> &OpenDesigners()
{
    static QList<QPointer<TfrmDwindow>> designers;
    return designers;
}

// The object name by which ShowDHTMLWindowDesigner finds an already installed closer, so each
// window gets at most one.
const QString DesignerCloserName = QStringLiteral("dhtmlWindowDesignerCloser");

// Closes the open designers when the window they were opened from closes; a designer whose user
// cancels the question about unsaved changes keeps that window open too.
class DesignerCloser : public QObject
{
public:
    using QObject::QObject;

protected:
    // On a Close of the watched window, asks each live designer in turn to close; the first that
    // refuses stops the loop, ignores the event and returns true, so the window stays open and
    // later designers are not asked.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            for (const QPointer<TfrmDwindow> &designer : OpenDesigners())
                if (designer && !designer->close()) {
                    event->ignore();
                    return true;
                }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A warning with a single OK button and the caption "Error", shown over the given owner.
void ShowWarning(QWidget *owner, const QString &text)
{
    ShowPrompt({text, QStringLiteral("Error"), PromptIcon::Warning, PromptButton::Ok, PromptButton::None, owner});
}

// The HTML and text fields hold CR LF line breaks, as the design files and the script expect.
QString WithCrLf(QString text)
{
    // CR LF pairs are first collapsed so they are not doubled; e.g. "a\r\nb\nc" becomes "a\nb\nc",
    // then "a\r\nb\r\nc".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Copies the tree below From into To, which must end with "/" because targets are To plus the
// relative path (e.g. "img/a.png"). It keeps going after a failure and returns false when any
// folder or file failed.
bool CopyFolder(const QString &from, const QString &to)
{
    bool copied = QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QDir(from).relativeFilePath(source);
        // The copy comes before "&& copied", so one failure does not short-circuit the later
        // copies.
        copied = (it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(source, target)) && copied;
    }
    return copied;
}

} // namespace

// The designer deletes itself when closed. timerDelay (200 ms, started on each show) only starts
// RefreshTimer (500 ms), so the first preview comes about 0.7 s after showing. Every restart of
// the single-shot RefreshTimer while typing pushes the refresh another 500 ms away.
TfrmDwindow::TfrmDwindow(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    timerDelay = new QTimer(this);
    timerDelay->setSingleShot(true);
    timerDelay->setInterval(200);
    RefreshTimer = new QTimer(this);
    RefreshTimer->setSingleShot(true);
    RefreshTimer->setInterval(500);
    connect(timerDelay, &QTimer::timeout, RefreshTimer, qOverload<>(&QTimer::start));
    connect(RefreshTimer, &QTimer::timeout, this, &TfrmDwindow::RefreshTimerTimer);

    // The tabs, and with them m_controls, must exist before setDesign below, which finds its
    // editors there.
    pcLeft = new QTabWidget(this);
    for (const char *tab : LeftTabs)
        pcLeft->addTab(createTab(tab), QString::fromLatin1(tab));
    pcRight = new QTabWidget(this);
    createRightPages();
    auto *splitter = new QSplitter(this);
    splitter->addWidget(pcLeft);
    splitter->addWidget(pcRight);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({420, 620});
    setCentralWidget(splitter);
    createMenus();
    // Done before any refresh can run, as refreshes write into this folder.
    preparePreviewFolder();

    // Setting the start values fires the editors' change signals; m_loading keeps them from
    // starting a refresh.
    m_loading = true;
    setDesign(DefaultDesign());
    m_loading = false;
    // The baseline for isModified, taken from the controls after loading, so a fresh designer
    // counts as unmodified.
    m_savedScript = BuildWindowScript(design());
    m_fileName = Untitled;
    updateCaption();
    updateHowTo();
    // Lets DesignerCloser ask this designer to close with the owner window.
    OpenDesigners().append(this);
    resize(1100, 680);
}

TfrmDwindow::~TfrmDwindow()
{
    // Removes itself, then any null entries left by designers already gone.
    OpenDesigners().removeAll(QPointer<TfrmDwindow>(this));
    OpenDesigners().removeAll(QPointer<TfrmDwindow>());
    // Deletes the private copy of the samples made for the preview.
    if (!m_previewFolder.isEmpty())
        QDir(m_previewFolder).removeRecursively();
}

// --- building the controls from the parameter rows -------------------------------------------

QWidget *TfrmDwindow::createControl(const Param &param, QWidget *parent)
{
    // Builds the editor for one row and registers it under the control name. It returns either the
    // editor or a row widget that holds it with a button. The editor's type fixes how design()
    // reads and setDesign writes the value.
    const QString name = QString::fromLatin1(param.control);
    const QString caption = QString::fromLatin1(param.caption);
    QWidget *editor = nullptr;
    QWidget *row = nullptr;
    switch (param.kind) {
    case Kind::Number: {
        auto *spin = new QSpinBox(parent);
        spin->setRange(param.low, param.high);
        connect(spin, &QSpinBox::valueChanged, this, &TfrmDwindow::designChanged);
        editor = spin;
        if (param.low == -1) { // Top and Left: -1 means centred
            auto *centre = new QPushButton(QStringLiteral("Centered"), parent);
            centre->setAutoDefault(false);
            connect(centre, &QPushButton::clicked, spin, [spin] { spin->setValue(-1); });
            row = new QWidget(parent);
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(spin, 1);
            h->addWidget(centre);
        }
        break;
    }
    case Kind::Color: {
        auto *panel = new TColorPanel(parent);
        connect(panel, &TColorPanel::OnChangeColor, this, &TfrmDwindow::designChanged);
        editor = panel;
        break;
    }
    case Kind::Switch: {
        auto *check = new QCheckBox(caption, parent);
        connect(check, &QCheckBox::toggled, this, &TfrmDwindow::designChanged);
        editor = check;
        break;
    }
    case Kind::PlainText:
    case Kind::PictureSource: {
        auto *edit = new QLineEdit(parent);
        editor = edit;
        // The window name alone gets a validator and its own slot. The validator still accepts an
        // empty text and reserved words, so saveDesignFile checks the name again.
        if (name == QLatin1String("aWindowName")) {
            // Only a script name can stand there: blanks, quotes and brackets are never typed in.
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z_$][A-Za-z0-9_$]*")), edit));
            connect(edit, &QLineEdit::textChanged, this, &TfrmDwindow::windowNameChanged);
        } else {
            connect(edit, &QLineEdit::textChanged, this, &TfrmDwindow::designChanged);
        }
        if (param.kind == Kind::PictureSource) {
            auto *browse = new QPushButton(QStringLiteral("..."), parent);
            browse->setAutoDefault(false);
            browse->setFixedWidth(28);
            connect(browse, &QPushButton::clicked, this, [this, edit] {
                // The picture dialog opens in the img folder of the preview copy; the full chosen
                // path goes into the field, and a cancelled dialog leaves it as it was.
                const QString picture = QFileDialog::getOpenFileName(
                    this, QStringLiteral("Open Picture"), m_previewFolder + QStringLiteral("img/"), ImageFilter);
                if (!picture.isEmpty())
                    edit->setText(picture);
            });
            row = new QWidget(parent);
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(edit, 1);
            h->addWidget(browse);
        }
        break;
    }
    case Kind::HtmlText: {
        // A short memo for the text; Tab moves the focus instead of typing a tab, and the button
        // edits the same text in a larger dialog.
        auto *memo = new QPlainTextEdit(parent);
        memo->setFixedHeight(46);
        memo->setTabChangesFocus(true);
        connect(memo, &QPlainTextEdit::textChanged, this, &TfrmDwindow::designChanged);
        auto *edit = new QPushButton(
            caption == QLatin1String("HTML:") ? QStringLiteral("Edit HTML") : QStringLiteral("Edit Text"), parent);
        edit->setAutoDefault(false);
        connect(edit, &QPushButton::clicked, this, [this, memo] {
            QString text = memo->toPlainText();
            if (EditTextInDialog(this, text))
                memo->setPlainText(text);
        });
        editor = memo;
        row = new QWidget(parent);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(memo, 1);
        h->addWidget(edit, 0, Qt::AlignTop);
        break;
    }
    // Each remaining kind gets a combo box filled from Choices; its value in the design is the
    // selected index, not the entry's text.
    default: { // the fixed lists
        auto *list = new QComboBox(parent);
        list->addItems(Choices(param.kind));
        connect(list, &QComboBox::currentIndexChanged, this, &TfrmDwindow::designChanged);
        editor = list;
        break;
    }
    }
    // The name goes on the editor, not on the row, so lookups by name find the widget that holds
    // the value.
    editor->setObjectName(name);
    m_controls.insert(name, editor);
    return row ? row : editor;
}

QWidget *TfrmDwindow::createTab(const char *tab)
{
    // Builds one left tab as a scroll page. Rows are laid out in the order of Params(), and each
    // group becomes a box at its first row; rows without a group go into a plain form. Rows of the
    // group "Font" go into a hidden form, so their editors exist for design() and setDesign but
    // are changed only through the Font button.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    QMap<QString, QFormLayout *> groups;
    QStringList groupOrder;
    QWidget *hiddenFonts = new QWidget(page); // edited through the tab's "Font" button
    hiddenFonts->hide();
    auto *fontForm = new QFormLayout(hiddenFonts);
    bool hasFont = false;
    for (const Param &param : Params()) {
        // Exact match, so a row whose tab is not among LeftTabs is never built.
        if (qstrcmp(param.tab, tab) != 0)
            continue;
        const QString group = QString::fromLatin1(param.group);
        QFormLayout *form = nullptr;
        if (group == QLatin1String("Font")) {
            form = fontForm;
            hasFont = true;
        } else if (!(form = groups.value(group))) {
            if (group.isEmpty()) {
                form = new QFormLayout;
                layout->addLayout(form);
            } else {
                auto *box = new QGroupBox(group, page);
                form = new QFormLayout(box);
                layout->addWidget(box);
            }
            groups.insert(group, form);
            groupOrder << group;
        }
        QWidget *field = createControl(param, form == fontForm ? hiddenFonts : page);
        // A check box carries its own caption, so its row has no separate label.
        if (param.kind == Kind::Switch)
            form->addRow(field);
        else
            form->addRow(QString::fromLatin1(param.caption), field);
    }
    if (hasFont) {
        // Maps the tab to the name part of its font controls; e.g. "Body" gives "Content", so
        // editFont looks up aContentFontColor, aContentFontFamily, aContentFontSize and
        // cboContentFontStyle. Tabs not listed give an empty part.
        static const QMap<QString, QString> parts{{"Title", "Title"}, {"Body", "Content"}, {"Status Bar", "Status"}};
        const QString part = parts.value(QString::fromLatin1(tab));
        auto *btnFont = new QPushButton(QStringLiteral("Font"), page);
        btnFont->setAutoDefault(false);
        connect(btnFont, &QPushButton::clicked, this, [this, part] { editFont(part); });
        auto *row = new QHBoxLayout;
        row->addWidget(btnFont);
        row->addStretch(1);
        layout->addLayout(row);
    }
    layout->addStretch(1);
    // setWidget takes over the page; setWidgetResizable lets it widen with the splitter.
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

QWidget *TfrmDwindow::createRightPages()
{
    // The pages are added as Preview (0), Script Code (1) and How to Use (2); showRightPage and
    // the View menu select them by these indexes.
    auto *previewPage = new QWidget(this);
    wb = new TPageView(previewPage);
    lblBrowserStatus = new QLabel(QStringLiteral("  "), previewPage);
    lblBrowserStatus->setFrameShape(QFrame::StyledPanel);
    // The hovered link is shown below the preview, after two blanks.
    connect(wb, &TPageView::LinkHovered, this,
            [this](const QString &url) { lblBrowserStatus->setText(QStringLiteral("  ") + url); });
    auto *previewLayout = new QVBoxLayout(previewPage);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(wb, 1);
    previewLayout->addWidget(lblBrowserStatus);
    pcRight->addTab(previewPage, QStringLiteral("Preview"));

    memoScriptCode = new QPlainTextEdit(this);
    memoScriptCode->setReadOnly(true);
    memoScriptCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    pcRight->addTab(memoScriptCode, QStringLiteral("Script Code"));

    auto *howTo = new QWidget(this);
    lblStep1 = new QLabel(howTo);
    lblStep2 = new QLabel(howTo);
    for (QLabel *label : {lblStep1, lblStep2})
        label->setWordWrap(true);
    memoStep3 = new QPlainTextEdit(howTo);
    memoStep3->setReadOnly(true);
    memoStep3->setFixedHeight(70);
    cboHowTo = new QComboBox(howTo);
    cboHowTo->addItems(HowToChoices());
    cboHowTo->setCurrentIndex(0);
    // Picking another example rebuilds only the step 4 text.
    connect(cboHowTo, &QComboBox::currentIndexChanged, this, &TfrmDwindow::updateStep4);
    memoStep4 = new QPlainTextEdit(howTo);
    memoStep4->setReadOnly(true);
    memoStep4->setFixedHeight(60);
    auto *howToLayout = new QVBoxLayout(howTo);
    howToLayout->addWidget(new QLabel(QStringLiteral("<b>Step 1</b>"), howTo));
    howToLayout->addWidget(lblStep1);
    howToLayout->addWidget(new QLabel(QStringLiteral("<b>Step 2</b>"), howTo));
    howToLayout->addWidget(lblStep2);
    howToLayout->addWidget(new QLabel(QStringLiteral("<b>Step 3</b>"), howTo));
    howToLayout->addWidget(memoStep3);
    howToLayout->addWidget(new QLabel(QStringLiteral("<b>Step 4</b>"), howTo));
    howToLayout->addWidget(cboHowTo);
    howToLayout->addWidget(memoStep4);
    howToLayout->addStretch(1);
    pcRight->addTab(howTo, QStringLiteral("How to Use on Your Webpage"));
    return pcRight;
}

void TfrmDwindow::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New"), this, &TfrmDwindow::newDesign);
    file->addAction(QStringLiteral("&Open..."), this, &TfrmDwindow::openDesign);
    file->addAction(QStringLiteral("&Save"), this, &TfrmDwindow::save);
    file->addAction(QStringLiteral("Save &As..."), this, &TfrmDwindow::saveAs);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    QMenu *preview = menuBar()->addMenu(QStringLiteral("&Preview"));
    preview->addAction(QStringLiteral("&Preview"), this, [this] { showRightPage(0); });
    // Calls the refresh directly, with no delay.
    preview->addAction(QStringLiteral("&Refresh Preview"), this, &TfrmDwindow::RefreshTimerTimer);
    preview->addAction(QStringLiteral("Preview In Default Browser..."), this, &TfrmDwindow::previewInBrowser);
    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    const char *const leftItems[] = {"&Window Properties", "&Title Bar Properties", "&Body Properties",
                                     "&Status Bar Properties", "&Border Properties"};
    // Five entries, one for each of the LeftTabs in the same order.
    for (int i = 0; i < 5; ++i)
        view->addAction(QString::fromLatin1(leftItems[i]), this, [this, i] { pcLeft->setCurrentIndex(i); });
    view->addSeparator();
    const char *const rightItems[] = {"&Preview", "&Script Code", "&How to Use on Your Webpage"};
    for (int i = 0; i < 3; ++i)
        view->addAction(QString::fromLatin1(rightItems[i]), this, [this, i] { showRightPage(i); });
}

// --- the design --------------------------------------------------------------------------------

Design TfrmDwindow::design() const
{
    // Reads every row from its registered editor: numbers as decimal text, lists as their index,
    // switches as "1"/"0", colours as the panel's text, and memos with CR LF breaks. A row with no
    // registered editor gets an empty value, since qobject_cast of null is null.
    Design values;
    for (const Param &param : Params()) {
        const QString name = QString::fromLatin1(param.control);
        QWidget *w = m_controls.value(name);
        QString value;
        if (auto *spin = qobject_cast<QSpinBox *>(w))
            value = QString::number(spin->value());
        else if (auto *list = qobject_cast<QComboBox *>(w))
            value = QString::number(list->currentIndex());
        else if (auto *check = qobject_cast<QCheckBox *>(w))
            value = check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto *panel = qobject_cast<TColorPanel *>(w))
            value = panel->Text();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            value = edit->text();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            value = WithCrLf(memo->toPlainText());
        values.insert(name, value);
    }
    return values;
}

// Only the keys in Values are set, and keys without an editor are skipped. A number or index that
// is no integer becomes 0 through toInt, and spin boxes clamp to their range. Memos get LF breaks
// back from the stored CR LF.
void TfrmDwindow::setDesign(const Design &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QWidget *w = m_controls.value(it.key());
        if (auto *spin = qobject_cast<QSpinBox *>(w))
            spin->setValue(it.value().toInt());
        else if (auto *list = qobject_cast<QComboBox *>(w))
            list->setCurrentIndex(it.value().toInt());
        else if (auto *check = qobject_cast<QCheckBox *>(w))
            check->setChecked(it.value() == QLatin1String("1"));
        else if (auto *panel = qobject_cast<TColorPanel *>(w))
            panel->SetText(it.value());
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setText(it.value());
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->setPlainText(QString(it.value()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

// Compares built scripts rather than the values, so only a change that alters the script counts as
// a change.
bool TfrmDwindow::isModified() const
{
    return BuildWindowScript(design()) != m_savedScript;
}

// Restarts the single-shot timer, so a burst of edits gives a single refresh.
void TfrmDwindow::designChanged()
{
    if (!m_loading)
        RefreshTimer->start();
}

// An empty name starts no refresh, because the refresh would put "DHTMLWindow1" into the field
// while it is being retyped; step 4 still follows every keystroke.
void TfrmDwindow::windowNameChanged()
{
    if (!m_loading && !static_cast<QLineEdit *>(m_controls.value(QStringLiteral("aWindowName")))->text().isEmpty())
        RefreshTimer->start();
    updateStep4();
}

// Hands the four hidden font controls of Part to the font dialog and writes back what it returns;
// a cancelled dialog changes nothing.
void TfrmDwindow::editFont(const QString &part)
{
    auto *color = static_cast<TColorPanel *>(control(QLatin1Char('a') + part + QStringLiteral("FontColor")));
    auto *family = static_cast<QLineEdit *>(control(QLatin1Char('a') + part + QStringLiteral("FontFamily")));
    auto *size = static_cast<QSpinBox *>(control(QLatin1Char('a') + part + QStringLiteral("FontSize")));
    auto *style = static_cast<QComboBox *>(control(QStringLiteral("cbo") + part + QStringLiteral("FontStyle")));
    WindowFont font{color->Text(), family->text(), size->value(), style->currentIndex()};
    if (!EditWindowFont(this, font))
        return;
    // m_loading keeps the four writes from each restarting the timer; a single start follows them.
    m_loading = true;
    color->SetText(font.color);
    family->setText(font.family);
    size->setValue(font.size);
    style->setCurrentIndex(font.style);
    m_loading = false;
    RefreshTimer->start();
}

// --- preview -------------------------------------------------------------------------------------

// Every designer previews from its own copy of the shipped samples, so two designers never write
// over each other's script and the shipped files stay as they are.
void TfrmDwindow::preparePreviewFolder()
{
    // Shared by all designers, so each gets its own folder: "dhtmlwindow-1/", "dhtmlwindow-2/" and
    // so on.
    static int counter = 0;
    const QString temp = GeneralUtils::PrivateTempFolder();
    // Without a temp folder m_previewFolder stays empty, and refreshes then skip writing and
    // loading the preview.
    if (temp.isEmpty())
        return;
    m_previewFolder = temp + QStringLiteral("dhtmlwindow-%1/").arg(++counter);
    // A leftover folder of the same name is removed first, as QFile::copy does not overwrite
    // existing files.
    QDir(m_previewFolder).removeRecursively();
    CopyFolder(Globals().ProgramFolder + QStringLiteral("Samples/"), m_previewFolder);
}

// Called both by the timer and directly; stopping first drops a refresh that is still pending.
void TfrmDwindow::RefreshTimerTimer()
{
    RefreshTimer->stop();
    if (m_loading)
        return;
    auto *name = static_cast<QLineEdit *>(m_controls.value(QStringLiteral("aWindowName")));
    // The script always gets a name: an empty field is filled with the same default
    // EffectiveWindowName uses.
    if (name->text().trimmed().isEmpty())
        name->setText(QStringLiteral("DHTMLWindow1"));
    const QString script = BuildWindowScript(design());
    memoScriptCode->setPlainText(script);
    if (m_previewFolder.isEmpty())
        return;
    // The script goes into myWindow.js of the preview copy, and test.html from the copied samples
    // is then reloaded to pick it up.
    GeneralUtils::WriteFileText(script.toUtf8(), m_previewFolder + QStringLiteral("myWindow.js"));
    wb->setUrl(QUrl::fromLocalFile(m_previewFolder + QStringLiteral("test.html")));
}

// Refreshes first, so the browser gets the current script.
void TfrmDwindow::previewInBrowser()
{
    RefreshTimerTimer();
    XRFiles::OpenWithAssociatedApp(m_previewFolder + QStringLiteral("test.html"), this);
}

// Also schedules a refresh, so the page shown is up to date.
void TfrmDwindow::showRightPage(int index)
{
    pcRight->setCurrentIndex(index);
    RefreshTimer->start();
}

void TfrmDwindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Starts the delay chain on every show, so the preview is rebuilt each time the window
    // appears.
    timerDelay->start();
}

// --- files ---------------------------------------------------------------------------------------

void TfrmDwindow::updateCaption()
{
    setWindowTitle(QStringLiteral("DHTML Window Designer - ") + m_fileName);
}

void TfrmDwindow::updateStep4()
{
    const auto *name = static_cast<QLineEdit *>(m_controls.value(QStringLiteral("aWindowName")));
    // The example is built from the trimmed name as typed, so an empty field gives an example with
    // an empty name.
    memoStep4->setPlainText(HowToExample(cboHowTo->currentIndex(), name->text().trimmed()));
}

void TfrmDwindow::updateHowTo()
{
    // Until the first save the file name passed on is empty, even though m_fileName holds
    // "[Untitled]".
    const HowTo howTo = BuildHowTo(m_howToStarted, m_untitled ? QString() : m_fileName);
    lblStep1->setText(howTo.step1);
    lblStep2->setText(howTo.step2);
    memoStep3->setPlainText(howTo.step3);
    updateStep4();
}

void TfrmDwindow::loadDesign(const Design &values, const QString &fileName, bool untitled)
{
    // The old script is cleared at once; the queued refresh below writes the new one.
    memoScriptCode->clear();
    m_loading = true;
    // The values are set under m_loading, followed by a single refresh.
    setDesign(values);
    m_loading = false;
    RefreshTimer->start();
    m_fileName = fileName;
    m_untitled = untitled;
    // The baseline is taken after setDesign, so the design just loaded counts as unmodified.
    m_savedScript = BuildWindowScript(design());
    m_howToStarted = true;
    updateCaption();
    updateHowTo();
}

bool TfrmDwindow::loadDesignFile(const QString &fileName)
{
    QByteArray bytes;
    QString error;
    const QString cannotOpen = QStringLiteral("The design file could not be opened:\n\n") + fileName
                               + QStringLiteral("\n\n");
    // The size is checked before reading, so a large file is never loaded into memory.
    if (QFileInfo(fileName).size() > MaxDesignFileSize) {
        ShowWarning(this, cannotOpen + QStringLiteral("It is too large to be a DHTML window design."));
        return false;
    }
    if (!GeneralUtils::ReadFileText(fileName, bytes, &error)) {
        ShowWarning(this, cannotOpen + error);
        return false;
    }
    // Bytes that look binary are not parsed at all; the generic message below covers them whenever
    // no error text is set.
    const std::optional<Design> values = GeneralUtils::LooksBinary(bytes)
                                             ? std::nullopt
                                             : ParseDesignFile(QString::fromUtf8(bytes), error);
    if (!values) {
        ShowWarning(this, cannotOpen + (error.isEmpty() ? QStringLiteral("It holds no DHTML window design.") : error));
        return false;
    }
    loadDesign(*values, fileName, false);
    return true;
}

bool TfrmDwindow::saveDesignFile(const QString &fileName)
{
    // The empty name counts as "DHTMLWindow1" here, so only a name that was typed can be refused.
    const QString name = EffectiveWindowName(design());
    if (!IsValidWindowName(name)) {
        ShowWarning(this, QStringLiteral("\"") + name
                              + QStringLiteral("\" cannot be used as a window name. Please choose a name that starts "
                                               "with a letter and holds only letters, digits and \"_\"."));
        return false;
    }
    // The refresh puts the current script into the memo (and the default name into an empty field)
    // before that script is copied.
    RefreshTimerTimer();
    // The memo gives LF breaks; the script file gets CR LF.
    const QString script = memoScriptCode->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QString error;
    // The design file is written first; when that fails the state stays as it was and the save
    // reports failure.
    if (!GeneralUtils::WriteFileText(BuildDesignFile(design()).toUtf8(), fileName, &error)) {
        ShowWarning(this, error);
        return false;
    }
    // The new name and baseline are recorded once the design is written. A failed script write is
    // only warned about, and the save still counts as done.
    m_fileName = fileName;
    m_untitled = false;
    m_savedScript = BuildWindowScript(design());
    m_howToStarted = true;
    updateCaption();
    if (!GeneralUtils::WriteFileText(script.toUtf8(), ScriptFileFor(fileName), &error))
        ShowWarning(this, error);
    updateHowTo();
    return true;
}

bool TfrmDwindow::saveAs()
{
    QFileDialog dialog(this, QStringLiteral("Save As"), Globals().WorkingFolder, DesignFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // An untitled design suggests "Untitled.dwd", otherwise its current file.
    dialog.selectFile(m_untitled ? QStringLiteral("Untitled.dwd") : m_fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // A name without ".dwd" gets it added; a ".js" name gives nothing and is refused below.
    const std::optional<QString> fileName = DesignFileName(dialog.selectedFiles().first());
    if (!fileName) {
        ShowWarning(this, QStringLiteral("A design cannot be saved under a \".js\" name: its script is written "
                                         "beside it under that name. Please choose a \".dwd\" name."));
        return false;
    }
    return saveDesignFile(*fileName);
}

bool TfrmDwindow::save()
{
    // A design that has never been saved goes through the file dialog.
    return m_untitled ? saveAs() : saveDesignFile(m_fileName);
}

bool TfrmDwindow::askToSaveChanges()
{
    // Returns true when the caller may go on: nothing changed, No was chosen, or the save worked
    // and left nothing changed.
    if (!isModified())
        return true;
    const PromptButton answer = AskQuestion(
        QStringLiteral("The current file has changed.\n\nDo you want to save the changes?"), windowTitle(),
        PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    if (answer == PromptButton::Cancel)
        return false;
    // A save cancelled in the file dialog returns false here, so the pending action is dropped.
    if (answer == PromptButton::Yes)
        return save() && !isModified();
    return true;
}

bool TfrmDwindow::newDesign()
{
    // The question comes before anything is replaced; Cancel keeps the current design.
    if (!askToSaveChanges())
        return false;
    loadDesign(DefaultDesign(), Untitled, true);
    return true;
}

bool TfrmDwindow::openDesign()
{
    if (!askToSaveChanges())
        return false;
    // A cancelled open dialog returns false, after any changes may already have been saved.
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), Globals().WorkingFolder,
                                                          DesignFilter);
    return !fileName.isEmpty() && loadDesignFile(fileName);
}

void TfrmDwindow::closeEvent(QCloseEvent *event)
{
    // A refused question keeps the window, and so also the owner window whose closer asked.
    if (!askToSaveChanges()) {
        event->ignore();
        return;
    }
    // Pending refreshes are stopped, so none runs on a window that is closing.
    RefreshTimer->stop();
    timerDelay->stop();
    event->accept();
}

void ShowDHTMLWindowDesigner(QWidget *owner)
{
    // The owner is remembered only to close the designers with it; the designer itself has no
    // parent, so it has its own task-bar entry and lives beside the main window.
    if (!owner)
        owner = ApplicationOwner();
    if (owner) {
        QWidget *window = owner->window();
        // Looks only among the window's direct children, where the closer is created, so a second
        // call adds no second filter.
        if (!window->findChild<QObject *>(DesignerCloserName, Qt::FindDirectChildrenOnly)) {
            auto *closer = new DesignerCloser(window);
            closer->setObjectName(DesignerCloserName);
            window->installEventFilter(closer);
        }
    }
    // Each call opens a new designer, so several can be open at once.
    auto *designer = new TfrmDwindow;
    designer->show();
    designer->raise();
    designer->activateWindow();
}
