/*
 * Read-only QIODevice over a QFile that answers small reads from a 64 KiB window loaded at the
 * read position and sends reads of 32 KiB or more straight to the file. The window is reloaded
 * whenever a read starts outside it.
 */
#include "readaheadfile.h"

#include <cstring>

namespace {
constexpr int WindowSize = 64 * 1024;
} // namespace

ReadAheadFile::ReadAheadFile(const QString &path, QObject *parent)
    : QIODevice(parent), m_file(path)
{
}

bool ReadAheadFile::open(OpenMode mode)
{
    // Any write mode is refused.
    if ((mode & WriteOnly) || !m_file.open(QIODevice::ReadOnly))
        return false;
    m_window.clear();
    m_windowStart = 0;
    // Unbuffered keeps QIODevice from adding its own buffer on top of the window.
    return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void ReadAheadFile::close()
{
    QIODevice::close();
    m_file.close();
    m_window.clear();
}

qint64 ReadAheadFile::size() const
{
    return m_file.size();
}

// Every read is answered in full up to the end of the file: zip readers take
// a short read for a damaged archive.
qint64 ReadAheadFile::readData(char *data, qint64 maxSize)
{
    const qint64 position = pos();
    // Large reads, the entries themselves, go straight to the file.
    if (maxSize >= WindowSize / 2) {
        if (!m_file.seek(position))
            return -1;
        return m_file.read(data, maxSize);
    }
    qint64 done = 0;
    while (done < maxSize) {
        const qint64 at = position + done;
        // A read position outside the window reloads the window from that position. If loading
        // fails, the bytes already copied are returned, or -1 if there are none.
        if ((at < m_windowStart || at >= m_windowStart + m_window.size()) && !fillWindow(at))
            return done > 0 ? done : -1;
        // An empty window means the end of the file, so a read there returns 0.
        if (m_window.isEmpty())
            break;
        const qint64 offset = at - m_windowStart;
        const qint64 count = qMin(maxSize - done, qint64(m_window.size()) - offset);
        std::memcpy(data + done, m_window.constData() + offset, size_t(count));
        done += count;
    }
    return done;
}

qint64 ReadAheadFile::writeData(const char *, qint64)
{
    return -1;
}

bool ReadAheadFile::fillWindow(qint64 position)
{
    m_window.resize(WindowSize);
    m_windowStart = position;
    // A failed seek or read leaves an empty window and returns false.
    const qint64 got = m_file.seek(position) ? m_file.read(m_window.data(), WindowSize) : -1;
    m_window.resize(int(qMax<qint64>(got, 0)));
    return got >= 0;
}
