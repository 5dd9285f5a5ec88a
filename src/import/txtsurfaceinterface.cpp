#include "txtsurfaceinterface.h"

TxtSurfaceInterface::TxtSurfaceInterface(MainWindow *owner, bool commaSeparated, bool registerModel)
    : SourceInterface(owner)
    , m_commaSeparated(commaSeparated)
    , m_registerModel(registerModel)
{
}

TxtSurfaceInterface::~TxtSurfaceInterface() = default;

int TxtSurfaceInterface::sourceType() const
{
    return 12;
}

// This format is not read from project archives.
void TxtSurfaceInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                          bool)
{
}

// Interim: the reader of this format is not built yet.
void TxtSurfaceInterface::readFile(const QString &)
{
    throwNotReadableYet();
}
