#ifndef SAVEFILE_H
#define SAVEFILE_H

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// The one road by which the program writes a file: the bytes go to a temporary file
// that replaces the old one only when written, flushed and checked whole. On failure
// the old file stays byte-identical and errorString says why.
namespace SaveFile {
bool write(const QString &path, const QByteArray &bytes, QString *errorString = nullptr);
// For output too large to hold whole: fill writes it piece by piece and returns false
// when a piece could not be made or written.
bool write(const QString &path, const std::function<bool(QIODevice &)> &fill,
           QString *errorString = nullptr);
}

#endif // SAVEFILE_H
