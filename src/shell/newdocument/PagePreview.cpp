/*
 * Helpers the page-colour dialogs share: they build and fill a read-only sample view, make colour
 * buttons and ask for a background picture.
 */
#include "shell/newdocument/PagePreview.h"

#include "platform/ColorPickerButton.h"
#include "platform/StartupGlobals.h"

#include <QFileDialog>

#include <QFileInfo>
#include <QImage>
#include <QTextBrowser>
#include <QUrl>

QTextBrowser *CreatePagePreview(QWidget *parent)
{
    auto *view = new QTextBrowser(parent);
    view->setOpenLinks(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFont(QFont(QStringLiteral("Arial"), 10));
    view->setMinimumSize(200, 130);
    return view;
}

void ShowPagePreview(QTextBrowser *view, const QByteArray &html, const QString &picture)
{
    QImage image;
    // A blank or missing path leaves the image empty. The empty image still replaces any earlier
    // one under the same name, so a removed picture disappears from the sample.
    if (!picture.isEmpty() && QFileInfo(picture).isFile())
        image.load(picture);
    // The resource is added before setHtml, so the body's background reference finds it when the
    // page is laid out.
    view->document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("~quick.img")), image);
    view->setHtml(QString::fromUtf8(html));
}

QString PictureFileFilter()
{
    QString types = Globals().ImageFileFilter;
    types.replace(QLatin1Char(';'), QLatin1Char(' '));
    // For example, an empty filter with extensions "*.gif;*.jpg" becomes "Image Files (*.gif
    // *.jpg)".
    if (types.isEmpty())
        types = QStringLiteral("Image Files (")
                + QString(Globals().ImageFileExts).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return types;
}

ColorPickerButton *CreatePageColorButton(QWidget *parent, const QColor &color)
{
    auto *button = new ColorPickerButton(parent);
    button->setMoreColorsText(QStringLiteral("More Colors"));
    button->setColor(color);
    return button;
}

QString ChooseBackgroundPicture(QWidget *parent, const QString &current)
{
    const QString start = current.isEmpty() ? Globals().BackgroundImagesFolder : current;
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), start, PictureFileFilter());
}
