/*
 * Holds the recent-file slots in the global RecentFileList and moves them to and from mru.ini in
 * the user folder. Load, Save and Add first resize the list to RecentFileCount, so they never
 * index past its end.
 */
#include "documents/RecentFiles.h"

#include "common/IniFiles.h"
#include "platform/AppPaths.h"

QStringList RecentFileList;

namespace RecentFiles {

namespace {

const char kSection[] = "RecentFiles";

QByteArray slotKey(int index)
{
    return "Recent" + QByteArray::number(index);
}

void ensureSlots()
{
    RecentFileList.resize(RecentFileCount);
}

} // namespace

QString RecentFilesPath()
{
    return Globals().UserFolder.isEmpty() ? QString() : Globals().UserFolder + QStringLiteral("mru.ini");
}

void InitRecentFiles()
{
    RecentFileList = QStringList(RecentFileCount);
    LoadRecentFiles();
}

void LoadRecentFiles()
{
    ensureSlots();
    const IniDocument ini = IniFiles::LoadForReading(RecentFilesPath());
    const int count = ini.readInteger(kSection, "Count", 0);
    // Count is the highest slot index, not a number of entries: Count=19 reads Recent0 to
    // Recent19. A Count of 0 or less reads nothing and leaves the slots as they were.
    for (int index = 0; count > 0 && index <= count && index < RecentFileCount; ++index)
        RecentFileList[index] = ini.readString(kSection, slotKey(index), {});
}

bool SaveRecentFiles()
{
    const QString path = RecentFilesPath();
    if (path.isEmpty())
        return false;
    ensureSlots();
    return IniFiles::Update(path, [](IniDocument &ini) {
        ini.setInteger(kSection, "Count", RecentFileCount - 1);
        for (int index = 0; index < RecentFileCount; ++index) {
            // A name with a line break in it cannot be stored; its slot is written empty.
            if (!ini.setString(kSection, slotKey(index), RecentFileList.at(index)))
                ini.setString(kSection, slotKey(index), {});
        }
        return true;
    });
}

void AddRecentFile(const QString &FileName)
{
    if (FileName.isEmpty())
        return;
    ensureSlots();
    qsizetype found = RecentFileList.indexOf(FileName);
    if (found == 0)
        return;
    // A new name takes the oldest slot. With it, move(19, 0) shifts slots 0 to 18 down by one
    // before slot 0 is overwritten. A name found at slot 5 moves to slot 0, and slots 0 to 4 shift
    // down.
    if (found < 0)
        found = RecentFileCount - 1; // the oldest entry drops out
    RecentFileList.move(found, 0);
    RecentFileList[0] = FileName;
}

} // namespace RecentFiles
