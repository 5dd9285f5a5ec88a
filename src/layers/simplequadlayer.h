#ifndef SIMPLEQUADLAYER_H
#define SIMPLEQUADLAYER_H

#include "simpleshapelayer.h"

#include <QVector3D>

// A filled square per record; on a line drawn in the YZ or XZ plane a bar from the
// record's upper to its lower depth instead, standing out sideways by the size, with
// a value axis and its end labels at both ends of the line.
class SimpleQuadLayer : public SimpleShapeLayer
{
    Q_OBJECT

public:
    static const int KindCode = 3;

    SimpleQuadLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);

    // Adds to the shared fields: 26 to 28 axis colour, 29 axis width (0 hidden), 35 to
    // 37 label colour, 38 label size (0 hidden), 39 label digits.
    void readSettings(const QStringList &fields) override;
    void writeSettings(QStringList &fields) override;

    // A field also recomputes the axis range.
    void setSizeField(int field) override;
    // The size field's value range in the layer's step, rounded outwards.
    void updateAxisRange();

    bool showAxis() const { return m_showAxis; }
    QColor axisColor() const { return m_axisColor; }
    int axisWidth() const { return m_axisWidth; }
    bool showLabel() const { return m_showLabel; }
    int labelDigits() const { return m_labelDigits; }
    int labelSize() const { return m_labelSize; }
    QColor labelColor() const { return m_labelColor; }
    double axisMinimum() const { return m_axisMinimum; }
    double axisMaximum() const { return m_axisMaximum; }
    void setShowAxis(bool show) { m_showAxis = show; }
    void setAxisColor(const QColor &color) { m_axisColor = color; }
    void setAxisWidth(int width) { m_axisWidth = width; }
    void setShowLabel(bool show) { m_showLabel = show; }
    void setLabelColor(const QColor &color) { m_labelColor = color; }
    void setLabelSize(int size) { m_labelSize = size; }
    void setLabelDigits(int digits) { m_labelDigits = digits; }

    // Unit squares about the origin in the plane, and their normal.
    static void unitSquare(int plane, QVector3D corners[4], QVector3D *normal);

protected:
    void drawPointObject(const ObjectRecords &object, const SearchFilter &filter) override;
    void drawLineObject(GLWidget *view, const ObjectRecords &object,
                        const SearchFilter &filter) override;

private:
    void drawLineSquares(const ObjectRecords &object, const SearchFilter &filter);
    void drawLineBars(GLWidget *view, const ObjectRecords &object, const SearchFilter &filter);
    // Where the axis runs at the line's start and end; false below two nodes.
    bool axisSegments(const ElementLayer *line, const QVector3D &width, Point3D low[2],
                      Point3D high[2]) const;
    void drawAxis(const Point3D low[2], const Point3D high[2]) const;
    void drawAxisLabels(GLWidget *view, const Point3D low[2], const Point3D high[2]);
    void drawQuad(const QVector3D corners[4], const QVector3D &normal) const;

    bool m_showAxis;
    QColor m_axisColor = Qt::black;
    int m_axisWidth = 1;
    bool m_showLabel;
    int m_labelDigits = 0;
    int m_labelSize = 12;
    QColor m_labelColor = Qt::black;
    // Nothing to show until computed.
    double m_axisMinimum = 0.0;
    double m_axisMaximum = 0.0;
};

#endif // SIMPLEQUADLAYER_H
