#ifndef UCDINTERFACE_H
#define UCDINTERFACE_H

#include "sourceinterface.h"

// AVS UCD finite-element meshes.
class UcdInterface : public SourceInterface
{
    Q_OBJECT

public:
    UcdInterface(MainWindow *owner, bool registerModel);
    ~UcdInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    void saveVisualizationSettings(AnalysisModel *model, const QString &path) override;
    // True when a read hands its model to the owner window.
    bool registersModel() const { return m_registerModel; }

private:
    bool m_registerModel;
};

#endif // UCDINTERFACE_H
