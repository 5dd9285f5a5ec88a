/*
 * Starts the program. It reads a language switch and an input path from the command line and
 * installs the Japanese translation when asked. It then scans the executable's own bytes for an
 * appended logo and project block. Only a copy without that block compares its build version with
 * the one stored in the settings, and it may ask whether to go on. Last it shows the main window
 * and applies the logo, then the embedded project, then the command-line file, in that order.
 */
#include "startup.h"

#include "fileassociation.h"
#include "mainwindow.h"
#include "messageboxes.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

#include <limits>

// versionNumber reads this as ((1*100+3)*100+5)*100+0 = 1030500.
const char *const appVersionText = "1,3,5,0";

namespace {

const QString organizationName = QStringLiteral("ZYR");
const QString kelvaName = QStringLiteral("KELVA");
// Read by checkAppVersion from an INI file in user scope, under the same organization name.
const QString oldApplicationName = QStringLiteral("Kalvio");

// Big-endian signed 32-bit field; one that runs past the end reads as 0.
qint32 readInt32(const QByteArray &bytes, qsizetype &pos)
{
    // A short field moves pos to the end, so every later read also gives 0 and takeBytes then
    // accepts only size 0. Example: with 2 bytes left this returns 0 and pos becomes bytes.size().
    if (bytes.size() - pos < 4) {
        pos = bytes.size();
        return 0;
    }
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + pos);
    pos += 4;
    // Bytes 00 00 01 02 give 258; a set top bit in the first byte gives a negative value through
    // the qint32 cast.
    return qint32(quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]));
}

// A size field must fit in the bytes that follow it.
bool takeBytes(const QByteArray &bytes, qsizetype &pos, qint32 size, QByteArray *out)
{
    // Comparing size with the bytes left, rather than adding it to pos, keeps the test from
    // overflowing. A negative size always fails. A null out skips the bytes without copying them.
    if (size < 0 || size > bytes.size() - pos)
        return false;
    if (out)
        *out = QByteArray(bytes.constData() + pos, size);
    pos += size;
    return true;
}

} // namespace

QByteArray appendedBlockMarker()
{
    // Each letter gets a '*' before it and one more '*' closes the marker: 13 letters give 13*2+1
    // = 27 bytes.
    const char letters[] = "ZYRKELVAExtra";
    QByteArray marker;
    for (const char letter : QByteArray(letters)) {
        marker += '*';
        marker += letter;
    }
    marker += '*';
    return marker;
}

AppendedBlock findAppendedBlock(const QByteArray &bytes)
{
    AppendedBlock block;
    const QByteArray marker = appendedBlockMarker();
    // indexOf gives the first occurrence, and everything after it is read as the block.
    const qsizetype found = bytes.indexOf(marker);
    if (found < 0)
        return block;

    qsizetype pos = found + marker.size();
    // After the marker come a skipped 32-bit field, the logo size, the logo bytes, the project
    // size and the project bytes. A marker at the very end of the file still yields a present
    // block, because both sizes then read as 0 and a size of 0 always fits.
    readInt32(bytes, pos);
    const qint32 logoSize = readInt32(bytes, pos);
    QByteArray logoBytes;
    if (!takeBytes(bytes, pos, logoSize, &logoBytes)) {
        qDebug("Appended data block ignored: logo size %d does not fit", logoSize);
        return block;
    }
    const qint32 projectSize = readInt32(bytes, pos);
    QByteArray project;
    if (!takeBytes(bytes, pos, projectSize, &project)) {
        qDebug("Appended data block ignored: project size %d does not fit", projectSize);
        return block;
    }

    block.present = true;
    block.logoSize = logoSize;
    // A decode failure leaves a null image while logoSize stays non-zero.
    if (logoSize != 0)
        block.logo = QImage::fromData(logoBytes);
    block.project = project;
    return block;
}

AppendedBlock readAppendedBlock(const QString &executablePath)
{
    QFile file(executablePath);
    // Files above the int range are not scanned, since the size is passed on as an int below.
    if (!file.open(QIODevice::ReadOnly) || file.size() > std::numeric_limits<int>::max())
        return AppendedBlock();
    // fromRawData wraps the mapping without copying it, so the unmap waits until findAppendedBlock
    // returns. takeBytes copies the logo and project out, and the block keeps them after the
    // unmap. When mapping fails the whole file is read instead.
    if (uchar *mapped = file.map(0, file.size())) {
        const AppendedBlock block = findAppendedBlock(
            QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), int(file.size())));
        file.unmap(mapped);
        return block;
    }
    return findAppendedBlock(file.readAll());
}

bool readEmbeddedProject(QByteArray &projectBytes)
{
    projectBytes = readAppendedBlock(QCoreApplication::applicationFilePath()).project;
    // An empty project and a missing block both give false.
    return !projectBytes.isEmpty();
}

int versionNumber(const QString &text)
{
    // "1,3,5" has three parts and gives 0. Parts past the fourth are ignored, and a part that is
    // not a number counts as 0.
    const QStringList parts = text.split(QLatin1Char(','));
    if (text.isEmpty() || parts.size() < 4)
        return 0;
    qint64 number = 0;
    for (int i = 0; i < 4; ++i)
        number = number * 100 + parts.at(i).toInt();
    // Parts up to the int range could push the sum past int, so it is clamped to the int range.
    return int(qBound<qint64>(std::numeric_limits<int>::min(), number,
                              std::numeric_limits<int>::max()));
}

QString stripQuotes(const QString &text)
{
    QString result = text;
    // Only one quote is removed from each end; a lone `"` becomes empty.
    if (result.startsWith(QLatin1Char('"')))
        result.remove(0, 1);
    if (result.endsWith(QLatin1Char('"')))
        result.chop(1);
    return result;
}

