#ifndef SAVEFILE_H
#define SAVEFILE_H

#include <QByteArray>
#include <QString>

// The one road by which the program writes a file: the bytes go to a temporary file
// that replaces the old one only when written, flushed and checked whole. On failure
// the old file stays byte-identical and errorString says why.
namespace SaveFile {
bool write(const QString &path, const QByteArray &bytes, QString *errorString = nullptr);
}

#endif // SAVEFILE_H
