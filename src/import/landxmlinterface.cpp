#include "landxmlinterface.h"

LandXMLInterface::LandXMLInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

LandXMLInterface::~LandXMLInterface() = default;

int LandXMLInterface::sourceType() const
{
    return 17;
}

// This format is not read from project archives.
void LandXMLInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                       bool)
{
}

// Interim: the reader of this format is not built yet.
void LandXMLInterface::readFile(const QString &)
{
    throwNotReadableYet();
}
