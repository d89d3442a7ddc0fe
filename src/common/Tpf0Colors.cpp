/*
 * Maps colour identifiers to their 32-bit values and back through one table that both functions
 * scan from the start. ColorFromIdent matches names without regard to case, and ColorIdent returns
 * the earliest name that has a given value.
 */
#include "common/Tpf0Colors.h"

namespace Tpf0 {

namespace {

// One table entry: the identifier as written to streams and its value.
struct NamedColor {
    const char *name;
    quint32 value;
};

// System colours are $FF000000 + the index of the system's colour.
constexpr quint32 SystemColor = 0xFF000000u;

// Order matters for ColorIdent: clSilver precedes clLtGray and clGray precedes clDkGray, so
// 0xC0C0C0 and 0x808080 come back as clSilver and clGray. No system entry uses index 25.
constexpr NamedColor NamedColors[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", SystemColor + 0},
    {"clBackground", SystemColor + 1},
    {"clActiveCaption", SystemColor + 2},
    {"clInactiveCaption", SystemColor + 3},
    {"clMenu", SystemColor + 4},
    {"clWindow", SystemColor + 5},
    {"clWindowFrame", SystemColor + 6},
    {"clMenuText", SystemColor + 7},
    {"clWindowText", SystemColor + 8},
    {"clCaptionText", SystemColor + 9},
    {"clActiveBorder", SystemColor + 10},
    {"clInactiveBorder", SystemColor + 11},
    {"clAppWorkSpace", SystemColor + 12},
    {"clHighlight", SystemColor + 13},
    {"clHighlightText", SystemColor + 14},
    {"clBtnFace", SystemColor + 15},
    {"clBtnShadow", SystemColor + 16},
    {"clGrayText", SystemColor + 17},
    {"clBtnText", SystemColor + 18},
    {"clInactiveCaptionText", SystemColor + 19},
    {"clBtnHighlight", SystemColor + 20},
    {"cl3DDkShadow", SystemColor + 21},
    {"cl3DLight", SystemColor + 22},
    {"clInfoText", SystemColor + 23},
    {"clInfoBk", SystemColor + 24},
    {"clHotLight", SystemColor + 26},
    {"clGradientActiveCaption", SystemColor + 27},
    {"clGradientInactiveCaption", SystemColor + 28},
    {"clMenuHighlight", SystemColor + 29},
    {"clMenuBar", SystemColor + 30},
};

} // namespace

std::optional<qint32> ColorFromIdent(const QByteArray &ident)
{
    // A linear search, so a name such as CLWHITE matches clWhite because the comparison ignores
    // case.
    for (const NamedColor &named : NamedColors) {
        if (ident.compare(named.name, Qt::CaseInsensitive) == 0)
            return qint32(named.value);
    }
    return std::nullopt;
}

QByteArray ColorIdent(qint32 color)
{
    for (const NamedColor &named : NamedColors) {
        // The cast makes system colours negative: clBtnFace, 0xFF00000F, compares equal to
        // -16777201.
        if (qint32(named.value) == color)
            return QByteArray(named.name);
    }
    // An empty result tells FromColor to write the number instead of an identifier.
    return {};
}

} // namespace Tpf0
