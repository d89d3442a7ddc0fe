/*
 * Offers to copy a file chosen outside the working folder into it, so the page can use the copy.
 * OfferCopyIntoWorkingFolder returns false to cancel the whole action. It returns true with
 * fileName unchanged to use the file where it is, or true with fileName set to the copy. The offer
 * is made only while [Prompts] Image in brisk.ini is 1, and ticking "Don't ask me this again" sets
 * it to 0.
 */
#include "documents/WorkingFolderCopy.h"

#include "common/GeneralUtils.h"
#include "common/IniUnit.h"
#include "documents/DocumentWorkspace.h"
#include "documents/dialogs/WorkingPromptForm.h"
#include "platform/AppPaths.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"

#include <QCheckBox>
#include <QFileInfo>

namespace {

QWidget *promptOwner()
{
    return Workspace() ? Workspace()->Host().Window() : nullptr;
}

bool liesInWorkingFolder(const QString &fileName)
{
    const QString folder = GeneralUtils::AddTrailingBackslash(QFileInfo(fileName).absolutePath());
    // Both sides are compared in upper case, so folders that differ only in letter case count as
    // the same.
    return folder.toUpper() == Globals().WorkingFolder.toUpper();
}

// The working-folder prompt in its image form; its "Don't ask me this again" is kept in brisk.ini.
int askCopy()
{
    TfrmWorkingPrompt prompt(promptOwner());
    prompt.SetPromptKind(TfrmWorkingPrompt::FileOutside);
    const int answer = prompt.exec();
    if (prompt.chkDontAsk->isChecked())
        Ini_Unit::IniWriteInteger(Globals().IniPath, QStringLiteral("Prompts"), QStringLiteral("Image"), 0);
    return answer;
}

PromptButton askReplaceDifferent(const QString &target)
{
    return ShowPrompt(
        {.text = QStringLiteral("A different file of the same name is already in your Working Folder:\n\n") + target
                 + QStringLiteral("\n\nDo you want to replace it?"),
         .caption = QStringLiteral("Copy File"),
         .icon = PromptIcon::Warning,
         .buttons = PromptButton::Yes | PromptButton::No | PromptButton::Cancel,
         .defaultButton = PromptButton::No,
         .parent = promptOwner()});
}

void showCopyFailure(const QString &target)
{
    ShowPrompt({.text = QStringLiteral("The following file could not be copied\n\n") + target,
                .caption = QStringLiteral("Copy Failure"),
                .icon = PromptIcon::Warning,
                .buttons = PromptButton::Ok,
                .parent = promptOwner()});
}

} // namespace

bool OfferCopyIntoWorkingFolder(QString &fileName)
{
    if (Globals().WorkingFolder.isEmpty() || liesInWorkingFolder(fileName)
        || Ini_Unit::IniReadInteger(Globals().IniPath, QStringLiteral("Prompts"), QStringLiteral("Image"), 1) != 1)
        return true;
    // Any answer other than Yes or No, such as closing the dialog, cancels the action.
    switch (askCopy()) {
    case mrYes: break;
    case mrNo: return true;
    default: return false;
    }
    const QString target = Globals().WorkingFolder + QFileInfo(fileName).fileName();
    QByteArray bytes;
    if (!GeneralUtils::ReadFileText(fileName, bytes)) {
        showCopyFailure(target);
        return false;
    }
    if (QFileInfo::exists(target)) {
        QByteArray existing;
        // An identical file already in the working folder is used as the copy without writing. A
        // target that cannot be read counts as different.
        const bool same = GeneralUtils::ReadFileText(target, existing) && existing == bytes;
        if (same) {
            fileName = target;
            return true;
        }
        switch (askReplaceDifferent(target)) {
        case PromptButton::Yes: break;
        case PromptButton::No: return true; // the picture is used where it is
        default: return false;
        }
    }
    // This is reached when no file of that name exists yet or the user chose to replace the
    // different one.
    if (!GeneralUtils::WriteFileText(bytes, target)) {
        showCopyFailure(target);
        return false;
    }
    fileName = target;
    return true;
}
