#ifndef VRMLCYLINDER_H
#define VRMLCYLINDER_H

#include "vrmlgeometry.h"

// A cylinder along the y axis: bottom disc, top disc and side.
class VrmlCylinder : public VrmlGeometry
{
public:
    explicit VrmlCylinder(VrmlInterface *reader);

    QString nodeTypeName() const override;
    void createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                        int elementOffset) override;

protected:
    bool parseField(std::string_view field) override;

private:
    double m_radius = 1.0;
    double m_height = 2.0;
    bool m_side = true;
    bool m_top = true;
    bool m_bottom = true;
};

#endif // VRMLCYLINDER_H
