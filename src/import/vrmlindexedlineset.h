/*
 * Declares the IndexedLineSet geometry node, which keeps the points, colors and indices read from
 * its fields until createElements turns them into line elements.
 */
#ifndef VRMLINDEXEDLINESET_H
#define VRMLINDEXEDLINESET_H

#include "vrmlgeometry.h"

// Polylines as two-node line elements; -1 ends a polyline.
class VrmlIndexedLineSet : public VrmlGeometry
{
public:
    explicit VrmlIndexedLineSet(VrmlInterface *reader);

    QString nodeTypeName() const override;
    void createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                        int elementOffset) override;

protected:
    bool parseField(std::string_view field) override;

private:
    std::vector<double> m_points;
    std::vector<float> m_colors;
    std::vector<int> m_coordIndex;
};

#endif // VRMLINDEXEDLINESET_H
