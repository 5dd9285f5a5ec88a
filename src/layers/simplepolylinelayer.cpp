/*
 * Draws, along each one-dimension object line of the current step, a graph of one value component.
 * Each record's distance along the line gives a base point, and the value times the scale factor
 * pushes it out along a direction across the line, turned about the line by the graph angle.
 * Around the graph it can draw axis bars at both line ends from the scale minimum to the maximum,
 * labels at their ends, and scale lines that follow the whole line at evenly spaced values.
 * polylines, offsetDirection and offsetPoint feed both the screen path and the DXF export, which
 * differs only by adding the model offset. The range is either set by hand or, with auto-scale on,
 * derived from the current step's summary.
 */
#include "simplepolylinelayer.h"

#include "analysismodel.h"
#include "datasummary.h"
#include "dxfoutput.h"
#include "linepath.h"
#include "simpledataset.h"
#include "simpleobjdata.h"
#include "simplestepdata.h"
#include "unlitdrawing.h"

#include <QQuaternion>
#include <QTextStream>
#include <QtGui/qopengl.h>

namespace {

// More divisions than this only fill the view with lines.
const int MaxDivisions = 1000;

void vertex(const Point3D &p)
{
    glVertex3d(p.x, p.y, p.z);
}

// Consecutive points joined as line pairs.
void joinPoints(const std::vector<Point3D> &points)
{
    // Every inner point is sent twice, once to end a segment and once to start the next; fewer
    // than two points send nothing.
    glBegin(GL_LINES);
    for (size_t i = 1; i < points.size(); ++i) {
        vertex(points[i - 1]);
        vertex(points[i]);
    }
    glEnd();
}

Point3D nodePoint(const AnalysisModel *model, int node)
{
    // Nodes are stored as three consecutive coordinates.
    const double *p = model->nodeCoordinates() + 3 * size_t(node);
    return Point3D(p[0], p[1], p[2]);
}

QVector3D between(const Point3D &from, const Point3D &to)
{
    return QVector3D(float(to.x - from.x), float(to.y - from.y), float(to.z - from.z));
}

} // namespace

SimplePolylineLayer::SimplePolylineLayer(AnalysisModel *model, DataSet *dataSet,
                                         int propertyNumber)
    : SimpleLayer(model, dataSet, KindCode, propertyNumber)
{
}

QString SimplePolylineLayer::dxfLayerName(int index) const
{
    // Index 0 names the graph; every other index names the axis layer, and color follows the same
    // split.
    return index == 0 ? tr("ValueGraph") : tr("Axis");
}

QColor SimplePolylineLayer::color(int index) const
{
    return index == 0 ? m_lineColor : m_axisColor;
}

void SimplePolylineLayer::setValueField(int field)
{
    m_valueField = field;
    // A new field changes the data range, so the automatic range is refreshed at once.
    if (m_autoScale)
        computeAutoScale();
}

void SimplePolylineLayer::setAutoScale(bool on)
{
    m_autoScale = on;
    if (on)
        computeAutoScale();
}

void SimplePolylineLayer::setScaleMin(double value)
{
    // Setting the current value again keeps auto-scale on; any real change switches it off, and
    // setScaleMax and setScaleDivisions do the same.
    if (value == m_scaleMin)
        return;
    m_scaleMin = value;
    m_autoScale = false;
}

void SimplePolylineLayer::setScaleMax(double value)
{
    if (value == m_scaleMax)
        return;
    m_scaleMax = value;
    m_autoScale = false;
}

void SimplePolylineLayer::setScaleDivisions(int divisions)
{
    if (divisions == m_scaleDivisions)
        return;
    m_scaleDivisions = divisions;
    m_autoScale = false;
}

void SimplePolylineLayer::computeAutoScale()
{
    const SimpleStepData *step = currentStepData();
    const DataSummary *summary = step && m_valueField >= 0 ? step->summary(m_valueField) : nullptr;
    // With no current step, no value field or no summary, the previous range stays.
    if (!summary)
        return;
    const RoundedRange range =
        roundedRange(summary->minimum().toDouble(), summary->maximum().toDouble());
    m_scaleMin = range.minimum;
    m_scaleMax = range.maximum;
    m_scaleDivisions = range.divisions;
}

