#include "txtsurfaceinterface.h"

#include "swexception.h"

TxtSurfaceInterface::TxtSurfaceInterface(MainWindow *owner, bool commaSeparated, bool registerModel)
    : SourceInterface(owner)
    , m_commaSeparated(commaSeparated)
    , m_registerModel(registerModel)
{
}

TxtSurfaceInterface::~TxtSurfaceInterface() = default;

int TxtSurfaceInterface::sourceType() const
{
    return 12;
}

// This format is not read from project archives.
void TxtSurfaceInterface::readFromArchive(QuaZip *archive, const QString &entryName,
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
void TxtSurfaceInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}
