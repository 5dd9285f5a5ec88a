#ifndef VRMLCONE_H
#define VRMLCONE_H

#include "vrmlgeometry.h"

// A cone along the y axis: a side and a bottom disc of 861 points each.
class VrmlCone : public VrmlGeometry
{
public:
    explicit VrmlCone(VrmlInterface *reader);

    QString nodeTypeName() const override;
    void createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                        int elementOffset) override;

protected:
    bool parseField(std::string_view field) override;

private:
    double m_bottomRadius = 1.0;
    double m_height = 2.0;
    bool m_side = true;
    bool m_bottom = true;
};

#endif // VRMLCONE_H
