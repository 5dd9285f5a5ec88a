/*
 * String helpers for Windows-style paths, plus a resolver that finds a relative path under a
 * folder on a case-sensitive file system. resolve rejects absolute paths and any ".." part, then
 * tries the path as written. Failing that, it walks the path part by part, matching each name
 * case-insensitively against the folder's entries. Each result is checked by canonical path to lie
 * within the folder, so a linked folder leading elsewhere gives an empty string.
 */
#include "datapath.h"

#include <QDir>
#include <QFileInfo>

namespace DataPath {

QString normalized(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

static bool hasDriveLetter(const QString &text)
{
    return text.size() >= 2 && text.at(1) == QLatin1Char(':') && text.at(0).isLetter();
}

QString fileName(const QString &text)
{
    // Example: "a\\b/c.txt" gives "c.txt", and "C:name" gives "name".
    const int slash = std::max(text.lastIndexOf(QLatin1Char('/')),
                               text.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        return text.mid(slash + 1);
    if (hasDriveLetter(text))
        return text.mid(2);
    return text;
}

QString withoutSuffix(const QString &text)
{
    // Example: in "dir.v1/data" the name starts at 7 and the last dot is at 3, so nothing is cut;
    // "dir/a.b.inp" becomes "dir/a.b".
    const int nameStart = text.size() - fileName(text).size();
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    return dot >= nameStart ? text.left(dot) : text;
}

QString visualizationFileOf(const QString &dataPath)
{
    // Example: "run.inp" becomes "run_vis.ini"; a path shorter than four characters keeps nothing
    // before "_vis.ini".
    return dataPath.left(std::max(0, dataPath.size() - 4)) + QLatin1String("_vis.ini");
}

bool isAbsolute(const QString &text)
{
    return text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\'))
        || hasDriveLetter(text);
}

bool isSafeRelative(const QString &text)
{
    if (text.isEmpty() || isAbsolute(text))
        return false;
    // Empty parts are skipped, so "a//b" yields "a" and "b".
    const QStringList parts = normalized(text).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

static bool insideFolder(const QString &folder, const QString &path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, and that case is rejected
    // below.
    const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (root.isEmpty() || parent.isEmpty())
        return false;
    // The trailing '/' keeps "/data2" from passing as inside "/data".
    return parent == root || parent.startsWith(root + QLatin1Char('/'));
}

QString resolve(const QString &folder, const QString &relative)
{
    if (!isSafeRelative(relative))
        return QString();
    const QString direct = folder + QLatin1Char('/') + normalized(relative);
    // A path that exists but leads outside gives an empty string, without trying the
    // case-insensitive walk.
    if (QFileInfo::exists(direct))
        return insideFolder(folder, direct) ? direct : QString();

    QString current = folder;
    const QStringList parts = normalized(relative).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // "." parts stay in the current folder.
        if (part == QLatin1String("."))
            continue;
        const QStringList entries = QDir(current).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString match;
        for (const QString &entry : entries) {
            // When names differ only in case, the first in listing order wins.
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        if (match.isEmpty())
            return QString();
        current += QLatin1Char('/') + match;
    }
    return insideFolder(folder, current) ? current : QString();
}

} // namespace DataPath
