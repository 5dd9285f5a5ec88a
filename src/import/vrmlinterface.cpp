#include "vrmlinterface.h"

VrmlInterface::VrmlInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

VrmlInterface::~VrmlInterface() = default;

int VrmlInterface::sourceType() const
{
    return 4;
}

// Interim: the reader of this format is not built yet.
void VrmlInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *, bool)
{
    throwNotReadableYet();
}

// Interim: the reader of this format is not built yet.
void VrmlInterface::readFile(const QString &)
{
    throwNotReadableYet();
}
