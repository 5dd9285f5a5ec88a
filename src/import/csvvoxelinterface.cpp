#include "csvvoxelinterface.h"

CsvVoxelInterface::CsvVoxelInterface(MainWindow *owner, bool registerModel)
    : CsvInterface(owner, registerModel)
{
}

CsvVoxelInterface::~CsvVoxelInterface() = default;

int CsvVoxelInterface::sourceType() const
{
    return 10;
}

// Interim: the voxel table reader is not built yet.
void CsvVoxelInterface::readCsvData(AnalysisModel *, const QByteArray &, ModelInfoFile *)
{
    throwNotReadableYet();
}
