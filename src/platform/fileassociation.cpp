/*
 * Registers a per-user association for project files on XDG desktops. registerFileAssociation
 * skips test mode and build trees. It then writes a MIME package and a hidden desktop entry under
 * the generic data location through writeEntries. Last, it runs the two cache updaters when they
 * are on PATH, without waiting for them. Any failure simply stops the chain, and nothing is
 * reported.
 */
#include "fileassociation.h"

#include "savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool writeFile(const QString &path, const QByteArray &contents)
{
    // Creates mime/packages or applications under the data folder when they are missing.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return SaveFile::write(path, contents);
}

void runIfPresent(const QString &program, const QString &argument)
{
    const QString found = QStandardPaths::findExecutable(program);
    // Started detached; whether it runs or succeeds is not checked.
    if (!found.isEmpty())
        QProcess::startDetached(found, {argument});
}

} // namespace

namespace FileAssociation {

const char *const mimeType = "application/x-kelva-document";

QString desktopExec(const QString &executablePath)
{
    // Inside a quoted argument '"', '`', '$' and '\' take a backslash; the
    // value as a whole then escapes '\' again and '%' as "%%".
    QString quoted;
    // Example: "/opt/a$b" becomes /opt/a\$b here, then "/opt/a\\$b" after quoting and the second
    // pass, giving the Exec value "/opt/a\\$b" %f.
    for (const QChar c : executablePath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // This pass also doubles the backslashes added above, so a literal '\' in the path ends up as
    // four.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return quoted + QLatin1String(" %f");
}

bool writeEntries(const QString &executablePath, const QString &dataHome)
{
    // A line break would end the Exec line and start new keys in the entry.
    if (executablePath.isEmpty() || executablePath.contains(QLatin1Char('\n'))
        || executablePath.contains(QLatin1Char('\r')))
        return false;

    const QByteArray mimeXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + QByteArray(mimeType) + "\">\n"
        "    <comment>KELVA project</comment>\n"
        "    <glob pattern=\"*.kelv\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    const QByteArray desktop =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=KELVA\n"
        "Exec=" + desktopExec(executablePath).toUtf8() + "\n"
        "MimeType=" + QByteArray(mimeType) + ";\n"
        "NoDisplay=true\n"
        "Terminal=false\n";

    // The desktop entry is written only when the MIME file was written.
    return writeFile(dataHome + QStringLiteral("/mime/packages/kelva.xml"), mimeXml)
        && writeFile(dataHome + QStringLiteral("/applications/kelva.desktop"), desktop);
}

bool isInBuildTree(const QString &executablePath)
{
    const QDir folder = QFileInfo(executablePath).absoluteDir();
    // These are left by CMake configuration in the folder that holds the executable.
    return folder.exists(QStringLiteral("CMakeCache.txt"))
        || folder.exists(QStringLiteral("CMakeFiles"));
}

} // namespace FileAssociation

void registerFileAssociation()
{
    const QString executable = QCoreApplication::applicationFilePath();
    // Under test mode or from a build tree nothing is written or run.
    if (QStandardPaths::isTestModeEnabled() || FileAssociation::isInBuildTree(executable))
        return;
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !FileAssociation::writeEntries(executable, dataHome))
        return;
    runIfPresent(QStringLiteral("update-mime-database"), dataHome + QStringLiteral("/mime"));
    runIfPresent(QStringLiteral("update-desktop-database"), dataHome + QStringLiteral("/applications"));
}
