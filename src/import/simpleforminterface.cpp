#include "simpleforminterface.h"

#include "swexception.h"

SimpleFormInterface::SimpleFormInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

SimpleFormInterface::~SimpleFormInterface() = default;

int SimpleFormInterface::sourceType() const
{
    return 6;
}

// Interim: the reader of this format is not built yet.
void SimpleFormInterface::readFromArchive(QuaZip *archive, const QString &entryName,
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
void SimpleFormInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}
