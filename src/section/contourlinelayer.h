#ifndef CONTOURLINELAYER_H
#define CONTOURLINELAYER_H

#include "visualizationlayer.h"

#include <QColor>
#include <QList>

// Contour lines of a model: line segments at regular elevation levels traced
// through the model's other surfaces, in one colour and one line width, kept
// in the layer's line group.
class ContourLineLayer : public VisualizationLayer
{
    Q_OBJECT

public:
    static const int KindCode = 41;
    static const int MaxLevels = 10000;

    ContourLineLayer(AnalysisModel *model, int propertyNumber);
    ~ContourLineLayer() override;

    int parameter() const { return m_parameter; }
    // Distance between two levels in hundredths of the model's length unit.
    int span() const { return m_span; }
    // The line group's width as a whole number; 1 without a line group.
    int lineWidth() const;
    // Style only: the lines are traced again by the model.
    void setParameters(int parameter, int width, const QColor &color, int span);

    // The number of multiples of the span between min and max, counted in
    // hundredths truncated towards zero; 0 for span 0 or an empty range.
    static qint64 levelCount(double min, double max, int span);
    // The levels themselves; throws SwException past MaxLevels, before any is listed.
    static QList<double> levels(double min, double max, int span);
    // The text of that refusal.
    static QString tooManyLevelsMessage(double min, double max, int span);
    // Traces the levels through every other surface layer of the list.
    void generateContours(double min, double max, const QList<ElementLayer *> &layers);

    int colorField() const override { return -1; }
    void readSettings(const QStringList &fields) override;
    void writeSettings(QStringList &fields) override;

private:
    int m_parameter = 2;
    int m_span = 1000;
};

#endif // CONTOURLINELAYER_H
