#pragma once
// Every choice of one site map: the profile that the generator saves as a ".swk" file and opens again.
#include "common/Tpf0ClassTable.h"
#include "publishing/sitemap/SiteMapGlobals.h"

#include <QString>
#include <QStringList>

class TSiteMapSettings;

// Colours are $00BBGGRR values.
class TMapProfile
{
public:
    TMapProfile();

    // Changing any of these marks the profile modified.
    bool AddImages() const { return m_AddImages; }
    void SetAddImages(bool value) { change(m_AddImages, value); }
    bool NoFolderImages() const { return m_NoFolderImages; }
    void SetNoFolderImages(bool value) { change(m_NoFolderImages, value); }
    bool NoFolderLinks() const { return m_NoFolderLinks; }
    void SetNoFolderLinks(bool value) { change(m_NoFolderLinks, value); }
    bool ClassAttribs() const { return m_ClassAttribs; }
    void SetClassAttribs(bool value) { change(m_ClassAttribs, value); }
    qint32 clrBackground() const { return m_clrBackground; }
    void SetclrBackground(qint32 value) { change(m_clrBackground, value); }
    qint32 clrText() const { return m_clrText; }
    void SetclrText(qint32 value) { change(m_clrText, value); }
    qint32 clrLink() const { return m_clrLink; }
    void SetclrLink(qint32 value) { change(m_clrLink, value); }
    qint32 clrVisited() const { return m_clrVisited; }
    void SetclrVisited(qint32 value) { change(m_clrVisited, value); }
    qint32 clrActive() const { return m_clrActive; }
    void SetclrActive(qint32 value) { change(m_clrActive, value); }
    bool ConfirmDelete() const { return m_ConfirmDelete; }
    void SetConfirmDelete(bool value) { change(m_ConfirmDelete, value); }
    QString FileTypes() const { return m_FileTypes; }
    void SetFileTypes(const QString &value) { change(m_FileTypes, value); }
    QString IgnoreFolders() const { return m_IgnoreFolders; }
    void SetIgnoreFolders(const QString &value) { change(m_IgnoreFolders, value); }
    QString IgnoreFiles() const { return m_IgnoreFiles; }
    void SetIgnoreFiles(const QString &value) { change(m_IgnoreFiles, value); }
    QString IndexPage() const { return m_IndexPage; }
    void SetIndexPage(const QString &value) { change(m_IndexPage, value); }
    TMapOutputType OutputType() const { return m_OutputType; }
    void SetOutputType(TMapOutputType value) { change(m_OutputType, value); }
    TMapOutputFormat OutputFormat() const { return m_OutputFormat; }
    void SetOutputFormat(TMapOutputFormat value) { change(m_OutputFormat, value); }
    QString OutputFileName() const { return m_OutputFileName; }
    void SetOutputFileName(const QString &value) { change(m_OutputFileName, value); }
    QString OutputInsert() const { return m_OutputInsert; }
    void SetOutputInsert(const QString &value) { change(m_OutputInsert, value); }
    bool UsePageTitles() const { return m_UsePageTitles; }
    void SetUsePageTitles(bool value) { change(m_UsePageTitles, value); }
    bool MakeGoogleSM() const { return m_MakeGoogleSM; }
    void SetMakeGoogleSM(bool value) { change(m_MakeGoogleSM, value); }
    QString Website() const { return m_Website; }
    void SetWebsite(const QString &value) { change(m_Website, value); }
    TMapSpiderType SpiderType() const { return m_SpiderType; }
    void SetSpiderType(TMapSpiderType value) { change(m_SpiderType, value); }
    QString ServerName() const { return m_ServerName; }
    void SetServerName(const QString &value) { change(m_ServerName, value); }
    QString ServerDir() const { return m_ServerDir; }
    void SetServerDir(const QString &value) { change(m_ServerDir, value); }
    ChangeFreqType DefFreq() const { return m_DefFreq; }
    void SetDefFreq(ChangeFreqType value) { change(m_DefFreq, value); }
    double DefPri() const { return m_DefPri; }
    void SetDefPri(double value) { change(m_DefPri, value); }

