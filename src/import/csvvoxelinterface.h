#ifndef CSVVOXELINTERFACE_H
#define CSVVOXELINTERFACE_H

#include "csvinterface.h"
#include "voxelgrid.h"
#include "voxelrecords.h"

#include <optional>

// Voxel models given as CSV tables, in the NIED layout (a "#AREA" / "#END"
// header, then one line per column of cells) or the ZYR layout (one cell per
// line). The value classes of the settings put each cell's hexahedron into
// the layer of its class.
class CsvVoxelInterface : public CsvInterface
{
    Q_OBJECT

public:
    CsvVoxelInterface(MainWindow *owner, bool registerModel);
    ~CsvVoxelInterface() override;

    int sourceType() const override;
    // The settings must not be null.
    void readCsvData(AnalysisModel *model, const QByteArray &table,
                     ModelInfoFile *settings) override;

private:
    void readNied(const QByteArray &table);
    void readZyr(const QByteArray &table, int valueCount);
    void buildMesh(AnalysisModel *model, const ModelInfoFile &settings, int valueCount);
    void clear();

    VoxelRecords m_records;
    std::optional<VoxelGrid> m_grid;
};

#endif // CSVVOXELINTERFACE_H