QVector3D SimplePolylineLayer::offsetDirection(const QVector3D &d) const
{
    // Plane 1 uses the z axis, plane 2 the x axis, and any other value the y axis.
    QVector3D axis(0.0f, 1.0f, 0.0f);
    if (m_plane == 1)
        axis = QVector3D(0.0f, 0.0f, 1.0f);
    else if (m_plane == 2)
        axis = QVector3D(1.0f, 0.0f, 0.0f);
    // The normalized cross product of the segment and the axis. For example, d along +x with plane
    // 1 gives x × z = -y, and a graph angle of 90 then turns that about +x to -z.
    const QVector3D normal = QVector3D::normal(d, axis);
    return QQuaternion::fromAxisAndAngle(d, float(m_graphAngle)).rotatedVector(normal);
}

Point3D SimplePolylineLayer::offsetPoint(const Point3D &base, const QVector3D &normal,
                                         double value) const
{
    // For example, value 4 with scale factor 0.5 and normal (0, 0, 1) lifts the point by 2.
    const double scaled = value * m_scaleFactor;
    return Point3D(base.x + double(normal.x()) * scaled, base.y + double(normal.y()) * scaled,
                   base.z + double(normal.z()) * scaled);
}

std::vector<SimpleLayer::ObjectRecords> SimplePolylineLayer::polylines() const
{
    // Without data or a value field nothing is drawn or exported.
    if (!simpleDataSet() || m_valueField < 0)
        return {};
    std::vector<ObjectRecords> lines;
    for (const ObjectRecords &object : objectLayers(currentStepData(), true)) {
        // Only line layers carry a graph.
        if (object.layer->dimension() == 1)
            lines.push_back(object);
    }
    return lines;
}

bool SimplePolylineLayer::axisEnds(const ElementLayer *line, AxisEnds *ends) const
{
    const int count = line->usedNodeCount();
    // A line needs two nodes to give each end a direction; without them there are no axes or scale
    // lines.
    if (count < 2)
        return false;
    const int *nodes = line->usedNodes();
    const Point3D first = nodePoint(model(), nodes[0]);
    const Point3D last = nodePoint(model(), nodes[count - 1]);
    ends->base[0] = first;
    // Each end's bar takes its direction from that end's own segment.
    ends->normal[0] = offsetDirection(between(first, nodePoint(model(), nodes[1])));
    ends->base[1] = last;
    ends->normal[1] = offsetDirection(between(nodePoint(model(), nodes[count - 2]), last));
    return true;
}

std::vector<double> SimplePolylineLayer::scaleValues() const
{
    std::vector<double> values;
    // Zero or negative divisions give no scale lines.
    if (m_scaleDivisions < 1)
        return values;
    // For example, range 0 to 10 with 4 divisions gives 0, 2.5, 5, 7.5 and 10.
    const int divisions = qMin(m_scaleDivisions, MaxDivisions);
    for (int j = 0; j <= divisions; ++j)
        values.push_back(m_scaleMin + j * (m_scaleMax - m_scaleMin) / divisions);
    return values;
}

std::vector<SimplePolylineLayer::ScaleBase>
SimplePolylineLayer::scaleBases(const ElementLayer *line) const
{
    std::vector<ScaleBase> bases;
    // One base per element start plus one at the last element's end, count + 1 bases in all.
    const int count = line->usedElementCount();
    const int *nodes = model()->elementNodes();
    bases.reserve(size_t(count) + 1);
    QVector3D previous;
    for (int i = 0; i < count; ++i) {
        // Element nodes are stored MaxElementNodes apart; the first two entries are the element's
        // ends.
        const int *ends = nodes + AnalysisModel::MaxElementNodes * size_t(line->usedElements()[i]);
        const Point3D p = nodePoint(model(), ends[0]);
        const Point3D q = nodePoint(model(), ends[1]);
        const QVector3D normal = offsetDirection(between(p, q));
        // Inner bases use the normalized average of the normals on either side, so scale lines
        // stay joined at corners; the first base uses its own element's normal.
        bases.emplace_back(p, i == 0 ? normal : (normal + previous).normalized());
        if (i == count - 1)
            bases.emplace_back(q, normal);
        previous = normal;
    }
    return bases;
}

