#pragma once
// Texts the parts of the site-map generator window share: button captions it tests, the name of the
// written page, and the information pages it opens.
#include <QString>

inline const QString DoneCaption = QStringLiteral("Done");
inline const QString NextCaption = QStringLiteral("&Next");
inline const QString SaveCaption = QStringLiteral("&Save");
inline const QString CloseCaption = QStringLiteral("&Close");
inline const QString CancelCaption = QStringLiteral("&Cancel");
inline const QString SiteMapPageName = QStringLiteral("sitemap.html");

inline const QString SiteWalkerHelpAddress = QStringLiteral("https://www.velvor.example/sitewalker/help/");
inline const QString SiteWalkerSupportAddress = QStringLiteral("https://www.velvor.example/sitewalker/support/");
inline const QString SiteWalkerUploadAddress = QStringLiteral("https://www.velvor.example/sitewalker/uploading.html");
inline const QString SiteWalkerHelpFile = QStringLiteral("Sitewalker.chm");
