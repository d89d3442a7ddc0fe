#pragma once
// The design of a DHTML window as data: one row per design parameter (its control name, kind, tab,
// group, caption and start value), the values of a design, the parameter script built from them,
// and the design file text (*.dwd) both ways. The designer window builds its controls from the rows.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace DHTMLWindow {

// What a parameter is; the numbers are the kinds' established tags.
enum class Kind {
    Color = 0,         // colour text ("#6b8ec6", "transparent")
    Number = 1,        // integer
    BorderStyle = 2,   // "dashed", "solid"
    PictureSource = 3, // picture file name
    PlainText = 4,
    Switch = 5,     // check box, "1" or "0"
    FontStyle = 6,  // "Normal", "Bold", "Italic", "Bold and Italic"
    Alignment = 7,  // "left", "center"
    HtmlText = 8,   // multi-line text edited in its own dialog
    DragResize = 9, // "Vertical and Horizontal", "Vertical Only", "Horizontal Only", "None"
};

struct Param {
    const char *control; // the design control's name; the script name is it without a leading "a"
    Kind kind;
    const char *tab;     // "Window", "Title", "Body", "Status Bar", "Border"
    const char *group;   // group box on that tab, empty for none
    const char *caption; // the field's label
    const char *start;   // start value as the design file holds it
    int low = 0;         // range of numbers
    int high = 0;
};

// Every parameter: first the script parameters (names beginning with "a") in their fixed order,
// which is their order in the script and in the design file; then the lists and check boxes that
// are written at the end of the design file.
const QList<Param> &Params();
const Param *FindParam(const QString &control);
// The fixed entries of a list kind; empty for other kinds.
const QStringList &Choices(Kind kind);
bool IsScriptParam(const Param &param);

// A design: the value of every parameter as its design file holds it (numbers and list indexes as
// decimal text, switches "1"/"0", texts with their real line breaks).
using Design = QMap<QString, QString>;
Design DefaultDesign();

// The window name the script uses: the trimmed name; "DHTMLWindow1" when it is empty.
QString EffectiveWindowName(const Design &design);
// True for a name that can stand as a script variable: a letter, "_" or "$", then letters, digits,
// "_" or "$", and no reserved word.
bool IsValidWindowName(const QString &name);

// Text for a single-quoted script string: each line break becomes "<br>", then the text is written
// as ScriptStrings::Literal does.
QString EscapeScriptText(const QString &text);

// The parameter script: "var params =" with one line per parameter, the optional entries, the Id,
// and the line that creates the window.
QString BuildWindowScript(const Design &design);

// The design file: three "#" lines, one name=value line per parameter, CR LF between lines and none
// after the last. Values are stored as they are; line breaks of the multi-line texts as "<CRLF>".
QString BuildDesignFile(const Design &design);

// Reads a design file text over the start values. Values out of their range are brought inside
// it; unknown names are ignored. Nothing, with Error set, for a number or list index that is no
// whole number, a window name that cannot be a script name, or a text that is no design file.
std::optional<Design> ParseDesignFile(const QString &text, QString &error);

// The example of the how-to page for each entry of its list, with the window name filled in.
const QStringList &HowToChoices();
QString HowToExample(int index, const QString &windowName);

// The texts of the how-to page for a design saved under DesignFile (empty before the first save,
// New or Open: Started false).
struct HowTo {
    QString step1;
    QString step2;
    QString step3;
};
HowTo BuildHowTo(bool started, const QString &designFile);

// The script file beside a design file: the same name with the extension ".js".
QString ScriptFileFor(const QString &designFile);
// The name a design is saved under: ".dwd" added when it does not end so. Nothing for a name
// ending in ".js", which would be overwritten by the design's own script.
std::optional<QString> DesignFileName(const QString &chosen);

} // namespace DHTMLWindow
