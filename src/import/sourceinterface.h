#ifndef SOURCEINTERFACE_H
#define SOURCEINTERFACE_H

#include "commandinterface.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <memory>

class AnalysisModel;
class MainWindow;
class DataSet;
class ModelInfoFile;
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
    // The entries among entryNames that reading entryName from an archive reads as part
    // of its source; a project gives them no importer of their own.
    virtual QStringList archiveCompanions(const QString &entryName,
                                          const QStringList &entryNames) const;
    // Rewrites the visualization-settings file at path: old layer lines commented out,
    // then the contour layers. Throws SwException and keeps the old file on failure.
    virtual void saveVisualizationSettings(AnalysisModel *model, const QString &path);
    virtual void readWithModel(AnalysisModel *model, const QString &path);
    virtual void parseVisualizationSettings(AnalysisModel *model, QTextStream *stream);
    virtual void loadVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                              const char *password);
    virtual void loadVisualizationFile(AnalysisModel *model, const QString &path);

    // The settings file of a data path: the path up to the suffix, followed by "ini".
    static QString settingsPath(const QString &path);

    static constexpr int SettingsFieldCount = 40;
    static constexpr int MaxSettingsLayers = 10000;
    static constexpr qint64 MaxSettingsFileSize = qint64(64) << 20;

    // The time the next settings file is stamped with; invalid: the time of saving.
    void setSaveTime(const QDateTime &time) { m_saveTime = time; }

protected:
    // The standard road: buildModel, then handOverModel.
    void readFileWithModel(const QString &path, int modelType);
    // The road of a format that keeps only contour layers in its visualization settings:
    // buildModel, the visualization settings and the settings file beside the data, then
    // handOverModel.
    void readFileWithSettings(const QString &path, int modelType);
    // A new model filled by readWithModel; on SwException the model is dropped and the
    // exception passed on, for the caller to show as every read error is shown.
    void buildModel(const QString &path, int modelType);
    // Gives the model to the owner, which owns it from then on.
    void handOverModel();
    // A failure that does not end the read: shown by the owner, else logged.
    void showError(const QString &message) const;
    // A file that ends before it is whole: its reader notes what it holds, and the note
    // is shown once the model is open, so that part of a file is never taken for all of
    // it. The first note of a read stands; a read starts without one.
    void noteEndedEarly(const QString &message);
    void clearEndedEarly() { m_endedEarlyNote.clear(); }
    // Shows the note of the last read, when there is one, and drops it.
    void reportEndedEarly();
    // The archive's current entry whole, when it opens, declares and holds no more than
    // maxSize bytes and passes its checksum: a wrong password, a damaged or a too large
    // entry gives false, refused before it is read whole.
    static bool readArchiveEntry(QuaZip *archive, const char *password, QByteArray *data,
                                 qint64 maxSize);

    // The settings file at path (its name matched without regard to case), or the
    // archive entry, into the model being read. Its errors are shown and the read
    // goes on; a coordinate setting the model refuses leaves the model unconverted.
    void loadSettings(const QString &path);
    void loadSettings(AnalysisModel *model, const QString &path);
    void loadSettings(QuaZip *archive, const QString &entryName, const char *password);
    // Gives the settings to the model; a coordinate conversion the model refuses is
    // shown and the model stays as read.
    void attachSettings(AnalysisModel *model, std::unique_ptr<ModelInfoFile> settings);
    // The visualization settings beside the data at path, or the archive's entry beside
    // the model's, into the model being read; a file that cannot be read is shown and
    // the read goes on.
    void applyVisualizationFile(const QString &path);
    void applyVisualizationFile(AnalysisModel *model, const QString &path);
    void applyVisualizationEntry(QuaZip *archive, const char *password);

    AnalysisModel *m_model = nullptr;

    // The old lines of the settings file at path with every data line behind "#", then
    // the stamp of this save. Throws SwException when the old file cannot be read.
    QString settingsPreamble(const QString &path) const;
    // Writes the text as a settings file; throws SwException and keeps the old file when
    // that fails.
    static void writeSettingsFile(const QString &path, const QString &text);
    // Applies the archive's entry of that name, when it opens, as a settings file;
    // false when there is no such entry or it cannot be read.
    bool loadArchiveSettings(AnalysisModel *model, QuaZip *archive, const char *password,
                             const QString &entryName);
    // The settings entry beside the model's entry (its name less four characters, then
    // "_vis.ini"), for a model that has data sets.
    void loadDataVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                          const char *password);
    // The visualization settings of a data file or entry, in the order they are looked for:
    // its name up to the suffix, followed by "_vis.ini", then by "_vis.csv".
    static QStringList visualizationNames(const QString &dataName);
    // The entries that the base archive loader reads for entryName, and those that the
    // data-set loader above reads: companions of an importer that reads them.
    static QStringList visualizationEntries(const QString &entryName,
                                            const QStringList &entryNames);
    static QStringList dataVisualizationEntries(const QString &entryName,
                                                const QStringList &entryNames);
    // The entries among entryNames named as one of names, whatever their case, as the
    // archive's look-ups find them.
    static QStringList entriesNamed(const QStringList &names, const QStringList &entryNames);
    // The layer's settings line: kind code, escaped name, the given fields, then what
    // the layer writes, its scale's name escaped too.
    static QString settingsLine(VisualizationLayer *layer, const QStringList &afterName);
    // A colour-scale record as a settings line, its name escaped.
    static QString recordLine(QStringList record);

    // The layers a styled settings file keeps: the simple layers, with their data set's
    // kind and step in fields 2 and 3, or every styled layer, which fills those itself.
    enum class StyledLayers { Simple, All };
    // Rewrites the settings at path: the old lines as comments, the chosen layers each
    // followed by its colour-scale records, then every data set's conditions and
    // highlight switch. Throws SwException and keeps the old file on failure.
    void writeStyledSettings(AnalysisModel *model, const QString &path, StyledLayers which);
    // Layer lines, their colour-scale records ("90"), conditions ("51") and highlight
    // switches ("52"); each data set given conditions searches once, at the end.
    void parseStyledSettings(AnalysisModel *model, QTextStream *stream);
    // The layer kind that a layer line's code names.
    virtual int styledLayerKind(int code) const { return code; }
    // The layer of a settings line, of the given kind, on the data set of the kind in
    // field 2 (the model's first without one), set from the line; the names its scales
    // answer to go into scaleOwners. Null, and a debug line, when the kind cannot be made.
    static VisualizationLayer *createSettingsLayer(AnalysisModel *model, int kind,
                                                   QStringList &fields,
                                                   QHash<QString, VisualizationLayer *> &scaleOwners);
    static bool isCommentLine(const QString &line);
    // The first of the names that the folder holds, whatever its case, parsed into the
    // model; a file found that cannot be read throws SwException with the text.
    void parseFirstSettingsFile(AnalysisModel *model, const QString &folder,
                                const QStringList &names, const QString &unreadable);
    // The whole file, when it is a readable file of at most MaxSettingsFileSize bytes.
    static bool readSettingsFile(const QString &path, QByteArray *bytes);
    // The whole file, when it is a readable file of at most maxSize bytes.
    static bool readLimitedFile(const QString &path, qint64 maxSize, QByteArray *bytes);

private:
    static QStringList linkedFiles(const QString &path);
    static QString styledLayerLines(VisualizationLayer *layer, StyledLayers which);
    static QString conditionLines(DataSet *dataSet);

    MainWindow *m_owner;
    QDateTime m_saveTime;
    QString m_endedEarlyNote;
};

#endif // SOURCEINTERFACE_H
