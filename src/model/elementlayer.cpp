#include "elementlayer.h"

#include "elementgroup1d.h"
#include "elementgroup0d.h"
#include "elementgroup2d.h"

ElementLayer::ElementLayer(AnalysisModel *model, int propertyNumber)
    : m_model(model), m_propertyNumber(propertyNumber)
{
    m_groups[0] = std::make_unique<ElementGroup0D>(model, propertyNumber);
    m_groups[1] = std::make_unique<ElementGroup1D>(model, propertyNumber);
    m_groups[2] = std::make_unique<ElementGroup2D>(model, propertyNumber);
}

ElementLayer::~ElementLayer() = default;

QString ElementLayer::getName() const
{
    return m_name.isEmpty() ? QString::number(m_propertyNumber) : m_name;
}

ElementGroup *ElementLayer::group(int slot) const
{
    if (slot == 3)
        slot = 2;
    if (slot < 0 || slot > 2)
        return nullptr;
    return m_groups[slot].get();
}

void ElementLayer::addElement(int elementIndex, int typeCode, const int *nodeIndices)
{
    group(typeCode / 100)->addElement(elementIndex, typeCode, nodeIndices);
}

void ElementLayer::addText(int nodeNumber, const QString &text)
{
    m_labelTexts.insert(nodeNumber, text);
    m_labelColors.insert(nodeNumber, QColor(255, 255, 255, 255));
    m_labelSizes.insert(nodeNumber, 1.0f);
}

QColor ElementLayer::color() const
{
    for (int slot = 2; slot >= 0; --slot) {
        if (m_groups[slot])
            return m_groups[slot]->color();
    }
    return QColor(0, 0, 0);
}

void ElementLayer::setColor(const QColor &color)
{
    if (this->color() == color)
        return;
    for (auto &group : m_groups) {
        if (group)
            group->setColor(color);
    }
    emit updated();
    emit colorUpdated(color);
}

void ElementLayer::setColorRgba(const float rgba[4])
{
    const auto fraction = [](float f) { return qBound(0.0, double(f), 1.0); };
    setColor(QColor::fromRgbF(fraction(rgba[0]), fraction(rgba[1]), fraction(rgba[2]),
                              fraction(rgba[3])));
}

void ElementLayer::defaultColor(float rgba[4]) const
{
    const QColor c = color();
    rgba[0] = float(c.redF());
    rgba[1] = float(c.greenF());
    rgba[2] = float(c.blueF());
    rgba[3] = float(c.alphaF());
}
