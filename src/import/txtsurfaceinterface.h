#ifndef TXTSURFACEINTERFACE_H
#define TXTSURFACEINTERFACE_H

#include "sourceinterface.h"

// Surfaces given as text grids of points.
class TxtSurfaceInterface : public SourceInterface
{
    Q_OBJECT

public:
    TxtSurfaceInterface(MainWindow *owner, bool commaSeparated, bool registerModel);
    ~TxtSurfaceInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    // True when a read hands its model to the owner window.
    bool registersModel() const { return m_registerModel; }

private:
    bool m_commaSeparated;
    bool m_registerModel;
};

#endif // TXTSURFACEINTERFACE_H
