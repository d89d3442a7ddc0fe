/*
 * Provides the common base of the dialogs and the small helpers they share. The constructor binds
 * F1 to showHelp and, without a parent, hangs the dialog on ApplicationOwner. createButtonRow
 * builds the help, OK and Cancel buttons, and OK runs okClicked, which closes the dialog only when
 * the subclass's acceptInput agrees. The flat help and browse buttons come from one shared
 * builder, and the folder and file pickers both run one non-native QFileDialog helper.
 */
#include "platform/DialogBase.h"

#include "common/GeneralUtils.h"
#include "platform/FlatButton.h"
#include "platform/HelpUnit.h"
#include "platform/Pictures.h"
#include "platform/StartupGlobals.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

// A null parent falls back to the active modal widget or active window, which may itself be null
// when no window of the program is active.
DialogBase::DialogBase(QWidget *parent) : QDialog(parent ? parent : ApplicationOwner())
{
    InitPictureResources();
    m_f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // WindowShortcut makes F1 fire wherever focus sits inside this dialog's window, not only on
    // the dialog widget itself.
    m_f1->setContext(Qt::WindowShortcut);
    connect(m_f1, &QShortcut::activated, this, &DialogBase::showHelp);
}

void DialogBase::setF1Help(bool on)
{
    m_f1->setEnabled(on);
}

void DialogBase::showHelp()
{
    ShowHelpTopic(m_helpTopic);
}

void DialogBase::okClicked()
{
    // A false acceptInput leaves the dialog open with no result set, so the subclass must tell the
    // user itself why OK did nothing.
    if (acceptInput())
        accept();
}

QHBoxLayout *DialogBase::createButtonRow(HelpButton help)
{
    auto *row = new QHBoxLayout;
    if (help != HelpButton::None) {
        // ShownWithoutAction creates the button but leaves clicked unconnected here, so a subclass
        // can connect helpButton() to its own handler; None creates no button and helpButton()
        // stays null.
        m_helpButton = CreateHelpButton(this);
        if (help == HelpButton::Shown)
            connect(m_helpButton, &QAbstractButton::clicked, this, &DialogBase::showHelp);
        row->addWidget(m_helpButton);
    }
    row->addStretch(1);
    m_okButton = new QPushButton(Globals().OKButtonCaption, this);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &DialogBase::okClicked);
    m_cancelButton = new QPushButton(Globals().CancelButtonCaption, this);
    // Without auto-default, focusing Cancel never makes it the default, so Enter still means OK.
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_okButton);
    row->addWidget(m_cancelButton);
    return row;
}

QWidget *ApplicationOwner()
{
    // A modal dialog wins over the active window, so a dialog opened from another dialog is placed
    // over that dialog and not over the main window.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

namespace {

// The flat buttons of the dialogs: a fixed size, a single-cell glyph, square corners, no caption.
TkxFlatBtn *createFlatGlyphButton(QWidget *parent, int side, TGlyphLayout layout, const QString &glyph)
{
    InitPictureResources();
    auto *button = new TkxFlatBtn(parent);
    button->setFixedSize(side, side);
    button->SetGlyphLayout(layout);
    button->SetElliptic(false);
    button->SetGlyph(QPixmap(glyph));
    return button;
}

} // namespace

TkxFlatBtn *CreateHelpButton(QWidget *parent)
{
    TkxFlatBtn *button = createFlatGlyphButton(parent, 25, TGlyphLayout::glGlyphTop,
                                               QStringLiteral(":/pictures/HELPGLYPH"));
    button->setToolTip(QStringLiteral("Help"));
    return button;
}

TkxFlatBtn *CreateBrowseButton(QWidget *parent)
{
    return createFlatGlyphButton(parent, 21, TGlyphLayout::glGlyphLeft, QStringLiteral(":/pictures/BROWSEGLYPH"));
}

namespace {

// The dialogs are Qt's own, so they look the same everywhere and tests can answer them.
QString runFileDialog(QWidget *parent, const QString &title, const QString &start, QFileDialog::FileMode mode,
                      const QString &filter)
{
    QFileDialog dialog(parent, title, start, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // Both a cancel and an accept with no selection give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString BrowseForFolder(QWidget *parent, const QString &title, const QString &start)
{
    // An empty result from a cancelled pick is also handed to AddTrailingBackslash.
    return GeneralUtils::AddTrailingBackslash(runFileDialog(parent, title, start, QFileDialog::Directory, {}));
}

QString BrowseForFile(QWidget *parent, const QString &title, const QString &start, const QString &filter)
{
    return runFileDialog(parent, title, start, QFileDialog::ExistingFile, filter);
}
