#ifndef SIMPLECIRCLELAYER_H
#define SIMPLECIRCLELAYER_H

#include "glyphlist.h"
#include "simpleshapelayer.h"

#include <QMatrix4x4>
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
    // Takes the unit disc of plane 1 into the given plane.
    static QMatrix4x4 planeBasis(int plane);

    void prepareDraw(GLWidget *view) override;

protected:
    void drawPointObject(const ObjectRecords &object, const SearchFilter &filter) override;
    void drawLineObject(GLWidget *view, const ObjectRecords &object,
                        const SearchFilter &filter) override;

private:
    // The disc of diameter 1 about the origin in plane 1.
    static void drawUnitDisc();
    // The disc under placement and, when selected, its frame already placed.
    void drawDisc(const QMatrix4x4 &placement, const QVector<QVector3D> &frame,
                  bool selected) const;

    GlyphList m_disc;
};

#endif // SIMPLECIRCLELAYER_H
