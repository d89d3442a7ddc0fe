#pragma once
// Delivers the written site map to the profile's output target: the clipboard, a complete page in a
// file (with the three item pictures beside it), the marked place in an existing file, or a complete
// page handed back for the editor. Refusals are shown through the prompt service.
#include "publishing/sitemap/SiteMapGlobals.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TMapProfile;
class TSiteMapSettings;
class TSiteMapTree;
class TSiteMapWriter;

struct TSiteMapOutputResult {
    bool Delivered = false; // the map reached its target
    QByteArray Generated;   // the generated text: the list, or the complete page for file and editor
    QString FileLabel;      // the text that tells where the map went
    QByteArray MemoText;    // what the generated-text view shows
};

namespace SiteMapOutput {

// The three item pictures, written beside a map that has pictures.
extern const QStringList MapPictureNames;

// "Generating Site Map to Windows clipboard..." and the other three, by output type.
QString GeneratingTypeText(TMapOutputType type);

// Builds the list (with the style block for the clipboard and insert targets) and delivers it. An
// empty tree replaces an existing file only when the user agrees; otherwise nothing is delivered.
// pictureSource is the program folder, whose "smimages/" folder holds the pictures.
TSiteMapOutputResult GenerateSiteMap(TSiteMapWriter &writer, const TSiteMapTree &tree, const TMapProfile &profile,
                                     const QString &pictureSource);

// The complete page to OutputFileName, replaced in one step; the pictures are copied beside it.
// False (with a message shown) when it cannot be written.
bool WriteSiteMapFile(const TMapProfile &profile, const QByteArray &list, const QString &pictureSource,
                      QByteArray &page);
// Replaces the text between the first start marker and the first end marker after it in
// OutputInsert by the list; the pictures are copied beside it. fileText receives the new content.
// False, with a message shown and nothing written, when the file or its markers are missing.
bool InsertSiteMapIntoFile(const TMapProfile &profile, const QByteArray &list, const QString &pictureSource,
                           QByteArray &fileText);
// The markers' content replaced by list + CR LF; empty when text lacks either marker in this order.
QByteArray ReplaceBetweenMarkers(const QByteArray &text, const QByteArray &list);

// Where the pictures come from: programFolder + "smimages/", or programFolder itself when
// "smfolder.gif" is not in "smimages/".
QString MapPictureFolder(const QString &programFolder);
// With AddImages, copies each picture that exists in the source into the folder of targetFile,
// unless that folder already has a file of the name.
void CopyMapIconFiles(const TMapProfile &profile, const QString &targetFile, const QString &programFolder);

// After a file output: a named profile is saved where it is; an untitled one, when the output file
// exists, under the output file's path with the extension ".swk". False when saving failed.
bool AutoSaveProfile(TMapProfile &profile, TSiteMapSettings &settings);
// The files to upload: the output file and the program folder's three pictures.
QStringList UploadFiles(const TMapProfile &profile, const QString &programFolder);

} // namespace SiteMapOutput
