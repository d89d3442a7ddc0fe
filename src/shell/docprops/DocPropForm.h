#pragma once
// The Document Properties dialog: the page title, the four body colours and the background
// picture, either read from and written into the page's source text or handed in and out as
// values.
#include "platform/DialogBase.h"
#include "shell/docprops/PageProperties.h"

class ColorPickerButton;
class ColorSchemeBox;
class QLineEdit;
class QPushButton;
class QTextBrowser;

class TfrmDocProps : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmDocProps(QWidget *parent = nullptr);

    // The page-text way: reads the title and body tag of Page, a file named FileName.
    void loadPage(const QByteArray &page, const QString &fileName);
    // The values way.
    void loadValues(const QString &fileName, const PageColors &colors, const QByteArray &title,
                    const QByteArray &background);
    // What Browse does once the picture is chosen.
    void choosePicture(const QString &fileName);

    PageColors colors() const;
    QByteArray title() const;
    // The background value to write: a picture chosen with Browse relative to the document's
    // folder (its full path for an unnamed document), else the text of the field as it stands
    // (the page's own value when untouched), or empty for none.
    QByteArray backgroundValue() const;
    // The page with the new title and body tag; BodyFound as RewritePage sets it.
    QByteArray rewrittenPage(bool &bodyFound) const;
    // The picture chosen with Browse (empty when none was).
    QString browsedPicture() const { return m_browsed; }

    QLineEdit *txtTitle;
    ColorPickerButton *cpbBackground, *cpbText, *cpbLink, *cpbVisited;
    QLineEdit *txtImage;
    QPushButton *btnBrowse;
    QTextBrowser *htmlPreview;
    ColorSchemeBox *schemeBox;

    void UpdatePreview();

private:
    void browse();
    void setColors(const PageColors &colors);
    void setPicture(const QString &source, const QString &text);
    QString previewPicture() const;

    QByteArray m_page;
    QString m_fileName;
    QString m_pageFolder;
    PageSource m_source;
    QString FImageSource;
    QString m_imageTextOfSource; // what txtImage said when FImageSource was set
    QString m_browsed;
};

// On OK, PageText holds the page with the new title and body tag ("Can't find original Body tag
// to replace" when it has no body tag; the title still changes).
bool EditDocumentProperties(QByteArray &pageText, const QString &fileName);
// The values way: colours as "#RRGGBB" in and out (a text that cannot be read is black).
bool EditPageProperties(const QString &fileName, QByteArray &bgColor, QByteArray &textColor, QByteArray &linkColor,
                        QByteArray &vlinkColor, QByteArray &title, QByteArray &background);
