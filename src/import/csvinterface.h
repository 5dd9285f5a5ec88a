#ifndef CSVINTERFACE_H
#define CSVINTERFACE_H

#include "sourceinterface.h"

#include <memory>

class ModelInfoFile;

// CSV tables with a settings file beside them (same name, suffix "ini") that says
// what the table holds; the reader chosen by the settings fills the model.
class CsvInterface : public SourceInterface
{
    Q_OBJECT

public:
    CsvInterface(MainWindow *owner, bool registerModel);
    ~CsvInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    void readWithModel(AnalysisModel *model, const QString &path) override;
    // The visualization settings beside the entry.
    QStringList archiveCompanions(const QString &entryName,
                                  const QStringList &entryNames) const override;
    // Reads the table (CP932 bytes) into the model; settings may be null.
    virtual void readCsvData(AnalysisModel *model, const QByteArray &table,
                             ModelInfoFile *settings);
    // True when a read hands its model to the owner window.
    bool registersModel() const { return m_registerModel; }

protected:
    // Builds a model of the type and, unless told not to, hands it to the owner.
    void readFileAs(const QString &path, int modelType);
    // The settings file beside the data file, loaded; null when there is none.
    static std::unique_ptr<ModelInfoFile> loadSettings(AnalysisModel *model, const QString &path);
    // The whole data file; a file that cannot be read gives SwException(message).
    static QByteArray readTable(const QString &path, const QString &message);
    // Visualization settings (a failure is shown and the read goes on), then the
    // settings handed to the model when there are any.
    void finishModel(AnalysisModel *model, const QString &path,
                     std::unique_ptr<ModelInfoFile> settings);

    bool m_registerModel;

private:
    // The reader the settings name; SwException "Invalid CSV data." for any other.
    std::unique_ptr<CsvInterface> readerFor(const ModelInfoFile &settings) const;
    void readArchiveEntries(QuaZip *archive, const QString &entryName, const char *password);
};

#endif // CSVINTERFACE_H
