#ifndef SIMPLEFORMINTERFACE_H
#define SIMPLEFORMINTERFACE_H

#include "sourceinterface.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <vector>

class CsvLines;
class ElementLayer;
class SimpleDataSet;
struct CsvField;

// Simple forms: an index of named point and polyline objects, and beside it one
// attribute table per object and key kind ("<object>_pt.csv", "_pline.csv",
// "_sec.csv"), with the layers and searches of "simple_vis.ini".
class SimpleFormInterface : public SourceInterface
{
    Q_OBJECT

public:
    static constexpr int ModelType = 4;
    static constexpr qint64 MaxIndexSize = qint64(256) << 20;
    static constexpr qint64 MaxTableSize = qint64(512) << 20;

    explicit SimpleFormInterface(MainWindow *owner);
    ~SimpleFormInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    // The index and its companions, then the visualization settings and every table
    // of the folder.
    QStringList sourceFiles(const QString &path) override;
    // The tables and visualization settings at the archive's root.
    QStringList archiveCompanions(const QString &entryName,
                                  const QStringList &entryNames) const override;
    // The simple layers with their colour scales, then every data set's conditions
    // and highlight switch, below the old lines kept as comments.
    void saveVisualizationSettings(AnalysisModel *model, const QString &path) override;
    // The index, its tables and its settings into the model. Throws SwException for an
    // index that cannot be read; failures after it are shown and the read goes on.
    void readWithModel(AnalysisModel *model, const QString &path) override;
    void parseVisualizationSettings(AnalysisModel *model, QTextStream *stream) override;
    // Both read "simple_vis.ini", else "simple_vis.csv", when the model has data.
    void loadVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                      const char *password) override;
    void loadVisualizationFile(AnalysisModel *model, const QString &path) override;

private:
    enum TableState { TableRead, TableMissing, TableUnreadable };
    // A table's bytes by its file name.
    using TableSource = std::function<TableState(const QString &fileName, QByteArray *bytes)>;

    void parseIndex(AnalysisModel *model, const QByteArray &bytes);
    void readGroup(AnalysisModel *model, CsvLines &lines, const CsvField &objectName);
    void readPoints(AnalysisModel *model, CsvLines &lines, ElementLayer *layer, bool polyline);
    void readTables(AnalysisModel *model, const TableSource &source);
    static void readTable(SimpleDataSet *dataSet, const QString &objectName,
                          const QByteArray &bytes);
    static void finishDataSets(AnalysisModel *model);
    static bool isSafeObjectName(const QString &name);

    // The objects of the index, each once, in index order: the tables are theirs.
    QStringList m_objectNames;
    QSet<QString> m_knownObjects;
    // The point numbers of the polyline being read.
    std::vector<int> m_linePoints;
};

#endif // SIMPLEFORMINTERFACE_H
