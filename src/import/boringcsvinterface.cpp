#include "boringcsvinterface.h"

BoringCsvInterface::BoringCsvInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

BoringCsvInterface::~BoringCsvInterface() = default;

bool BoringCsvInterface::isMultiFileSource() const
{
    return true;
}

int BoringCsvInterface::sourceType() const
{
    return 11;
}

// This format is not read from project archives.
void BoringCsvInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                         bool)
{
}

// Interim: the reader of this format is not built yet.
void BoringCsvInterface::readFile(const QString &)
{
    throwNotReadableYet();
}