    // A different name clears Untitled and leaves Modified alone.
    QString FileName() const { return m_FileName; }
    void SetFileName(const QString &value);
    // Written directly.
    bool Modified() const { return m_Modified; }
    void SetModified(bool value) { m_Modified = value; }
    bool Untitled() const { return m_Untitled; }
    void SetUntitled(bool value) { m_Untitled = value; }
    bool FtpFiles() const { return m_FtpFiles; }
    void SetFtpFiles(bool value) { m_FtpFiles = value; }
    const QStringList &FollowQueryParts() const { return m_FollowQueryParts; }
    void SetFollowQueryParts(const QStringList &value) { m_FollowQueryParts = value; }
    // The list as lines ended by line feeds.
    QString FollowQueryPartsText() const;
    // Replaces the list by the lines of text (line ends CR LF, LF or CR) when they differ from it, and then
    // marks the profile modified.
    void SetFollowQueryPartsText(const QString &text);

    // The stored form: class "TMapProfile", the properties in their published order.
    static const Tpf0::ClassTable<TMapProfile> &StreamTable();

private:
    template <class V>
    void change(V &field, const V &value)
    {
        if (field != value) {
            field = value;
            m_Modified = true;
        }
    }

    bool m_AddImages = true;
    bool m_NoFolderImages = false;
    bool m_NoFolderLinks = true;
    bool m_ClassAttribs = true;
    qint32 m_clrBackground = 0xFFFFFF;
    qint32 m_clrText = 0x000000;
    qint32 m_clrLink = 0xFF0000;
    qint32 m_clrVisited = 0x800080;
    qint32 m_clrActive = 0x0000FF;
    bool m_ConfirmDelete = true;
    QString m_FileName = QStringLiteral("Untitled.swk");
    QString m_FileTypes;
    QString m_IgnoreFolders;
    QString m_IgnoreFiles;
    QString m_IndexPage;
    bool m_Modified = false;
    TMapOutputType m_OutputType = moutFile;
    TMapOutputFormat m_OutputFormat = mfmtList;
    QString m_OutputFileName;
    QString m_OutputInsert;
    bool m_Untitled = true;
    bool m_UsePageTitles = true;
    bool m_MakeGoogleSM = true;
    QString m_Website;
    TMapSpiderType m_SpiderType = mstWebsite;
    QString m_ServerName;
    QString m_ServerDir;
    bool m_FtpFiles = false;
    ChangeFreqType m_DefFreq = cfMonthly;
    double m_DefPri = 0.5;
    QStringList m_FollowQueryParts;
};

// Masks of the files a new profile includes.
extern const QString DefaultSiteMapFileTypes;
// The save dialog of profiles: filter and default extension.
extern const QString SiteMapProfileFilter;
extern const QString SiteMapProfileExtension;

// The generator's fresh profile: the default file types, Website "http://", MakeGoogleSM set.
void PrepareNewSiteMapProfile(TMapProfile &profile);

// Opens the profile file at path. The profile read starts from a new profile with the load presets
// (MakeGoogleSM off, Website "http://", no server, DefPri 0.5, DefFreq cfMonthly), so values of a profile
// open before never leak into one whose file lacks them; every stored property overrides them. Then the
// output is a list with class attributes, folder items are no links and MakeGoogleSM is set. The profile
// is named after path (the name stored inside is not used: it may point anywhere) and is unchanged.
// Only on success do profile and settings.LastFile change; on failure both stay as they were.
Tpf0::Result LoadSiteMapProfile(const QString &path, TMapProfile &profile, TSiteMapSettings &settings);
// Writes the profile to its FileName (list output, class attributes and folder items without links are
// forced first); on success Modified is cleared and settings.LastFile becomes FileName.
Tpf0::Result SaveSiteMapProfile(TMapProfile &profile, TSiteMapSettings &settings);
// Saves the profile under path, which becomes its FileName; on failure the profile keeps its old name.
Tpf0::Result SaveSiteMapProfileAs(const QString &path, TMapProfile &profile, TSiteMapSettings &settings);
// Where the save dialog starts: UserFolder + "Profiles/Untitled.swk" for an untitled profile, else its
// own FileName.
QString SiteMapProfileSaveAsStart(const TMapProfile &profile);
