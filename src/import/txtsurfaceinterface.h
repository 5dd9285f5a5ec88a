#ifndef TXTSURFACEINTERFACE_H
#define TXTSURFACEINTERFACE_H

#include "sourceinterface.h"

#include <QByteArray>

#include <vector>

// Surfaces given as text grids of points "x y z", listed row by row with x running
// fastest; -9999 as z marks a hole. One layer "Surface" of two triangles a cell.
class TxtSurfaceInterface : public SourceInterface
{
    Q_OBJECT

public:
    TxtSurfaceInterface(MainWindow *owner, bool commaSeparated, bool registerModel);
    ~TxtSurfaceInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    void readWithModel(AnalysisModel *model, const QString &path) override;
    // The grid of the table text into the model; throws SwException.
    void readTable(AnalysisModel *model, const char *text, qint64 size);
    // The table text as points and triangles (four indices each, the last -1);
    // throws SwException.
    void parseTable(const char *text, qint64 size, std::vector<double> *points,
                    std::vector<int> *faces);
    // True when a read hands its model to the owner window.
    bool registersModel() const { return m_registerModel; }

private:
    [[noreturn]] void stop();
    void loadSettingsFiles(AnalysisModel *model, const QString &path);

    bool m_commaSeparated;
    bool m_registerModel;
    qint64 m_nx = 0;
    qint64 m_ny = 0;
};

#endif // TXTSURFACEINTERFACE_H
