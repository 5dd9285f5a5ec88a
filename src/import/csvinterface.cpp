#include "csvinterface.h"

CsvInterface::CsvInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner)
    , m_registerModel(registerModel)
{
}

CsvInterface::~CsvInterface() = default;

int CsvInterface::sourceType() const
{
    return 8;
}

// Interim: the reader of this format is not built yet.
void CsvInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *, bool)
{
    throwNotReadableYet();
}

// Interim: the reader of this format is not built yet.
void CsvInterface::readFile(const QString &)
{
    throwNotReadableYet();
}
