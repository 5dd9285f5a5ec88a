/*
 * Draws one filled OpenGL quad per record of a shape data set. Point data puts a square at each
 * record's node in the drawing plane. Line data places records by depth along a LinePath: in plane
 * 1 as squares turned to the line's direction, otherwise as bars reaching sideways from the line
 * between two depths. Those bars get a value axis with end labels at the first and last node. The
 * axis length comes from updateAxisRange, which needs the current step's summary for the size
 * field and runs again whenever the field is set or the settings are read.
 */
#include "simplequadlayer.h"

#include "analysismodel.h"
#include "datasummary.h"
#include "linepath.h"
#include "simpledataset.h"
#include "simpleobjdata.h"
#include "simplestepdata.h"

#include <QtGui/qopengl.h>

namespace {

// Codes compared against DataSet::kind() to pick the point and section cases.
const int PointDataKind = 3;
const int SectionDataKind = 5;

// A null data set counts as not point data.
bool isPointData(const DataSet *dataSet)
{
    return dataSet && dataSet->kind() == PointDataKind;
}

Point3D nodePoint(const AnalysisModel *model, int node)
{
    // Coordinates are packed as x, y, z triples, so node 4 reads entries 12 to 14. The size_t cast
    // keeps the product out of int arithmetic.
    const double *p = model->nodeCoordinates() + 3 * size_t(node);
    return Point3D(p[0], p[1], p[2]);
}

QVector3D toVector(const Point3D &p)
{
    return QVector3D(float(p.x), float(p.y), float(p.z));
}

Point3D toPoint(const QVector3D &v)
{
    return Point3D(v.x(), v.y(), v.z());
}

} // namespace

// Axis and labels are on by default only for data sets that are not point data.
SimpleQuadLayer::SimpleQuadLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber)
    : SimpleShapeLayer(model, dataSet, KindCode, propertyNumber, isPointData(dataSet) ? 1 : 3)
    , m_showAxis(!isPointData(dataSet))
    , m_showLabel(!isPointData(dataSet))
{
}

// Any plane other than 1 or 2 falls through to the XZ square. Corners run around the edge in
// order, so they can be sent straight to GL_QUADS.
void SimpleQuadLayer::unitSquare(int plane, QVector3D corners[4], QVector3D *normal)
{
    if (plane == 1) {
        corners[0] = {-0.5f, -0.5f, 0};
        corners[1] = {0.5f, -0.5f, 0};
        corners[2] = {0.5f, 0.5f, 0};
        corners[3] = {-0.5f, 0.5f, 0};
        *normal = {0, 0, 1};
    } else if (plane == 2) {
        corners[0] = {0, -0.5f, -0.5f};
        corners[1] = {0, 0.5f, -0.5f};
        corners[2] = {0, 0.5f, 0.5f};
        corners[3] = {0, -0.5f, 0.5f};
        *normal = {1, 0, 0};
    } else {
        corners[0] = {-0.5f, 0, -0.5f};
        corners[1] = {0.5f, 0, -0.5f};
        corners[2] = {0.5f, 0, 0.5f};
        corners[3] = {-0.5f, 0, 0.5f};
        *normal = {0, 1, 0};
    }
}

void SimpleQuadLayer::setSizeField(int field)
{
    SimpleShapeLayer::setSizeField(field);
    // Setting -1 leaves the previous axis range in place.
    if (field != -1)
        updateAxisRange();
}

void SimpleQuadLayer::updateAxisRange()
{
    const SimpleStepData *step = currentStepData();
    const DataSummary *summary = step && sizeField() >= 0 ? step->summary(sizeField()) : nullptr;
    // With no step or no summary for the field, the old range is kept unchanged.
    if (!summary)
        return;
    const RoundedRange range =
        roundedRange(summary->minimum().toDouble(), summary->maximum().toDouble());
    m_axisMinimum = range.minimum;
    m_axisMaximum = range.maximum;
}

void SimpleQuadLayer::drawQuad(const QVector3D corners[4], const QVector3D &normal) const
{
    glBegin(GL_QUADS);
    glNormal3d(normal.x(), normal.y(), normal.z());
    for (int k = 0; k < 4; ++k)
        glVertex3d(corners[k].x(), corners[k].y(), corners[k].z());
    glEnd();
}

void SimpleQuadLayer::drawPointObject(const ObjectRecords &object, const SearchFilter &filter)
{
    // The unit square and its normal are worked out once per object, not once per record.
    QVector3D unit[4], normal;
    unitSquare(drawingPlane(), unit, &normal);
    const int *nodes = object.layer->usedNodes();
    const SimpleObjData *records = object.records;
    // Record r is drawn at used node r, so the node list must hold at least placedRecordCount
    // entries.
    for (int r = 0; r < placedRecordCount(object); ++r) {
        if (!filter.accepts(records->firstRow() + r))
            continue;
        const QVector3D c = toVector(nodePoint(model(), nodes[r]));
        const float s = float(recordSize(records, r));
        QVector3D corners[4], outline[4];
        for (int k = 0; k < 4; ++k) {
            corners[k] = c + s * unit[k];
            // The selection outline is 1.2 times the size: a size of 10 gives a square of
            // half-side 5 and an outline of half-side 6.
            outline[k] = c + 1.2f * s * unit[k];
        }
        sendRecordColor(records, r);
        drawQuad(corners, normal);
        if (records->isSelected(r))
            drawOutline(outline, 4);
    }
}

