#pragma once
// The Help page of the editor pages: a browser with the help buttons Back, Forward, Contents,
// A to Z, Organised, Print and View Externally (HelpButtonClick by the button's number).
#include <QWidget>

class QPushButton;
class TPreviewBrowser;

class THelpPage : public QWidget
{
    Q_OBJECT

public:
    enum HelpButton { Back = 0, Forward = 1, Contents = 2, AtoZ = 3, Organised = 4, Print = 5, ViewExternally = 6 };

    explicit THelpPage(QWidget *parent = nullptr);

    TPreviewBrowser *Browser() const { return m_browser; }
    QPushButton *Button(int tag) const;

    void HelpButtonClick(int tag);
    // The page is being shown: the contents the first time, when no page is shown yet.
    void ShowFirstPage();
    // The address the browser shows; empty before the first page.
    QString CurrentAddress() const;

private:
    void printPage();

    TPreviewBrowser *m_browser = nullptr;
    QPushButton *m_buttons[7] = {};
};
