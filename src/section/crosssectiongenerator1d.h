#ifndef CROSSSECTIONGENERATOR1D_H
#define CROSSSECTIONGENERATOR1D_H

#include "crosssectiongenerator.h"

class ElementGroup1D;

// Splits the segments of a line group where they cross one cutting plane
// within its extent. The halves only become active here; the group gives
// them their sides once every plane has run.
class CrossSectionGenerator1D : public CrossSectionGenerator
{
public:
    explicit CrossSectionGenerator1D(ElementGroup1D *group);

    // The line generator needs neither neighbouring generator.
    void generate(CuttingPlane *plane, CrossSectionGenerator *previous,
                  CrossSectionGenerator *first) override;
    void cutSegments();
    void addSegment(int segmentClass, int first, int second);

    CuttingPlane *plane() const { return m_plane; }

private:
    ElementGroup1D *m_lineGroup;
    CuttingPlane *m_plane = nullptr;
};

#endif // CROSSSECTIONGENERATOR1D_H
