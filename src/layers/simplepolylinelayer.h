#ifndef SIMPLEPOLYLINELAYER_H
#define SIMPLEPOLYLINELAYER_H

#include "simplelayer.h"

#include <QColor>

#include <utility>
#include <vector>

class LinePath;

// The values of depth or section records as a graph beside each polyline: one
// point per record, pushed sideways from the line by its value times the scale
// factor, with an axis, the scale's end labels at both ends of the line and a
// scale line beside the whole line at each division. Exported as DXF on the
// layers "ValueGraph" and "Axis".
class SimplePolylineLayer : public SimpleLayer
{
    Q_OBJECT

public:
    static const int KindCode = 2;

    SimplePolylineLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);

    void draw(GLWidget *view) override;
    void outputDxf(QTextStream &out, int *handle, int ownerHandle) override;
    int dxfLayerCount() const override { return 2; }
    QString dxfLayerName(int index) const override;
    using ElementLayer::color;
    QColor color(int index) const override;
    // The graph has no colour scale.
    int colorField() const override { return -1; }
    // Settings line: 5 graphed field + 1, 13 to 15 line colour, 16 line width,
    // 19 scale factor, 20 plane, 21 angle, 23 to 25 manual scale, 26 to 28 axis
    // colour, 29 axis width (0 hidden), 30 to 32 scale colour, 33 scale width
    // (0 hidden), 35 to 37 label colour, 38 label size (0 hidden), 39 digits.
    void readSettings(const QStringList &fields) override;
    void writeSettings(QStringList &fields) override;
    bool canExportDxf() const override { return true; }
    BoundingBox getSelectedBoundary() const override;

    // The scale from the graphed field's values in the layer's step.
    void computeAutoScale();

    int valueField() const { return m_valueField; }
    double scaleFactor() const { return m_scaleFactor; }
    int plane() const { return m_plane; }
    double graphAngle() const { return m_graphAngle; }
    QColor lineColor() const { return m_lineColor; }
    int lineWidth() const { return m_lineWidth; }
    bool showAxis() const { return m_showAxis; }
    QColor axisColor() const { return m_axisColor; }
    int axisWidth() const { return m_axisWidth; }
    bool showLabel() const { return m_showLabel; }
    int labelDigits() const { return m_labelDigits; }
    int labelSize() const { return m_labelSize; }
    QColor labelColor() const { return m_labelColor; }
    bool showScale() const { return m_showScale; }
    bool autoScale() const { return m_autoScale; }
    double scaleMin() const { return m_scaleMin; }
    double scaleMax() const { return m_scaleMax; }
    int scaleDivisions() const { return m_scaleDivisions; }
    QColor scaleColor() const { return m_scaleColor; }
    int scaleWidth() const { return m_scaleWidth; }

    // With automatic scaling on, a new field computes the scale at once.
    void setValueField(int field);
    void setScaleFactor(double factor) { m_scaleFactor = factor; }
    void setPlane(int plane) { m_plane = plane; }
    void setGraphAngle(double angle) { m_graphAngle = angle; }
    void setLineColor(const QColor &color) { m_lineColor = color; }
    void setLineWidth(int width) { m_lineWidth = width; }
    void setShowAxis(bool show) { m_showAxis = show; }
    void setAxisColor(const QColor &color) { m_axisColor = color; }
    void setAxisWidth(int width) { m_axisWidth = width; }
    void setShowScale(bool show) { m_showScale = show; }
    void setAutoScale(bool on);
    // A value other than the present one switches automatic scaling off.
    void setScaleMin(double value);
    void setScaleMax(double value);
    void setScaleDivisions(int divisions);
    void setScaleColor(const QColor &color) { m_scaleColor = color; }
    void setScaleWidth(int width) { m_scaleWidth = width; }
    void setShowLabel(bool show) { m_showLabel = show; }
    void setLabelColor(const QColor &color) { m_labelColor = color; }
    void setLabelSize(int size) { m_labelSize = size; }
    void setLabelDigits(int digits) { m_labelDigits = digits; }

    // The sideways direction of a segment running along d.
    QVector3D offsetDirection(const QVector3D &d) const;

private:
    // The graph point of each record found on its line, with its selection bit.
    struct GraphPoint
    {
        Point3D position;
        bool selected;
    };
    // Where the two axes stand: the line's first and last node with the offset
    // direction of the segment there; false for a line of fewer than two nodes.
    struct AxisEnds
    {
        Point3D base[2];
        QVector3D normal[2];
    };

    // The polylines with records in the layer's step; hidden ones never.
    std::vector<ObjectRecords> polylines() const;
    bool axisEnds(const ElementLayer *line, AxisEnds *ends) const;
    std::vector<GraphPoint> graphPoints(const ObjectRecords &polyline) const;
    // Each node of the line with the direction scale lines leave it in, worked out
    // once for all the line's scale values.
    using ScaleBase = std::pair<Point3D, QVector3D>;
    std::vector<ScaleBase> scaleBases(const ElementLayer *line) const;
    std::vector<Point3D> scaleLine(const std::vector<ScaleBase> &bases, double value) const;
    // No scale lines for fewer than one division.
    std::vector<double> scaleValues() const;
    Point3D offsetPoint(const Point3D &base, const QVector3D &normal, double value) const;

    void drawAxes(GLWidget *view, const AxisEnds &ends);
    void drawScaleLines(const ElementLayer *line) const;
    void drawGraph(const std::vector<GraphPoint> &points) const;
    void drawSelectionCube(double x, double y, double z, double h) const;
    void writeGraphDxf(QTextStream &out, const QString &layerName, int *handle,
                       int ownerHandle) const;
    void writeAxisDxf(QTextStream &out, const QString &layerName, int *handle,
                      int ownerHandle) const;

    int m_valueField = -1;
    double m_scaleFactor = 1.0;
    int m_plane = 2;
    double m_graphAngle = 0.0;
    QColor m_lineColor = Qt::blue;
    int m_lineWidth = 1;
    bool m_showAxis = true;
    QColor m_axisColor = Qt::black;
    int m_axisWidth = 1;
    bool m_showLabel = true;
    int m_labelDigits = 0;
    int m_labelSize = 12;
    QColor m_labelColor = Qt::black;
    bool m_showScale = true;
    bool m_autoScale = true;
    // Nothing to show until computed or set.
    double m_scaleMin = 0.0;
    double m_scaleMax = 0.0;
    int m_scaleDivisions = 0;
    QColor m_scaleColor = Qt::blue;
    int m_scaleWidth = 1;
};

#endif // SIMPLEPOLYLINELAYER_H
