// The first start loads the editor module before its main window appears, and the page engine only
// after it: the editor module needs none of the page engine's libraries (nor Qt Multimedia, which
// the sound module loaded after it holds), the web module does. Nor does it need Qt Network: the
// network module holds it, loaded by the first fetch or upload.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The libraries a shared object names as needed, as readelf lists them.
QStringList neededLibraries(const QString &file)
{
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    EXPECT_FALSE(readelf.isEmpty()) << "readelf (binutils) is not installed";
    QProcess process;
    process.start(readelf, {QStringLiteral("-d"), file});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList names;
    const QRegularExpression needed(QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])"));
    for (auto match = needed.globalMatch(QString::fromUtf8(process.readAllStandardOutput())); match.hasNext();)
        names << match.next().captured(1);
    return names;
}

bool namesPageEngineLibrary(const QStringList &names)
{
    static const QRegularExpression engine(QStringLiteral("^libQt6(WebEngine|WebChannel|Quick|Qml)"));
    return std::any_of(names.begin(), names.end(), [](const QString &name) { return engine.match(name).hasMatch(); });
}

} // namespace

TEST(ModuleLibraries, TheEditorModuleNeedsNoPageEngineLibraryAndTheWebModuleDoes)
{
    const QStringList editor = neededLibraries(QStringLiteral(VELVOR_BIN_DIR "/libvelvor_editor.so"));
    ASSERT_TRUE(editor.contains(QStringLiteral("libQt6Widgets.so.6"))) << editor.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(namesPageEngineLibrary(editor)) << editor.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(editor.join(QLatin1Char(' ')).contains(QLatin1String("libcurl")))
        << editor.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(editor.contains(QStringLiteral("libQt6Multimedia.so.6")))
        << editor.join(QLatin1Char(' ')).toStdString();

    const QStringList web = neededLibraries(QStringLiteral(VELVOR_BIN_DIR "/libvelvor_web.so"));
    EXPECT_TRUE(web.contains(QStringLiteral("libvelvor_editor.so"))) << web.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(namesPageEngineLibrary(web)) << web.join(QLatin1Char(' ')).toStdString();
}

TEST(ModuleLibraries, TheEditorModuleNeedsNoNetworkLibraryAndTheNetworkModuleDoes)
{
    const QStringList editor = neededLibraries(QStringLiteral(VELVOR_BIN_DIR "/libvelvor_editor.so"));
    ASSERT_TRUE(editor.contains(QStringLiteral("libQt6Widgets.so.6"))) << editor.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(editor.contains(QStringLiteral("libQt6Network.so.6"))) << editor.join(QLatin1Char(' ')).toStdString();

    const QStringList net = neededLibraries(QStringLiteral(VELVOR_BIN_DIR "/libvelvor_net.so"));
    EXPECT_TRUE(net.contains(QStringLiteral("libvelvor_editor.so"))) << net.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(net.contains(QStringLiteral("libQt6Network.so.6"))) << net.join(QLatin1Char(' ')).toStdString();
}
