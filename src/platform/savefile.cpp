#include "savefile.h"

#include <QSaveFile>

namespace SaveFile {

bool write(const QString &path, const QByteArray &bytes, QString *errorString)
{
    return write(
        path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); },
        errorString);
}

bool write(const QString &path, const std::function<bool(QIODevice &)> &fill,
           QString *errorString)
{
    QSaveFile file(path);
    // Never fall back to truncating the old file in place.
    file.setDirectWriteFallback(false);
    const auto fail = [&] {
        if (errorString)
            *errorString = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    if (!fill(file))
        return fail();
    // commit() does not report an error of its own final flush: flush and check first.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail();
    if (!file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    return true;
}

} // namespace SaveFile
