/*
 * Draws one flat disc per record, either at the record's node on point objects or along the line
 * path at the record's depth on line objects. A single unit disc in plane 1 is kept in m_disc.
 * Each record builds a placement matrix: origin, then for lines the rotation to the path
 * direction, then a scale by the record size, then the plane basis. The disc is then called under
 * that matrix. Selected records also get an outline square 1.2 times the disc's size. The outline
 * is built in world space with the same plane and turn.
 */
#include "simplecirclelayer.h"

#include "analysismodel.h"
#include "linepath.h"
#include "simpleobjdata.h"

#include <QtGui/qopengl.h>

#include <cmath>

SimpleCircleLayer::SimpleCircleLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber)
    : SimpleShapeLayer(model, dataSet, KindCode, propertyNumber, 1)
    , m_disc(&SimpleCircleLayer::drawUnitDisc)
{
}

QVector<QVector3D> SimpleCircleLayer::circleOutline(int plane, int segments)
{
    QVector<QVector3D> points;
    points.reserve(segments + 1);
    for (int k = 0; k <= segments; ++k) {
        // k % segments makes the last point use angle 0 again, so it matches the first point
        // exactly and the outline closes: with 20 segments, k = 20 gives the angle of k = 0.
        const double a = (k % segments) * 2.0 * M_PI / segments;
        // Radius 0.5 gives diameter 1, so scaling by the record size makes the size the diameter.
        const float c = float(0.5 * std::cos(a));
        const float s = float(0.5 * std::sin(a));
        // Plane 1 lies in xy, plane 2 in yz, and any other value in xz, matching planeNormal and
        // planeBasis.
        if (plane == 1)
            points << QVector3D(c, s, 0.0f);
        else if (plane == 2)
            points << QVector3D(0.0f, c, s);
        else
            points << QVector3D(c, 0.0f, s);
    }
    return points;
}

QVector<QVector3D> SimpleCircleLayer::selectionSquare(int plane)
{
    if (plane == 1)
        return {{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0},
                {0.5f, -0.5f, 0}};
    if (plane == 2)
        return {{0, 0.5f, -0.5f}, {0, 0.5f, 0.5f}, {0, -0.5f, 0.5f}, {0, -0.5f, -0.5f},
                {0, 0.5f, -0.5f}};
    return {{0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f},
            {0.5f, 0, -0.5f}};
}

QVector3D SimpleCircleLayer::planeNormal(int plane)
{
    if (plane == 1)
        return QVector3D(0, 0, 1);
    return plane == 2 ? QVector3D(1, 0, 0) : QVector3D(0, 1, 0);
}

