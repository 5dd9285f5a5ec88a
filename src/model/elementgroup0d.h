#ifndef ELEMENTGROUP0D_H
#define ELEMENTGROUP0D_H

#include "elementgroup.h"

#include <memory>
#include <vector>

// The points of a layer; its index list holds model node indices. Points are
// drawn in one indexed call from the model's vertex array.
class ElementGroup0D : public ElementGroup
{
public:
    ElementGroup0D(AnalysisModel *model, int propertyNumber);
    ~ElementGroup0D() override;

    int dimension() const override { return 0; }
    QColor color() const override { return m_color; }
    void setColor(const QColor &color) override { m_color = color; }

    void draw() override;
    // Colours every point by the data set's current value of its node.
    void drawByValue(DataSet *source, ColorScale *scale) override;
    // Points are not coloured by value while divided.
    void drawByValueDivided(DataSet *, ColorScale *, bool, bool) override {}
    void drawDivided(bool cut, bool fill) override;
    void divide(DividingLine *line) override;
    void resetDivide() override;
    // Points are classified, never cut: no generator, nothing copied, nothing written.
    CrossSectionGenerator *createCrossSectionGenerator() override { return nullptr; }
    void copyToModel(AnalysisModel *, int, QHash<int, int> *, int *, int) override {}
    void outputDxf(QTextStream &, const QString &, int *, int) override {}
    void buildGeometry() override {}
    QList<Point3D> anchorPoints() const override;

    // Lists the element's nodes themselves.
    void addElement(int elementIndex, int typeCode, const int *nodeIndices) override;

    // 1 inside, -1 outside, one per point while divided; null otherwise.
    const int *pointClasses() const { return m_classes.get(); }

private:
    struct PointSettings
    {
        double size;
        bool alwaysOnTop;
    };
    PointSettings readSettings() const;
    bool isNode(int index) const;
    // The listed indices that name model nodes: the whole list unless some do not.
    const unsigned int *drawableIndices(unsigned int *count);
    void drawIndexed(const PointSettings &settings, const float *colors);

    std::unique_ptr<int[]> m_classes;
    QColor m_color{0, 0, 255};
    // Checked list, kept while the list and the node count stay the same.
    const int *m_checkedList = nullptr;
    unsigned int m_checkedCount = 0;
    unsigned int m_checkedNodeCount = 0;
    bool m_allIndicesValid = true;
    std::vector<unsigned int> m_validIndices;
};

#endif // ELEMENTGROUP0D_H
