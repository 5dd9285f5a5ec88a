#ifndef CSVVOXELINTERFACE_H
#define CSVVOXELINTERFACE_H

#include "csvinterface.h"

// Voxel models given as CSV tables.
class CsvVoxelInterface : public CsvInterface
{
    Q_OBJECT

public:
    CsvVoxelInterface(MainWindow *owner, bool registerModel);
    ~CsvVoxelInterface() override;

    int sourceType() const override;
    void readCsvData(AnalysisModel *model, const QByteArray &table,
                     ModelInfoFile *settings) override;
};

#endif // CSVVOXELINTERFACE_H
