#ifndef SOURCEINTERFACE_H
#define SOURCEINTERFACE_H

#include "commandinterface.h"

#include <QStringList>

class AnalysisModel;
class MainWindow;
class QTextStream;
class QuaZip;
class VisualizationLayer;

// An importer: turns one file or project-archive entry into one model.
class SourceInterface : public CommandInterface
{
    Q_OBJECT

public:
    explicit SourceInterface(MainWindow *owner);
    ~SourceInterface() override;

    MainWindow *owner() const { return m_owner; }
    // The model being read; null outside a read, after a failed one and once taken.
    AnalysisModel *model() const { return m_model; }
    // Releases the model read to the caller, who owns it from then on; the
    // importer deletes only a model never taken nor handed over.
    AnalysisModel *takeModel();

    virtual bool isMultiFileSource() const;
    virtual int sourceType() const = 0;
    virtual void readFromArchive(QuaZip *archive, const QString &entryName,
                                 const QString &projectPath, const char *password,
                                 bool fromEmbeddedProject) = 0;
    virtual void readFile(const QString &path) = 0;
    virtual bool isSupportedFile(const QString &path) const;
    // The files that make up the source at path.
    virtual QStringList sourceFiles(const QString &path);
    // Rewrites the visualization-settings file at path: old layer lines commented out,
    // then the contour layers. Throws SwException and keeps the old file on failure.
    virtual void saveVisualizationSettings(AnalysisModel *model, const QString &path);
    virtual void readWithModel(AnalysisModel *model, const QString &path);
    virtual void parseVisualizationSettings(AnalysisModel *model, QTextStream *stream);
    virtual void loadVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                              const char *password);
    virtual void loadVisualizationFile(AnalysisModel *model, const QString &path);

    static constexpr int SettingsFieldCount = 40;
    static constexpr int MaxSettingsLayers = 10000;
    static constexpr qint64 MaxSettingsFileSize = qint64(64) << 20;

protected:
    // The standard road: buildModel, then handOverModel.
    void readFileWithModel(const QString &path, int modelType);
    // A new model filled by readWithModel; on SwException the model is dropped and the
    // exception passed on, for the caller to show as every read error is shown.
    void buildModel(const QString &path, int modelType);
    // Gives the model to the owner, which owns it from then on.
    void handOverModel();
    // A failure that does not end the read: shown by the owner, else logged.
    void showError(const QString &message) const;
    // For formats whose reader is not built yet.
    [[noreturn]] static void throwNotReadableYet();
    // For formats whose settings writer is not built yet: the file stays as it is.
    static void leaveSettingsUntouched(const QString &path);
    // The archive's current entry whole, when it opens, declares and holds no more than
    // maxSize bytes and passes its checksum: a wrong password, a damaged or a too large
    // entry gives false, refused before it is read whole.
    static bool readArchiveEntry(QuaZip *archive, const char *password, QByteArray *data,
                                 qint64 maxSize);

    AnalysisModel *m_model = nullptr;

private:
    static QStringList linkedFiles(const QString &path);
    static bool isCommentLine(const QString &line);
    static QString settingsLine(VisualizationLayer *layer);
    // The whole file, when it is a readable file of at most MaxSettingsFileSize bytes.
    static bool readSettingsFile(const QString &path, QByteArray *bytes);

    MainWindow *m_owner;
};

#endif // SOURCEINTERFACE_H
