#include "geologicalcolumninterface.h"

GeologicalColumnInterface::GeologicalColumnInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

GeologicalColumnInterface::~GeologicalColumnInterface() = default;

bool GeologicalColumnInterface::isMultiFileSource() const
{
    return true;
}

int GeologicalColumnInterface::sourceType() const
{
    return 5;
}

// Interim: the reader of this format is not built yet.
void GeologicalColumnInterface::readFromArchive(QuaZip *, const QString &, const QString &,
                                                const char *, bool)
{
    throwNotReadableYet();
}

// Interim: the reader of this format is not built yet.
void GeologicalColumnInterface::readFile(const QString &)
{
    throwNotReadableYet();
}
