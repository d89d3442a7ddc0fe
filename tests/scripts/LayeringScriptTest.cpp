// scripts/check-layering.py on small source trees: it passes a tree whose includes point down
// only, and names every planted upward include, every include cycle inside a folder and every
// cycle between the folders of one library.
#include "support/TempTree.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Three libraries, lowest first; the last one's folder lies deeper than its name says.
const QByteArray cmakeLists =
    "# velvor_library(velvor_commented ${CMAKE_CURRENT_SOURCE_DIR}/top) is no call\n"
    "velvor_library(velvor_low ${CMAKE_CURRENT_SOURCE_DIR}/low Qt6::Core)\n"
    "velvor_library(velvor_mid ${CMAKE_CURRENT_SOURCE_DIR}/mid\n"
    "  velvor_low)\n"
    "velvor_library(velvor_top ${CMAKE_CURRENT_SOURCE_DIR}/top/inner velvor_low velvor_mid)\n";

// What one run of the script reported: its exit code and each line of its standard output.
struct Result {
    int exitCode = -1;
    QStringList lines;
};

Result runScript(const TempTree &tree)
{
    QProcess process;
    // Runs python3 on the script with the tree's src folder as its only argument; EXPECT rather
    // than ASSERT on the 60-second wait, so a hung run still returns and the case then fails on
    // its expected code and lines.
    process.start(
        QStringLiteral("/usr/bin/python3"),
        QStringList{QStringLiteral(VELVOR_SOURCE_DIR "/scripts/check-layering.py"), tree.path(QStringLiteral("src"))});
    EXPECT_TRUE(process.waitForFinished(60000));
    Result result;
    result.exitCode = process.exitCode();
    const QString output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // The output is trimmed first so a final newline adds no empty last line, and empty output
    // gives an empty list, since splitting an empty string would give one empty entry.
    result.lines = output.isEmpty() ? QStringList() : output.split(QLatin1Char('\n'));
    return result;
}

// A tree whose includes all point down: each folder's files include their own headers, lower
// libraries' headers and headers that are not the project's.
void writeCleanTree(const TempTree &tree)
{
    tree.write(QStringLiteral("src/CMakeLists.txt"), cmakeLists);
    tree.write(QStringLiteral("src/low/Base.h"), "#pragma once\n#include <QString>\n");
    // The include of a header that is not in the tree must not be reported: the clean case expects
    // no lines.
    tree.write(QStringLiteral("src/low/Base.cpp"), "#include \"low/Base.h\"\n#include \"not/in/the/tree.h\"\n");
    tree.write(QStringLiteral("src/mid/Model.h"), "#pragma once\n#include \"low/Base.h\"\n");
    // Includes inside mid and down into its feature subfolder are allowed as long as no path leads
    // back.
    tree.write(QStringLiteral("src/mid/Model.cpp"),
               "#include \"mid/Model.h\"\n#include \"mid/Store.h\"\n#include \"mid/feature/Part.h\"\n");
    tree.write(QStringLiteral("src/mid/feature/Part.h"), "#pragma once\n#include \"low/Base.h\"\n");
    tree.write(QStringLiteral("src/mid/feature/Part.cpp"), "#include \"mid/feature/Part.h\"\n");
    tree.write(QStringLiteral("src/mid/Store.h"), "#pragma once\n");
    tree.write(QStringLiteral("src/mid/Store.cpp"), "#include \"mid/Store.h\"\n#include \"low/Base.h\"\n");
    tree.write(QStringLiteral("src/top/inner/Window.h"), "#pragma once\n");
    // Leading spaces and spaces after '#' must still be read as an include; the top library may
    // include the lower mid.
    tree.write(QStringLiteral("src/top/inner/Window.cpp"),
               "  #  include \"mid/Model.h\"\n#include \"top/inner/Window.h\"\n");
}

} // namespace

TEST(LayeringScript, PassesATreeWhoseIncludesPointDownAndNamesEachPlantedFault)
{
    // One planted fault: a file of the clean tree rewritten with Text (none when File is null),
    // and the exact exit code and lines the script must give.
    struct Case {
        const char *what;
        const char *file; // written over the clean tree
        const char *text;
        int exitCode;
        QStringList lines;
    };
    // The two cycle cases close a loop with the clean tree: Model.cpp already includes Store.h, so
    // Store.cpp including Model.h makes a cycle in mid/; Model.cpp includes mid/feature/Part.h, so
    // Part.cpp including mid/Store.h makes the folders mid/ and mid/feature/ a cycle.
    const Case cases[] = {
        {"clean tree", nullptr, nullptr, 0, {}},
        {"a low library includes a higher one",
         "src/low/Base.cpp",
         "#include \"low/Base.h\"\n#include \"mid/Model.h\"\n",
         1,
         {QStringLiteral("low/Base.cpp includes \"mid/Model.h\": velvor_mid sits above velvor_low")}},
        {"a header includes upward too",
         "src/mid/Store.h",
         "#pragma once\n#include \"top/inner/Window.h\"\n",
         1,
         {QStringLiteral("mid/Store.h includes \"top/inner/Window.h\": velvor_top sits above velvor_mid")}},
        {"two files of one folder include each other",
         "src/mid/Store.cpp",
         "#include \"mid/Store.h\"\n#include \"mid/Model.h\"\n",
         1,
         {QStringLiteral("mid/: include cycle between Model, Store")}},
        {"a feature folder includes the folder that includes it",
         "src/mid/feature/Part.cpp",
         "#include \"mid/feature/Part.h\"\n#include \"mid/Store.h\"\n",
         1,
         {QStringLiteral("velvor_mid: include cycle between the folders mid/, mid/feature/")}},
    };
    for (const Case &c : cases) {
        // A fresh tree for each case, so one planted fault never shows in a later case.
        TempTree tree;
        writeCleanTree(tree);
        if (c.file)
            tree.write(QString::fromLatin1(c.file), c.text);
        const Result result = runScript(tree);
        // On an exit-code mismatch the message also shows every output line, joined with '|', so
        // the failing case's report is readable on one line.
        EXPECT_EQ(result.exitCode, c.exitCode) << c.what << ": " << result.lines.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(result.lines, c.lines) << c.what;
    }
}

TEST(LayeringScript, ATreeWithoutLibrariesIsAnError)
{
    TempTree tree;
    // Only an add_subdirectory call and no velvor_library call; the line's prefix is not fixed by
    // the test, hence endsWith.
    tree.write(QStringLiteral("src/CMakeLists.txt"), "add_subdirectory(nothing)\n");
    tree.write(QStringLiteral("src/a/A.cpp"), "#include \"a/A.h\"\n");
    const Result result = runScript(tree);
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.lines.size(), 1);
    EXPECT_TRUE(result.lines.first().endsWith(QStringLiteral("no velvor_library calls found")));
}