QMatrix4x4 SimpleCircleLayer::planeBasis(int plane)
{
    // Columns: where x, y and the normal z of plane 1 go.
    if (plane == 1)
        return QMatrix4x4();
    if (plane == 2)
        return QMatrix4x4(0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1);
    // Columns send x to x, y to z and z to y, so (c, s, 0) becomes (c, 0, s) with normal +y.
    return QMatrix4x4(1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
}

void SimpleCircleLayer::prepareDraw(GLWidget *)
{
    m_disc.prepare();
}

void SimpleCircleLayer::drawUnitDisc()
{
    // Built from the default 20 segments, giving 21 points and therefore 20 triangles fanned from
    // the centre.
    const QVector<QVector3D> outline = circleOutline(1);
    glBegin(GL_TRIANGLES);
    glNormal3f(0.0f, 0.0f, 1.0f);
    for (int k = 0; k + 1 < outline.size(); ++k) {
        glVertex3f(0.0f, 0.0f, 0.0f);
        glVertex3f(outline[k].x(), outline[k].y(), outline[k].z());
        glVertex3f(outline[k + 1].x(), outline[k + 1].y(), outline[k + 1].z());
    }
    glEnd();
}

void SimpleCircleLayer::drawDisc(const QMatrix4x4 &placement, const QVector<QVector3D> &frame,
                                 bool selected) const
{
    // m_disc draws the stored unit disc under placement.
    m_disc.call(placement);
    if (selected)
        drawOutline(frame.constData(), frame.size() - 1);
}

void SimpleCircleLayer::drawPointObject(const ObjectRecords &object, const SearchFilter &filter)
{
    const QMatrix4x4 basis = planeBasis(drawingPlane());
    const QVector<QVector3D> square = selectionSquare(drawingPlane());
    // Coordinates hold three doubles per node; nodes[r] picks the node of record r.
    const double *coordinates = model()->nodeCoordinates();
    const int *nodes = object.layer->usedNodes();
    const SimpleObjData *records = object.records;
    QVector<QVector3D> frame(square.size());
    for (int r = 0; r < placedRecordCount(object); ++r) {
        if (!filter.accepts(records->firstRow() + r))
            continue;
        const double *c = coordinates + 3 * size_t(nodes[r]);
        const QVector3D origin{float(c[0]), float(c[1]), float(c[2])};
        // Because the disc has diameter 1, this size becomes the drawn diameter.
        const float d = float(recordSize(records, r));
        QMatrix4x4 placement;
        placement.translate(origin);
        placement.scale(d);
        // Order of steps: a disc point p ends at origin + d * basis * p, so the disc is turned
        // into the plane before it is scaled and moved.
        placement *= basis;
        const bool selected = records->isSelected(r);
        if (selected) {
            // frame is only filled for selected records; for the others it keeps old corners, and
            // drawDisc does not read it.
            for (int k = 0; k < square.size(); ++k)
                frame[k] = origin + 1.2f * d * square[k];
        }
        sendRecordColor(records, r);
        drawDisc(placement, frame, selected);
    }
}

void SimpleCircleLayer::drawLineObject(GLWidget *, const ObjectRecords &object,
                                       const SearchFilter &filter)
{
    const QQuaternion turn = planeTurn();
    QMatrix4x4 turnedBasis;
    turnedBasis.rotate(turn);
    // The turn from planeTurn is applied after the plane basis, and the selection square gets the
    // same turn below, so disc and frame stay aligned.
    turnedBasis *= planeBasis(drawingPlane());
    QVector<QVector3D> square = selectionSquare(drawingPlane());
    for (QVector3D &p : square)
        p = turn.rotatedVector(p);
    const LinePath path(object.layer);
    const SimpleObjData *records = object.records;
    QVector<QVector3D> frame(square.size());
    for (int r = 0; r < records->rowCount(); ++r) {
        double depth = 0.0;
        Point3D centre;
        QVector3D direction;
        // A record is skipped when the filter rejects it, when it has no depth in field 1, or when
        // the path has no point at that depth.
        if (!filter.accepts(records->firstRow() + r) || !recordDepth(records, r, 1, &depth)
            || !path.pointAndDirectionAtDistance(depth, centre, direction))
            continue;
        double m[16];
        // m rotates the downward axis (0, 0, -1) onto the path direction, so the disc follows the
        // line.
        vectorRotationMatrix(QVector3D(0.0f, 0.0f, -1.0f), direction, m);
        const QVector3D origin(float(centre.x), float(centre.y), float(centre.z));
        const float d = float(recordSize(records, r));
        QMatrix4x4 placement;
        placement.translate(origin);
        placement *= QMatrix4x4(float(m[0]), float(m[1]), float(m[2]), float(m[3]),
                                float(m[4]), float(m[5]), float(m[6]), float(m[7]),
                                float(m[8]), float(m[9]), float(m[10]), float(m[11]),
                                0.0f, 0.0f, 0.0f, 1.0f);
        // Scaling comes after the rotation in the matrix product, so it acts on the disc before it
        // is rotated and moved to centre.
        placement.scale(d);
        placement *= turnedBasis;
        const bool selected = records->isSelected(r);
        if (selected) {
            for (int k = 0; k < square.size(); ++k)
                frame[k] = turned(centre, origin + 1.2f * d * square[k], m);
        }
        sendRecordColor(records, r);
        drawDisc(placement, frame, selected);
    }
}
