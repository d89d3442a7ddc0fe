/*
 * ShowAreawrightAbout shows the about box as a modal dialog. The dialog lives on the stack and
 * exec blocks until it closes. The widgets belong to the dialog through its layout, its link label
 * opens the address through OpenWithAssociatedApp, and the default button accepts the dialog.
 */
#include "imagemap/window/AreawrightAboutForm.h"

#include "platform/GifResource.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void ShowAreawrightAbout(QWidget *parent)
{
    QDialog about(parent);
    about.setObjectName(QStringLiteral("frmAreawrightAbout"));
    about.setWindowTitle(QStringLiteral("About"));
    auto *layout = new QVBoxLayout(&about);
    auto *picture = new QLabel;
    GeneralUtils::LoadGIFResource(QStringLiteral("AW_ABOUT"), picture);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral(" Version 4.0")), 0, Qt::AlignHCenter);
    // The address is HTML-escaped because the label shows rich text, so it appears and links as
    // written.
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(MakerWebAddress.toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QObject::connect(link, &QLabel::linkActivated, &about,
                     [&about](const QString &address) { XRFiles::OpenWithAssociatedApp(address, &about); });
    layout->addWidget(link, 0, Qt::AlignHCenter);
    auto *cool = new QPushButton(QStringLiteral("Cool!"));
    cool->setDefault(true);
    QObject::connect(cool, &QPushButton::clicked, &about, &QDialog::accept);
    layout->addWidget(cool, 0, Qt::AlignHCenter);
    about.exec();
}
