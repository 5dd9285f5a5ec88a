#ifndef ZELVOINTERFACE_H
#define ZELVOINTERFACE_H

#include "sourceinterface.h"

#include <QHash>
#include <QStringList>

#include <vector>

class ZelvoDataSet;
struct ZelvoRecord;

// Zelvo tables: a table of one record per line beside an ini file that says whether
// the records are points, surface cells or voxels and names the attribute columns.
class ZelvoInterface : public SourceInterface
{
    Q_OBJECT

public:
    // Layer names the reader gives, the same in every language: the main window finds
    // the layers by them.
    static QString pointLayerName() { return QStringLiteral("Zelvo point Layer"); }
    static QString surfaceLayerName() { return QStringLiteral("Zelvo surface Layer"); }
    static QString voxelLayerName() { return QStringLiteral("Zelvo voxel Layer"); }

    static constexpr qint64 MaxTableSize = qint64(1) << 30;
    static constexpr qint64 MaxIniSize = qint64(64) << 20;
    static constexpr int MaxAttributes = 1000;
    static constexpr qint64 MaxTableValues = 100000000;
    // Memory a record's geometry and data take at most, for the check before reading.
    static constexpr qint64 BytesPerNode = 100;
    static constexpr qint64 BytesPerRecord = 150;

    explicit ZelvoInterface(MainWindow *owner = nullptr);
    ~ZelvoInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    bool isSupportedFile(const QString &path) const override;
    // The table, its ini and its visualization settings, where they exist in its folder.
    QStringList sourceFiles(const QString &path) override;
    // Every styled layer with its colour scale, then each data set's search conditions
    // and highlight switch, below the old lines kept as comments.
    void saveVisualizationSettings(AnalysisModel *model, const QString &path) override;
    void parseVisualizationSettings(AnalysisModel *model, QTextStream *stream) override;
    // Both apply the settings beside the table, when it has data and they can be read.
    void loadVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                      const char *password) override;
    void loadVisualizationFile(AnalysisModel *model, const QString &path) override;
    int styledLayerKind(int code) const override;

    // Takes the keys of "[Zelvo]" and the lines of "[Attributes]"; throws SwException
    // for more attribute lines than a table may have.
    void readIni(const QByteArray &bytes);
    // The value of the key in any case, or the default.
    QString iniValue(const QString &key, const QString &defaultValue) const;
    QStringList attributeLines() const { return m_attributeLines; }
    // Builds the model of the table's bytes as model(); throws SwException, keeping
    // no model then.
    void readTable(const QString &filePath, const char *data, qint64 size,
                   const QString &projectPath);

private:
    // The fields a record needs of one line, located in place; false for a line
    // of fewer than ten fields.
    bool splitLine(const char *begin, const char *end);
    double iniNumber(const QString &key) const;
    static int cellCentreMode(const QString &value);
    QString fieldText(int i) const;
    double fieldNumber(int i) const;
    ZelvoRecord parseRecord(ZelvoDataSet *dataSet);
    void checkTableSize(qint64 lines, int columns, int nodesPerRecord) const;
    void defineColumns(ZelvoDataSet *dataSet) const;
    void readRows(ZelvoDataSet *dataSet, const char *data, qint64 size);
    void addGeometry(const ZelvoRecord &record, int *nextNode);
    void finishRead();
    void addDefaultLayer();

    QHash<QString, QString> m_ini;
    QStringList m_attributeLines;
    // Set while a table is read.
    int m_geometryKind = 0;
    double m_halfX = 0.5;
    double m_halfY = 0.5;
    double m_halfZ = 0.5;
    int m_cellCentre = 1;
    bool m_convertDip = false;
    int m_wantedFields = 10;
    std::vector<std::pair<const char *, const char *>> m_fields;
};

#endif // ZELVOINTERFACE_H
