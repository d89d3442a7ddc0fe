/*
 * A dialog that lists the usable image maps and, below them, the names of unusable pictures and
 * maps. ChooseImageMap constructs it, calls Fill and then runs it modally. Fill must come before
 * exec, since the constructor leaves both lists empty. The chosen row is a position in the Maps
 * list passed in.
 */
#include "imagemap/window/AreawrightChooseMapForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Hands the created list back through the reference, so the dialog can fill it later. The list is
// disabled because it only informs.
QWidget *CreateBadMapsPart(QListWidget *&list)
{
    auto *part = new QWidget;
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    auto *warning = new QLabel;
    warning->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    warning->setAlignment(Qt::AlignTop);
    auto *text = new QLabel(
        QStringLiteral("The following images and maps were found, but point to invalid maps or don't have "
                       "images that point to the map, so they cannot be used, please verify the HTML."));
    text->setWordWrap(true);
    row->addWidget(warning);
    row->addWidget(text, 1);
    layout->addLayout(row);
    list = new QListWidget;
    list->setObjectName(QStringLiteral("lstBadImagesAndMaps"));
    list->setEnabled(false);
    list->setMaximumHeight(90);
    layout->addWidget(list);
    return part;
}

// Bad images come first, then bad maps, each in its given order, with the names read as UTF-8.
QStringList BadMapEntries(const QByteArrayList &BadImages, const QByteArrayList &BadMaps)
{
    QStringList entries;
    for (const QByteArray &name : BadImages + BadMaps)
        entries.append(QString::fromUtf8(name));
    return entries;
}

TfrmAreawrightChooseMap::TfrmAreawrightChooseMap(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Select Image Map To Edit"));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("Velvor Area Wright - Choose Map"));
    QFont bold = header->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    header->setFont(bold);
    layout->addWidget(header);
    layout->addWidget(new QLabel(QStringLiteral("The following image maps were found in the HTML file:")));
    auto *select = new QLabel(QStringLiteral("&Select the image map you wish to modify:"));
    lstMaps = new QListWidget;
    lstMaps->setObjectName(QStringLiteral("lstMaps"));
    select->setBuddy(lstMaps);
    layout->addWidget(select);
    layout->addWidget(lstMaps, 1);
    m_badPart = CreateBadMapsPart(lstBadImagesAndMaps);
    layout->addWidget(m_badPart);
    layout->addLayout(createButtonRow(HelpButton::None));
    okButton()->setText(QStringLiteral("OK"));
    cancelButton()->setText(QStringLiteral("Cancel"));
    // OK is enabled only while a row is current. currentRow is -1 when none is.
    connect(lstMaps, &QListWidget::currentRowChanged, this, [this](int row) { okButton()->setEnabled(row >= 0); });
    // A double-click acts like pressing OK by calling okClicked.
    connect(lstMaps, &QListWidget::itemDoubleClicked, this, [this] { okClicked(); });
    okButton()->setEnabled(false);
    resize(420, 380);
}

void TfrmAreawrightChooseMap::Fill(const QByteArrayList &Maps, const QByteArrayList &BadImages,
                                   const QByteArrayList &BadMaps)
{
    for (const QByteArray &name : Maps)
        lstMaps->addItem(QString::fromUtf8(name));
    // Selecting the first row enables OK through currentRowChanged. With an empty Maps list, OK
    // stays disabled.
    if (lstMaps->count() > 0)
        lstMaps->setCurrentRow(0);
    const QStringList bad = BadMapEntries(BadImages, BadMaps);
    lstBadImagesAndMaps->addItems(bad);
    // When nothing is unusable, the part is hidden and the dialog shrinks by 120 pixels so no gap
    // remains.
    m_badPart->setVisible(!bad.isEmpty());
    if (bad.isEmpty())
        resize(width(), height() - 120);
}

int TfrmAreawrightChooseMap::SelectedIndex() const
{
    return lstMaps->currentRow();
}

int ChooseImageMap(const QByteArrayList &Maps, const QByteArrayList &BadImages, const QByteArrayList &BadMaps,
                   QWidget *parent)
{
    TfrmAreawrightChooseMap dialog(parent);
    dialog.Fill(Maps, BadImages, BadMaps);
    // Gives -1 when the dialog is cancelled. Otherwise it gives the current row, which indexes
    // Maps.
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedIndex() : -1;
}
