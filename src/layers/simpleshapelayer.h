#ifndef SIMPLESHAPELAYER_H
#define SIMPLESHAPELAYER_H

#include "simplelayer.h"

#include <QColor>
#include <QQuaternion>

class LinePath;

// A flat shape per record in a drawing plane, sized and coloured by value: on its
// point for a point object, at its depth along the line for a line object, where the
// plane angle first turns it about the vertical and the line's direction then tilts
// it. Selected records are framed in magenta.
class SimpleShapeLayer : public SimpleLayer
{
    Q_OBJECT

public:
    void draw(GLWidget *view) override;
    int colorField() const override { return m_colorField; }
    // Settings line: 5 colour field + 1, 6 to 12 the colour scale, 13 to 15 the fixed
    // colour, 16 fixed size, 19 scale factor, 20 plane, 21 plane angle, 22 size field + 1.
    void readSettings(const QStringList &fields) override;
    void writeSettings(QStringList &fields) override;
    // Point objects: the selected records' points; line objects: the ends of the
    // selected records' intervals.
    BoundingBox getSelectedBoundary() const override;

    double fixedSize() const { return m_fixedSize; }
    int sizeField() const { return m_sizeField; }
    double scaleFactor() const { return m_scaleFactor; }
    int drawingPlane() const { return m_drawingPlane; }
    double planeAngle() const { return m_planeAngle; }
    QColor fixedColor() const { return m_fixedColor; }
    void setFixedSize(double size) { m_fixedSize = size; }
    virtual void setSizeField(int field) { m_sizeField = field; }
    void setScaleFactor(double factor) { m_scaleFactor = factor; }
    void setDrawingPlane(int plane) { m_drawingPlane = plane; }
    void setPlaneAngle(double angle) { m_planeAngle = angle; }
    void setColorField(int field) { m_colorField = field; }
    void setFixedColor(const QColor &color) { m_fixedColor = color; }

protected:
    SimpleShapeLayer(AnalysisModel *model, DataSet *dataSet, int kindCode, int propertyNumber,
                     int drawingPlane);

    virtual void drawPointObject(const ObjectRecords &object, const SearchFilter &filter) = 0;
    virtual void drawLineObject(GLWidget *view, const ObjectRecords &object,
                                const SearchFilter &filter) = 0;

    // The raw size of a record: its value times the factor; 0 without a number.
    double recordSize(const SimpleObjData *records, int row) const;
    // Sends the record's colour.
    void sendRecordColor(const SimpleObjData *records, int row) const;
    // The plane angle as a turn about the downward vertical.
    QQuaternion planeTurn() const;
    // Magenta lines through the points, closed back to the first, three times as thick.
    static void drawOutline(const QVector3D *points, int count);
    // Turns p about the centre by the matrix.
    static QVector3D turned(const Point3D &centre, const QVector3D &p, const double *matrix);

private:
    StyleFields styleFields();

    double m_fixedSize = 1.0;
    int m_sizeField = -1;
    double m_scaleFactor = 1.0;
    int m_drawingPlane;
    double m_planeAngle = 0.0;
    int m_colorField = -1;
    QColor m_fixedColor = Qt::blue;
};

#endif // SIMPLESHAPELAYER_H
