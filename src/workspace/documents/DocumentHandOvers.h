#pragma once
// Work the document routines hand to parts of the program that sit above them (the New dialog,
// the Quick Start wizard, the site-map tool). The main window installs the handlers; while one
// is missing the hand-over does nothing and reports "cancelled".
#include <QByteArray>
#include <QString>

#include <functional>

// The New dialog's answer.
enum class NewDocumentChoice { Cancel = 0, QuickStart = 1, BlankPage = 2, FromTemplate = 3 };
using NewDocumentDialogHandler = std::function<NewDocumentChoice()>;
void SetNewDocumentDialogHandler(NewDocumentDialogHandler handler);
NewDocumentChoice ExecuteNewDocumentDialog();

// The Quick Start wizard: true with the page text and whether to open it with the preview.
using QuickStartHandler = std::function<bool(QByteArray &pageText, bool &openWithPreview)>;
void SetQuickStartHandler(QuickStartHandler handler);
bool ExecuteQuickStart(QByteArray &pageText, bool &openWithPreview);

// New From Template (the File command).
using NewFromTemplateHandler = std::function<void()>;
void SetNewFromTemplateHandler(NewFromTemplateHandler handler);
void ExecuteNewFromTemplate();

// Opens the site-map tool with a site-map profile file.
using SiteMapHandler = std::function<void(const QString &profileFile)>;
void SetSiteMapHandler(SiteMapHandler handler);
void CreateSiteMap(const QString &profileFile);
