#pragma once
// Files crafted as a hostile sender would make them, shared by the tests that show each is read in
// a moment and the benchmark that holds it to a bound.
#include <QByteArray>

#include <algorithm>

namespace CraftedFiles {

// A DHTML menu file listing Items root items, each only by its path.
inline QByteArray MenuOfItems(int items)
{
    QByteArray text = "[Menus]\r\nMenuCount=" + QByteArray::number(items) + "\r\n";
    for (int i = 0; i < items; ++i)
        text += "Menu_" + QByteArray::number(i) + "=m" + QByteArray::number(i) + "\r\n";
    return text;
}

// A page of Maps pictures, each followed by its map, left open, so every map stands in the one
// before; every tenth map has one rectangle area linking to "<its number>.html".
inline QByteArray PageOfNestedMaps(int maps)
{
    QByteArray page = "<html><body>\n";
    for (int i = 0; i < maps; ++i) {
        const QByteArray n = QByteArray::number(i);
        page += "<img src=\"p" + n + ".gif\" usemap=\"#m" + n + "\"><map name=\"m" + n + "\">";
        if (i % 10 == 0)
            page += "<area shape=rect coords=\"0,0,9,9\" href=\"" + n + ".html\">";
        page += '\n';
    }
    return page;
}

// A brisk.ini of about Size bytes: the program's own few lines, then lines of an unknown section.
inline QByteArray SettingsOfSize(qint64 size)
{
    QByteArray text = "[General]\r\nShowTipOfTheDay=0\r\nLineNumbers=1\r\n[Filler]\r\n";
    text.reserve(size + 128);
    for (int line = 0; text.size() < size; ++line)
        text += "Entry" + QByteArray::number(line) + "=a value written by some other program, long ago\r\n";
    return text;
}

// A brisk.ini whose own section [General] holds, after the program's keys, Keys keys it does not
// know (another program's, or a faulty writer's).
inline QByteArray SettingsWithGeneralKeys(int keys)
{
    QByteArray text = "[General]\r\nShowTipOfTheDay=0\r\nLineNumbers=1\r\n";
    for (int key = 0; key < keys; ++key)
        text += "Unknown" + QByteArray::number(key) + "=a value written by some other program\r\n";
    return text + "[Folders]\r\nFindLast=/tmp/\r\n";
}

// A brisk.ini of about Size bytes whose bulk is one value of another program's section.
inline QByteArray SettingsWithValueOfSize(qint64 size)
{
    QByteArray text = "[General]\r\nShowTipOfTheDay=0\r\nLineNumbers=1\r\n[Foreign]\r\nBlob=";
    text += QByteArray(std::max<qint64>(0, size - text.size() - 2), 'x');
    return text + "\r\n";
}

// A brisk.ini of about Size bytes: the program's own few lines, then many small unknown sections.
inline QByteArray SettingsOfSectionsOfSize(qint64 size)
{
    QByteArray text = "[General]\r\nShowTipOfTheDay=0\r\nLineNumbers=1\r\n";
    text.reserve(size + 128);
    for (int section = 0; text.size() < size; ++section)
        text += "[Section" + QByteArray::number(section) + "]\r\nKey=some value\r\n";
    return text;
}

// A project file of the root folder Root listing one file in each of Folders sibling folders,
// Root + "/d<i>/f.html".
inline QByteArray ProjectOfSiblingFolders(int folders, const QByteArray &root = "/root")
{
    QByteArray text = "Wide\r\nVersion=1\r\n" + root + "\r\nReserved\r\n";
    for (int i = 0; i < folders; ++i)
        text += root + "/d" + QByteArray::number(i) + "/f.html\r\n";
    return text;
}

} // namespace CraftedFiles
