// Writing the map from the site-map generator window, with the writer's status display, and the upload
// of what it wrote.
#include "publishing/sitemap/SiteMapMainForm.h"

#include "platform/PromptService.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"
#include "publishing/sitemap/ReqFilesForm.h"
#include "publishing/sitemap/SiteMapFTP.h"
#include "publishing/sitemap/SiteMapMainTexts.h"
#include "publishing/sitemap/SiteMapOutput.h"
#include "publishing/sitemap/SiteMapWriter.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// font() gives a copy, so each label's font is changed and then set back.
void setBold(std::initializer_list<QLabel *> labels, bool bold)
{
    for (QLabel *label : labels) {
        QFont font = label->font();
        font.setBold(bold);
        label->setFont(font);
    }
}

} // namespace

void TfrmSiteMapMain::showGenerationStart()
{
    lblOutputStatus->setText(QStringLiteral("Creating Site Map..."));
    // The writer reports item indexes, so 10 items give a range of 0 to 9; an empty tree gives 0
    // to 0 because of std::max.
    pbOutput->setRange(0, std::max(0, m_tree.Count() - 1));
    pbOutput->setValue(0);
    btnUpload->setEnabled(false);
    btnSubmitGoogle->setEnabled(false);
    setBold({lblGeneratingType, lblGenerationStatus, lblGenerationFile}, false);
    lblGeneratingType->setText(SiteMapOutput::GeneratingTypeText(m_profile.OutputType()));
}

// Next shows DoneCaption and is disabled, which is the state resultsChanged watches for to bring
// Save back. Upload and submit open only for file output, since the other outputs leave nothing on
// disk.
void TfrmSiteMapMain::showGenerationEnd(const TSiteMapOutputResult &result)
{
    lblGenerationFile->setText(result.FileLabel);
    memoGenerated->setPlainText(QString::fromUtf8(result.MemoText));
    const bool fileOutput = m_profile.OutputType() == moutFile;
    btnUpload->setEnabled(fileOutput);
    btnSubmitGoogle->setEnabled(fileOutput);
    lblGenerationStatus->setText(QStringLiteral("Site Map Complete!"));
    btnNext->setText(DoneCaption);
    btnNext->setEnabled(false);
    btnCancel->setText(CloseCaption);
    setBold({lblGeneratingType, lblGenerationStatus, lblGenerationFile}, true);
    lblOutputStatus->setText(QStringLiteral("Your Site Map file has now been created. "));
    updateUploadEnabled();
}

void TfrmSiteMapMain::generate()
{
    // m_writing blocks a second write while one runs, and done() refuses to close while it is set.
    if (m_writing)
        return;
    m_writing = true;
    btnNext->setEnabled(false);
    showGenerationStart();
    const TSiteMapOutputResult result = SiteMapOutput::GenerateSiteMap(*m_writer, m_tree, m_profile,
                                                                       Globals().ProgramFolder);
    m_writing = false;
    // When nothing was delivered, Next is enabled again so the user can retry, and no state from
    // this run is kept.
    if (!result.Delivered) {
        btnNext->setEnabled(true);
        return;
    }
    m_generated = result.Generated;
    m_mapGenerated = true;
    // The profile is saved automatically only for file output.
    if (m_profile.OutputType() == moutFile)
        SiteMapOutput::AutoSaveProfile(m_profile, m_settings);
    updateCaption();
    showGenerationEnd(result);
    afterGeneration();
}

// A written page is followed by the list of files to put online; any other output by the hint to upload.
// A page for the editor closes the window, which hands it on.
void TfrmSiteMapMain::afterGeneration()
{
    // The list of files to put online is the same one that UploadSiteMapFiles sends; the upload
    // starts only when the list dialog returns true.
    if (m_profile.OutputType() == moutFile) {
        const QStringList files = SiteMapOutput::UploadFiles(m_profile, Globals().ProgramFolder);
        if (ShowRequiredFiles(QFileInfo(m_profile.OutputFileName()).absolutePath(), files))
            UploadSiteMapFiles();
        return;
    }
    if (ShowPrompt({.text = QStringLiteral(
                        "Process Complete. Now upload your files using the built in uploader or use your own "
                        "FTP Client."),
                    .caption = QStringLiteral("Done"),
                    .icon = PromptIcon::Question,
                    .buttons = PromptButton::Yes | PromptButton::No,
                    .defaultButton = PromptButton::No,
                    .parent = this})
        == PromptButton::Yes)
        XRFiles::OpenWithAssociatedApp(SiteWalkerUploadAddress, this);
    // Accepting goes through done(), and since m_mapGenerated is now true, ExecuteSiteMapGenerator
    // hands the html to the editor.
    if (m_profile.OutputType() == moutEditor)
        accept();
}

void TfrmSiteMapMain::UploadSiteMapFiles()
{
    // Nothing is sent when no server is chosen.
    if (!SelectUploadServer(m_profile, m_ftp))
        return;
    m_ftp.SelectedServerName = m_profile.ServerName();
    m_ftp.UploadFiles(SiteMapOutput::UploadFiles(m_profile, Globals().ProgramFolder), m_profile.ServerDir());
}
