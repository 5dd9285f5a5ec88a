#include "simpleforminterface.h"

SimpleFormInterface::SimpleFormInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

SimpleFormInterface::~SimpleFormInterface() = default;

int SimpleFormInterface::sourceType() const
{
    return 6;
}

// Interim: the reader of this format is not built yet.
void SimpleFormInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                          bool)
{
    throwNotReadableYet();
}

// Interim: the reader of this format is not built yet.
void SimpleFormInterface::readFile(const QString &)
{
    throwNotReadableYet();
}

// Interim: the settings writer of this format is not built yet.
void SimpleFormInterface::saveVisualizationSettings(AnalysisModel *, const QString &path)
{
    leaveSettingsUntouched(path);
}
