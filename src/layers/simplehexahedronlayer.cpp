/*
 * Draws a record's square prism between two points by handing the unit prism glyph both ends, a
 * 16-value frame per end and half the size. drawPrism derives one frame from the chord and uses it
 * at both ends.
 */
#include "simplehexahedronlayer.h"

SimpleHexaHedronLayer::SimpleHexaHedronLayer(AnalysisModel *model, DataSet *dataSet,
                                             int propertyNumber)
    : SimpleGlyphLayer(model, dataSet, KindCode, propertyNumber, false, true)
{
}

void SimpleHexaHedronLayer::drawPrism(const Point3D &first, const Point3D &second, double size,
                                      const QColor &color, bool selected)
{
    double frame[16];
    directionRotationMatrix(second, first, frame);
    drawPrismRotated(first, frame, second, frame, size, color, selected);
}

void SimpleHexaHedronLayer::drawPrismRotated(const Point3D &first, const double *firstFrame,
                                             const Point3D &second, const double *secondFrame,
                                             double size, const QColor &color, bool selected)
{
    // The glyph and the selection box take a radius, since the size is the diameter through the
    // cross-section's corners.
    const double half = size / 2.0;
    glyph().drawBetween(first, firstFrame, second, secondFrame, half, color);
    if (selected)
        drawSelectionBox(first, second, half);
}