std::vector<Point3D> SimplePolylineLayer::scaleLine(const std::vector<ScaleBase> &bases,
                                                    double value) const
{
    std::vector<Point3D> points;
    points.reserve(bases.size());
    for (const ScaleBase &base : bases)
        points.push_back(offsetPoint(base.first, base.second, value));
    return points;
}

// Records whose distance lies off their line have no point and are left out.
std::vector<SimplePolylineLayer::GraphPoint>
SimplePolylineLayer::graphPoints(const ObjectRecords &polyline) const
{
    std::vector<GraphPoint> points;
    const LinePath path(polyline.layer);
    const SimpleObjData *records = polyline.records;
    points.reserve(size_t(records->rowCount()));
    for (int r = 0; r < records->rowCount(); ++r) {
        double depth = 0.0;
        Point3D at;
        QVector3D direction;
        // Records without a readable distance, or whose distance falls off the path, are skipped.
        if (!recordDepth(records, r, 1, &depth)
            || !path.pointAndDirectionAtDistance(depth, at, direction))
            continue;
        const double value = records->getValue(r, m_valueField).toDouble();
        // The offset follows the path's direction at the record's distance.
        points.push_back({offsetPoint(at, offsetDirection(direction), value),
                          records->isSelected(r)});
    }
    return points;
}

void SimplePolylineLayer::draw(GLWidget *view)
{
    if (!isVisible())
        return;
    const std::vector<ObjectRecords> lines = polylines();
    if (lines.empty())
        return;
    const UnlitDrawing unlit;
    // Restores the colour and line width changed by each part below.
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT);
    for (const ObjectRecords &line : lines) {
        AxisEnds ends;
        // A line too short for axes still draws its graph.
        if (axisEnds(line.layer, &ends)) {
            drawAxes(view, ends);
            if (m_showScale)
                drawScaleLines(line.layer);
        }
        drawGraph(graphPoints(line));
    }
    glPopAttrib();
}

void SimplePolylineLayer::drawAxes(GLWidget *view, const AxisEnds &ends)
{
    if (m_showAxis) {
        glLineWidth(GLfloat(m_axisWidth));
        sendColor(m_axisColor);
        glBegin(GL_LINES);
        // One bar per end, from the minimum to the maximum offset.
        for (int e = 0; e < 2; ++e) {
            vertex(offsetPoint(ends.base[e], ends.normal[e], m_scaleMin));
            vertex(offsetPoint(ends.base[e], ends.normal[e], m_scaleMax));
        }
        glEnd();
    }
    // Labels are placed at the bar ends even when the bars themselves are hidden.
    if (m_showLabel) {
        sendColor(m_labelColor);
        const QByteArray low = labelText(m_scaleMin, m_labelDigits).toLatin1();
        const QByteArray high = labelText(m_scaleMax, m_labelDigits).toLatin1();
        for (int e = 0; e < 2; ++e) {
            const Point3D a = offsetPoint(ends.base[e], ends.normal[e], m_scaleMin);
            const Point3D b = offsetPoint(ends.base[e], ends.normal[e], m_scaleMax);
            drawLabel(view, a.x, a.y, a.z, low, m_labelSize);
            drawLabel(view, b.x, b.y, b.z, high, m_labelSize);
        }
    }
}

void SimplePolylineLayer::drawScaleLines(const ElementLayer *line) const
{
    glLineWidth(GLfloat(m_scaleWidth));
    sendColor(m_scaleColor);
    const std::vector<ScaleBase> bases = scaleBases(line);
    // Each scale value becomes one polyline, joined as separate segments.
    for (double value : scaleValues())
        joinPoints(scaleLine(bases, value));
}

void SimplePolylineLayer::drawGraph(const std::vector<GraphPoint> &points) const
{
    glLineWidth(GLfloat(m_lineWidth));
    sendColor(m_lineColor);
    glBegin(GL_LINES);
    // Records are joined in row order; each selected record also gets a cube of half-size 0.2.
    for (size_t i = 1; i < points.size(); ++i) {
        vertex(points[i - 1].position);
        vertex(points[i].position);
    }
    glEnd();
    for (const GraphPoint &point : points) {
        if (point.selected)
            drawSelectionCube(point.position.x, point.position.y, point.position.z, 0.2);
    }
}