StartupArguments parseStartupArguments(const QStringList &arguments, const QString &localeName)
{
    StartupArguments result;
    QStringList list = arguments;
    // arguments[0] is the program. Example: ["app", "LANG=en", "x.dat"] gives japanese false and
    // inputFile "x.dat", because the lang argument is dropped before the input file is read.
    // Without a lang argument a locale such as "ja_JP" turns japanese on.
    if (list.size() > 1 && list.at(1).startsWith(QLatin1String("lang="), Qt::CaseInsensitive)) {
        result.japanese = list.at(1).compare(QLatin1String("lang=ja"), Qt::CaseInsensitive) == 0;
        list.removeFirst();
    } else {
        result.japanese = localeName.startsWith(QLatin1String("ja"), Qt::CaseInsensitive);
    }
    if (list.size() > 1)
        result.inputFile = stripQuotes(list.at(1));
    return result;
}

void migrateOldSettings(const QSettings &oldSettings, QSettings &settings)
{
    // Two old keys map to OpenModelPath, so the later one in this table wins when both hold a
    // value. Empty old values are skipped and never clear a new value.
    const struct
    {
        const char *oldKey;
        const char *newKey;
    } keys[] = {
        {"OpenModelDxfPath", "OpenModelPath"},
        {"OpenModelPath", "OpenModelPath"},
        {"OpenPointCloudPath", "OpenPointCloudPath"},
        {"OutputCrossSectionDxfPath", "OutputCrossSectionDxfPath"},
    };
    for (const auto &key : keys) {
        const QString value = oldSettings.value(QLatin1String(key.oldKey)).toString();
        if (!value.isEmpty())
            settings.setValue(QLatin1String(key.newKey), value);
    }
}

bool checkAppVersion(QSettings &settings, const QSettings &oldSettings,
                     const QString &applicationName, const QString &executablePath)
{
    // A missing or malformed stored version reads as 0, which counts as the first run.
    const int prevVersion = versionNumber(settings.value(QStringLiteral("LastAppVersion")).toString());
    const int currentVersion = versionNumber(QLatin1String(appVersionText));
    qDebug("prevVersion : %d", prevVersion);
    qDebug("currentVersion : %d", currentVersion);

    // On the first run the old paths are migrated. Equal or newer builds fall through to record
    // this build and register the file association.
    if (prevVersion == 0) {
        migrateOldSettings(oldSettings, settings);
    } else if (currentVersion < prevVersion) {
        const QString text = QStringLiteral("%1\n(%2)\n\n%3").arg(
            QObject::tr("Newer %0 program exists in this computer.")
                .replace(QLatin1String("%0"), applicationName),
            settings.value(QStringLiteral("LastAppPath")).toString(),
            QObject::tr("Do you use this old %0 Program?").replace(QLatin1String("%0"), applicationName));
        // Returns before anything is recorded, so the newer version stays stored and the question
        // comes back at the next start. Only the answer 1 stops the program.
        return askYesNo(nullptr, text, applicationName) != 1;
    }

    settings.setValue(QStringLiteral("LastAppVersion"), QLatin1String(appVersionText));
    settings.setValue(QStringLiteral("LastAppPath"), QDir::toNativeSeparators(executablePath));
    // Runs on every start that reaches this point, not only on the first.
    registerFileAssociation();
    return true;
}

bool checkAppVersion(const QString &applicationName)
{
    QSettings settings(organizationName, applicationName);
    const QSettings oldSettings(QSettings::IniFormat, QSettings::UserScope, organizationName,
                                oldApplicationName);
    return checkAppVersion(settings, oldSettings, applicationName,
                           QCoreApplication::applicationFilePath());
}

bool checkStartupSettings(const AppendedBlock &block)
{
    // Short-circuits: a copy carrying a block never reads or writes the version settings and never
    // registers the file association.
    return block.present || checkAppVersion(kelvaName);
}

QString checkInputFile(const QString &path)
{
    // An empty path passes through unchanged, meaning no file was given.
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    showWarning(nullptr, QObject::tr("Cannot find the specified input file."), kelvaName);
    return QString();
}

int runApplication(int &argc, char **argv)
{
    QApplication app(argc, argv);

    const StartupArguments arguments = parseStartupArguments(app.arguments(), QLocale::system().name());
    // Lives on runApplication's stack, so it stays installed until exec returns.
    QTranslator translator;
    if (arguments.japanese) {
        // The failure message is not translated, and the translator is installed even when loading
        // fails.
        if (!translator.load(QStringLiteral(":/translations/kelva_jp.qm")))
            QMessageBox::critical(nullptr, kelvaName,
                                  QStringLiteral("Failed in reading application dictionary file."));
        app.installTranslator(&translator);
    }

    // Read before the settings check, because whether a block is present decides whether that
    // check runs.
    const AppendedBlock block = readAppendedBlock(QCoreApplication::applicationFilePath());

    app.setOrganizationName(organizationName);
    app.setApplicationName(kelvaName);
    // Returns -1 when the user declines the older build; no window is created then.
    if (!checkStartupSettings(block))
        return -1;

    // Checked before the window exists, so the warning has no parent.
    const QString inputFile = checkInputFile(arguments.inputFile);

    MainWindow window;
    window.show();
    // The embedded project opens before the command-line file.
    if (block.present) {
        if (block.logoSize != 0)
            window.setLogoImage(block.logo);
        if (!block.project.isEmpty())
            window.openEmbeddedProject(block.project);
    }
    if (!inputFile.isEmpty())
        window.openFile(inputFile);
    return app.exec();
}
