#include "dialogstart.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
    if (path.isEmpty() || QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return path;
    return defaultFolder();
}

} // namespace DialogStart
