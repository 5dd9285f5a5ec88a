#include "ifcinterface.h"

IfcInterface::IfcInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

IfcInterface::~IfcInterface() = default;

int IfcInterface::sourceType() const
{
    return 16;
}

// This format is not read from project archives.
void IfcInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *, bool)
{
}

// Interim: the reader of this format is not built yet.
void IfcInterface::readFile(const QString &)
{
    throwNotReadableYet();
}
