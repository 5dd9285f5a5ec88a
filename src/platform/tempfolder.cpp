/*
 * Creates, checks and empties the per-user temporary folder, deciding every case by lstat, so that
 * a symbolic link is never mistaken for a folder or followed. ensure() makes the folder with mode
 * 0700, or accepts an existing one only when it is a real directory owned by the effective user,
 * tightening its mode if needed. clearSubfolders() and removeTree() list entries by name and act
 * on the type that lstat reports for each entry itself.
 */
#include "tempfolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool lstatPath(const QString &path, struct stat *info)
{
    return ::lstat(QFile::encodeName(path).constData(), info) == 0;
}

// lstat does not follow links, so a link to a folder fails S_ISDIR here.
bool isOwnRealFolder(const QString &path)
{
    struct stat info;
    return lstatPath(path, &info) && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

// Entries without "." and "..", hidden ones included: a hidden file left
// behind would keep its folder alive.
QStringList entryNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot, QDir::NoSort);
}

} // namespace

namespace TempFolder {

QString path()
{
    // The effective uid in the name keeps the folders of different users apart.
    return QDir::tempPath() + QStringLiteral("/KELVA-") + QString::number(::geteuid());
}

QString ensure()
{
    return ensure(path());
}

QString ensure(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    // EEXIST is accepted because what already exists is checked next; a file or link of that name
    // fails that check.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        qDebug("Cannot create the temporary folder %s", name.constData());
        return QString();
    }
    struct stat info;
    if (!lstatPath(folder, &info) || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        qDebug("The temporary folder %s is not ours", name.constData());
        return QString();
    }
    // A folder that is ours but has another mode, such as 0755, is set to 0700; if chmod fails the
    // folder is refused.
    if ((info.st_mode & 0777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return QString();
    return folder;
}

void clearSubfolders(const QString &folder)
{
    if (!isOwnRealFolder(folder))
        return;
    for (const QString &name : entryNames(folder)) {
        const QString entry = folder + QLatin1Char('/') + name;
        struct stat info;
        // An entry that vanished between listing and lstat is skipped.
        if (!lstatPath(entry, &info))
            continue;
        if (S_ISDIR(info.st_mode))
            removeTree(entry);
        else if (S_ISLNK(info.st_mode) && QFileInfo(entry).isDir())
            ::unlink(QFile::encodeName(entry).constData());
    }
}

bool removeTree(const QString &folder)
{
    struct stat info;
    if (!lstatPath(folder, &info) || !S_ISDIR(info.st_mode))
        return false;
    const QByteArray name = QFile::encodeName(folder);
    // Deleting an entry needs write access to its folder, not to the entry.
    if (info.st_uid == ::geteuid() && (info.st_mode & S_IRWXU) != S_IRWXU)
        ::chmod(name.constData(), (info.st_mode & 07777) | S_IRWXU);

    bool removed = true;
    for (const QString &entryName : entryNames(folder)) {
        const QString entry = folder + QLatin1Char('/') + entryName;
        struct stat entryInfo;
        if (!lstatPath(entry, &entryInfo))
            continue;
        if (S_ISDIR(entryInfo.st_mode)) {
            // A failed subfolder marks the result false but does not stop the removal of its
            // siblings.
            if (!removeTree(entry))
                removed = false;
        } else if (::unlink(QFile::encodeName(entry).constData()) != 0) {
            removed = false;
        }
    }
    // rmdir runs only after every entry went; its own failure does not change the result.
    if (removed)
        ::rmdir(name.constData());
    return removed;
}

} // namespace TempFolder
