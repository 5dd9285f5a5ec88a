/*
 * Writes a LAS binary point cloud with stdio. It first writes a 227-byte header whose fields are
 * placed at fixed byte offsets with put. Then it writes PointCount fixed 34-byte records, one at a
 * time, each holding integer X, Y and Z plus three sixteen-bit colour values. If the file can't be
 * opened, write stops the program with qFatal.
 */
#ifndef LASCLOUD_H
#define LASCLOUD_H

// The generated LAS point cloud that the point-cloud and whole-open benchmarks read:
// 10,000,000 points of LAS 1.2 record format 3 (34 bytes) with sixteen-bit colours, on a
// 4000 x 2500 grid.
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <vector>

namespace LasCloud {

const long PointCount = 10000000;

// Copies the value's raw bytes in host byte order. at + size must stay within the vector.
inline void put(std::vector<char> &bytes, size_t at, const void *value, size_t size)
{
    std::memcpy(bytes.data() + at, value, size);
}

inline void write(const QString &path)
{
    std::FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        qFatal("cannot write the LAS cloud");
    std::vector<char> header(227, '\0');
    std::memcpy(header.data(), "LASF", 4);
    // Bytes 24 and 25 carry the version as major 1, minor 2.
    header[24] = 1;
    header[25] = 2;
    const quint16 headerSize = 227;
    const quint32 offset = 227;
    const quint16 length = 34;
    const quint32 count = quint32(PointCount);
    put(header, 94, &headerSize, 2);
    put(header, 96, &offset, 4);
    // Point format 3 at offset 104, followed by the record length of 34 at offset 105.
    header[104] = 3;
    put(header, 105, &length, 2);
    put(header, 107, &count, 4);
    const double scale = 0.001;
    // Stored integers are multiplied by 0.001 and added to these offsets, so an X of 50 reads back
    // as 500000.05.
    const double origin[3] = {500000.0, 4000000.0, 0.0};
    for (int k = 0; k < 3; ++k) {
        put(header, 131 + 8 * size_t(k), &scale, 8);
        put(header, 155 + 8 * size_t(k), &origin[k], 8);
    }
    std::fwrite(header.data(), 1, header.size(), out);
    // Only bytes 0 to 11 and 28 to 33 are filled, so bytes 12 to 27 stay zero in every record.
    std::vector<char> record(34, '\0');
    for (long i = 0; i < PointCount; ++i) {
        // The grid is 4000 points wide. Point 4001 gives X 50, Y 50 and Z 4001, that is, 0.05
        // along, one row up and 4.001 high.
        const qint32 xyz[3] = {qint32((i % 4000) * 50), qint32((i / 4000) * 50), qint32(i % 9770)};
        put(record, 0, xyz, 12);
        // The casts to quint16 keep each product modulo 65536.
        const quint16 rgb[3] = {quint16(i * 7), quint16(i * 11), quint16(i * 13)};
        put(record, 28, rgb, 6);
        std::fwrite(record.data(), 1, record.size(), out);
    }
    std::fclose(out);
}

} // namespace LasCloud

#endif // LASCLOUD_H
