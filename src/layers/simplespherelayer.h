#ifndef SIMPLESPHERELAYER_H
#define SIMPLESPHERELAYER_H

#include "simpleglyphlayer.h"

// A sphere per record, its radius the size: on its point for a point object, at its
// depth (a section's middle) along the line for a line object.
class SimpleSphereLayer : public SimpleGlyphLayer
{
    Q_OBJECT

public:
    static const int KindCode = 5;

    SimpleSphereLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);

    // Selected records of line objects: their centres, the radius added every way.
    BoundingBox getSelectedBoundary() const override;

    // One sphere of the layer's divisions about the centre.
    void drawSphereGlyph(double x, double y, double z, double radius, const QColor &color,
                         bool selected);
    // The yellow axis-aligned frame of a selected sphere, 2.6 radii wide.
    static void drawSelectionCube(double x, double y, double z, double radius);
    // The placement of a unit sphere at the centre with the radius.
    static QMatrix4x4 spherePlacement(double x, double y, double z, double radius);

protected:
    void drawObject(const ObjectRecords &object, const SearchFilter &filter) override;
    GlyphMesh unitMesh(int divisions) const override { return GlyphMesh::sphere(divisions); }

private:
    // The record's place along a line object; false for a record off the line.
    bool centreOnLine(const LinePath &path, const SimpleObjData *records, int row,
                      Point3D *centre) const;
};

#endif // SIMPLESPHERELAYER_H
