#include "boringcsvinterface.h"

#include "swexception.h"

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
void BoringCsvInterface::readFromArchive(QuaZip *archive, const QString &entryName,
                                         const QString &projectPath, const char *password,
                                         bool fromEmbeddedProject)
{
    Q_UNUSED(archive);
    Q_UNUSED(entryName);
    Q_UNUSED(projectPath);
    Q_UNUSED(password);
    Q_UNUSED(fromEmbeddedProject);
}

// Interim: the reader of this format is not built yet.
void BoringCsvInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}
