/*
 * Stores voxel table rows flat, three coordinates and then the values of each record, with a
 * 16-bit presence mask beside each record and running bounds of the positions. readLines fills it
 * from the whole table through CsvLines. findPitches is a separate static scan of the same text
 * that infers the cell size from the first rows. clear is the way to change the value count, since
 * the stride depends on it.
 */
#include "voxelrecords.h"

#include "commandinterface.h"
#include "csvlines.h"

#include <algorithm>
#include <cmath>
#include <limits>

VoxelRecords::VoxelRecords(int valueCount)
    : m_valueCount(std::clamp(valueCount, 0, MaxValues))
{
    resetBounds();
}

void VoxelRecords::reserve(qint64 count)
{
    m_data.reserve(size_t(count) * stride());
    m_present.reserve(size_t(count));
}

void VoxelRecords::append(double x, double y, double z, const double *values, quint16 presence)
{
    const double position[3] = {x, y, z};
    m_data.insert(m_data.end(), position, position + 3);
    m_data.insert(m_data.end(), values, values + m_valueCount);
    m_present.push_back(presence);
    for (int axis = 0; axis < 3; ++axis) {
        m_minimum[axis] = std::min(m_minimum[axis], position[axis]);
        m_maximum[axis] = std::max(m_maximum[axis], position[axis]);
    }
}

void VoxelRecords::clear(int valueCount)
{
    m_valueCount = std::clamp(valueCount, 0, MaxValues);
    // Assigning fresh vectors releases the capacity as well, which clear() on the vectors would
    // keep.
    m_data = std::vector<double>();
    m_present = std::vector<quint16>();
    resetBounds();
}

void VoxelRecords::resetBounds()
{
    // The bounds start inverted so that the first append sets both the minimum and the maximum.
    std::fill(m_minimum, m_minimum + 3, std::numeric_limits<double>::max());
    std::fill(m_maximum, m_maximum + 3, std::numeric_limits<double>::lowest());
}

void VoxelRecords::readLines(const QByteArray &table, int minimumFields, CommandInterface *progress)
{
    // One record per newline, plus one for a last line without it; this is an upper bound, since
    // short lines are skipped.
    reserve(std::count(table.constBegin(), table.constEnd(), '\n') + 1);
    CsvLines lines(table);
    CsvField line{};
    CsvField fields[3 + MaxValues];
    double values[MaxValues];
    while (lines.next(&line)) {
        const int found = line.split(fields, 3 + m_valueCount);
        if (found < minimumFields)
            continue;
        quint16 presence = 0;
        for (int k = 0; k < m_valueCount; ++k) {
            // Example with two values: the fields x, y, z, an empty field and 5 give values {0, 5}
            // and presence 0b10.
            const bool given = 3 + k < found && !fields[3 + k].isEmpty();
            values[k] = given ? fields[3 + k].toReal() : 0.0;
            presence |= quint16(given ? 1u << k : 0u);
        }
        append(fields[0].toReal(), fields[1].toReal(), fields[2].toReal(), values, presence);
        progress->advanceProgress(lines.position());
    }
}

bool VoxelRecords::findPitches(const QByteArray &table, double pitch[3], int *widest)
{
    CsvLines lines(table);
    CsvField line{};
    CsvField fields[3];
    int found = 0;
    // An empty or short first line makes the test fail at once rather than taking a later line as
    // the reference.
    if (!lines.next(&line) || line.isEmpty() || (found = line.split(fields, 3)) < 3)
        return false;
    const double reference[3] = {fields[0].toReal(), fields[1].toReal(), fields[2].toReal()};
    *widest = found - 3;
    bool known[3] = {false, false, false};
    while (!(known[0] && known[1] && known[2])) {
        if (!lines.next(&line))
            return false;
        found = line.split(fields, 3);
        if (found < 3)
            continue;
        *widest = std::max(*widest, found - 3);
        for (int axis = 0; axis < 3; ++axis) {
            const double value = fields[axis].toReal();
            // Each axis keeps only its first difference; a reference of (0, 0, 0) followed by (2,
            // 0, 0) and (2, 5, 1) gives pitches 2, 5 and 1.
            if (!known[axis] && value != reference[axis]) {
                pitch[axis] = std::abs(value - reference[axis]);
                known[axis] = true;
            }
        }
    }
    // An infinite or NaN coordinate leaves its pitch not finite.
    return std::isfinite(pitch[0]) && std::isfinite(pitch[1]) && std::isfinite(pitch[2]);
}
