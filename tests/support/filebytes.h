#ifndef FILEBYTES_H
#define FILEBYTES_H

#include <QByteArray>
#include <QFile>
#include <QString>

// A small fixture file written whole; false when it could not be.
inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file whole; empty when it cannot be read.
inline QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#endif // FILEBYTES_H
