#ifndef SINGLEVOXELINTERFACE_H
#define SINGLEVOXELINTERFACE_H

#include "sourceinterface.h"

// Single-voxel files.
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
    // True when a read hands its model to the owner window.
    bool registersModel() const { return m_registerModel; }

private:
    bool m_registerModel;
};

#endif // SINGLEVOXELINTERFACE_H
