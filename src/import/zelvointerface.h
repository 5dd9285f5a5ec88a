#ifndef ZELVOINTERFACE_H
#define ZELVOINTERFACE_H

#include "sourceinterface.h"

// Zelvo voxel tables.
class ZelvoInterface : public SourceInterface
{
    Q_OBJECT

public:
    // Layer names the reader gives, the same in every language: the main window finds
    // the layers by them.
    static QString surfaceLayerName() { return QStringLiteral("Zelvo surface Layer"); }
    static QString voxelLayerName() { return QStringLiteral("Zelvo voxel Layer"); }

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
