/*
 * Holds the table of every window setting and turns a design, a map from control name to text
 * value, into two outputs: the script that creates the window and the *.dwd design file.
 * ParseDesignFile reads such a file back into a design. Every design starts from DefaultDesign,
 * and the values are then clamped and checked so that BuildWindowScript gets numbers, list indexes
 * and a window name it can use. Params() fixes the order of the script entries and of the file
 * lines, and FindParam, Choices and IsScriptParam classify each entry. The rest builds the how-to
 * texts and works out the file names that go with a design file.
 */
#include "markup/dhtml/DHTMLWindowDesign.h"

#include "common/ScriptStrings.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace DHTMLWindow {

namespace {

// Every line of the script and of the design file ends with this, and it is also what <CRLF> and
// line breaks turn back into.
const QString CrLf = QStringLiteral("\r\n");
// Used whenever the Name setting is blank after trimming, in the script and in its Id.
const QString DefaultWindowName = QStringLiteral("DHTMLWindow1");
// Upper bound for most pixel settings; ParseDesignFile clamps file values to it.
constexpr int MaxPixels = 10000;

// One quoted script entry with a trailing comma, e.g. ("Color", "#fff") gives the entry "  Color :
// " followed by the escaped value in single quotes, a comma and CrLf.
QString Entry(const QString &name, const QString &value)
{
    return QStringLiteral("  ") + name + QStringLiteral(" : '") + EscapeScriptText(value) + QStringLiteral("',") + CrLf;
}

// Drops the first character of the control name, so "aTitleColor" becomes "TitleColor"; only meant
// for script params, whose names all start with 'a'.
QString ScriptName(const Param &param)
{
    return QString::fromLatin1(param.control + 1);
}

// The optional entries of a font style list, for one part of the window.
QString FontStyleEntries(const Design &design, const char *control, const QString &part)
{
    // The stored value is the index into the font style choices (Normal, Bold, Italic, Bold and
    // Italic), and a non-numeric value reads as 0.
    const int style = design.value(QString::fromLatin1(control)).toInt();
    const QString weight = Entry(part + QStringLiteral("FontWeight"), QStringLiteral("Bold"));
    const QString italic = Entry(part + QStringLiteral("FontStyle"), QStringLiteral("Italic"));
    switch (style) {
    case 1: return weight;
    case 2: return italic;
    // Both flags, italic first: for part "Title" this gives TitleFontStyle 'Italic' and then
    // TitleFontWeight 'Bold'; Normal and out-of-range values add nothing.
    case 3: return italic + weight;
    default: return {};
    }
}

QString DragEntry(const Design &design, const char *control, const QString &name)
{
    // Matches the drag/resize choices by index; index 0 ("Vertical and Horizontal") has no entry,
    // so it writes nothing.
    static const QString values[] = {
        {}, QStringLiteral("VerticalOnly"), QStringLiteral("HorizontalOnly"), QStringLiteral("None")};
    const int index = design.value(QString::fromLatin1(control)).toInt();
    // Indexes outside 1..3 also give an empty string, so a bad value can never read past the
    // array.
    return index >= 1 && index <= 3 ? Entry(name, values[index]) : QString();
}

// A kind counts as a list when Choices has entries for it; its stored value is then an index, not
// text.
bool IsListKind(Kind kind)
{
    return !Choices(kind).isEmpty();
}

} // namespace

