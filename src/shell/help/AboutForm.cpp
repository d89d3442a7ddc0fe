/*
 * Builds the borderless About dialog and the function that shows it. Without its picture resource,
 * the box keeps a plain layout with the version, the address and the OK button. With the picture,
 * the box takes the picture's size, the labels and button are placed at fixed points over it, and
 * a scrolling credits panel is added, which starts when the box is shown. The event filter opens
 * the address on a left click and moves the box when the picture or the credits are pressed.
 */
#include "shell/help/AboutForm.h"

#include "documents/AppSounds.h"
#include "platform/GifResource.h"
#include "platform/Pictures.h"
#include "platform/ShellOpen.h"
#include "shell/help/Marquee.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

const QString MakerHomePageURL = QStringLiteral("https://velvor.example/");

// Groups of lines, each group closed by an empty string; the panel scrolls them in this order.
QStringList AboutCredits()
{
    return {
        QStringLiteral("Mara Lindqvist"),
        QStringLiteral("Lead Developer"),
        QString(),
        QStringLiteral("Tobias Okafor"),
        QStringLiteral("Visual Editing"),
        QString(),
        QStringLiteral("Priya Venkataraman"),
        QStringLiteral("Publishing and Site Maps"),
        QString(),
        QStringLiteral("Henrik Castell"),
        QStringLiteral("Image-Map Editor"),
        QString(),
        QStringLiteral("Sofia Marchetti"),
        QStringLiteral("User Interface Design"),
        QString(),
        QStringLiteral("Daniel Reyes"),
        QStringLiteral("Quality Assurance"),
        QString(),
        QStringLiteral("Yuki Tanabe"),
        QStringLiteral("Documentation and Help"),
        QString(),
        QStringLiteral("Leonie Brandt"),
        QStringLiteral("Product Management"),
        QString(),
        QStringLiteral("Thank You!"),
        QStringLiteral("To everyone who builds the web"),
        QStringLiteral("with Velvor HTML Editor:"),
        QStringLiteral("your ideas shape every release."),
        QString(),
        QStringLiteral("Toolbar Icons"),
        QStringLiteral("Courtesy of Pixelgarden Studio"),
        QString(),
        QStringLiteral("About Box Artwork"),
        QStringLiteral("Courtesy of Northlight Graphics"),
        QString(),
    };
}

TfrmAbout::TfrmAbout(QWidget *parent) : DialogBase(parent)
{
    InitPictureResources();
    setWindowTitle(QStringLiteral("About"));
    // The box is frameless, so there is no caption to drag; the event filter supplies the moving
    // instead.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setF1Help(false);

    // No layout is used: each child is placed with move and sized with adjustSize.
    imgAbout = new QLabel(this);
    lblVersion = new QLabel(this);
    QFont bold = lblVersion->font();
    bold.setBold(true);
    lblVersion->setFont(bold);
    QPalette yellow = lblVersion->palette();
    yellow.setColor(QPalette::WindowText, Qt::yellow);
    lblVersion->setPalette(yellow);
    lblWebsite = new QLabel(this);
    lblWebsite->setCursor(Qt::PointingHandCursor);
    lblWebsite->installEventFilter(this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // The layout without a picture: a plain box with the version and the button.
    resize(320, 140);
    lblVersion->move(16, 16);
    lblWebsite->move(16, 56);
    btnOK->move(224, 96);

    // On failure the constructor returns here, so the plain layout stays and marquee stays null,
    // which showEvent checks.
    m_pictureLoaded = GeneralUtils::LoadGIFResource(QStringLiteral("ABOUTIMAGE"), imgAbout);
    if (!m_pictureLoaded)
        return;
    imgAbout->adjustSize();
    imgAbout->installEventFilter(this);
    // The box is exactly the picture's size, so the positions that follow are points on the
    // picture.
    setFixedSize(imgAbout->size());
    lblWebsite->move(276, 339);
    btnOK->move(440, 312);
    lblVersion->move(35, 150);

    // The panel's Window colour becomes the fill behind the rendered credits.
    marquee = new TddgMarquee(this);
    marquee->setGeometry(136, 120, 341, 145);
    QPalette colours = marquee->palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    marquee->setPalette(colours);
    marquee->Justify = TJustification::tjCenter;
    marquee->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // At the end of the credits the scroll starts over instead of stopping.
    marquee->ContinuousScroll = true;
    marquee->SetItems(AboutCredits());
    // Presses on the panel drag the box just like presses on the picture.
    marquee->installEventFilter(this);
}

void TfrmAbout::setVersion(const QString &versionText)
{
    lblVersion->setText(QStringLiteral("Version ") + versionText);
    // Without a layout, the label must be resized to fit its new text.
    lblVersion->adjustSize();
}

void TfrmAbout::setWebsite(const QString &url)
{
    // A click opens this stored address, not the label's text.
    m_website = url;
    lblWebsite->setText(url);
    lblWebsite->adjustSize();
}

void TfrmAbout::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    // The credits render only when the box is shown, using the panel's size at that moment; when
    // the picture failed there is no panel.
    if (marquee)
        marquee->SetRunning(true);
}

void TfrmAbout::moveEvent(QMoveEvent *event)
{
    DialogBase::moveEvent(event);
    // Any move of the window clears the flag, so isDragging is true only from a press until the
    // move it starts.
    m_dragging = false;
}

bool TfrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (watched == lblWebsite && press->button() == Qt::LeftButton) {
            GeneralUtils::OpenWithAssociatedApp(m_website, this);
            // Returning true swallows the press.
            return true;
        }
        if ((watched == imgAbout || watched == marquee) && press->button() == Qt::LeftButton) {
            // The borderless box moves with the mouse, as a window does by its caption.
            m_dragging = true;
            if (QWindow *window = windowHandle())
                window->startSystemMove();
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void ShowAboutBox(const QString &versionText, const QString &websiteURL)
{
    GeneralUtils::PlayAppSound(QStringLiteral("velvor.wav"));
    TfrmAbout about(ApplicationOwner());
    about.setVersion(versionText);
    about.setWebsite(websiteURL);
    // Modal; the box is destroyed when this function returns.
    about.exec();
}
