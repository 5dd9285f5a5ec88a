#ifndef STARTUP_H
#define STARTUP_H

#include <QByteArray>
#include <QImage>
#include <QString>

class QSettings;
class QStringList;

// Version of this build as stored under "LastAppVersion".
extern const char *const appVersionText;

// The data block another tool may append to a copy of the executable: a
// logo image and an embedded project behind a marker.
struct AppendedBlock
{
    bool present = false;
    qint32 logoSize = 0;
    QImage logo;
    QByteArray project;
};

// The 27-byte marker, assembled at run time so that the program image never
// holds it and the first occurrence in the file is the appended one.
QByteArray appendedBlockMarker();

// The block in the bytes of an executable; absent when there is no marker
// or a size does not fit in the bytes that follow it.
AppendedBlock findAppendedBlock(const QByteArray &bytes);
AppendedBlock readAppendedBlock(const QString &executablePath);

// The embedded project of the running executable; false when there is none.
bool readEmbeddedProject(QByteArray &projectBytes);

// "a,b,c,d" as ((a*100 + b)*100 + c)*100 + d; 0 with fewer than four parts.
int versionNumber(const QString &text);

// Without one leading and one trailing double quote.
QString stripQuotes(const QString &text);

struct StartupArguments
{
    bool japanese = false;
    QString inputFile;
};

// The interface language and the input file from the command line.
StartupArguments parseStartupArguments(const QStringList &arguments, const QString &localeName);

// Copies the file-dialog paths of the old program into the new settings.
void migrateOldSettings(const QSettings &oldSettings, QSettings &settings);

// False when the user keeps away from an older build than the one stored.
bool checkAppVersion(QSettings &settings, const QSettings &oldSettings,
                     const QString &applicationName, const QString &executablePath);
bool checkAppVersion(const QString &applicationName);

// The version check runs only for a copy without an appended block.
bool checkStartupSettings(const AppendedBlock &block);

// The command-line file, or empty after telling the user it does not exist.
QString checkInputFile(const QString &path);

int runApplication(int &argc, char **argv);

#endif // STARTUP_H
