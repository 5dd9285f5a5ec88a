/*
 * Declares the importer of geological-column XML and the numbering of its classes. Each kind of
 * class has its own band of property numbers: soil classes 1 to 99, the under-min class 100,
 * regular N classes from 101, the over-max class right after the last regular one and at most 200,
 * water classes 201 to 901, and the no-value class 902. Elements carry their class as property
 * number, and layers are named by looking these numbers up.
 */
#ifndef GEOLOGICALCOLUMNINTERFACE_H
#define GEOLOGICALCOLUMNINTERFACE_H

#include "modelinfofile.h"
#include "sourceinterface.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QIODevice;
class QXmlStreamReader;

// Boring logs as geological-column XML: every document of a folder or project
// becomes soil, N-value and water-level columns of one model.
class GeologicalColumnInterface : public SourceInterface
{
    Q_OBJECT

public:
    // Passed to AnalysisModel as the model's type.
    static constexpr int ModelType = 3;
    static constexpr int UnderMinClass = 100;
    static constexpr int FirstRegularClass = 101;
    // Keeps the over-max class at or below 200.
    static constexpr int MaxRegularClasses = 99;
    static constexpr int FirstWaterClass = 201;
    static constexpr int NoValueClass = 902;
    // 99, one less than UnderMinClass.
    static constexpr int MaxSoilClasses = UnderMinClass - 1;
    // 701 numbers, 201 to 901.
    static constexpr int MaxWaterClasses = NoValueClass - FirstWaterClass;
    // The largest archive entry read, 2^30 bytes.
    static constexpr qint64 MaxEntrySize = qint64(1) << 30;

    // Without registerModel the read model stays with the importer, for takeModel().
    explicit GeologicalColumnInterface(MainWindow *owner, bool registerModel = true);
    ~GeologicalColumnInterface() override;

    static QString defaultModelName();
    static QString settingsFileName();

    bool isMultiFileSource() const override;
    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    QStringList sourceFiles(const QString &path) override;

    // The documents of the last read that were not well-formed.
    QStringList failedDocuments() const { return m_failedDocuments; }

private:
    struct SoilRockRecord
    {
        // Depth of the layer's bottom below the collar.
        double depth = 0.0;
        QString name;
    };
    struct PenetrationTestRecord
    {
        // Start depth of the test below the collar; blows is its total count, kept real.
        double depth = 0.0;
        double blows = 0.0;
    };
    struct WaterLevelRecord
    {
        double depth = 0.0;
        QString kind;
    };
    struct Corners
    {
        // Four corners going round the square, starting at low x and low y.
        double x[4];
        double y[4];
    };

    void startModel(const QString &path, const QString &projectPath);
    void applySettings(std::unique_ptr<ModelInfoFile> settings);
    void finishRead();
    void readDocument(QIODevice *device, const QString &name);

    void readXml(QXmlStreamReader &reader, QIODevice *device);
    void readTitleInfo(QXmlStreamReader &reader);
    void readSurveyInfo(QXmlStreamReader &reader);
    void readLonLatInfo(QXmlStreamReader &reader);
    void readLocalCoordinate(QXmlStreamReader &reader);
    void readBoringBasicInfo(QXmlStreamReader &reader);
    void readCoreInfo(QXmlStreamReader &reader);
    void readSoilRockRecord(QXmlStreamReader &reader);
    void readPenetrationTest(QXmlStreamReader &reader);
    void readWaterLevel(QXmlStreamReader &reader);
    void reportRecord(QXmlStreamReader &reader);

    void readColumnSettings(ModelInfoFile *settings);
    void setDefaultSettings();
    void buildRangeLabels();
    void buildColumns();
    Corners corners() const;
    int addCornerNodes(const Corners &c, double z);
    void addBox(int upper, int lower, int propertyNumber);
    void addWaterSquare(int first, int propertyNumber);
    // The class of the test; 0 when it is not drawn.
    int penetrationClass(double blows) const;
    int soilClass(const QString &name);
    int waterClass(const QString &kind);
    void nameLayers(const QMap<int, QString> &names);

    bool m_registerModel;
    QIODevice *m_device = nullptr;
    // Handed to the model once every document is read.
    std::unique_ptr<ModelInfoFile> m_pendingSettings;

    // Kept between documents: only a later lon-lat, coordinate or boring block changes them, and a
    // lon-lat block resets x and y to 0 first.
    double m_x = 0.0;
    double m_y = 0.0;
    double m_collar = 0.0;

    // -1 means that m_meshWidth and m_meshHeight give the size.
    int m_meshSize = 50;
    double m_meshWidth = 0.99999;
    double m_meshHeight = 0.99999;
    int m_nMin = 1;
    int m_nMax = 50;
    int m_nStep = 5;
    int m_nNoValue = -9999;
    bool m_overMaxEnabled = false;
    bool m_underMinEnabled = false;
    bool m_noValueEnabled = false;
    // Label of every class the settings draw, by property number.
    QMap<int, QString> m_rangeLabels;

    QVector<SoilRockRecord> m_soilRecords;
    QVector<PenetrationTestRecord> m_testRecords;
    QVector<WaterLevelRecord> m_waterRecords;

    // Name to number, and number to name for naming layers; startModel does not clear them, so
    // numbers hold across reads.
    QHash<QString, int> m_soilClasses;
    QMap<int, QString> m_soilNames;
    QHash<QString, int> m_waterClasses;
    QMap<int, QString> m_waterNames;

    // Set from the model's counts at each buildColumns and advanced by every node and element
    // added.
    int m_nextNode = 1;
    int m_nextElement = 1;
    QStringList m_failedDocuments;
    // Documents that held boring information.
    int m_boringDocuments = 0;
};

#endif // GEOLOGICALCOLUMNINTERFACE_H
