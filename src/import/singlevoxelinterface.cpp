#include "singlevoxelinterface.h"

#include "swexception.h"

#include <QCoreApplication>

SingleVoxelInterface::SingleVoxelInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner)
    , m_registerModel(registerModel)
{
}

SingleVoxelInterface::~SingleVoxelInterface() = default;

int SingleVoxelInterface::sourceType() const
{
    return 18;
}

// This format is not read from project archives.
void SingleVoxelInterface::readFromArchive(QuaZip *archive, const QString &entryName,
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
void SingleVoxelInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(QCoreApplication::translate("SourceInterface",
                                                  "This kind of file cannot be read yet."));
}
