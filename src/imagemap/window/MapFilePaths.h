#pragma once
// Where the image-map editor's files come from and go: the picture a page's img tag points at, the
// folder for browser test pages, the picture's address inside written markup, the file-type lists,
// and the frame name behind a target choice.
#include <QByteArray>
#include <QString>

namespace MapFilePaths {

inline constexpr char PictureFilter[] = "Image Files (*.gif;*.jpg;*.jpeg;*.png;)|*.gif;*.jpg;*.jpeg;*.png;";
inline constexpr char PageFilter[] =
    "HTML Files (*.html;*.htm;*.php;*.php4;*.php5;*.asp;)|*.html;*.htm;*.php;*.php4;*.php5;*.asp;";
inline constexpr char ProgramFilter[] = "Applications (*.exe)|*.exe";
inline constexpr char PictureExts[] = "*.gif;*.jpg;*.jpeg;*.png;";
inline constexpr char PageExts[] = "*.html;*.htm;*.php;*.php4;*.php5;*.asp;";

// A filter of the form "Caption|mask;mask" as a file dialog's name filter "Caption (mask mask)".
// The program filter also offers every file: programs here carry no extension.
QString DialogFilter(const char *filter);

enum class PictureKind {
    Local,   // Path names an existing file
    Missing, // Path is where the picture should be; no file there
    Remote,  // the picture is on the web (or inline data); Path is empty
    None,    // the img tag has no src
};

struct MapPicture {
    PictureKind Kind = PictureKind::None;
    QString Path;
};

// The picture for an img src on the page HTMLFile: a file: URL is taken as its local path; other
// addresses with a scheme (http:, https:, ftp:, data:...) and "//host/..." are remote; a query or
// fragment is dropped and percent escapes decoded; backslashes count as folder separators; a path
// starting with "/" is taken as it stands when that file exists, else as site-root relative: the
// first folder from the page's folder upwards that holds it; any other path is relative to the
// page's folder.
MapPicture ResolveMapPicture(const QString &HTMLFile, const QByteArray &Src);

// The folder for a test page: the folder of the saved page, else of the picture, when it can be
// written to; otherwise the program's private temporary folder.
QString TestPageFolder(const QString &HTMLFilename, const QString &GraphicFilename);

// The picture's address for markup that is read from anywhere: a file: URL, percent-encoded.
QByteArray PictureFileURL(const QString &GraphicFilename);

// The frame name a target row or the wizard's frame box stands for: the name inside
// `(target="...")` of a listed choice, nothing for the "Page Default" choice, else the text as typed.
QByteArray TargetFromChoice(const QByteArray &text);

} // namespace MapFilePaths
