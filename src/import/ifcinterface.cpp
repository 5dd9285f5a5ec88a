#include "ifcinterface.h"

#include "swexception.h"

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
void IfcInterface::readFromArchive(QuaZip *archive, const QString &entryName,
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
void IfcInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}
