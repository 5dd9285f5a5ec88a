#include "geologicalcolumninterface.h"

#include "swexception.h"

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
void GeologicalColumnInterface::readFromArchive(QuaZip *archive, const QString &entryName,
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
void GeologicalColumnInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}
