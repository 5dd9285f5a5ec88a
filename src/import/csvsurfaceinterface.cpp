#include "csvsurfaceinterface.h"

CsvSurfaceInterface::CsvSurfaceInterface(MainWindow *owner, bool registerModel)
    : CsvInterface(owner, registerModel)
{
}

CsvSurfaceInterface::~CsvSurfaceInterface() = default;

int CsvSurfaceInterface::sourceType() const
{
    return 9;
}

// This format is not read from project archives.
void CsvSurfaceInterface::readFromArchive(QuaZip *archive, const QString &entryName,
                                          const QString &projectPath, const char *password,
                                          bool fromEmbeddedProject)
{
    Q_UNUSED(archive);
    Q_UNUSED(entryName);
    Q_UNUSED(projectPath);
    Q_UNUSED(password);
    Q_UNUSED(fromEmbeddedProject);
}
