#pragma once
// The small sample-page view of the page-colour dialogs. The sample names its background
// picture "~quick.img"; the picture is handed to the view in memory, so no temporary copy is
// written anywhere.
#include <QByteArray>
#include <QString>

class QTextBrowser;

QTextBrowser *CreatePagePreview(QWidget *parent);
// Shows Html, with the file Picture (when it exists) as "~quick.img".
void ShowPagePreview(QTextBrowser *view, const QByteArray &html, const QString &picture);
// The open-picture filter of the program's picture types ("Image Files (*.gif *.jpg)").
QString PictureFileFilter();
