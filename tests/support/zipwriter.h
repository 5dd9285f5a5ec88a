/*
 * Creates a zip archive at a path from named byte blocks through QuaZip, one new entry per block,
 * in list order. The result is true only if the archive and every entry open and the archive
 * reports no error after closing.
 */
#ifndef ZIPWRITER_H
#define ZIPWRITER_H

#include <QByteArray>
#include <QList>
#include <QString>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

struct ZipEntry
{
    QString name;
    QByteArray data;
};

// Writes a project-like archive of the entries, encrypted when a password is given.
inline bool writeZip(const QString &path, const QList<ZipEntry> &entries,
                     const char *password = nullptr)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const ZipEntry &entry : entries) {
        QuaZipFile file(&zip);
        // The CRC-32 of the data is computed with zlib before opening, because the open call takes
        // it up front and encryption needs it for the entry header.
        const quint32 crc = quint32(crc32(
            0, reinterpret_cast<const Bytef *>(entry.data.constData()), uInt(entry.data.size())));
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.name), password, crc))
            return false;
        file.write(entry.data);
        file.close();
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

#endif // ZIPWRITER_H
