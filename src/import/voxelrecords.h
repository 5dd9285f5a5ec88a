#ifndef VOXELRECORDS_H
#define VOXELRECORDS_H

#include <QByteArray>

#include <vector>

// The cells read from a voxel table: a position (x and y the cell's centre, z
// its upper face) and valueCount values each, absent values 0 and unmarked.
// A record keeps only its own values, not ten slots.
class CommandInterface;

class VoxelRecords
{
public:
    static constexpr int MaxValues = 10;

    explicit VoxelRecords(int valueCount = 0);

    int valueCount() const { return m_valueCount; }
    qint64 size() const { return qint64(m_present.size()); }
    bool isEmpty() const { return m_present.empty(); }

    void reserve(qint64 count);
    // values holds valueCount entries; bit k of presence marks value k as given.
    void append(double x, double y, double z, const double *values, quint16 presence);
    // A record for every line of at least minimumFields fields: x, y, z, then the
    // values, an empty or missing field an absent value. Progress goes by bytes.
    void readLines(const QByteArray &table, int minimumFields, CommandInterface *progress);

    // The pitch test of a cell list: the first line holds at least three fields,
    // and the first later lines whose x, y or z differ from it give the pitches
    // (empty lines and lines of fewer than three fields skipped). False when the
    // text ends first or a pitch is not finite. widest: the most fields after the
    // third among the lines read.
    static bool findPitches(const QByteArray &table, double pitch[3], int *widest);

    // Drops every record and its memory, and takes a new value count.
    void clear(int valueCount = 0);

    const double *position(qint64 i) const { return &m_data[size_t(i) * stride()]; }
    const double *values(qint64 i) const { return position(i) + 3; }
    bool isPresent(qint64 i, int k) const { return (m_present[size_t(i)] >> k) & 1u; }

    // The bounds of the positions appended; lowest above highest while empty.
    const double *minimum() const { return m_minimum; }
    const double *maximum() const { return m_maximum; }

private:
    size_t stride() const { return size_t(3 + m_valueCount); }
    void resetBounds();

    int m_valueCount;
    std::vector<double> m_data;
    std::vector<quint16> m_present;
    double m_minimum[3];
    double m_maximum[3];
};

#endif // VOXELRECORDS_H
