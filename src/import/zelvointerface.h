#ifndef ZELVOINTERFACE_H
#define ZELVOINTERFACE_H

#include "sourceinterface.h"

// Zelvo voxel tables.
class ZelvoInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit ZelvoInterface(MainWindow *owner = nullptr);
    ~ZelvoInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    void saveVisualizationSettings(AnalysisModel *model, const QString &path) override;
    bool isSupportedFile(const QString &path) const override;
};

#endif // ZELVOINTERFACE_H
