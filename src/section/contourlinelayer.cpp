/*
 * A visualization layer that keeps the contour style (parameter, colour, width, and span in
 * hundredths) and computes the elevation levels that its model traces through the other
 * two-dimensional layers. Levels are computed in integer hundredths: levelRange truncates min and
 * max to hundredths, rounds the lowest index up and the highest down, and levels() lists first + i
 * * step. generateContours passes that list to each other surface layer. readSettings and
 * writeSettings map the style to fixed positions of a settings field list, which is padded to
 * FieldCount when written.
 */
#include "contourlinelayer.h"

#include "elementgroup.h"
#include "swexception.h"

#include <QDebug>

#include <climits>
#include <cmath>

namespace {

// Positions of the style values within the layer's settings field list.
enum Field {
    ParameterField = 5,
    SpanField = 9,
    RedField = 13,
    GreenField = 14,
    BlueField = 15,
    WidthField = 16,
    FieldCount = 40
};

// Hundredths far beyond any height still count without overflow.
const double HundredthsBound = 4.0e18;

// A colour fraction from a settings field; what is no number in 0..1 is clamped.
double fraction(const QString &text)
{
    // Unparsable text reads as 0, NaN becomes 0, and anything outside 0..1 is clamped, infinities
    // included.
    const double value = text.toDouble();
    return std::isnan(value) ? 0.0 : qBound(0.0, value, 1.0);
}

int wholeNumber(const QString &text)
{
    const double value = text.toDouble();
    // Clamping before the cast keeps the conversion in int range; NaN and infinities give 0.
    return std::isfinite(value) ? int(qBound(double(INT_MIN), value, double(INT_MAX))) : 0;
}

qint64 hundredths(double value)
{
    // Truncation goes towards zero: 12.349 gives 1234 and -0.015 gives -1.
    const double scaled = std::trunc(value * 100.0);
    if (std::isnan(scaled))
        return 0;
    // The bound of 4e18 leaves room below the qint64 maximum of about 9.2e18 for the sums in
    // levelRange.
    return qint64(qBound(-HundredthsBound, scaled, HundredthsBound));
}

// Integer division rounding towards minus infinity.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    // C++ division truncates; with a = -7 and b = 3, q is -2 and the remainder is -1, so the
    // result is -3.
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

struct LevelRange
{
    qint64 first = 0; // the lowest multiple, in hundredths
    qint64 step = 0;
    qint64 count = 0;
};

// Negative spans give the same multiples as positive ones.
LevelRange levelRange(double min, double max, int span)
{
    LevelRange range;
    if (span == 0 || std::isnan(min) || std::isnan(max))
        return range;
    // The span is widened to qint64 before abs, so INT_MIN does not overflow.
    range.step = std::abs(qint64(span));
    const qint64 low = hundredths(min);
    const qint64 high = hundredths(max);
    if (low > high)
        return range;
    // The ceiling of low / step, written as minus the floor of -low / step; for min 1.5, max 12.0
    // and span 500, low is 150 and high is 1200, so firstIndex is 1, lastIndex 2, first 500 and
    // count 2, which gives levels 5.0 and 10.0.
    const qint64 firstIndex = -floorDiv(-low, range.step);
    const qint64 lastIndex = floorDiv(high, range.step);
    range.first = firstIndex * range.step;
    // A range holding no multiple gives 0: low 150, high 400 and step 500 give firstIndex 1 and
    // lastIndex 0.
    range.count = lastIndex >= firstIndex ? lastIndex - firstIndex + 1 : 0;
    return range;
}

} // namespace

ContourLineLayer::ContourLineLayer(AnalysisModel *model, int propertyNumber)
    : VisualizationLayer(model, nullptr, KindCode, propertyNumber, LineSlot)
{
    setDisplayCategory(ContourCategory);
}

ContourLineLayer::~ContourLineLayer() = default;

int ContourLineLayer::lineWidth() const
{
    const ElementGroup *lines = group(LineSlot);
    // The float width is truncated to a whole number.
    return lines ? int(lines->width()) : 1;
}

void ContourLineLayer::setParameters(int parameter, int width, const QColor &color, int span)
{
    setColor(color);
    setWidth(float(width));
    m_parameter = parameter;
    m_span = span;
}

qint64 ContourLineLayer::levelCount(double min, double max, int span)
{
    return levelRange(min, max, span).count;
}

QString ContourLineLayer::tooManyLevelsMessage(double min, double max, int span)
{
    return tr("Contour can not be generated because the value range is too large. "
              "(min = %0, max = %1, step = %2)")
        .replace(QLatin1String("%0"), QString::number(min, 'g', 6))
        .replace(QLatin1String("%1"), QString::number(max, 'g', 6))
        .replace(QLatin1String("%2"), QString::number(span / 100.0, 'g', 6));
}

QList<double> ContourLineLayer::levels(double min, double max, int span)
{
    const LevelRange range = levelRange(min, max, span);
    // The count is checked before reserving, so a huge range allocates nothing.
    if (range.count > MaxLevels)
        throw SwException(tooManyLevelsMessage(min, max, span));
    QList<double> result;
    result.reserve(int(range.count));
    for (qint64 i = 0; i < range.count; ++i)
        result << double(range.first + i * range.step) / 100.0;
    return result;
}

void ContourLineLayer::generateContours(double min, double max, const QList<ElementLayer *> &layers)
{
    if (m_span == 0) {
        qDebug("Contour layer %s has span 0 and traces nothing", qUtf8Printable(getName()));
        return;
    }
    const QList<double> found = levels(min, max, m_span);
    if (found.isEmpty())
        return;
    for (ElementLayer *layer : layers) {
        // The layer itself and layers whose dimension is not 2 are skipped.
        if (layer != this && layer->dimension() == 2)
            layer->traceContours(propertyNumber(), -1, nullptr, 0, found);
    }
}

void ContourLineLayer::readSettings(const QStringList &fields)
{
    // A missing field reads as an empty string, which converts to 0.
    const auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : QString(); };
    const QColor color = QColor::fromRgbF(fraction(field(RedField)), fraction(field(GreenField)),
                                          fraction(field(BlueField)));
    // Parameter and span go through toInt, so a decimal text such as "12.5" reads as 0.
    setParameters(field(ParameterField).toInt(), wholeNumber(field(WidthField)), color,
                  field(SpanField).toInt());
}

void ContourLineLayer::writeSettings(QStringList &fields)
{
    // Padding keeps the assignments below in range; fields beyond FieldCount are kept as they are.
    while (fields.size() < FieldCount)
        fields << QString();
    const QColor c = color();
    fields[ParameterField] = QString::number(m_parameter);
    fields[SpanField] = QString::number(m_span);
    // Colour components are written as fractions with six significant digits, the form fraction()
    // reads back.
    fields[RedField] = QString::number(c.redF(), 'g', 6);
    fields[GreenField] = QString::number(c.greenF(), 'g', 6);
    fields[BlueField] = QString::number(c.blueF(), 'g', 6);
    fields[WidthField] = QString::number(lineWidth());
}
