#ifndef SIMPLEFORMINTERFACE_H
#define SIMPLEFORMINTERFACE_H

#include "sourceinterface.h"

// Simple point, depth and section forms.
class SimpleFormInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit SimpleFormInterface(MainWindow *owner);
    ~SimpleFormInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    void saveVisualizationSettings(AnalysisModel *model, const QString &path) override;
};

#endif // SIMPLEFORMINTERFACE_H
