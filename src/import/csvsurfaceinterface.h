#ifndef CSVSURFACEINTERFACE_H
#define CSVSURFACEINTERFACE_H

#include "csvinterface.h"

// Surfaces given as CSV tables.
class CsvSurfaceInterface : public CsvInterface
{
    Q_OBJECT

public:
    CsvSurfaceInterface(MainWindow *owner, bool registerModel);
    ~CsvSurfaceInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
};

#endif // CSVSURFACEINTERFACE_H
