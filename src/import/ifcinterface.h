#ifndef IFCINTERFACE_H
#define IFCINTERFACE_H

#include "sourceinterface.h"

// IFC triangulated surfaces.
class IfcInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit IfcInterface(MainWindow *owner);
    ~IfcInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
};

#endif // IFCINTERFACE_H