void SimplePolylineLayer::drawSelectionCube(double x, double y, double z, double h) const
{
    sendColor(Qt::yellow);
    glBegin(GL_LINES);
    // 12 edges: for each axis, four edges parallel to it, with bits 1 and 2 of corner choosing the
    // signs of the other two coordinates.
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 4; ++corner) {
            double from[3], to[3];
            const double s1 = (corner & 1) ? h : -h;
            const double s2 = (corner & 2) ? h : -h;
            from[axis] = -h;
            to[axis] = h;
            from[(axis + 1) % 3] = to[(axis + 1) % 3] = s1;
            from[(axis + 2) % 3] = to[(axis + 2) % 3] = s2;
            glVertex3d(x + from[0], y + from[1], z + from[2]);
            glVertex3d(x + to[0], y + to[1], z + to[2]);
        }
    }
    glEnd();
}

BoundingBox SimplePolylineLayer::getSelectedBoundary() const
{
    // Rebuilds the graph points, so the box matches what draw shows; with nothing selected it
    // stays empty.
    BoundingBox box;
    for (const ObjectRecords &line : polylines()) {
        for (const GraphPoint &point : graphPoints(line)) {
            if (point.selected)
                box.extend(point.position);
        }
    }
    return box;
}

void SimplePolylineLayer::outputDxf(QTextStream &out, int *handle, int ownerHandle)
{
    // Both writers share the handle counter, which each entity advances.
    writeGraphDxf(out, dxfLayerName(0), handle, ownerHandle);
    writeAxisDxf(out, dxfLayerName(1), handle, ownerHandle);
}

void SimplePolylineLayer::writeGraphDxf(QTextStream &out, const QString &layerName, int *handle,
                                        int ownerHandle) const
{
    // The model offset moves x and y only; z is written as drawn.
    const QPointF offset = model()->modelOffset();
    std::vector<Point3D> points;
    for (const ObjectRecords &line : polylines()) {
        points.clear();
        for (const GraphPoint &point : graphPoints(line))
            points.emplace_back(point.position.x + offset.x(), point.position.y + offset.y(),
                                point.position.z);
        DxfOutput::write3dPolyline(out, layerName, handle, ownerHandle, points, false);
    }
}

void SimplePolylineLayer::writeAxisDxf(QTextStream &out, const QString &layerName, int *handle,
                                       int ownerHandle) const
{
    const QPointF offset = model()->modelOffset();
    const auto shifted = [&offset](const Point3D &p) {
        return Point3D(p.x + offset.x(), p.y + offset.y(), p.z);
    };
    const QString low = labelText(m_scaleMin, m_labelDigits);
    const QString high = labelText(m_scaleMax, m_labelDigits);
    // The same show switches and the same geometry as drawAxes and drawScaleLines, shifted by the
    // model offset.
    for (const ObjectRecords &line : polylines()) {
        AxisEnds ends;
        if (!axisEnds(line.layer, &ends))
            continue;
        Point3D lowEnd[2], highEnd[2];
        for (int e = 0; e < 2; ++e) {
            lowEnd[e] = shifted(offsetPoint(ends.base[e], ends.normal[e], m_scaleMin));
            highEnd[e] = shifted(offsetPoint(ends.base[e], ends.normal[e], m_scaleMax));
        }
        if (m_showAxis) {
            for (int e = 0; e < 2; ++e)
                writeDxfPolyline(out, layerName, handle, ownerHandle, {lowEnd[e], highEnd[e]});
        }
        if (m_showLabel) {
            for (int e = 0; e < 2; ++e) {
                writeDxfMText(out, layerName, handle, ownerHandle, lowEnd[e].x, lowEnd[e].y,
                              lowEnd[e].z, low);
                writeDxfMText(out, layerName, handle, ownerHandle, highEnd[e].x, highEnd[e].y,
                              highEnd[e].z, high);
            }
        }
        if (m_showScale) {
            const std::vector<ScaleBase> bases = scaleBases(line.layer);
            for (double value : scaleValues()) {
                std::vector<Point3D> points = scaleLine(bases, value);
                for (Point3D &p : points)
                    p = shifted(p);
                DxfOutput::write3dPolyline(out, layerName, handle, ownerHandle, points, false);
            }
        }
    }
}

