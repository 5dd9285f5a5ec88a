#ifndef CROSSSECTIONGENERATOR_H
#define CROSSSECTIONGENERATOR_H

class CuttingPlane;
class ElementGroup;

// Cuts one element group by one cutting plane; the plane owns it.
class CrossSectionGenerator
{
public:
    explicit CrossSectionGenerator(ElementGroup *group) : m_group(group) {}
    virtual ~CrossSectionGenerator();
    CrossSectionGenerator(const CrossSectionGenerator &) = delete;
    CrossSectionGenerator &operator=(const CrossSectionGenerator &) = delete;

    // previous: this group's generator of the preceding plane; first: that of
    // the line's first plane, handed only to the last plane.
    virtual void generate(CuttingPlane *plane, CrossSectionGenerator *previous,
                          CrossSectionGenerator *first) = 0;

    ElementGroup *group() const { return m_group; }

private:
    ElementGroup *m_group;
};

#endif // CROSSSECTIONGENERATOR_H
