#ifndef VISUALIZATIONLAYER_H
#define VISUALIZATIONLAYER_H

#include "elementlayer.h"

#include <QStringList>
#include <QVector3D>

#include <memory>
#include <vector>

class ColorScale;
class DataSet;

// A styled layer of a model, made by the model from its layer kind code; it keeps
// its style in one line of the model's visualization-settings file and its colour
// scale in colour-scale records beside it.
class VisualizationLayer : public ElementLayer
{
    Q_OBJECT

public:
    // A layer draws its own glyphs and holds no element group but the kept one.
    VisualizationLayer(AnalysisModel *model, DataSet *dataSet, int kindCode, int propertyNumber,
                       int keptGroup = -1);
    ~VisualizationLayer() override;

    bool isVisualizationLayer() const override { return true; }

    // The type name of a kind code, empty for a code without one.
    static QString kindName(int kindCode);

    int kindCode() const { return m_kindCode; }
    // Not owned: the model owns its data sets.
    DataSet *dataSet() const { return m_dataSet; }
    int currentStep() const { return m_currentStep; }
    void setCurrentStep(int step) { m_currentStep = step; }
    ColorScale *colorScale() const { return m_colorScale.get(); }
    // Copies the scale into the layer's own; a scale of the other type replaces it.
    void setColorScale(const ColorScale *scale);
    // The colour-scale record: "90", name + "_CS", the scale's entries.
    virtual void readColorScale(const QStringList &fields);
    void writeColorScale(QStringList &fields) const;
    // The records a settings writer puts after the layer's line, and the names a
    // reader hands a "90" record to this layer by.
    virtual QList<QStringList> colorScaleRecords() const;
    virtual QStringList colorScaleRecordNames() const;

    // The data-set component that colours the layer; -1 for a fixed colour.
    virtual int colorField() const = 0;
    // A settings line of 40 fields, 0 the kind code and 1 the name; the layer's own
    // fields begin at 4.
    virtual void readSettings(const QStringList &fields) = 0;
    // Fills the layer's own fields of a 40-field line whose fields 0 to 3 are set.
    virtual void writeSettings(QStringList &fields) = 0;
    // After a style change: cached drawing data go, the model redraws.
    virtual void update();
    virtual bool canExportDxf() const { return false; }
    // The model's visible plain layers and this one, last, as a DXF file.
    virtual void exportDxf(const QString &path);
    QList<ElementLayer *> dxfExportLayers();
    virtual int timeStepCount() const { return 0; }
    virtual QString timeStepName(int step) const;
    virtual void setTimeStep(int step);
    virtual int getTimeStep() const { return -1; }
    // The box around the glyphs of the selected records.
    virtual BoundingBox getSelectedBoundary() const { return BoundingBox(); }

    // 4 by 4 matrices of doubles in row order (row r, column c at 4r + c), applied to
    // column vectors: rotation in the upper left block, translation in column 3.
    static void planeRotationMatrix(double angle1, double angle2, double *matrix, bool reverse);
    static void directionRotationMatrix(const Point3D &from, const Point3D &to, double *matrix);
    static void vectorRotationMatrix(QVector3D a, QVector3D b, double *matrix);
    static void rotateAboutCenter(double cx, double cy, double cz, double *x, double *y,
                                  double *z, const double *matrix);
    static void rotatePointAboutCenter(const Point3D &center, Point3D &point,
                                       const double *matrix);
    static double distance(const Point3D &a, const Point3D &b);
    // A yellow wire frame around a glyph that runs from p2 to p1.
    static void drawSelectionBox(const Point3D &p1, const Point3D &p2, double size);
    // The yellow edges of two closed squares of corners (the first repeated at the end)
    // and the edges joining them, unlit.
    static void drawSelectionFrame(const float first[5][3], const float second[5][3]);
    static void writeDxfPolyline(QTextStream &stream, const QString &layerName, int *handle,
                                 int ownerHandle, const std::vector<Point3D> &points);
    static void writeDxfMText(QTextStream &stream, const QString &layerName, int *handle,
                              int ownerHandle, double x, double y, double z,
                              const QString &text);

protected:
    // Takes the scale over as the layer's own; null leaves the layer without one.
    void adoptColorScale(ColorScale *scale);
    // Copies from into to, which is made anew when it is missing or of the other type;
    // a null from leaves to as it is.
    static void copyColorScale(const ColorScale *from, std::unique_ptr<ColorScale> &to);
    // A new scale of the kind the component's type asks for; null, and a debug line,
    // for a type that no scale can colour.
    ColorScale *createScaleFor(int component) const;

private:
    int m_kindCode;
    DataSet *m_dataSet;
    int m_currentStep = 0;
    std::unique_ptr<ColorScale> m_colorScale;
};

#endif // VISUALIZATIONLAYER_H
