#include "vrmlinterface.h"

#include "swexception.h"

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
void VrmlInterface::readFromArchive(QuaZip *archive, const QString &entryName,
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
void VrmlInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}
