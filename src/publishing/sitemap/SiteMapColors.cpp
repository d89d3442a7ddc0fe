#include "publishing/sitemap/SiteMapColors.h"

#include "common/HtmlUtils.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace SiteMapColors {

namespace {

constexpr quint32 SystemColorFlag = 0xFF000000u;

// The palette colour that plays the part of a system colour (by its index).
QColor systemColor(quint32 index)
{
    struct Role {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    static const Role roles[] = {
        {QPalette::Active, QPalette::Button},          // scroll bar
        {QPalette::Active, QPalette::Window},          // desktop
        {QPalette::Active, QPalette::Highlight},       // active caption
        {QPalette::Inactive, QPalette::Window},        // inactive caption
        {QPalette::Active, QPalette::Window},          // menu
        {QPalette::Active, QPalette::Base},            // window
        {QPalette::Active, QPalette::WindowText},      // window frame
        {QPalette::Active, QPalette::WindowText},      // menu text
        {QPalette::Active, QPalette::Text},            // window text
        {QPalette::Active, QPalette::HighlightedText}, // caption text
        {QPalette::Active, QPalette::Button},          // active border
        {QPalette::Inactive, QPalette::Button},        // inactive border
        {QPalette::Active, QPalette::Dark},            // application work space
        {QPalette::Active, QPalette::Highlight},       // highlight
        {QPalette::Active, QPalette::HighlightedText}, // highlight text
        {QPalette::Active, QPalette::Button},          // button face
        {QPalette::Active, QPalette::Dark},            // button shadow
        {QPalette::Disabled, QPalette::Text},          // grey text
        {QPalette::Active, QPalette::ButtonText},      // button text
        {QPalette::Inactive, QPalette::WindowText},    // inactive caption text
        {QPalette::Active, QPalette::Light},           // button highlight
        {QPalette::Active, QPalette::Shadow},          // 3-D dark shadow
        {QPalette::Active, QPalette::Midlight},        // 3-D light
        {QPalette::Active, QPalette::ToolTipText},     // info text
        {QPalette::Active, QPalette::ToolTipBase},     // info background
        {QPalette::Active, QPalette::Window},          // (unused index)
        {QPalette::Active, QPalette::Link},            // hot light
        {QPalette::Active, QPalette::Highlight},       // gradient active caption
        {QPalette::Inactive, QPalette::Window},        // gradient inactive caption
        {QPalette::Active, QPalette::Highlight},       // menu highlight
        {QPalette::Active, QPalette::Window},          // menu bar
    };
    const Role &role = index < std::size(roles) ? roles[index] : roles[5];
    const QPalette palette = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::palette()
                                                                                           : QPalette();
    return palette.color(role.group, role.role);
}

} // namespace

QString ColorToHTMLHex(qint32 color)
{
    if (color == NoColor)
        return {};
    const auto value = quint32(color);
    QColor rgb;
    if ((value & SystemColorFlag) == SystemColorFlag)
        rgb = systemColor(value & 0xFFu);
    else
        rgb = QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    return QString::fromLatin1(HTMLUtils::ColorToHTMLColor(rgb));
}

} // namespace SiteMapColors
