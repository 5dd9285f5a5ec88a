#ifndef BORINGCSVINTERFACE_H
#define BORINGCSVINTERFACE_H

#include "point3d.h"
#include "sourceinterface.h"

#include <QVector>

// Boring-data folders of "BOR_" tables: every boring of the title table becomes a
// straight line from its collar along its inclination and direction.
class BoringCsvInterface : public SourceInterface
{
    Q_OBJECT

public:
    static constexpr int ModelType = 4;

    // Without registerModel the read model stays with the importer, for takeModel().
    explicit BoringCsvInterface(MainWindow *owner, bool registerModel = true);
    ~BoringCsvInterface() override;

    static QString titleFileName();

    bool isMultiFileSource() const override;
    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    QStringList sourceFiles(const QString &path) override;

    // Comma-separated fields: quotes with "" as a quote inside, each field trimmed, no
    // field after a trailing comma.
    static QStringList splitCsvLine(const QString &line);

private:
    struct BoringRecord
    {
        QString identifier;
        QString name;
        Point3D collar;
        double length = 0.0;
        double inclination = 0.0;
        double direction = 0.0;
        Point3D bottom;
    };

    static QString folderOf(const QString &path);
    void readTitleFile(const QString &path);
    void createGeologicalColumns(AnalysisModel *model);

    bool m_registerModel;
    QVector<BoringRecord> m_borings;
};

#endif // BORINGCSVINTERFACE_H
