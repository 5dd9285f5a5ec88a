#include "contourlinelayer.h"

#include "elementgroup.h"

#include <QDebug>

#include <climits>
#include <cmath>

namespace {

enum Field {
    ParameterField = 5,
    SpanField = 9,
    RedField = 13,
    GreenField = 14,
    BlueField = 15,
    WidthField = 16,
    FieldCount = 40
};

// A colour fraction from a settings field; what is no number in 0..1 is clamped.
double fraction(const QString &text)
{
    const double value = text.toDouble();
    return std::isnan(value) ? 0.0 : qBound(0.0, value, 1.0);
}

int wholeNumber(const QString &text)
{
    const double value = text.toDouble();
    return std::isfinite(value) ? int(qBound(double(INT_MIN), value, double(INT_MAX))) : 0;
}

} // namespace

ContourLineLayer::ContourLineLayer(AnalysisModel *model, int propertyNumber)
    : VisualizationLayer(model, nullptr, KindCode, propertyNumber)
{
    setDisplayCategory(ContourCategory);
    keepLineGroupOnly();
}

ContourLineLayer::~ContourLineLayer() = default;

int ContourLineLayer::lineWidth() const
{
    const ElementGroup *lines = group(LineSlot);
    return lines ? int(lines->width()) : 1;
}

void ContourLineLayer::setParameters(int parameter, int width, const QColor &color, int span)
{
    setColor(color);
    setWidth(float(width));
    m_parameter = parameter;
    m_span = span;
}

// Lines are not traced yet: the layer keeps its style and stays empty.
void ContourLineLayer::generateContours(double min, double max, const QList<ElementLayer *> &)
{
    qDebug("Contour lines are not traced yet (min = %g, max = %g, span = %d)", min, max, m_span);
}

void ContourLineLayer::readSettings(const QStringList &fields)
{
    const auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : QString(); };
    const QColor color = QColor::fromRgbF(fraction(field(RedField)), fraction(field(GreenField)),
                                          fraction(field(BlueField)));
    setParameters(field(ParameterField).toInt(), wholeNumber(field(WidthField)), color,
                  field(SpanField).toInt());
}

void ContourLineLayer::writeSettings(QStringList &fields)
{
    while (fields.size() < FieldCount)
        fields << QString();
    const QColor c = color();
    fields[ParameterField] = QString::number(m_parameter);
    fields[SpanField] = QString::number(m_span);
    fields[RedField] = QString::number(c.redF(), 'g', 6);
    fields[GreenField] = QString::number(c.greenF(), 'g', 6);
    fields[BlueField] = QString::number(c.blueF(), 'g', 6);
    fields[WidthField] = QString::number(lineWidth());
}
