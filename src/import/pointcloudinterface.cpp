#include "pointcloudinterface.h"

#include "swexception.h"

PointCloudInterface::PointCloudInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

PointCloudInterface::~PointCloudInterface() = default;

int PointCloudInterface::sourceType() const
{
    return 3;
}

// Interim: the reader of this format is not built yet.
void PointCloudInterface::readFromArchive(QuaZip *archive, const QString &entryName,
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
void PointCloudInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}
