/*
 * Builds the contact dialog: a large heading, two bold italic lines, the contact page address in
 * blue, and an OK button centered below, stacked in a vertical layout inside a fixed-size box. A
 * left click on the address label opens whatever text the label shows with its associated
 * application.
 */
#include "shell/help/ContactForm.h"

#include "platform/HeadLabel.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

const QString MakerContactPageURL = QStringLiteral("https://velvor.example/contact/");

namespace {

QLabel *boldItalicLine(const QString &text, QWidget *parent)
{
    // Bold italic, centered and wrapping, so long lines fit the fixed width.
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmContact::TfrmContact(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Contact Velvor Software: velvor.example"));
    setF1Help(false);

    lblHeading = new TqvHeadLabel(QStringLiteral("We are here to help"), this);
    QFont heading = lblHeading->font();
    // Four points larger than the default font, and bold.
    heading.setPointSize(heading.pointSize() + 4);
    heading.setBold(true);
    lblHeading->setFont(heading);
    lblHeading->setAlignment(Qt::AlignHCenter);
    auto *about = boldItalicLine(
        QStringLiteral("This is where you will find Software Help, Sales Help, Web Hosting Info, and More!"), this);
    auto *invitation = boldItalicLine(QStringLiteral("Come and visit us on the web:"), this);
    // The label's text is the address itself, and the event filter opens that text.
    lblWebsite = boldItalicLine(MakerContactPageURL, this);
    QPalette blue = lblWebsite->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblWebsite->setPalette(blue);
    lblWebsite->setCursor(Qt::PointingHandCursor);
    lblWebsite->installEventFilter(this);
    btnOK = new QPushButton(Globals().OKButtonCaption, this);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // Equal stretches on both sides center the button.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(about);
    layout->addWidget(invitation);
    layout->addWidget(lblWebsite);
    layout->addLayout(buttons);
    // The width is fixed at 400; the height is the layout's preferred height plus 20.
    setFixedSize(400, layout->sizeHint().height() + 20);
}

bool TfrmContact::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblWebsite && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        GeneralUtils::OpenWithAssociatedApp(lblWebsite->text(), nullptr);
        // Swallowing the press keeps the label from handling it as well.
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

void ShowContactBox()
{
    TfrmContact contact(ApplicationOwner());
    // Modal; the box is destroyed on return.
    contact.exec();
}
