#include "ucdinterface.h"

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
void UcdInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *, bool)
{
    throwNotReadableYet();
}

// Interim: the reader of this format is not built yet.
void UcdInterface::readFile(const QString &)
{
    throwNotReadableYet();
}

// Interim: the settings writer of this format is not built yet.
void UcdInterface::saveVisualizationSettings(AnalysisModel *, const QString &path)
{
    leaveSettingsUntouched(path);
}
