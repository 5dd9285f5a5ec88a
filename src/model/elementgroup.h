#ifndef ELEMENTGROUP_H
#define ELEMENTGROUP_H

#include "boundingbox.h"

#include <QColor>

#include <memory>

class AnalysisModel;

// The elements of one class of a layer, as indices into the model's buffers.
class ElementGroup
{
public:
    ElementGroup(AnalysisModel *model, int propertyNumber);
    virtual ~ElementGroup();

    ElementGroup(const ElementGroup &) = delete;
    ElementGroup &operator=(const ElementGroup &) = delete;

    virtual int dimension() const = 0;
    virtual QColor color() const = 0;
    virtual void setColor(const QColor &color) = 0;

    // Takes in one element of the model's element buffer at the given position.
    virtual void addElement(int elementIndex, int typeCode, const int *nodeIndices);

    AnalysisModel *model() const { return m_model; }
    int propertyNumber() const { return m_propertyNumber; }
    BoundingBox boundingBox() const { return m_boundingBox; }
    unsigned int elementCount() const { return m_elementCount; }
    unsigned int elementCapacity() const { return m_elementCapacity; }
    const int *elementIndices() const { return m_elementIndices.get(); }

protected:
    void appendIndex(int index);
    void extendByNode(int nodeIndex);

    AnalysisModel *m_model;
    BoundingBox m_boundingBox;
    int m_propertyNumber;
    unsigned int m_elementCount = 0;
    unsigned int m_elementCapacity = 0;
    std::unique_ptr<int[]> m_elementIndices;
};

#endif // ELEMENTGROUP_H
