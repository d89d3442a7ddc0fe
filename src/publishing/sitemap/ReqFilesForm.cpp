/*
 * Lists the site-map files in their folder through a QFileSystemModel that shows only files whose
 * names match the given list. The name filters and the root path are set in showEvent, so the view
 * fills when the dialog opens, not when it is built. "Upload Now" accepts the dialog, and that
 * result is what ShowRequiredFiles reports. "Submit to Google" opens the information page without
 * closing the dialog.
 */
#include "publishing/sitemap/ReqFilesForm.h"

#include "platform/DialogBase.h"
#include "platform/ShellOpen.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

const QString SubmitSiteMapInfoAddress = QStringLiteral("https://www.velvor.example/sitewalker/submit-sitemap.html");

TwinReqFiles::TwinReqFiles(const QString &folder, const QStringList &files, QWidget *parent)
    : QDialog(parent), m_folder(folder), m_files(files)
{
    setObjectName(QStringLiteral("winReqFiles"));
    setWindowTitle(QStringLiteral("Files to Upload"));
    auto *layout = new QVBoxLayout(this);

    auto *header = new QLabel(QStringLiteral("Files to Upload"), this);
    QFont headerFont = header->font();
    headerFont.setBold(true);
    // The header is 1.4 times the dialog's font size, so 9 points becomes 12.6.
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.4);
    header->setFont(headerFont);
    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_ArrowUp).pixmap(32, 32));
    auto *headerRow = new QHBoxLayout;
    headerRow->addWidget(header, 1);
    headerRow->addWidget(picture);
    layout->addLayout(headerRow);

    auto *intro = new QLabel(
        QStringLiteral("When you put your form online you need to upload all of the files listed below."), this);
    intro->setAlignment(Qt::AlignCenter);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *group = new QGroupBox(QStringLiteral("Required Files"), this);
    auto *groupLayout = new QVBoxLayout(group);
    auto *text = new QLabel(QStringLiteral("The following files were created for your sitemap.  You must upload all "
                                           "these files to your server and then click the \"Submit To Google\" button "
                                           "to notify Google where your sitemap exists and where to find it."),
                            group);
    text->setWordWrap(true);
    m_model = new QFileSystemModel(this);
    // Only files are listed, hidden ones included; subfolders and the dot entries never show.
    m_model->setFilter(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // With disabling turned off, files that fail the name filters are hidden rather than shown
    // greyed out.
    m_model->setNameFilterDisables(false);
    lstFiles = new QListView(group);
    // Several files can be selected and dragged out together.
    lstFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFiles->setDragEnabled(true);
    lstFiles->setModel(m_model);
    groupLayout->addWidget(text);
    groupLayout->addWidget(lstFiles, 1);
    layout->addWidget(group, 1);

    btnUploadNow = new QPushButton(QStringLiteral("&Upload Now"), this);
    btnSubmit = new QPushButton(QStringLiteral("Submit to Google"), this);
    // With auto-default off, giving this button focus does not make Enter press it.
    btnSubmit->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnUploadNow);
    buttons->addWidget(btnSubmit);
    layout->addLayout(buttons);
    resize(520, 420);

    // Accepting makes exec return Accepted, which is the only way ShowRequiredFiles returns true;
    // Esc or the close box give false.
    connect(btnUploadNow, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnSubmit, &QPushButton::clicked, this,
            [this] { XRFiles::OpenWithAssociatedApp(SubmitSiteMapInfoAddress, this); });
}

QString TwinReqFiles::fileFilter() const
{
    QString filter;
    // Only the file-name part of each path is kept, so "/out/sitemap.xml" and "/out/urllist.txt"
    // give "sitemap.xml;urllist.txt;".
    for (const QString &file : m_files)
        filter += QFileInfo(file).fileName() + QLatin1Char(';');
    return filter;
}

void TwinReqFiles::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QStringList names;
    for (const QString &file : m_files)
        names << QFileInfo(file).fileName();
    // The model shows only what exists under m_folder, so a listed file that is absent from the
    // folder simply does not appear. The model reads the folder in the background, so the list can
    // fill a moment after the dialog appears.
    m_model->setNameFilters(names);
    lstFiles->setRootIndex(m_model->setRootPath(m_folder));
}

bool ShowRequiredFiles(const QString &folder, const QStringList &files)
{
    TwinReqFiles dialog(folder, files, ApplicationOwner());
    return dialog.exec() == QDialog::Accepted;
}
