#include "csvinterface.h"

#include "swexception.h"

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
void CsvInterface::readFromArchive(QuaZip *archive, const QString &entryName,
                                   const QString &projectPath, const char *password,
                                   bool fromEmbeddedProject)
{
    Q_UNUSED(archive);
    Q_UNUSED(entryName);
    Q_UNUSED(projectPath);
    Q_UNUSED(password);
    Q_UNUSED(fromEmbeddedProject);
    throw SwException(tr("This kind of file cannot be read yet."));
}

// Interim: the reader of this format is not built yet.
void CsvInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}
