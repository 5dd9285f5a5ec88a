#ifndef CONTOURLINELAYER_H
#define CONTOURLINELAYER_H

#include "visualizationlayer.h"

#include <QColor>
#include <QList>

// Contour lines of a model: line segments at regular elevation levels, one colour
// and one line width, kept in the layer's line group.
class ContourLineLayer : public VisualizationLayer
{
    Q_OBJECT

public:
    static const int KindCode = 41;

    ContourLineLayer(AnalysisModel *model, int propertyNumber);
    ~ContourLineLayer() override;

    int parameter() const { return m_parameter; }
    // Distance between two levels in hundredths of the model's length unit.
    int span() const { return m_span; }
    // The line group's width as a whole number; 1 without a line group.
    int lineWidth() const;
    void setParameters(int parameter, int width, const QColor &color, int span);

    void generateContours(double min, double max, const QList<ElementLayer *> &layers);

    void readSettings(const QStringList &fields) override;
    void writeSettings(QStringList &fields) override;

private:
    int m_parameter = 2;
    int m_span = 1000;
};

#endif // CONTOURLINELAYER_H
