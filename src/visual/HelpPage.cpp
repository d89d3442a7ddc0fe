/*
 * Builds the help page as a row of seven buttons above a preview browser; each button calls
 * HelpButtonClick with its index, which is also its HelpButton value. Back and Forward start
 * disabled and then follow the browser's CommandStateChanged signal. Contents, A to Z and
 * Organised load local help files and show a failed load in an error prompt. Print runs the print
 * dialog and hands a printer on the heap to the browser, which frees it when printing finishes.
 */
#include "visual/HelpPage.h"

#include "common/GeneralUtils.h"
#include "platform/AppPaths.h"
#include "platform/PromptService.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"
#include "visual/PreviewBrowser.h"
#include "visual/PreviewTest.h"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

THelpPage::THelpPage(QWidget *parent) : QWidget(parent)
{
    // Indexed by HelpButton value, so the order of these captions must match the enum.
    static const char *const captions[] = {"Back",      "Forward", "Contents",       "A to Z",
                                           "Organised", "Print",   "View Externally"};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    for (int tag = 0; tag < 7; ++tag) {
        m_buttons[tag] = new QPushButton(QString::fromLatin1(captions[tag]), this);
        m_buttons[tag]->setProperty("tag", tag);
        connect(m_buttons[tag], &QPushButton::clicked, this, [this, tag] { HelpButtonClick(tag); });
        buttons->addWidget(m_buttons[tag]);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    m_browser = new TPreviewBrowser(this);
    layout->addWidget(m_browser, 1);
    m_buttons[Back]->setEnabled(false);
    m_buttons[Forward]->setEnabled(false);
    connect(m_browser, &TPreviewBrowser::CommandStateChanged, this, [this](bool back, bool forward) {
        m_buttons[Back]->setEnabled(back);
        m_buttons[Forward]->setEnabled(forward);
    });
}

QPushButton *THelpPage::Button(int tag) const
{
    return tag >= 0 && tag < 7 ? m_buttons[tag] : nullptr;
}

QString THelpPage::CurrentAddress() const
{
    const QUrl url = m_browser->url();
    // about:blank counts as no page, so ShowFirstPage still loads the contents while the browser
    // holds only the blank page.
    return url.isEmpty() || url == QUrl(QStringLiteral("about:blank")) ? QString() : url.toString();
}

void THelpPage::ShowFirstPage()
{
    if (CurrentAddress().isEmpty())
        HelpButtonClick(Contents);
}

void THelpPage::HelpButtonClick(int tag)
{
    QString error;
    // Stays true for the buttons that cannot fail, so only a failed NavigateBrowser leads to the
    // error prompt below.
    bool navigated = true;
    switch (tag) {
    case Back: m_browser->back(); break;
    case Forward: m_browser->forward(); break;
    case Contents: navigated = NavigateBrowser(m_browser, Globals().HelpIndexPath, &error); break;
    case AtoZ:
        navigated = NavigateBrowser(m_browser, Globals().ProgramFolder + QStringLiteral("wdghtml/alist.html"), &error);
        break;
    case Organised:
        navigated = NavigateBrowser(m_browser, Globals().ProgramFolder + QStringLiteral("wdghtml/olist.html"), &error);
        break;
    case Print: printPage(); break;
    case ViewExternally:
        // Does nothing before the first page is shown; a local file is opened by its path, and any
        // other address by its text.
        if (!CurrentAddress().isEmpty())
            GeneralUtils::OpenWithAssociatedApp(
                m_browser->url().isLocalFile() ? m_browser->url().toLocalFile() : m_browser->url().toString(), this);
        break;
    default: break;
    }
    if (!navigated)
        ShowPrompt({error, ApplicationTitle(), PromptIcon::Error, PromptButton::Ok, PromptButton::None, this});
}

void THelpPage::printPage()
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    QPrintDialog dialog(printer, this);
    // On cancel the printer never reaches the browser, so it is freed here.
    if (dialog.exec() != QDialog::Accepted) {
        delete printer;
        return;
    }
    // The page is printed in the background; the printer lives until it is done.
    connect(
        m_browser, &TPageView::PrintFinished, this, [printer](bool) { delete printer; }, Qt::SingleShotConnection);
    m_browser->print(printer);
}
