/*
 * Keeps the recent-file list in memory and in its file: Load and LoadFromFile remember the file
 * name and read its lines, AddFile reorders and trims, and the destructor writes the list back to
 * the remembered file.
 */
#include "imagemap/window/MRUList.h"

#include "common/GeneralUtils.h"

#include <QFileInfo>

TMRUList::~TMRUList()
{
    // Nothing is written unless Load or LoadFromFile set a file name first.
    if (!m_fileName.isEmpty())
        Save(m_fileName);
}

void TMRUList::LoadFromFile(const QString &FileName)
{
    m_fileName = FileName;
    if (QFileInfo(FileName).isFile())
        Load(FileName);
}

bool TMRUList::Load(const QString &FileName)
{
    m_fileName = FileName;
    if (!QFileInfo(FileName).isFile())
        return true;
    QByteArray text;
    if (!GeneralUtils::ReadFileText(FileName, text))
        return false;
    QStringList items;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        items.append(QString::fromUtf8(line));
    }
    // A final line break leaves one empty piece after split; dropping it keeps "a\r\nb\r\n" at two
    // entries.
    if (!text.isEmpty() && text.endsWith('\n'))
        items.removeLast();
    m_items = items;
    if (RemoveMissingFiles)
        RemoveMissing();
    return true;
}

bool TMRUList::Save(const QString &FileName)
{
    if (RemoveMissingFiles)
        RemoveMissing();
    QByteArray text;
    for (const QString &item : m_items)
        text += item.toUtf8() + "\r\n";
    return GeneralUtils::WriteFileText(text, FileName);
}

void TMRUList::AddFile(const QString &FileName)
{
    const int found = int(m_items.indexOf(FileName));
    // Already at the top: the list is left exactly as it is.
    if (found == 0)
        return;
    if (found > 0)
        m_items.move(found, 0);
    else
        m_items.prepend(FileName);
    // Only the new entry can push the count past MaxCount, e.g. 21 after a prepend to 20, so the
    // oldest entry falls off.
    while (m_items.size() > MaxCount)
        m_items.removeLast();
}

void TMRUList::RemoveMissing()
{
    // Walking backwards lets removeAt drop an entry without shifting the ones still to be checked.
    for (int i = int(m_items.size()) - 1; i >= 0; --i) {
        const QString &entry = m_items.at(i);
        const QFileInfo info(entry);
        const bool present = entry.endsWith(QLatin1Char('/')) ? info.isDir() : !entry.isEmpty() && info.isFile();
        if (!present)
            m_items.removeAt(i);
    }
}
