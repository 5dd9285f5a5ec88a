#include "localzone.h"
#include "testregistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QTest>

#include <cstring>

namespace TestRegistry {

std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

} // namespace TestRegistry

namespace {

// The run's own folders and settings file go with it.
void removeRunFolders()
{
    for (auto location : {QStandardPaths::AppDataLocation, QStandardPaths::AppConfigLocation,
                          QStandardPaths::CacheLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (folder.contains(QCoreApplication::applicationName()))
            QDir(folder).removeRecursively();
    }
    QFile::remove(QSettings().fileName());
}

} // namespace

// Usage: tst_area [TestClass ...] [-- qtest options]
int main(int argc, char *argv[])
{
    LocalZone::cacheZoneFile();
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    app.setOrganizationName(QStringLiteral("ZYR-test"));
    // Each test run gets its own settings and data folders, so runs in parallel, also of the
    // same executable from two checkouts, never see each other's files.
    app.setApplicationName(QStringLiteral("KELVA-test-%1-%2")
                               .arg(QFileInfo(QString::fromLocal8Bit(argv[0])).baseName())
                               .arg(QCoreApplication::applicationPid()));

    QStringList selected;
    std::vector<char *> qtestArgs{argv[0]};
    bool afterSeparator = false;
    for (int i = 1; i < argc; ++i) {
        if (!afterSeparator && std::strcmp(argv[i], "--") == 0)
            afterSeparator = true;
        else if (afterSeparator || argv[i][0] == '-')
            qtestArgs.push_back(argv[i]);
        else
            selected << QString::fromLocal8Bit(argv[i]);
    }

    int failures = 0;
    for (const auto &entry : TestRegistry::entries()) {
        if (!selected.isEmpty() && !selected.contains(QLatin1String(entry.name)))
            continue;
        auto test = entry.create();
        failures += QTest::qExec(test.get(), int(qtestArgs.size()), qtestArgs.data());
    }
    removeRunFolders();
    return failures == 0 ? 0 : 1;
}
