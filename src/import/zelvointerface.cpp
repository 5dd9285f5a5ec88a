#include "zelvointerface.h"

#include "swexception.h"

#include <QFileInfo>

ZelvoInterface::ZelvoInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

ZelvoInterface::~ZelvoInterface() = default;

int ZelvoInterface::sourceType() const
{
    return 14;
}

// Interim: the reader of this format is not built yet.
void ZelvoInterface::readFromArchive(QuaZip *archive, const QString &entryName,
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
void ZelvoInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}

bool ZelvoInterface::isSupportedFile(const QString &path) const
{
    return QFileInfo(path).fileName().compare(QLatin1String("zelvo.csv"), Qt::CaseInsensitive)
        == 0;
}