void SimplePolylineLayer::readSettings(const QStringList &fields)
{
    const int components = dataSet() ? dataSet()->componentCount() : 0;
    // Stored 1-based, so an empty field reads as -1.
    const int field = fields.value(5).toInt() - 1;
    // An empty field, too, graphs the first component.
    setValueField(components == 0 ? -1 : (field >= 0 && field < components ? field : 0));
    m_scaleFactor = fields.value(19).toDouble();
    // A zero or empty plane keeps the current plane.
    if (fields.value(20).toInt() != 0)
        m_plane = fields.value(20).toInt();
    m_graphAngle = fields.value(21).toDouble();
    if (!fields.value(16).isEmpty())
        m_lineWidth = qMax(1, fields.value(16).toInt());
    const QString axis = fields.value(29);
    // An empty axis field resets the width to 1 but leaves m_showAxis unchanged; 0 hides the axis
    // and also stores width 1.
    if (axis.isEmpty()) {
        m_axisWidth = 1;
    } else {
        m_axisWidth = axis.toInt();
        m_showAxis = m_axisWidth != 0;
        m_axisWidth = m_axisWidth == 0 ? 1 : m_axisWidth;
    }
    const QString low = fields.value(23);
    const QString high = fields.value(24);
    const QString divisions = fields.value(25);
    // If any of the three range fields is empty, auto-scale is turned on.
    m_autoScale = low.isEmpty() || high.isEmpty() || divisions.isEmpty();
    if (!m_autoScale) {
        m_scaleMin = low.toDouble();
        m_scaleMax = high.toDouble();
        // Divisions are capped at 1000, the same limit scaleValues uses.
        m_scaleDivisions = qMin(divisions.toInt(), MaxDivisions);
    }
    const QString scale = fields.value(33);
    if (!scale.isEmpty()) {
        m_scaleWidth = scale.toInt();
        m_showScale = m_scaleWidth != 0;
        m_scaleWidth = m_scaleWidth == 0 ? 1 : m_scaleWidth;
    }
    const QString label = fields.value(38);
    if (!label.isEmpty()) {
        m_labelSize = label.toInt();
        m_showLabel = m_labelSize != 0;
        // Label size 0 hides the labels and resets the size to 12.
        m_labelSize = m_labelSize == 0 ? 12 : m_labelSize;
    }
    m_labelDigits = qBound(0, fields.value(39).toInt(), 15);
    m_lineColor = colorOfFields(fields, 13);
    m_axisColor = colorOfFields(fields, 26);
    m_scaleColor = colorOfFields(fields, 30);
    m_labelColor = colorOfFields(fields, 35);
    // The range is recomputed last, once the value field and the auto flag have both been read.
    if (m_autoScale)
        computeAutoScale();
}

void SimplePolylineLayer::writeSettings(QStringList &fields)
{
    // Pads the list so every index up to 39 can be assigned.
    while (fields.size() < 40)
        fields << QString();
    if (m_valueField != -1)
        fields[5] = QString::number(m_valueField + 1);
    writeColorFields(fields, 13, m_lineColor);
    fields[16] = QString::number(m_lineWidth);
    fields[19] = realText(m_scaleFactor);
    fields[20] = QString::number(m_plane);
    fields[21] = realText(m_graphAngle);
    // With auto-scale on, no range is written, so reading the fields back turns auto-scale on
    // again.
    if (!m_autoScale) {
        fields[23] = realText(m_scaleMin);
        fields[24] = realText(m_scaleMax);
        fields[25] = QString::number(m_scaleDivisions);
    }
    writeColorFields(fields, 26, m_axisColor);
    // Width 0 stands for a hidden axis, matching readSettings; the scale lines and the label size
    // work the same way.
    fields[29] = QString::number(m_showAxis ? m_axisWidth : 0);
    writeColorFields(fields, 30, m_scaleColor);
    fields[33] = QString::number(m_showScale ? m_scaleWidth : 0);
    writeColorFields(fields, 35, m_labelColor);
    fields[38] = QString::number(m_showLabel ? m_labelSize : 0);
    fields[39] = QString::number(m_labelDigits);
}
