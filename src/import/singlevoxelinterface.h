#ifndef SINGLEVOXELINTERFACE_H
#define SINGLEVOXELINTERFACE_H

#include "sourceinterface.h"
#include "voxelgrid.h"
#include "voxelrecords.h"

#include <optional>

// Single-voxel files: one cell per line (x, y, z, then any number of values),
// one hexahedron per cell in layer 1, and the values as an elemental data set
// whose components the companion ".ini" names. Texts are translated in the
// context of SourceInterface.
class SingleVoxelInterface : public SourceInterface
{
public:
    SingleVoxelInterface(MainWindow *owner, bool registerModel);
    ~SingleVoxelInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    // No visualization-settings or model settings file is read for this model.
    void readWithModel(AnalysisModel *model, const QString &path) override;
    // True when a read hands its model to the owner window.
    bool registersModel() const { return m_registerModel; }

private:
    void readCells(const QByteArray &bytes);
    void readItemNames(const QString &path);
    void buildMesh(AnalysisModel *model);
    void buildDataSet(AnalysisModel *model);
    void clear();

    bool m_registerModel;
    VoxelRecords m_records;
    std::optional<VoxelGrid> m_grid;
    QStringList m_itemNames;
};

#endif // SINGLEVOXELINTERFACE_H
