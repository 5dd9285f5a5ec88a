#include "landxmlinterface.h"

#include "swexception.h"

LandXMLInterface::LandXMLInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

LandXMLInterface::~LandXMLInterface() = default;

int LandXMLInterface::sourceType() const
{
    return 17;
}

// This format is not read from project archives.
void LandXMLInterface::readFromArchive(QuaZip *archive, const QString &entryName,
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
void LandXMLInterface::readFile(const QString &path)
{
    Q_UNUSED(path);
    throw SwException(tr("This kind of file cannot be read yet."));
}
