#ifndef CSVSURFACEINTERFACE_H
#define CSVSURFACEINTERFACE_H

#include "csvinterface.h"

#include <vector>

// Surfaces given as CSV tables: a NIED grid (a '#' header, counts, points row by
// row) or ZYR points on a regular grid in any order. One layer "Surface" of quads.
class CsvSurfaceInterface : public CsvInterface
{
    Q_OBJECT

public:
    CsvSurfaceInterface(MainWindow *owner, bool registerModel);
    ~CsvSurfaceInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    void readWithModel(AnalysisModel *model, const QString &path) override;
    void readCsvData(AnalysisModel *model, const QByteArray &table,
                     ModelInfoFile *settings) override;
    // The surface layer "Surface" of the text grids: the points appended as nodes, the
    // faces (four node indexes each, -1 as the fourth of a triangle) as its elements.
    static void buildSurface(AnalysisModel *model, const std::vector<double> &points,
                             const std::vector<int> &faces);

private:
    void readNied(AnalysisModel *model, const QByteArray &table);
    void readZyr(AnalysisModel *model, const QByteArray &table);
};

#endif // CSVSURFACEINTERFACE_H
