#ifndef VRMLINTERFACE_H
#define VRMLINTERFACE_H

#include "sourceinterface.h"

// VRML 2.0 scenes.
class VrmlInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit VrmlInterface(MainWindow *owner);
    ~VrmlInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
};

#endif // VRMLINTERFACE_H