void SimpleQuadLayer::drawLineObject(GLWidget *view, const ObjectRecords &object,
                                     const SearchFilter &filter)
{
    // Point records have no depth to place them on a line by.
    if (isPointData(dataSet()))
        return;
    // Plane 1 draws squares across the line, and any other plane draws bars beside it.
    if (drawingPlane() == 1)
        drawLineSquares(object, filter);
    else
        drawLineBars(view, object, filter);
}

void SimpleQuadLayer::drawLineSquares(const ObjectRecords &object, const SearchFilter &filter)
{
    const QQuaternion turn = planeTurn();
    QVector3D unit[4], normal;
    unitSquare(1, unit, &normal);
    // The turn is applied to the shared unit corners before the record loop, so each square only
    // needs the per-depth rotation on top.
    for (QVector3D &corner : unit)
        corner = turn.rotatedVector(corner);
    const LinePath path(object.layer);
    const SimpleObjData *records = object.records;
    for (int r = 0; r < records->rowCount(); ++r) {
        double depth = 0.0;
        Point3D centre;
        QVector3D direction;
        // Records that are filtered out, have no depth in column 1, or have a depth beyond the
        // path's length are skipped silently.
        if (!filter.accepts(records->firstRow() + r) || !recordDepth(records, r, 1, &depth)
            || !path.pointAndDirectionAtDistance(depth, centre, direction))
            continue;
        double m[16];
        // The rotation turns -Z onto the line direction at this depth. turned() applies it about
        // the centre, so each square lies across the line.
        vectorRotationMatrix(QVector3D(0.0f, 0.0f, -1.0f), direction, m);
        const QVector3D c = toVector(centre);
        const float s = float(recordSize(records, r));
        QVector3D corners[4], outline[4];
        for (int k = 0; k < 4; ++k) {
            corners[k] = turned(centre, c + s * unit[k], m);
            outline[k] = turned(centre, c + 1.2f * s * unit[k], m);
        }
        sendRecordColor(records, r);
        drawQuad(corners, turned(Point3D(), normal, m));
        if (records->isSelected(r))
            drawOutline(outline, 4);
    }
}

void SimpleQuadLayer::drawLineBars(GLWidget *view, const ObjectRecords &object,
                                   const SearchFilter &filter)
{
    // The sideways direction is Y for plane 2 and X otherwise, then turned by planeTurn like the
    // squares.
    const QVector3D width =
        planeTurn().rotatedVector(drawingPlane() == 2 ? QVector3D(0, 1, 0) : QVector3D(1, 0, 0));
    Point3D low[2], high[2];
    // Axes and labels are only drawn for lines with at least two nodes, and before any bar.
    if (axisSegments(object.layer, width, low, high)) {
        if (m_showAxis)
            drawAxis(low, high);
        if (m_showLabel)
            drawAxisLabels(view, low, high);
    }
    const LinePath path(object.layer);
    const SimpleObjData *records = object.records;
    const bool sections = simpleDataSet()->kind() == SectionDataKind;
    QVector3D normal;
    QVector3D unused[4];
    // Only the normal is needed here, and the corners are discarded.
    unitSquare(drawingPlane(), unused, &normal);
    // A depth record reaches down to the next one; the last has no interval.
    const int count = sections ? records->rowCount() : records->rowCount() - 1;
    for (int r = 0; r < count; ++r) {
        double top = 0.0, bottom = 0.0;
        Point3D p1, p2;
        QVector3D a1, a2;
        if (!filter.accepts(records->firstRow() + r) || !recordDepth(records, r, 0, &top)
            || !recordDepth(records, sections ? r : r + 1, 2, &bottom)
            || !path.pointAndDirectionAtDistance(top, p1, a1)
            || !path.pointAndDirectionAtDistance(bottom, p2, a2))
            continue;
        double m1[16], m2[16];
        vectorRotationMatrix(QVector3D(0.0f, 0.0f, -1.0f), a1, m1);
        vectorRotationMatrix(QVector3D(0.0f, 0.0f, -1.0f), a2, m2);
        // One edge of the bar lies on the line from p1 to p2. The opposite edge stands out by size
        // times the width direction, and each end is turned by the rotation at its own depth.
        const QVector3D offset = float(recordSize(records, r)) * width;
        const QVector3D corners[4] = {toVector(p1), turned(p1, toVector(p1) + offset, m1),
                                      turned(p2, toVector(p2) + offset, m2), toVector(p2)};
        sendRecordColor(records, r);
        // The face normal uses only the top end's rotation.
        drawQuad(corners, turned(Point3D(), normal, m1));
        if (records->isSelected(r))
            drawOutline(corners, 4);
    }
}

