#ifndef SIMPLECIRCLELAYER_H
#define SIMPLECIRCLELAYER_H

#include "simpleshapelayer.h"

#include <QVector3D>
#include <QVector>

// A flat disc per record, its diameter the size, in the drawing plane.
class SimpleCircleLayer : public SimpleShapeLayer
{
    Q_OBJECT

public:
    static const int KindCode = 4;
    static const int SegmentCount = 20;

    SimpleCircleLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);

    // A circle of diameter 1 about the origin in the plane, the first point repeated.
    static QVector<QVector3D> circleOutline(int plane, int segments = SegmentCount);
    // The unit square around it, the first corner repeated.
    static QVector<QVector3D> selectionSquare(int plane);
    static QVector3D planeNormal(int plane);

protected:
    void drawPointObject(const ObjectRecords &object, const SearchFilter &filter) override;
    void drawLineObject(GLWidget *view, const ObjectRecords &object,
                        const SearchFilter &filter) override;

private:
    // The disc and, when selected, its frame, from shapes already placed about the centre.
    void drawDisc(const Point3D &centre, const QVector<QVector3D> &outline,
                  const QVector3D &normal, const QVector<QVector3D> &frame, bool selected) const;
};

#endif // SIMPLECIRCLELAYER_H
