#pragma once
// TkxFlatBtn: a flat button with a glyph and an optional caption, painted by itself. It shows a
// frame only while the mouse is over it (or always, with DrawFrame) and looks sunk while pressed.
// The glyph may hold up to four cells side by side: normal, disabled, hot, pressed.
#include "platform/FlatButtonRules.h"

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

class TkxFlatBtn : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TkxFlatBtn(QWidget *parent = nullptr);

    QPixmap Glyph() const { return m_glyph; }
    // Takes a copy of the picture; NumGlyphs follows from its proportions.
    void SetGlyph(const QPixmap &glyph);
    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    bool DrawFrame() const { return m_drawFrame; }
    void SetDrawFrame(bool on);
    QColor FrameColor() const { return m_frameColor; }
    void SetFrameColor(const QColor &color);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int numGlyphs);
    TGlyphLayout GlyphLayout() const { return m_glyphLayout; }
    void SetGlyphLayout(TGlyphLayout layout);
    TButtonOrientation ButtonOrientation() const { return m_orientation; }
    void SetButtonOrientation(TButtonOrientation orientation);
    QColor A3DTopCl() const { return m_topColor; }
    void SetA3DTopCl(const QColor &color);
    QColor A3DBotCl() const { return m_bottomColor; }
    void SetA3DBotCl(const QColor &color);
    bool Elliptic() const { return m_elliptic; }
    void SetElliptic(bool on);

    bool isHot() const { return m_hot; }
    bool isPressedDown() const { return m_pressed; }
    // The glyph cell the next paint draws (0: the whole glyph).
    int currentCell() const;

    QSize sizeHint() const override { return {75, 25}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawCaption(QPainter &painter, QRect textRect, Qt::Alignment alignment) const;
    template <typename T>
    void assign(T &field, const T &value);

    QPixmap m_glyph;
    bool m_drawFrame = false;
    QColor m_frameColor;
    int m_numGlyphs = 1;
    TGlyphLayout m_glyphLayout = TGlyphLayout::glGlyphLeft;
    TButtonOrientation m_orientation = TButtonOrientation::boHorizontal;
    QColor m_topColor;
    QColor m_bottomColor;
    bool m_elliptic = true;
    bool m_hot = false;
    bool m_pressed = false;
};
