#include "zelvointerface.h"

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
void ZelvoInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *, bool)
{
    throwNotReadableYet();
}

// Interim: the reader of this format is not built yet.
void ZelvoInterface::readFile(const QString &)
{
    throwNotReadableYet();
}

bool ZelvoInterface::isSupportedFile(const QString &path) const
{
    return QFileInfo(path).fileName().compare(QLatin1String("zelvo.csv"), Qt::CaseInsensitive)
        == 0;
}

// Interim: the settings writer of this format is not built yet.
void ZelvoInterface::saveVisualizationSettings(AnalysisModel *, const QString &path)
{
    leaveSettingsUntouched(path);
}
