/*
 * Draws a cylinder glyph between the two span ends that SimpleGlyphLayer hands over. A depth span
 * uses one shared end frame, and a section span uses a frame at each end. A selection box is drawn
 * around selected spans.
 */
#include "simplecylinderlayer.h"

SimpleCylinderLayer::SimpleCylinderLayer(AnalysisModel *model, DataSet *dataSet,
                                         int propertyNumber)
    : SimpleGlyphLayer(model, dataSet, KindCode, propertyNumber, true, true)
{
}

void SimpleCylinderLayer::drawCylinder(const Point3D &first, const Point3D &second, double radius,
                                       const QColor &color, bool selected)
{
    double frame[16];
    // One frame from the chord between the points is given to both ends, so the two end discs lie
    // parallel.
    directionRotationMatrix(second, first, frame);
    drawCylinderWithEndFrames(first, second, frame, frame, radius, color, selected);
}

void SimpleCylinderLayer::drawCylinderWithEndFrames(const Point3D &first, const Point3D &second,
                                                    const double *firstFrame,
                                                    const double *secondFrame, double radius,
                                                    const QColor &color, bool selected)
{
    // The shared glyph mesh is stretched from first to second with the given radius and colour.
    glyph().drawBetween(first, firstFrame, second, secondFrame, radius, color);
    if (selected)
        drawSelectionBox(first, second, radius);
}
