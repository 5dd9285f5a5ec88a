/*
 * Draws each record of the current step as a shape through the subclass's point and line drawers,
 * and gives those drawers shared pieces: size and colour from the style fields, the plane turn, a
 * magenta outline and a turn about a centre. draw filters objects by the search filter and picks
 * the drawer by object dimension, with current colour and line state pushed before the loop and
 * popped after it. getSelectedBoundary gathers placements for the selected records, and the
 * settings go through one style-field bundle plus the plane and its angle in fields 20 and 21.
 */
#include "simpleshapelayer.h"

#include "analysismodel.h"
#include "colorscale.h"
#include "linepath.h"
#include "simpledataset.h"
#include "simpleobjdata.h"
#include "simplestepdata.h"
#include "unlitdrawing.h"

#include <QtGui/qopengl.h>

SimpleShapeLayer::SimpleShapeLayer(AnalysisModel *model, DataSet *dataSet, int kindCode,
                                   int propertyNumber, int drawingPlane)
    : SimpleLayer(model, dataSet, kindCode, propertyNumber)
    , m_drawingPlane(drawingPlane)
{
}

void SimpleShapeLayer::draw(GLWidget *view)
{
    if (!simpleDataSet() || !isVisible())
        return;
    const SimpleStepData *step = currentStepData();
    if (!step)
        return;
    const SearchFilter filter = searchFilter(step);
    // Kept for the whole of draw, so every object drawn in the loop falls under it.
    const UnlitDrawing unlit;
    // drawOutline changes the line width and colour; pushing current and line state here lets
    // glPopAttrib restore them once every object is drawn.
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT);
    for (const ObjectRecords &object : objectLayers(step, true)) {
        if (!filter.showsObject(object.layer->getName()))
            continue;
        // Objects of any other dimension are skipped.
        if (object.layer->dimension() == 0)
            drawPointObject(object, filter);
        else if (object.layer->dimension() == 1)
            drawLineObject(view, object, filter);
    }
    glPopAttrib();
}

double SimpleShapeLayer::recordSize(const SimpleObjData *records, int row) const
{
    return fieldSize(records, row, m_sizeField, m_fixedSize, m_scaleFactor);
}

void SimpleShapeLayer::sendRecordColor(const SimpleObjData *records, int row) const
{
    sendColor(fieldColor(colorScale(), records, row, m_colorField, m_fixedColor));
}

QQuaternion SimpleShapeLayer::planeTurn() const
{
    // The axis points along -z, so a positive angle turns clockwise seen from +z: 90 degrees takes
    // +x to -y.
    return QQuaternion::fromAxisAndAngle(QVector3D(0.0f, 0.0f, -1.0f), float(m_planeAngle));
}

void SimpleShapeLayer::drawOutline(const QVector3D *points, int count)
{
    GLfloat width = 1.0f;
    // The current width is read so the outline can be three times it and then set back; a width of
    // 2 draws at 6.
    glGetFloatv(GL_LINE_WIDTH, &width);
    glLineWidth(width * 3.0f);
    sendColor(Qt::magenta);
    glBegin(GL_LINES);
    for (int k = 0; k < count; ++k) {
        const QVector3D &a = points[k];
        // The modulo joins the last point back to the first: with count 4, point 3 pairs with
        // point 0. A count of 0 draws nothing.
        const QVector3D &b = points[(k + 1) % count];
        glVertex3d(a.x(), a.y(), a.z());
        glVertex3d(b.x(), b.y(), b.z());
    }
    glEnd();
    glLineWidth(width);
}

QVector3D SimpleShapeLayer::turned(const Point3D &centre, const QVector3D &p, const double *matrix)
{
    double x = p.x(), y = p.y(), z = p.z();
    // rotateAboutCenter turns doubles in place, so the float vector is widened, turned and
    // narrowed again.
    rotateAboutCenter(centre.x, centre.y, centre.z, &x, &y, &z, matrix);
    return QVector3D(float(x), float(y), float(z));
}

BoundingBox SimpleShapeLayer::getSelectedBoundary() const
{
    BoundingBox box;
    if (!simpleDataSet())
        return box;
    // Three doubles per node: node n's x, y and z sit at 3n, 3n+1 and 3n+2.
    const double *coordinates = model()->nodeCoordinates();
    for (const ObjectRecords &object : objectLayers(currentStepData(), false)) {
        const SimpleObjData *records = object.records;
        if (object.layer->dimension() == 0) {
            const int *nodes = object.layer->usedNodes();
            for (int r = 0; r < placedRecordCount(object); ++r) {
                if (records->isSelected(r))
                    box.extend(Point3D(coordinates[3 * size_t(nodes[r])],
                                       coordinates[3 * size_t(nodes[r]) + 1],
                                       coordinates[3 * size_t(nodes[r]) + 2]));
            }
            continue;
        }
        const LinePath path(object.layer);
        // For data set kind 5 the bottom depth comes from the same row; for other kinds it comes
        // from the next row. Both are read from depth column 2, while the top is read from column
        // 0.
        const bool sections = simpleDataSet()->kind() == 5;
        for (int r = 0; r < records->rowCount(); ++r) {
            double top = 0.0, bottom = 0.0;
            if (!records->isSelected(r) || !recordDepth(records, r, 0, &top)
                || !recordDepth(records, sections ? r : r + 1, 2, &bottom))
                continue;
            Point3D a, b;
            // A record counts only when both ends lie on the path, and then the box grows by both.
            if (path.pointAtDistance(top, a) && path.pointAtDistance(bottom, b)) {
                box.extend(a);
                box.extend(b);
            }
        }
    }
    return box;
}

void SimpleShapeLayer::readSettings(const QStringList &fields)
{
    readStyleFields(fields, styleFields(), false);
    // A zero, empty or missing field 20 keeps the plane given at construction.
    if (fields.value(20).toInt() != 0)
        m_drawingPlane = fields.value(20).toInt();
    // A missing field 21 reads as angle 0.
    m_planeAngle = fields.value(21).toDouble();
}

void SimpleShapeLayer::writeSettings(QStringList &fields)
{
    writeStyleFields(fields, styleFields());
    // Indexing here needs fields to hold at least 22 entries.
    fields[20] = QString::number(m_drawingPlane);
    fields[21] = realText(m_planeAngle);
}

SimpleLayer::StyleFields SimpleShapeLayer::styleFields()
{
    return {m_colorField, m_fixedColor, m_fixedSize, m_scaleFactor, m_sizeField};
}
