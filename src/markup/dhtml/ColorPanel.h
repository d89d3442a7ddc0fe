#pragma once
// TColorPanel: a colour field of the DHTML window designer: an edit holding a colour as script text
// ("#6b8ec6", "transparent", "Navy"), a "..." button that picks a colour and an "X" button that
// sets "transparent". Every change of the text raises OnChangeColor.
#include <QWidget>

class QLineEdit;
class QToolButton;

class TColorPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TColorPanel(QWidget *parent = nullptr);

    QString Text() const;
    void SetText(const QString &text);

    QLineEdit *edit() const { return m_edit; }
    QToolButton *browseButton() const { return m_browse; }
    QToolButton *transparentButton() const { return m_transparent; }

    // "#" and the colour's red, green and blue as two upper-case hexadecimal digits each.
    static QString ColorText(const QColor &color);

    // 130 wide, and as high as its edit needs (at least 21).
    QSize sizeHint() const override;

signals:
    void OnChangeColor(TColorPanel *sender);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void browse();
    void layoutParts();

    QLineEdit *m_edit;
    QToolButton *m_browse;
    QToolButton *m_transparent;
};
