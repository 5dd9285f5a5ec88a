#include "ucdinterface.h"

#include "swexception.h"

UcdInterface::UcdInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner)
    , m_registerModel(registerModel)
{
}

UcdInterface::~UcdInterface() = default;

int UcdInterface::sourceType() const
{
    return 7;
}

// Interim: the reader of this format is not built yet.
void UcdInterface::readFromArchive(QuaZip *archive, const QString &entryName,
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
void UcdInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}