// The order here is the order of the script entries and of the design file lines. The fields read
// in this file are control, kind, start (default text), low and high. Controls starting with 'a'
// become script entries. The "cbo" and "chk" ones are written only by the extra steps in
// BuildWindowScript. Only Number entries give bounds, and Top/Left allow -1.
const QList<Param> &Params()
{
    static const QList<Param> params{
        {"aHeight", Kind::Number, "Window", "Size and Position", "Height:", "150", 15, MaxPixels},
        {"aWidth", Kind::Number, "Window", "Size and Position", "Width:", "200", 15, MaxPixels},
        {"aTop", Kind::Number, "Window", "Size and Position", "Top:", "-1", -1, MaxPixels},
        {"aLeft", Kind::Number, "Window", "Size and Position", "Left:", "-1", -1, MaxPixels},
        {"aMaxHeight", Kind::Number, "Window", "Constraints", "Max Height:", "0", 0, MaxPixels},
        {"aMinHeight", Kind::Number, "Window", "Constraints", "Min Height:", "0", 0, MaxPixels},
        {"aMaxWidth", Kind::Number, "Window", "Constraints", "Max Width:", "0", 0, MaxPixels},
        {"aMinWidth", Kind::Number, "Window", "Constraints", "Min Width:", "0", 0, MaxPixels},
        {"aWindowName", Kind::PlainText, "Window", "", "Name:", "DHTMLWindow1"},
        {"aTitleBarHeight", Kind::Number, "Title", "", "Height:", "18", 0, MaxPixels},
        {"aTitleLeftMargin", Kind::Number, "Title", "", "Text Left Margin:", "10", 0, MaxPixels},
        {"aTitleBarAlign", Kind::Alignment, "Title", "", "Align:", "0"},
        {"aTitleBarHTML", Kind::HtmlText, "Title", "", "HTML:", ""},
        {"aTitleBarText", Kind::HtmlText, "Title", "", "Text:", "Title Bar Text"},
        {"aTitleColor", Kind::Color, "Title", "", "Color:", "#6b8ec6"},
        {"aTitleInactiveColor", Kind::Color, "Title", "", "Inactive Color:", "transparent"},
        {"aTitleFontSize", Kind::Number, "Title", "Font", "Size:", "11", 4, 100},
        {"aTitleFontColor", Kind::Color, "Title", "Font", "Color:", "white"},
        {"aTitleFontFamily", Kind::PlainText, "Title", "Font", "Family:", "Tahoma"},
        {"aCloseBoxHeight", Kind::Number, "Title", "Close Box", "Height:", "16", 0, MaxPixels},
        {"aCloseBoxWidth", Kind::Number, "Title", "Close Box", "Width:", "16", 0, MaxPixels},
        {"aCloseBoxSrc", Kind::PictureSource, "Title", "Close Box", "Source:", "img/closebox.gif"},
        {"aContentFontSize", Kind::Number, "Body", "Font", "Size:", "10", 4, 100},
        {"aContentFontColor", Kind::Color, "Body", "Font", "Color:", "black"},
        {"aContentFontFamily", Kind::PlainText, "Body", "Font", "Family:", "Tahoma"},
        {"aContentBottomBorderWidth", Kind::Number, "Body", "Borders", "Bottom Width:", "0", 0, MaxPixels},
        {"aContentLeftBorderWidth", Kind::Number, "Body", "Borders", "Left Width:", "0", 0, MaxPixels},
        {"aContentRightBorderWidth", Kind::Number, "Body", "Borders", "Right Width:", "0", 0, MaxPixels},
        {"aContentTopBorderWidth", Kind::Number, "Body", "Borders", "Top Width:", "0", 0, MaxPixels},
        {"aContentBottomBorderColor", Kind::Color, "Body", "Borders", "Bottom Color:", "Navy"},
        {"aContentLeftBorderColor", Kind::Color, "Body", "Borders", "Left Color:", "Navy"},
        {"aContentRightBorderColor", Kind::Color, "Body", "Borders", "Right Color:", "Navy"},
        {"aContentTopBorderColor", Kind::Color, "Body", "Borders", "Top Color:", "Navy"},
        {"aContentPadding", Kind::Number, "Body", "", "Padding:", "13", 0, MaxPixels},
        {"aContentHTML", Kind::HtmlText, "Body", "",
         "HTML:", "<b>Content Text</b><br>This is some sample text for the content area."},
        {"aContentColor", Kind::Color, "Body", "", "Background Color:", "#eff3f7"},
        {"aContentInactiveColor", Kind::Color, "Body", "", "Inactive Color:", "transparent"},
        {"aResizeBoxHeight", Kind::Number, "Status Bar", "Resize Box", "Height:", "15", 0, MaxPixels},
        {"aResizeBoxWidth", Kind::Number, "Status Bar", "Resize Box", "Width:", "15", 0, MaxPixels},
        {"aResizeBoxSrc", Kind::PictureSource, "Status Bar", "Resize Box", "Source:", "img/resize_blue.gif"},
        {"aStatusBarHeight", Kind::Number, "Status Bar", "", "Height:", "20", 0, MaxPixels},
        {"aStatusLeftMargin", Kind::Number, "Status Bar", "", "Text Left Margin:", "10", 0, MaxPixels},
        {"aStatusBarAlign", Kind::Alignment, "Status Bar", "", "Align:", "0"},
        {"aStatusBarHTML", Kind::HtmlText, "Status Bar", "", "HTML:", ""},
        {"aStatusBarText", Kind::HtmlText, "Status Bar", "", "Text:", "Status Bar Text"},
        {"aStatusColor", Kind::Color, "Status Bar", "", "Color:", "#cccccc"},
        {"aStatusInactiveColor", Kind::Color, "Status Bar", "", "Inactive Color:", "transparent"},
        {"aStatusFontSize", Kind::Number, "Status Bar", "Font", "Size:", "10", 4, 100},
        {"aStatusFontColor", Kind::Color, "Status Bar", "Font", "Color:", "black"},
        {"aStatusFontFamily", Kind::PlainText, "Status Bar", "Font", "Family:", "Tahoma"},
        {"aBorderWidth", Kind::Number, "Border", "Window Border", "Width:", "0", 0, MaxPixels},
        {"aBorderColor", Kind::Color, "Border", "Window Border", "Color:", "white"},
        {"aBorderInactiveColor", Kind::Color, "Border", "Window Border", "Inactive Color:", "transparent"},
        {"aInnerBorderWidth", Kind::Number, "Border", "Inside Border", "Width:", "2", 0, MaxPixels},
        {"aInnerBorderStyle", Kind::BorderStyle, "Border", "Inside Border", "Style:", "1"},
        {"aInnerBorderColor", Kind::Color, "Border", "Inside Border", "Color:", "#6b8ec6"},
        {"aOuterBorderWidth", Kind::Number, "Border", "Outside Border", "Width:", "0", 0, MaxPixels},
        {"aOuterBorderStyle", Kind::BorderStyle, "Border", "Outside Border", "Style:", "1"},
        {"aOuterBorderColor", Kind::Color, "Border", "Outside Border", "Color:", "Gray"},
        {"aOuterBorderInactiveColor", Kind::Color, "Border", "Outside Border", "Inactive Color:", "transparent"},
        {"cboDragable", Kind::DragResize, "Window", "", "Dragable:", "0"},
        {"cboResizable", Kind::DragResize, "Window", "", "Resizable:", "0"},
        {"cboContentFontStyle", Kind::FontStyle, "Body", "Font", "Style:", "0"},
        {"cboTitleFontStyle", Kind::FontStyle, "Title", "Font", "Style:", "0"},
        {"cboStatusFontStyle", Kind::FontStyle, "Status Bar", "Font", "Style:", "0"},
        {"chkContentNoWrap", Kind::Switch, "Body", "", "No Wrap", "0"},
        {"chkShadow", Kind::Switch, "Window", "", "Include Shadow under Window", "0"},
    };
    // A function-local static, so FindParam can hand out pointers into it that stay valid for the
    // whole run.
    return params;
}

