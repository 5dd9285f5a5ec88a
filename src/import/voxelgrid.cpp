/*
 * Builds the regular node grid whose cells become the hexahedra of a voxel table. The constructor
 * derives the node count of each axis from the bounds and the pitch. checkSize weighs those counts
 * against fixed limits and physical memory. cellOf and hexahedron turn a cell position into eight
 * node numbers that match the numbering addNodes writes. The counts stay zero unless the grid can
 * be built, so a refused grid places no cell.
 */
#include "voxelgrid.h"

#include "analysismodel.h"
#include "commandinterface.h"
#include "physicalmemory.h"
#include "swexception.h"

#include <climits>
#include <cmath>

VoxelGrid::VoxelGrid(const double minimum[3], const double maximum[3], const double pitch[3])
{
    for (int axis = 0; axis < 3; ++axis) {
        m_minimum[axis] = minimum[axis];
        m_pitch[axis] = pitch[axis];
        // Example: minimum 0, maximum 10 and pitch 2 give round(5) + 2 = 7 nodes, which is 6 cells
        // on that axis.
        m_exactCount[axis] = std::round((maximum[axis] - minimum[axis]) / pitch[axis]) + 2;
    }
    // Counts are kept only for a grid that may be built; checkSize refuses the others.
    if (hasCells() && exactNodeCount() <= double(MaxNodes)) {
        for (int axis = 0; axis < 3; ++axis)
            m_count[axis] = qint64(m_exactCount[axis]);
    }
}

bool VoxelGrid::hasCells() const
{
    for (double count : m_exactCount) {
        // The negated test also rejects NaN, as when a zero range is divided by a zero pitch.
        if (!(count >= 2))
            return false;
    }
    return true;
}

void VoxelGrid::checkSize(qint64 elementCount) const
{
    const double nodes = exactNodeCount();
    const double needed = double(BytesPerNode) * nodes + double(BytesPerElement) * double(elementCount);
    const qint64 memory = physicalMemory();
    // Also refuses when the needed bytes exceed half the physical memory; a memory of 0 or less
    // skips that test. Example: 100 x 100 x 100 nodes need 1e8 bytes before any element is
    // counted.
    if (!(nodes <= double(MaxNodes)) || elementCount > INT_MAX || (memory > 0 && needed > memory / 2.0))
        throw SwException(tr("The voxel grid is too large (%1 x %2 x %3 nodes).")
                              .arg(QString::number(m_exactCount[0], 'g', 4),
                                   QString::number(m_exactCount[1], 'g', 4),
                                   QString::number(m_exactCount[2], 'g', 4)));
}

bool VoxelGrid::cellOf(const double position[3], qint64 cell[3]) const
{
    for (int axis = 0; axis < 3; ++axis) {
        const double index = std::round((position[axis] - m_minimum[axis]) / m_pitch[axis]);
        // Valid indices run from 0 to count - 2, since the last cell ends at the last node; with
        // counts left at 0 the bound is -2, so every position fails.
        if (!(index >= 0 && index <= double(m_count[axis] - 2)))
            return false;
        cell[axis] = qint64(index);
    }
    return true;
}

int VoxelGrid::nodeNumber(qint64 ix, qint64 iy, qint64 iz) const
{
    // Numbers start at 1 with z varying fastest; with 7 nodes per axis, node (1, 0, 0) is (7 + 0)
    // * 7 + 0 + 1 = 50. MaxNodes keeps the result within int.
    return int((ix * m_count[1] + iy) * m_count[2] + iz + 1);
}

void VoxelGrid::hexahedron(const qint64 cell[3], int nodes[8]) const
{
    const qint64 x = cell[0];
    const qint64 y = cell[1];
    for (int level = 0; level < 2; ++level) {
        const qint64 z = cell[2] + level;
        int *face = nodes + 4 * level;
        face[0] = nodeNumber(x, y, z);
        face[1] = nodeNumber(x + 1, y, z);
        face[2] = nodeNumber(x + 1, y + 1, z);
        face[3] = nodeNumber(x, y + 1, z);
    }
}

void VoxelGrid::addNodes(AnalysisModel *model, CommandInterface *progress) const
{
    const double x0 = m_minimum[0] - m_pitch[0] / 2;
    const double y0 = m_minimum[1] - m_pitch[1] / 2;
    const double z0 = m_minimum[2] - m_pitch[2];
    int number = 0;
    for (qint64 ix = 0; ix < m_count[0]; ++ix) {
        const double x = x0 + double(ix) * m_pitch[0];
        for (qint64 iy = 0; iy < m_count[1]; ++iy) {
            const double y = y0 + double(iy) * m_pitch[1];
            for (qint64 iz = 0; iz < m_count[2]; ++iz)
                model->addNode(++number, x, y, z0 + double(iz) * m_pitch[2]);
            // Progress is reported once per x-y column, with the last node number added.
            progress->advanceProgress(number);
        }
    }
}
