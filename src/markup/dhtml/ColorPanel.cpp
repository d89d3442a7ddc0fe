/*
 * Lays out a colour field by hand: a line edit with two small tool buttons to its right, placed by
 * layoutParts at construction and on every resize. The edit's text is the value. Every change to
 * it, whether typed or set by a button, is passed on as OnChangeColor.
 */
#include "markup/dhtml/ColorPanel.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QToolButton>

TColorPanel::TColorPanel(QWidget *parent) : QWidget(parent)
{
    m_edit = new QLineEdit(QStringLiteral("transparent"), this);
    m_browse = new QToolButton(this);
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(QStringLiteral("Browse For Color"));
    m_transparent = new QToolButton(this);
    m_transparent->setText(QStringLiteral("X"));
    m_transparent->setToolTip(QStringLiteral("Use Transparent"));
    connect(m_edit, &QLineEdit::textChanged, this, [this] { emit OnChangeColor(this); });
    connect(m_browse, &QToolButton::clicked, this, &TColorPanel::browse);
    // Going through SetText means the X button also raises OnChangeColor, through the edit's
    // textChanged, whenever it changes the text.
    connect(m_transparent, &QToolButton::clicked, this, [this] { SetText(QStringLiteral("transparent")); });
    setMinimumSize(60, 18);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    resize(sizeHint());
    // The parts are placed at once rather than left to the first resize event.
    layoutParts();
}

QSize TColorPanel::sizeHint() const
{
    return {130, qMax(21, m_edit->sizeHint().height())};
}

QString TColorPanel::Text() const
{
    return m_edit->text();
}

void TColorPanel::SetText(const QString &text)
{
    m_edit->setText(text);
}

QString TColorPanel::ColorText(const QColor &color)
{
    // Only red, green and blue go in, so alpha is dropped. For example, QColor(107, 142, 198)
    // gives "#6B8EC6".
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

void TColorPanel::browse()
{
    // Text that QColor cannot parse starts the picker on white. A cancelled picker returns an
    // invalid colour, which leaves the text as it was.
    QColor start(m_edit->text());
    const QColor color = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::white), this, QString(),
                                                QColorDialog::DontUseNativeDialog);
    if (color.isValid())
        SetText(ColorText(color));
}

void TColorPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

// "X" at the right edge, "..." 4 pixels left of it, the edit filling the rest up to 4 pixels before.
void TColorPanel::layoutParts()
{
    const int h = height();
    const int buttonHeight = qMax(4, h - 4);
    m_transparent->setGeometry(width() - 14, 2, 14, buttonHeight);
    m_browse->setGeometry(m_transparent->x() - 4 - 21, 2, 21, buttonHeight);
    // For a 130 by 21 panel, the buttons are 17 high, "X" starts at x 116, "..." starts at x 91
    // and the edit is 87 wide. qMax keeps the edit's width from going below zero when the panel is
    // narrower than 43 pixels.
    m_edit->setGeometry(0, 0, qMax(0, m_browse->x() - 4), h);
}