// Linear, case-sensitive search on the exact control name; nullptr for unknown names, which
// ParseDesignFile uses to skip keys it does not know.
const Param *FindParam(const QString &control)
{
    for (const Param &param : Params())
        if (control == QLatin1String(param.control))
            return &param;
    return nullptr;
}

const QStringList &Choices(Kind kind)
{
    // Kinds without a list, such as Number or Color, get this empty list, which IsListKind reads
    // as "not a list".
    static const QStringList none;
    static const QStringList borderStyles{QStringLiteral("dashed"), QStringLiteral("solid")};
    static const QStringList fontStyles{QStringLiteral("Normal"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                                        QStringLiteral("Bold and Italic")};
    static const QStringList alignments{QStringLiteral("left"), QStringLiteral("center")};
    static const QStringList dragResize{QStringLiteral("Vertical and Horizontal"), QStringLiteral("Vertical Only"),
                                        QStringLiteral("Horizontal Only"), QStringLiteral("None")};
    switch (kind) {
    // The positions in these lists are the stored values, e.g. inner border style "1" means
    // "solid" and clamping in ParseDesignFile uses size() - 1 as the top index.
    case Kind::BorderStyle: return borderStyles;
    case Kind::FontStyle: return fontStyles;
    case Kind::Alignment: return alignments;
    case Kind::DragResize: return dragResize;
    default: return none;
    }
}

// Separates the settings emitted in table order from the "cbo"/"chk" controls, which need special
// script text.
bool IsScriptParam(const Param &param)
{
    return param.control[0] == 'a';
}

// Each control gets its start text, so a design always has a value for every entry in Params().
Design DefaultDesign()
{
    Design design;
    for (const Param &param : Params())
        design.insert(QString::fromLatin1(param.control), QString::fromUtf8(param.start));
    return design;
}

// Trims first, so "  Win1 " yields "Win1" and "   " yields DHTMLWindow1.
QString EffectiveWindowName(const Design &design)
{
    const QString name = design.value(QStringLiteral("aWindowName")).trimmed();
    return name.isEmpty() ? DefaultWindowName : name;
}

// The name is written unquoted as a script variable ("var <name> = ..."), so it must be an
// identifier and must not clash with keywords, common globals or the constructor the script calls.
bool IsValidWindowName(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    static const QSet<QString> reserved{"arguments", "await",     "break",      "case",       "catch",
                                        "class",     "const",     "continue",   "debugger",   "default",
                                        "delete",    "do",        "document",   "else",       "enum",
                                        "eval",      "export",    "extends",    "false",      "finally",
                                        "for",       "function",  "if",         "implements", "import",
                                        "in",        "Infinity",  "instanceof", "interface",  "let",
                                        "NaN",       "new",       "null",       "package",    "params",
                                        "private",   "protected", "public",     "return",     "static",
                                        "super",     "switch",    "this",       "throw",      "true",
                                        "try",       "typeof",    "undefined",  "var",        "void",
                                        "while",     "window",    "with",       "yield",      "DuvaneDHTMLWindow"};
    // The set is case-sensitive: "Window" passes, "window" does not.
    return identifier.match(name).hasMatch() && !reserved.contains(name);
}

// CRLF is replaced first so that one line break gives one <br>: "a\r\nb" becomes "a<br>b", whereas
// handling '\n' first would leave "a\r<br>b" and then "a<br><br>b".
QString EscapeScriptText(const QString &text)
{
    QString shown = text;
    shown.replace(CrLf, QStringLiteral("<br>"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    shown.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return ScriptStrings::Literal(shown);
}

// Emits a params object literal and a line that constructs the window from it, using the design's
// values as they stand.
QString BuildWindowScript(const Design &design)
{
    QString script = QStringLiteral("var params =") + CrLf + QStringLiteral("{") + CrLf;
    for (const Param &param : Params()) {
        if (!IsScriptParam(param))
            continue;
        const QString value = design.value(QString::fromLatin1(param.control));
        // Numbers go out unquoted; a value that is not an integer becomes 0.
        if (param.kind == Kind::Number)
            script += QStringLiteral("  ") + ScriptName(param) + QStringLiteral(" : ") + QString::number(value.toInt())
                      + QLatin1Char(',') + CrLf;
        else if (IsListKind(param.kind))
            script += Entry(ScriptName(param), Choices(param.kind).value(value.toInt()));
        else if (param.kind == Kind::PlainText && ScriptName(param) == QLatin1String("WindowName"))
            script += Entry(ScriptName(param), EffectiveWindowName(design));
        else
            script += Entry(ScriptName(param), value);
    }
    // Switches are on only for the exact text "1" and add an entry only when on.
    if (design.value(QStringLiteral("chkContentNoWrap")) == QLatin1String("1"))
        script += Entry(QStringLiteral("ContentNoWrap"), QStringLiteral("nowrap"));
    if (design.value(QStringLiteral("chkShadow")) == QLatin1String("1"))
        script += QStringLiteral("  Shadow : true,") + CrLf;
    script += DragEntry(design, "cboDragable", QStringLiteral("Dragable"));
    script += DragEntry(design, "cboResizable", QStringLiteral("Resizable"));
    script += FontStyleEntries(design, "cboContentFontStyle", QStringLiteral("Content"));
    script += FontStyleEntries(design, "cboTitleFontStyle", QStringLiteral("Title"));
    script += FontStyleEntries(design, "cboStatusFontStyle", QStringLiteral("Status"));
    const QString name = EffectiveWindowName(design);
    // Id is the last entry and takes no trailing comma, which closes the object literal.
    script += QStringLiteral("  Id  : '") + EscapeScriptText(name) + QLatin1Char('\'') + CrLf + QLatin1Char('}') + CrLf;
    // The bare name is used here, unescaped, which is why ParseDesignFile rejects names that
    // IsValidWindowName refuses.
    script += QStringLiteral("var ") + name + QStringLiteral(" = new DuvaneDHTMLWindow(params);");
    return script;
}

QString BuildDesignFile(const Design &design)
{
    // The three "#" lines are skipped by ParseDesignFile, like any line starting with '#'.
    QStringList lines{QStringLiteral("#"), QStringLiteral("# Do Not Modify This File"), QStringLiteral("#")};
    auto add = [&](const Param &param) {
        QString value = design.value(QString::fromLatin1(param.control));
        // HTML texts may hold line breaks, which would split the key=value line; they are stored
        // as <CRLF> and ParseDesignFile restores them as CRLF.
        if (param.kind == Kind::HtmlText)
            value.replace(CrLf, QStringLiteral("<CRLF>")).replace(QLatin1Char('\n'), QStringLiteral("<CRLF>"));
        lines << QString::fromLatin1(param.control) + QLatin1Char('=') + value;
    };
    // File order: the one-line script params in table order, then the five HTML texts, then the
    // "cbo"/"chk" controls.
    for (const Param &param : Params())
        if (IsScriptParam(param) && param.kind != Kind::HtmlText)
            add(param);
    // All five names are in Params(), so FindParam cannot return nullptr here.
    for (const char *control : {"aContentHTML", "aTitleBarHTML", "aTitleBarText", "aStatusBarHTML", "aStatusBarText"})
        add(*FindParam(QString::fromLatin1(control)));
    for (const Param &param : Params())
        if (!IsScriptParam(param))
            add(param);
    // Joined with CRLF, with no line ending after the last line.
    return lines.join(CrLf);
}

std::optional<Design> ParseDesignFile(const QString &text, QString &error)
{
    // Starting from the defaults means a key missing from the file keeps its start value.
    Design design = DefaultDesign();
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    int lineNumber = 0;
    int known = 0;
    for (const QString &line : lines) {
        ++lineNumber;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Comments, blank lines and lines without "=" hold no value.
        if (line.startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        // The key is the text before the first '=', so values may themselves contain '='; keys not
        // in Params() are ignored.
        const Param *param = FindParam(line.left(equals));
        if (!param)
            continue;
        // Counts recognised keys only, so a file with lines but no known key is still rejected
        // below.
        ++known;
        QString value = line.mid(equals + 1);
        const QString where = QStringLiteral(" (line %1)").arg(lineNumber);
        if (param->kind == Kind::Number || IsListKind(param->kind)) {
            bool ok = false;
            // Surrounding spaces are allowed, but "12px" or "" fails and stops the whole parse
            // with the key and line number.
            const qlonglong number = value.trimmed().toLongLong(&ok);
            if (!ok) {
                error = QStringLiteral("\"%1\" is not a whole number for %2").arg(value, QLatin1String(param->control))
                        + where;
                return std::nullopt;
            }
            // List kinds clamp to a valid index and numbers to their own range, e.g.
            // aTitleFontSize=250 is stored as "100" and aInnerBorderStyle=5 as "1".
            const qlonglong low = IsListKind(param->kind) ? 0 : param->low;
            const qlonglong high = IsListKind(param->kind) ? Choices(param->kind).size() - 1 : param->high;
            value = QString::number(qBound(low, number, high));
        } else if (param->kind == Kind::Switch) {
            // Only the exact text "1" turns a switch on; "true", " 1" or anything else stores "0".
            value = value == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
        } else if (param->kind == Kind::HtmlText) {
            // Reverses the <CRLF> encoding done by BuildDesignFile.
            value.replace(QStringLiteral("<CRLF>"), CrLf);
        } else if (QLatin1String(param->control) == QLatin1String("aWindowName") && !value.trimmed().isEmpty()
                   && !IsValidWindowName(value.trimmed())) {
            // A blank name is accepted (the default name is used later), but a non-blank one that
            // is not a usable identifier rejects the file. The value is stored untrimmed, and
            // EffectiveWindowName trims it.
            error = QStringLiteral("\"%1\" cannot be used as a window name").arg(value) + where;
            return std::nullopt;
        }
        design.insert(QString::fromLatin1(param->control), value);
    }
    // This also covers empty text and files of another format.
    if (known == 0) {
        error = QStringLiteral("It holds no DHTML window design.");
        return std::nullopt;
    }
    return design;
}

// The positions match the examples in HowToExample.
const QStringList &HowToChoices()
{
    static const QStringList choices{
        QStringLiteral("Open a Window with a Link"),  QStringLiteral("Close a Window with a Link"),
        QStringLiteral("Open a Window on Page load"), QStringLiteral("Update Content"),
        QStringLiteral("Update Status Bar HTML"),     QStringLiteral("Update Status Bar Text"),
        QStringLiteral("Update Title Bar HTML"),      QStringLiteral("Update Title Bar Text")};
    return choices;
}

QString HowToExample(int index, const QString &windowName)
{
    static const QStringList examples{
        QStringLiteral("<a href=\"JavaScript:%name%.OpenWindow()\">Open DHTML Window</a>"),
        QStringLiteral("<a href=\"JavaScript:%name%.CloseWindow()\">Close DHTML Window</a>"),
        QStringLiteral("<body onload=\"JavaScript:%name%.OpenWindow()\">"),
        QStringLiteral(
            "<a href=\"JavaScript:%name%.UpdateContentHTML('New Content');\">Update DHTML window content</a>"),
        QStringLiteral(
            "<a href=\"JavaScript:%name%.UpdateStatusBarHTML('<b>New Status</b>');\">Update Status Bar HTML</a>"),
        QStringLiteral("<a href=\"JavaScript:%name%.UpdateStatusBarText('New Status');\">Update Status Bar Text</a>"),
        QStringLiteral(
            "<a href=\"JavaScript:%name%.UpdateTitleBarHTML('<b>New Title</b>');\">Update Title Bar HTML</a>"),
        QStringLiteral("<a href=\"JavaScript:%name%.UpdateTitleBarText('New Title');\">Update Title Bar Text</a>")};
    // Unknown indexes give an empty example; every %name% is replaced, e.g. index 0 with "Win1"
    // gives a link to Win1.OpenWindow().
    return QString(examples.value(index)).replace(QStringLiteral("%name%"), windowName);
}

// Before the design is started only step 2 is filled, with the library placeholder swapped for
// another file name; step 3 stays empty.
HowTo BuildHowTo(bool started, const QString &designFile)
{
    HowTo howTo;
    howTo.step1 = QStringLiteral(
        "Save your DHTML Window Design to a *.dwd file, a *.js file will be saved automatically for you. These "
        "instructions will be updated with the correct file names after you save the file.");
    const QString step2 = QStringLiteral(
        "Upload VEDerIda.za, *.js, and any images files your window may use to your website folder.");
    if (!started) {
        howTo.step2 = QString(step2).replace(QStringLiteral("VEDerIda.za"), QStringLiteral("DuvaneLib.js"));
        return howTo;
    }
    // Without a saved design file the text keeps the "*.js" wildcard; otherwise only the file name
    // of the matching script, with no folder.
    const QString script = designFile.isEmpty() ? QStringLiteral("*.js")
                                                : QFileInfo(ScriptFileFor(designFile)).fileName();
    howTo.step2 = QString(step2).replace(QStringLiteral("*.js"), script);
    howTo.step3 = QStringLiteral("</html>") + CrLf
                  + QStringLiteral("<script language=\"JavaScript\" src=\"VEDerIda.za\"></script>") + CrLf
                  + QStringLiteral("<script language=\"JavaScript\" src=\"") + script + QStringLiteral("\"></script>")
                  + CrLf;
    return howTo;
}

// Replaces only the last suffix: "/web/a.b.dwd" gives "/web/a.b.js", and "/web/win" with no suffix
// gives "/web/win.js"; a bare "win.dwd" has path "." and gives "./win.js".
QString ScriptFileFor(const QString &designFile)
{
    const QFileInfo info(designFile);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.path() + QLatin1Char('/') + base + QStringLiteral(".js");
}

// A name ending in .js (any case) is refused, since saving a design under it would clash with the
// script written beside it.
std::optional<QString> DesignFileName(const QString &chosen)
{
    if (chosen.endsWith(QStringLiteral(".js"), Qt::CaseInsensitive))
        return std::nullopt;
    if (chosen.endsWith(QStringLiteral(".dwd"), Qt::CaseInsensitive))
        return chosen;
    // Any other ending gets .dwd appended, e.g. "win.txt" becomes "win.txt.dwd".
    return chosen + QStringLiteral(".dwd");
}

} // namespace DHTMLWindow
