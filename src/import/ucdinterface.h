#ifndef UCDINTERFACE_H
#define UCDINTERFACE_H

#include "sourceinterface.h"

#include <memory>

class AnalysisModel;

// AVS UCD finite-element meshes ("*.inp") with node and cell data, and the
// "_vis.ini" settings of their styled layers.
class UcdInterface : public SourceInterface
{
    Q_OBJECT

public:
    static constexpr int ModelType = 5;
    static constexpr qint64 MaxEntrySize = qint64(1) << 30;

    UcdInterface(MainWindow *owner, bool registerModel);
    ~UcdInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    QStringList sourceFiles(const QString &path) override;
    // The visualization settings beside the entry.
    QStringList archiveCompanions(const QString &entryName,
                                  const QStringList &entryNames) const override;
    void parseVisualizationSettings(AnalysisModel *model, QTextStream *stream) override;
    void loadVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                      const char *password) override;
    void loadVisualizationFile(AnalysisModel *model, const QString &path) override;
    void saveVisualizationSettings(AnalysisModel *model, const QString &path) override;
    // True when a read hands its model to the owner window.
    bool registersModel() const { return m_registerModel; }

    // The mesh of the UCD text into a new model; throws SwException.
    std::unique_ptr<AnalysisModel> readUcd(const QString &path, const char *text, qint64 size,
                                           const QString &projectPath);

private:
    void takeOver(std::unique_ptr<AnalysisModel> model);
    static QString visualizationFileBeside(const QString &path);

    bool m_registerModel;
    // The last text held no node: refused on its own, passed over in a project.
    bool m_nothingToShow = false;
};

#endif // UCDINTERFACE_H
