#ifndef POINTCLOUDINTERFACE_H
#define POINTCLOUDINTERFACE_H

#include "sourceinterface.h"

// Point clouds as text.
class PointCloudInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit PointCloudInterface(MainWindow *owner);
    ~PointCloudInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
};

#endif // POINTCLOUDINTERFACE_H
