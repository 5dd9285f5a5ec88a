/*
 * Declares the Box geometry node, whose field parsing and element creation plug into the virtual
 * parseField and createElements of VrmlGeometry.
 */
#ifndef VRMLBOX_H
#define VRMLBOX_H

#include "vrmlgeometry.h"

// A box about the origin: 8 points, 12 triangles.
class VrmlBox : public VrmlGeometry
{
public:
    explicit VrmlBox(VrmlInterface *reader);

    QString nodeTypeName() const override;
    void createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                        int elementOffset) override;

protected:
    bool parseField(std::string_view field) override;

private:
    double m_size[3] = {2.0, 2.0, 2.0};
};

#endif // VRMLBOX_H
