#ifndef VRMLSPHERE_H
#define VRMLSPHERE_H

#include "vrmlgeometry.h"

// A sphere about the z axis: 21 rows of 41 grid positions, poles shared.
class VrmlSphere : public VrmlGeometry
{
public:
    explicit VrmlSphere(VrmlInterface *reader);

    QString nodeTypeName() const override;
    void createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                        int elementOffset) override;

protected:
    bool parseField(std::string_view field) override;

private:
    double m_radius = 1.0;
};

#endif // VRMLSPHERE_H