bool SimpleQuadLayer::axisSegments(const ElementLayer *line, const QVector3D &width,
                                   Point3D low[2], Point3D high[2]) const
{
    const int count = line->usedNodeCount();
    // Two nodes are needed to find a direction at each end of the line.
    if (count < 2)
        return false;
    const int *nodes = line->usedNodes();
    const Point3D bases[2] = {nodePoint(model(), nodes[0]), nodePoint(model(), nodes[count - 1])};
    const Point3D others[2] = {nodePoint(model(), nodes[1]), nodePoint(model(), nodes[count - 2])};
    for (int e = 0; e < 2; ++e) {
        const Point3D &b = bases[e];
        const Point3D &o = others[e];
        // Along points in the direction of travel at both ends: first to second node at the start,
        // second-last to last node at the end.
        const QVector3D along = e == 0 ? toVector(o) - toVector(b) : toVector(b) - toVector(o);
        double m[16];
        vectorRotationMatrix(QVector3D(0.0f, 0.0f, -1.0f), along, m);
        const float f = float(scaleFactor());
        // For example, an axis range of 0 to 20 with a scale factor of 0.5 runs from the base node
        // to 10 units along the turned width direction.
        low[e] = toPoint(turned(b, toVector(b) + float(m_axisMinimum) * f * width, m));
        high[e] = toPoint(turned(b, toVector(b) + float(m_axisMaximum) * f * width, m));
    }
    return true;
}

void SimpleQuadLayer::drawAxis(const Point3D low[2], const Point3D high[2]) const
{
    GLfloat lineWidth = 1.0f;
    // The current line width is saved and restored after the axes, so later line drawing keeps its
    // own width.
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    glLineWidth(GLfloat(m_axisWidth));
    sendColor(m_axisColor);
    for (int e = 0; e < 2; ++e) {
        glBegin(GL_LINES);
        glVertex3d(low[e].x, low[e].y, low[e].z);
        glVertex3d(high[e].x, high[e].y, high[e].z);
        glEnd();
    }
    glLineWidth(lineWidth);
}

void SimpleQuadLayer::drawAxisLabels(GLWidget *view, const Point3D low[2], const Point3D high[2])
{
    sendColor(m_labelColor);
    // Both labels are formatted once and drawn at both ends of the line.
    const QByteArray lowText = labelText(m_axisMinimum, m_labelDigits).toLatin1();
    const QByteArray highText = labelText(m_axisMaximum, m_labelDigits).toLatin1();
    for (int e = 0; e < 2; ++e) {
        drawLabel(view, low[e].x, low[e].y, low[e].z, lowText, m_labelSize);
        drawLabel(view, high[e].x, high[e].y, high[e].z, highText, m_labelSize);
    }
}

void SimpleQuadLayer::readSettings(const QStringList &fields)
{
    SimpleShapeLayer::readSettings(fields);
    m_axisColor = colorOfFields(fields, 26);
    const QString axis = fields.value(29);
    // An empty field keeps the show flag and sets width 1. A value of 0 hides the axis but stores
    // width 1, so turning it back on gives a visible line; "3" shows it at width 3.
    if (axis.isEmpty()) {
        m_axisWidth = 1;
    } else {
        m_axisWidth = axis.toInt();
        m_showAxis = m_axisWidth != 0;
        m_axisWidth = m_axisWidth == 0 ? 1 : m_axisWidth;
    }
    m_labelColor = colorOfFields(fields, 35);
    const QString label = fields.value(38);
    // An empty label field leaves both the size and the show flag as they were. A value of 0 hides
    // the labels and stores size 12.
    if (!label.isEmpty()) {
        m_labelSize = label.toInt();
        m_showLabel = m_labelSize != 0;
        m_labelSize = m_labelSize == 0 ? 12 : m_labelSize;
    }
    // A missing or non-numeric field gives 0 digits, and values are clamped to 0 through 15.
    m_labelDigits = qBound(0, fields.value(39).toInt(), 15);
    // The range is recomputed for whatever size field is in effect after the base fields have been
    // read.
    if (sizeField() != -1)
        updateAxisRange();
}

void SimpleQuadLayer::writeSettings(QStringList &fields)
{
    SimpleShapeLayer::writeSettings(fields);
    writeColorFields(fields, 26, m_axisColor);
    // A hidden axis or label is written as 0, matching what readSettings expects. Index 39 must
    // already exist in the list.
    fields[29] = QString::number(m_showAxis ? m_axisWidth : 0);
    writeColorFields(fields, 35, m_labelColor);
    fields[38] = QString::number(m_showLabel ? m_labelSize : 0);
    fields[39] = QString::number(m_labelDigits);
}
