/*
 * Places one sphere glyph per record: at its node for point objects, or at a depth read from
 * column 1 along the line for line objects of data set kinds 4 and 5, sized by recordSize and
 * coloured by recordColor. drawObject routes each record the filter accepts through
 * drawSphereGlyph. That call draws the unit glyph under a scale-and-translate matrix and adds a
 * yellow cube frame for selected records. getSelectedBoundary covers only selected records on line
 * objects.
 */
#include "simplespherelayer.h"

#include "analysismodel.h"
#include "linepath.h"
#include "simpledataset.h"
#include "simpleobjdata.h"

#include <QtGui/qopengl.h>

SimpleSphereLayer::SimpleSphereLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber)
    : SimpleGlyphLayer(model, dataSet, KindCode, propertyNumber, true, false)
{
}

QMatrix4x4 SimpleSphereLayer::spherePlacement(double x, double y, double z, double radius)
{
    const float r = float(radius);
    // QMatrix4x4 takes its values row by row, so the radius fills the diagonal and the centre the
    // last column: a unit sphere scaled to r and moved to (x, y, z).
    return QMatrix4x4(r, 0.0f, 0.0f, float(x), 0.0f, r, 0.0f, float(y), 0.0f, 0.0f, r, float(z),
                      0.0f, 0.0f, 0.0f, 1.0f);
}

void SimpleSphereLayer::drawSphereGlyph(double x, double y, double z, double radius,
                                        const QColor &color, bool selected)
{
    // A sphere of no size has no surface to light.
    if (radius != 0.0)
        glyph().draw(spherePlacement(x, y, z, radius), color);
    if (selected)
        drawSelectionCube(x, y, z, radius);
}

void SimpleSphereLayer::drawSelectionCube(double x, double y, double z, double radius)
{
    // The frame reaches 1.3 radii from the centre on each axis, so radius 2 gives a cube 5.2 wide.
    const double h = 1.3 * radius;
    // The fifth corner repeats the first so that four sides can be drawn from consecutive pairs.
    const double corners[5][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}, {-h, -h}};
    GLfloat upper[5][3], lower[5][3];
    for (int i = 0; i < 5; ++i) {
        // Both squares share x and y; only z differs, h above and below the centre.
        upper[i][0] = lower[i][0] = GLfloat(x + corners[i][0]);
        upper[i][1] = lower[i][1] = GLfloat(y + corners[i][1]);
        upper[i][2] = GLfloat(z + h);
        lower[i][2] = GLfloat(z - h);
    }
    drawSelectionFrame(upper, lower);
}

bool SimpleSphereLayer::centreOnLine(const LinePath &path, const SimpleObjData *records, int row,
                                     Point3D *centre) const
{
    const int kind = simpleDataSet()->kind();
    double depth = 0.0;
    // Only data set kinds 4 and 5 place spheres on lines. A row without a depth, or a depth
    // pointAtDistance cannot place, gives false and no centre.
    return (kind == 4 || kind == 5) && recordDepth(records, row, 1, &depth)
        && path.pointAtDistance(depth, *centre);
}

void SimpleSphereLayer::drawObject(const ObjectRecords &object, const SearchFilter &filter)
{
    const SimpleObjData *records = object.records;
    const auto drawRecord = [&](int r, const Point3D &centre) {
        // The size is passed as the radius, so a record of size 0 draws no sphere, only its frame
        // if selected.
        drawSphereGlyph(centre.x, centre.y, centre.z, recordSize(records, r),
                        recordColor(records, r), records->isSelected(r));
    };
    if (object.layer->dimension() == 0) {
        const double *coordinates = model()->nodeCoordinates();
        const int *nodes = object.layer->usedNodes();
        for (int r = 0; r < placedRecordCount(object); ++r) {
            // The filter works on rows of the whole set, so the object's first row is added to the
            // local row r.
            if (!filter.accepts(records->firstRow() + r))
                continue;
            const double *c = coordinates + 3 * size_t(nodes[r]);
            drawRecord(r, Point3D(c[0], c[1], c[2]));
        }
        return;
    }
    // Objects of any dimension other than 0 or 1 draw nothing.
    if (object.layer->dimension() != 1)
        return;
    const LinePath path(object.layer);
    for (int r = 0; r < records->rowCount(); ++r) {
        Point3D centre;
        if (filter.accepts(records->firstRow() + r) && centreOnLine(path, records, r, &centre))
            drawRecord(r, centre);
    }
}

BoundingBox SimpleSphereLayer::getSelectedBoundary() const
{
    BoundingBox box;
    if (!simpleDataSet())
        return box;
    for (const ObjectRecords &object : objectLayers(currentStepData(), false)) {
        // Point objects are skipped, so their selected records leave the box unchanged.
        if (object.layer->dimension() != 1)
            continue;
        const LinePath path(object.layer);
        const SimpleObjData *records = object.records;
        for (int r = 0; r < records->rowCount(); ++r) {
            Point3D p;
            if (!records->isSelected(r) || !centreOnLine(path, records, r, &p))
                continue;
            // The size is added and taken away on all three axes: radius 2 at (0, 0, 0) adds the
            // corners (-2, -2, -2) and (2, 2, 2).
            const double s = recordSize(records, r);
            box.extend(p);
            box.extend(Point3D(p.x - s, p.y - s, p.z - s));
            box.extend(Point3D(p.x + s, p.y + s, p.z + s));
        }
    }
    return box;
}
