#pragma once
// The parts the page-colour dialogs (Quick Start, Document Properties) share: the sample-page
// view, the colour buttons and the background-picture choice. The sample names its background
// picture "~quick.img"; the picture is handed to the view in memory, so no temporary copy is
// written anywhere.
#include <QByteArray>
#include <QColor>
#include <QString>

class ColorPickerButton;
class QTextBrowser;
class QWidget;

QTextBrowser *CreatePagePreview(QWidget *parent);
// Shows Html, with the file Picture (when it exists) as "~quick.img".
void ShowPagePreview(QTextBrowser *view, const QByteArray &html, const QString &picture);
// The open-picture filter of the program's picture types ("Image Files (*.gif *.jpg)").
QString PictureFileFilter();
// A colour button with "More Colors" and no default entry, showing Color.
ColorPickerButton *CreatePageColorButton(QWidget *parent, const QColor &color);
// Asks for a background picture, starting at Current or else in the background pictures folder;
// empty when cancelled.
QString ChooseBackgroundPicture(QWidget *parent, const QString &current);
