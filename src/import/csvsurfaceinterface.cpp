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
void CsvSurfaceInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                          bool)
{
}
