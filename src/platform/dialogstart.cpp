/*
 * Chooses where file dialogs start, falling back to Documents or home when a stored path's folder
 * is gone.
 */
#include "dialogstart.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool folderExists(const QString &path)
{
    // Checks the folder that would hold the path, not the path itself.
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

} // namespace

namespace DialogStart {

QString defaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString fromStoredPath(const QString &path)
{
    if (path.isEmpty() || folderExists(path))
        return path;
    return defaultFolder();
}

QString folderOf(const QString &path)
{
    if (!path.isEmpty() && folderExists(path))
        return QFileInfo(path).absolutePath();
    return defaultFolder();
}

} // namespace DialogStart
