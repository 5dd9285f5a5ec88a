#ifndef ELEMENTLAYER_H
#define ELEMENTLAYER_H

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

class AnalysisModel;
class ElementGroup;

// A named, coloured layer of a model, identified by its property number.
class ElementLayer : public QObject
{
    Q_OBJECT

public:
    ElementLayer(AnalysisModel *model, int propertyNumber);
    ~ElementLayer() override;

    AnalysisModel *model() const { return m_model; }
    int propertyNumber() const { return m_propertyNumber; }

    // The name, or the property number when the layer has none.
    QString getName() const;
    void setName(const QString &name) { m_name = name; }

    // Slot = element class: 0 point, 1 line, 2 surface, 3 the surface group again.
    ElementGroup *group(int slot) const;
    void addElement(int elementIndex, int typeCode, const int *nodeIndices);
    void addText(int nodeNumber, const QString &text);

    // The colour of the highest group; opaque black without one.
    QColor color() const;
    void setColor(const QColor &color);
    void setColorRgba(const float rgba[4]);
    void defaultColor(float rgba[4]) const;

    const QHash<int, QString> &labelTexts() const { return m_labelTexts; }
    const QHash<int, QColor> &labelColors() const { return m_labelColors; }
    const QHash<int, float> &labelSizes() const { return m_labelSizes; }

signals:
    void updated();
    void colorUpdated(QColor c);
    void displayNameUpdated(QString name);

private:
    AnalysisModel *m_model;
    int m_propertyNumber;
    std::array<std::unique_ptr<ElementGroup>, 3> m_groups;
    QString m_name;
    QHash<int, QString> m_labelTexts;
    QHash<int, QColor> m_labelColors;
    QHash<int, float> m_labelSizes;
};

#endif // ELEMENTLAYER_H
