#ifndef VRMLPOINTSET_H
#define VRMLPOINTSET_H

#include "vrmlgeometry.h"

// Points, each with its own colour when the Color list covers them all.
class VrmlPointSet : public VrmlGeometry
{
public:
    explicit VrmlPointSet(VrmlInterface *reader);

    QString nodeTypeName() const override;
    void createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                        int elementOffset) override;

protected:
    bool parseField(std::string_view field) override;

private:
    std::vector<double> m_points;
    std::vector<float> m_colors;
};

#endif // VRMLPOINTSET_H
