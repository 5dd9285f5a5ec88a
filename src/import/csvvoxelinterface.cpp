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
