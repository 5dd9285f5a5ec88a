#include "kelvfileinterface.h"

#include "swexception.h"

KelvFileInterface::KelvFileInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

KelvFileInterface::~KelvFileInterface() = default;

int KelvFileInterface::sourceType() const
{
    return 1;
}

// Interim: the reader of this format is not built yet.
void KelvFileInterface::readFromArchive(QuaZip *archive, const QString &entryName,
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
void KelvFileInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}

// Interim: the reader of this format is not built yet.
void KelvFileInterface::openEmbeddedProject(const QByteArray &bytes)
{
    Q_UNUSED(bytes);
    throw SwException(tr("This kind of file cannot be read yet."));
}
