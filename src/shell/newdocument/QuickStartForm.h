#pragma once
// The Quick Start wizard: title, page colours, background picture, link styles, meta data, a
// redirect and scrollbar colours, with a live preview; it builds the new page's text.
#include "platform/DialogBase.h"
#include "shell/newdocument/QuickStartPage.h"

class ColorPickerButton;
class ColorSchemeBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
struct SchemeColors;

class TfrmQuickStart : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmQuickStart(QWidget *parent = nullptr);

    QuickStartOptions options() const;
    QString imageSource() const { return FImageSource; }
    // What Browse does once the picture is chosen.
    void choosePicture(const QString &fileName);
    void SetDefaultColors();
    void UpdatePreview();

    QCheckBox *chkOnDemand;
    QLineEdit *txtTitle;
    ColorPickerButton *cpbBackground, *cpbText, *cpbLink, *cpbVisited, *cpbActive;
    QLineEdit *txtImage;
    QPushButton *btnBrowse;
    QCheckBox *chkDontUnderline;
    QCheckBox *chkHover;
    QTextBrowser *htmlPreview;
    ColorSchemeBox *schemeBox;

    QCheckBox *chkPageRedirect;
    QLabel *lblRefresh, *lblSeconds, *lblRedirectURL;
    QLineEdit *txtRedirectSeconds;
    QLineEdit *txtRedirectURL;
    QLineEdit *txtMetaDesc;
    QLineEdit *txtMetaKeywords;

    QCheckBox *chkCustomScrollbars;
    QLabel *lblSBType;
    QComboBox *cboSBType;
    ColorPickerButton *cpbScrollbarColor, *cpbArrowColor, *cpbBorderColor, *cpbBKGColor, *cpbShadowColor;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *basicPage();
    QWidget *advancedPage();
    QWidget *scrollbarPage();
    void browse();
    void setSchemeColors(const SchemeColors &colors);
    void updateRedirect();
    void updateScrollbarControls();

    QString FImageSource;
    bool m_shown = false;
};

// Shows the wizard; on OK true with the page text and whether to open it with the preview on.
// The chosen background picture is copied into the working folder then.
bool ExecuteQuickStartWizard(QByteArray &html, bool &previewOn);
