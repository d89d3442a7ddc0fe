#include "documents/dialogs/AskAboutAppForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {
const QString kPrompt1 = QStringLiteral("The '%1' program could not be found at the following location:");
}

TfrmAskAboutApp::TfrmAskAboutApp(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Program Not Found"));
    setF1Help(false);
    lblPrompt1 = new QLabel(kPrompt1, this);
    lblPrompt1->setWordWrap(true);
    // A path has no blanks to wrap at: the box grows to show it on one line.
    lblPrompt2 = new QLabel(this);
    lblPrompt2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/PROGRAMPICTURE")));
    btnGoGetIt = new QPushButton(QStringLiteral("Go Get It !"), this);
    btnBrowseForIt = new QPushButton(QStringLiteral("Find It ..."), this);
    connect(btnGoGetIt, &QPushButton::clicked, this, [this] { done(mpGoGetIt); });
    connect(btnBrowseForIt, &QPushButton::clicked, this, [this] { done(mpFindIt); });

    auto *layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(lblPrompt1, 0, 1);
    layout->addWidget(lblPrompt2, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnGoGetIt);
    buttons->addWidget(btnBrowseForIt);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // The text takes the width the picture does not need.
    layout->setColumnStretch(1, 1);
    layout->setHorizontalSpacing(12);
    lblPrompt1->setMinimumWidth(360);
}

void TfrmAskAboutApp::fitToText()
{
    // A path wider than most of the screen is shown over several lines, broken after its
    // separators; the label then reads the path with invisible break points in it.
    const QScreen *screen = this->screen();
    const int widest = screen ? screen->availableGeometry().width() * 3 / 4 : 960;
    const QString path = lblPrompt2->text();
    if (lblPrompt2->fontMetrics().horizontalAdvance(path) > widest - 120) {
        lblPrompt2->setWordWrap(true);
        lblPrompt2->setMinimumWidth(widest - 120);
        lblPrompt2->setText(QString(path).replace(QLatin1Char('/'), QStringLiteral("/\u200B")));
    }
    // The wrapped first line gets the height it needs at the width the box takes.
    adjustSize();
}

int AskAboutMissingProgram(const QString &name, const QString &path)
{
    TfrmAskAboutApp dialog(ApplicationOwner());
    dialog.lblPrompt1->setText(QString(kPrompt1).replace(QStringLiteral("%1"), name));
    dialog.lblPrompt2->setText(path);
    dialog.fitToText();
    switch (dialog.exec()) {
    case mpGoGetIt: return mpGoGetIt;
    case mpFindIt: return mpFindIt;
    case QDialog::Rejected: return mpClosed;
    default: return mpOther;
    }
}
