#ifndef VOXELGRID_H
#define VOXELGRID_H

#include <QCoreApplication>

class AnalysisModel;
class CommandInterface;

// The regular node grid of a voxel table. Per axis nearest(range / pitch) + 2
// nodes; node (ix, iy, iz) is number (ix * ny + iy) * nz + iz + 1 at
// (xmin - dx / 2 + ix dx, ymin - dy / 2 + iy dy, zmin - dz + iz dz), so a cell
// is centred on its x and y and reaches from one pitch below its z up to it.
class VoxelGrid
{
    Q_DECLARE_TR_FUNCTIONS(VoxelGrid)

public:
    // More grid nodes than this are refused.
    static constexpr qint64 MaxNodes = qint64(1) << 26;
    // What the model and the read need per grid node and per element, with margin.
    static constexpr qint64 BytesPerNode = 100;
    static constexpr qint64 BytesPerElement = 150;

    VoxelGrid(const double minimum[3], const double maximum[3], const double pitch[3]);

    // False when an axis has fewer than two nodes (reversed bounds included)
    // or its count cannot be computed.
    bool hasCells() const;
    // SwException "The voxel grid is too large (...)" when the grid and the
    // elements would not fit the limits; checked before anything is reserved.
    void checkSize(qint64 elementCount) const;

    // 0 for a grid that checkSize refuses.
    qint64 count(int axis) const { return m_count[axis]; }
    qint64 nodeCount() const { return m_count[0] * m_count[1] * m_count[2]; }

    // The cell of a position; false when it lies outside the grid.
    bool cellOf(const double position[3], qint64 cell[3]) const;
    // The eight node numbers of a cell: the lower four counter-clockwise, then the upper four.
    void hexahedron(const qint64 cell[3], int nodes[8]) const;
    // Every grid node in number order, progress reported with the node number.
    void addNodes(AnalysisModel *model, CommandInterface *progress) const;

private:
    double exactNodeCount() const { return m_exactCount[0] * m_exactCount[1] * m_exactCount[2]; }
    int nodeNumber(qint64 ix, qint64 iy, qint64 iz) const;

    double m_minimum[3];
    double m_pitch[3];
    double m_exactCount[3];
    qint64 m_count[3] = {0, 0, 0};
};

#endif // VOXELGRID_H
