/*
 * Maps numbers to colours through a list of value-colour entries, either as flat bands or blended
 * between neighbours, and renders the same mapping as a gradient image and as a legend pixmap.
 * Entries come from rainbow or preset generation, a two-colour ramp, XML or settings fields. After
 * any change to m_entries, entriesChanged must run so that m_ascending tells upperIndex whether
 * binary search is valid, and rebuildPixmap refreshes the image. The free functions at the end
 * draw legends from any entry list, placing values the same way the scale does and thinning labels
 * that would overlap.
 */
#include "numericalcolorscale.h"

#include "colorscaleregistry.h"
#include "datasummary.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Returned, or filled, when the scale has no entries.
const QColor NoEntriesColor(0, 0, 255);
// Fully transparent; used outside the range when the no-colour flags are set.
const QColor NoColor(255, 255, 255, 0);

// Orders NaN after every number so that sorting stays a strict weak order.
bool valueLess(double a, double b)
{
    return !std::isnan(a) && (std::isnan(b) || a < b);
}

int roundChannel(double value)
{
    // Also maps NaN to 0, since the comparison is false for it.
    if (!(value >= 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    return int(std::lround(value));
}

int blendChannel(int from, int to, double t)
{
    return roundChannel(from + (to - from) * t);
}

QColor rainbowFractions(double t)
{
    // Four linear pieces: t = 0 gives (0, 0, 1), 0.25 gives (0, 1, 1), 0.5 gives (0, 1, 0), 0.75
    // gives (1, 1, 0), and 1 or more gives (1, 0, 0); t = 0.125 gives (0, 0.5, 1).
    if (t < 0.25)
        return QColor::fromRgbF(0.0, 4.0 * t, 1.0);
    if (t < 0.5)
        return QColor::fromRgbF(0.0, 1.0, 2.0 - 4.0 * t);
    if (t < 0.75)
        return QColor::fromRgbF(4.0 * t - 2.0, 1.0, 0.0);
    if (t < 1.0)
        return QColor::fromRgbF(1.0, 4.0 - 4.0 * t, 0.0);
    return QColor::fromRgbF(1.0, 0.0, 0.0);
}

// Colours are kept at 8 bits per channel, as the files store them.
QColor eightBit(const QColor &color)
{
    return QColor(color.red(), color.green(), color.blue(), color.alpha());
}

QColor rainbowColor(double t)
{
    return eightBit(rainbowFractions(t));
}

// The colour at t of a ramp from low to high, with alpha from the opacities.
QColor rampColor(const QColor &low, const QColor &high, double t, double lowOpacity,
                 double highOpacity)
{
    // Each channel and the alpha move linearly from low to high and are clamped to 0..1.
    const auto mix = [t](double a, double b) { return qBound(0.0, a + t * (b - a), 1.0); };
    return eightBit(QColor::fromRgbF(mix(low.redF(), high.redF()), mix(low.greenF(), high.greenF()),
                                     mix(low.blueF(), high.blueF()), mix(lowOpacity, highOpacity)));
}

double unitClamped(double t)
{
    // NaN, as from 0 / 0 when minimum equals maximum, gives 1, so every entry of a zero span takes
    // the top colour.
    return std::isnan(t) ? 1.0 : qBound(0.0, t, 1.0);
}

int boundedPartitions(int partitions)
{
    return qBound(1, partitions, NumericalColorScale::MaxPartitions);
}

QString xmlFlag(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

int xmlChannel(const QDomElement &element, const QString &name)
{
    // A missing or non-numeric attribute reads as 0.
    return qBound(0, element.attribute(name).toInt(), 255);
}

// The legend's Windows font, mapped to a bundled Japanese font elsewhere so
// that legends look the same on every machine.
QFont legendFont()
{
    // The static's initialiser runs once, so the substitution is registered on the first call
    // only.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP"));
        return true;
    }();
    Q_UNUSED(substituted);
    return QFont(QStringLiteral("MS UI Gothic"), 10);
}

// Labels that would overlap the one below are skipped: a long scale stays
// readable and its redraw does not lay out a thousand texts. The top entry
// always keeps its label, taking the place of those it would cover.
std::vector<size_t> legendLabelRows(const std::vector<double> &rows, double spacing)
{
    std::vector<size_t> shown;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are pixel heights in entry order, and a row is kept if it lies at least spacing
        // from the last kept row.
        if (shown.empty() || std::abs(rows[i] - rows[shown.back()]) >= spacing)
            shown.push_back(i);
    }
    const size_t top = rows.size() - 1;
    // Kept rows too close to the top entry's row are dropped before it is added. For example, rows
    // 100, 95, 80 and 78 with spacing 12 first keep 100 and 80; 80 lies 2 from 78 and is dropped,
    // leaving rows 100 and 78.
    if (!rows.empty() && shown.back() != top) {
        while (!shown.empty() && std::abs(rows[top] - rows[shown.back()]) < spacing)
            shown.pop_back();
        shown.push_back(top);
    }
    return shown;
}

} // namespace

NumericalColorScale::NumericalColorScale(QObject *parent)
    : EntryColorScale(parent)
{
}

NumericalColorScale::~NumericalColorScale() = default;

QColor NumericalColorScale::color(const QVariant &value) const
{
    return colorFor(value.toDouble(), m_blendColor);
}

QColor NumericalColorScale::colorFor(double value, bool blend) const
{
    if (m_entries.empty())
        return NoEntriesColor;
    // Comparisons with firstValue and lastValue are false for NaN, which then falls through to
    // upperIndex and gets the last colour.
    if (value < firstValue())
        return m_noColorUnderMinimum ? NoColor : m_entries.front().color;
    if (value > lastValue())
        return m_noColorOverMaximum ? NoColor : m_entries.back().color;

    // Here i >= 1, so i - 1 is valid. A value equal to the last entry's finds no larger entry and
    // takes the last colour.
    const int i = upperIndex(value);
    if (i >= count())
        return m_entries.back().color;
    const Elevation &low = m_entries[size_t(i - 1)];
    if (!blend)
        return low.color;
    const Elevation &high = m_entries[size_t(i)];
    // For example, entries 0, 10 and 20 with value 5 give i = 1, t = 0.5 and channels halfway from
    // entry 0 to entry 1; the alpha stays the lower entry's.
    const double t = (value - low.value) / (high.value - low.value);
    return QColor(blendChannel(low.color.red(), high.color.red(), t),
                  blendChannel(low.color.green(), high.color.green(), t),
                  blendChannel(low.color.blue(), high.color.blue(), t), low.color.alpha());
}

// The smallest i >= 1 whose value exceeds the given one, or the entry count.
int NumericalColorScale::upperIndex(double value) const
{
    // Binary search is used only when entriesChanged found the values non-decreasing; otherwise a
    // linear scan gives the first larger entry in stored order.
    if (m_ascending) {
        const auto it = std::upper_bound(m_entries.begin() + 1, m_entries.end(), value,
                                         [](double v, const Elevation &e) { return v < e.value; });
        return int(it - m_entries.begin());
    }
    for (int i = 1; i < count(); ++i) {
        if (m_entries[size_t(i)].value > value)
            return i;
    }
    return count();
}

double NumericalColorScale::position(double value) const
{
    const double span = lastValue() - firstValue();
    // A zero or non-finite span places every value at 0.
    if (span == 0.0 || !std::isfinite(span))
        return 0.0;
    const double p = (value - firstValue()) / span;
    return std::isnan(p) ? 0.0 : qBound(0.0, p, 1.0);
}

double NumericalColorScale::textureCoordinate(const QVariant &value) const
{
    if (m_entries.empty())
        return 0.0;
    const double x = value.toDouble();
    const double first = firstValue();
    const double last = lastValue();
    if (!m_blendColor) {
        // Unblended, each band samples its middle; values past the last entry, and a single-entry
        // scale, sample the top.
        const double top = 255.0 / 256.0;
        if (count() == 1)
            return top;
        const int i = upperIndex(x);
        if (i >= count())
            return top;
        if (first == last)
            return 0.5;
        // For example, entries 0, 10 and 20 with value 5 give i = 1 and (0 + 0.5) / 2 = 0.25.
        return (position(m_entries[size_t(i - 1)].value) + position(m_entries[size_t(i)].value))
               * 0.5;
    }
    // d is one gradient row: values in range stay at least a row away from either edge, while
    // values outside the range map to exactly 0 or 1.
    const double d = 1.0 / GradientHeight;
    if (first == last)
        return 1.0 - d;
    if (x < first)
        return 0.0;
    if (x > last)
        return 1.0;
    return qBound(d, (x - first) / (last - first), 1.0 - d);
}

void NumericalColorScale::autoScale(DataSummary *summary, int partitions)
{
    if (!summary)
        return;
    // Preset -1 selects the rainbow.
    generate(summary->minimum().toDouble(), summary->maximum().toDouble(), partitions, -1);
}

void NumericalColorScale::copyTo(ColorScale *target) const
{
    auto *numerical = qobject_cast<NumericalColorScale *>(target);
    if (!numerical)
        return;
    // Entries, flags and transparency are copied, but not the name; the target then refreshes its
    // order flag and its image.
    numerical->m_entries = m_entries;
    numerical->m_blendColor = m_blendColor;
    numerical->m_noColorUnderMinimum = m_noColorUnderMinimum;
    numerical->m_noColorOverMaximum = m_noColorOverMaximum;
    numerical->m_transparency = m_transparency;
    numerical->entriesChanged();
    numerical->rebuildPixmap();
    emit numerical->changed();
}

void NumericalColorScale::writeXml(QDomElement &parent) const
{
    QDomDocument document = parent.ownerDocument();
    QDomElement scale = document.createElement(QStringLiteral("ColorScale"));
    scale.setAttribute(QStringLiteral("scaleName"), name());
    scale.setAttribute(QStringLiteral("blendColor"), xmlFlag(m_blendColor));
    scale.setAttribute(QStringLiteral("noColorUnderMinimum"), xmlFlag(m_noColorUnderMinimum));
    scale.setAttribute(QStringLiteral("noColorOverMaximum"), xmlFlag(m_noColorOverMaximum));
    for (const Elevation &e : m_entries) {
        QDomElement elevation = document.createElement(QStringLiteral("Elevation"));
        // Six significant digits, so 0.1234567 is written as 0.123457 and reads back as that.
        elevation.setAttribute(QStringLiteral("value"), QString::number(e.value, 'g', 6));
        elevation.setAttribute(QStringLiteral("r"), e.color.red());
        elevation.setAttribute(QStringLiteral("g"), e.color.green());
        elevation.setAttribute(QStringLiteral("b"), e.color.blue());
        elevation.setAttribute(QStringLiteral("a"), e.color.alpha());
        scale.appendChild(elevation);
    }
    parent.appendChild(scale);
}

void NumericalColorScale::readXml(const QDomElement &element)
{
    // Cleared before the tag is checked, so an element with another tag leaves the scale empty.
    m_entries.clear();
    entriesChanged();
    if (element.tagName() != QLatin1String("ColorScale"))
        return;
    setName(element.attribute(QStringLiteral("scaleName")));
    // A missing flag attribute reads as 0, that is false.
    m_blendColor = element.attribute(QStringLiteral("blendColor")).toInt() != 0;
    m_noColorUnderMinimum = element.attribute(QStringLiteral("noColorUnderMinimum")).toInt() != 0;
    m_noColorOverMaximum = element.attribute(QStringLiteral("noColorOverMaximum")).toInt() != 0;
    const QString tag = QStringLiteral("Elevation");
    for (QDomElement e = element.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag)) {
        const QColor color(xmlChannel(e, QStringLiteral("r")), xmlChannel(e, QStringLiteral("g")),
                           xmlChannel(e, QStringLiteral("b")), xmlChannel(e, QStringLiteral("a")));
        m_entries.push_back({e.attribute(QStringLiteral("value")).toDouble(), color});
    }
    // Sorted after reading, whatever the file's order; valueLess puts NaN values last.
    sortEntries();
}

void NumericalColorScale::setBlendColor(bool blend)
{
    setFlag(m_blendColor, blend);
}

void NumericalColorScale::setNoColorUnderMinimum(bool noColor)
{
    setFlag(m_noColorUnderMinimum, noColor);
}

void NumericalColorScale::setNoColorOverMaximum(bool noColor)
{
    setFlag(m_noColorOverMaximum, noColor);
}

void NumericalColorScale::setFlag(bool &flag, bool on)
{
    // Setting a flag to its current value rebuilds nothing and emits nothing.
    if (on == flag)
        return;
    flag = on;
    rebuildPixmap();
    emit changed();
}

void NumericalColorScale::drawLegend(QPixmap *pixmap) const
{
    drawElevationLegend(pixmap, m_entries, m_blendColor);
}

void NumericalColorScale::readSettings(const QStringList &fields)
{
    ColorScale::readSettings(fields);

    const QString minimumField = fields.value(7);
    const QString maximumField = fields.value(8);
    const QString partitionsField = fields.value(9);
    // Any of fields 7 to 9 (minimum, maximum, partitions) regenerates the scale, and a missing one
    // is taken from the current entries. For example, entries 0 to 100 in 5 partitions with field
    // 8 = 50 regenerate 0 to 50 in 5.
    if (!minimumField.isEmpty() || !maximumField.isEmpty() || !partitionsField.isEmpty()) {
        // An empty scale regenerates from 0 to 1 in 10 partitions.
        const bool empty = m_entries.empty();
        double minimum = empty ? 0.0 : firstValue();
        double maximum = empty ? 1.0 : lastValue();
        int partitions = empty ? 10 : count() - 1;
        if (!minimumField.isEmpty())
            minimum = minimumField.toDouble();
        if (!maximumField.isEmpty())
            maximum = maximumField.toDouble();
        if (!partitionsField.isEmpty())
            partitions = partitionsField.toInt();
        // Out-of-range counts are only logged; generate bounds them itself.
        if (partitions != boundedPartitions(partitions))
            qDebug("NumericalColorScale::readSettings partitions = %d", partitions);
        generate(minimum, maximum, partitions, -1);
    }

    // Mirrors writeSettings: field 10 set to 2 turns blending off and any other value turns it on.
    // In fields 11 and 12, 1 means the colour is drawn and any other value suppresses it.
    if (!fields.value(10).isEmpty())
        setBlendColor(fields.value(10).toInt() != 2);
    if (!fields.value(11).isEmpty())
        setNoColorUnderMinimum(fields.value(11).toInt() != 1);
    if (!fields.value(12).isEmpty())
        setNoColorOverMaximum(fields.value(12).toInt() != 1);
}

void NumericalColorScale::writeSettings(const QString &name, QStringList &fields)
{
    ColorScale::writeSettings(name, fields);
    // Pads to 13 fields so that indices 7 to 12 exist.
    while (fields.size() < 13)
        fields << QString();
    if (m_entries.empty()) {
        fields[7].clear();
        fields[8].clear();
        fields[9].clear();
    } else {
        fields[7] = QString::number(firstValue(), 'g', 6);
        fields[8] = QString::number(lastValue(), 'g', 6);
        // The partition count is the number of entries minus one.
        fields[9] = QString::number(count() - 1);
    }
    fields[10] = m_blendColor ? QStringLiteral("1") : QStringLiteral("2");
    fields[11] = m_noColorUnderMinimum ? QStringLiteral("0") : QStringLiteral("1");
    fields[12] = m_noColorOverMaximum ? QStringLiteral("0") : QStringLiteral("1");
}

void NumericalColorScale::generate(double minimum, double maximum, int partitions, int preset)
{
    const int n = boundedPartitions(partitions);
    // A preset index looks up a registered scale, which is used only if it is numerical and has
    // entries; otherwise the rainbow is generated.
    const auto *presetScale =
        preset >= 0 ? qobject_cast<const NumericalColorScale *>(ColorScaleRegistry::instance()->at(preset))
                    : nullptr;
    std::vector<Elevation> entries;
    if (presetScale && presetScale->hasEntries()) {
        entries = presetScale->presetEntries(minimum, maximum, n);
    } else {
        const double span = maximum - minimum;
        const double step = span / n;
        entries.reserve(size_t(n + 1));
        // For example, 0 to 100 in 4 partitions gives entries 0, 25, 50, 75 and 100 at rainbow t
        // 0, 0.25, 0.5, 0.75 and 1.
        for (int i = 0; i <= n; ++i)
            entries.push_back({minimum + i * step, rainbowColor(unitClamped((i * step) / span))});
    }
    // Transparency is applied to generated colours, from a preset and from the rainbow alike.
    for (Elevation &e : entries)
        applyTransparency(e.color, m_transparency);
    m_entries = std::move(entries);
    entriesChanged();
    rebuildPixmap();
    emit changed();
}

// n + 1 entries over minimum..maximum coloured by sampling this scale, blended.
std::vector<Elevation> NumericalColorScale::presetEntries(double minimum, double maximum,
                                                          int partitions) const
{
    std::vector<Elevation> entries;
    entries.reserve(size_t(partitions + 1));
    const double span = maximum - minimum;
    // This scale's own range is sampled at the same fractions as the target's: a preset over 0..10
    // generating 100..200 in 2 partitions colours 100, 150 and 200 by its values 0, 5 and 10.
    // partitions must be at least 1, and both callers bound it.
    const double first = m_entries.empty() ? 0.0 : firstValue();
    const double presetSpan = m_entries.empty() ? 0.0 : lastValue() - first;
    for (int j = 0; j <= partitions; ++j) {
        const double t = double(j) / partitions;
        entries.push_back({minimum + t * span, colorFor(first + t * presetSpan, true)});
    }
    return entries;
}

void NumericalColorScale::generateContinuous(double minimum, double maximum, int partitions,
                                             const QColor &low, const QColor &high,
                                             double lowOpacity, double highOpacity)
{
    const int n = boundedPartitions(partitions);
    const double span = maximum - minimum;
    const double step = span / n;
    std::vector<Elevation> entries;
    entries.reserve(size_t(n + 1));
    for (int i = 0; i <= n; ++i) {
        // The same zero-span rule as in generate; here no transparency is applied, and the alpha
        // comes from the opacities.
        const double t = unitClamped((i * step) / span);
        entries.push_back({minimum + i * step, rampColor(low, high, t, lowOpacity, highOpacity)});
    }
    m_entries = std::move(entries);
    entriesChanged();
    rebuildPixmap();
    emit changed();
}

void NumericalColorScale::rebuildPixmap()
{
    QImage image(GradientWidth, GradientHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Each row shows its entry's colour exactly, also when it is translucent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const auto fillRow = [&painter](int row, const QColor &color) {
        painter.fillRect(QRect(0, row, GradientWidth, 1), color);
    };

    if (m_entries.empty()) {
        painter.fillRect(image.rect(), NoEntriesColor);
    } else if (m_blendColor) {
        const double first = firstValue();
        // Row d from the bottom samples first + d * step, so the bottom row shows one step above
        // firstValue and the top row shows lastValue itself.
        const double step = (lastValue() - first) / GradientHeight;
        for (int d = 1; d <= GradientHeight; ++d)
            fillRow(GradientHeight - d, colorFor(first + d * step, true));
    } else if (firstValue() == lastValue()) {
        painter.fillRect(image.rect(), m_entries.back().color);
    } else {
        int previous = 0;
        for (int i = 1; i < count(); ++i) {
            // g is entry i's row height from the bottom. The band from the previous g up to g
            // takes the unblended colour of its midpoint, which is entry i - 1's colour. For a
            // height of 100 and entries 0, 25 and 100, entry 0 fills rows 75 to 99 and entry 1
            // fills rows 0 to 74.
            const int g = int(std::lround(position(m_entries[size_t(i)].value) * GradientHeight));
            const double middle = (m_entries[size_t(i - 1)].value + m_entries[size_t(i)].value) / 2;
            // Entries that round to the same row add no band.
            if (g > previous)
                painter.fillRect(QRect(0, GradientHeight - g, GradientWidth, g - previous),
                                 colorFor(middle, false));
            previous = g;
        }
        // The bottom and top rows are set to exactly the end entries' colours.
        fillRow(GradientHeight - 1, m_entries.front().color);
        fillRow(0, m_entries.back().color);
    }
    painter.end();
    setGradientImage(image);
}

void NumericalColorScale::sortEntries()
{
    // stable_sort keeps equal values in their current order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Elevation &a, const Elevation &b) { return valueLess(a.value, b.value); });
    entriesChanged();
}

// Sorts the entries and returns where the entry at index went.
int NumericalColorScale::sortKeeping(int index)
{
    // Sorts a permutation rather than the entries, so the moved entry can be traced. For example,
    // values 5, 1 and 3 with index 0 give order 1, 2, 0, so it returns 2; an index out of range
    // returns -1.
    std::vector<int> order(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return valueLess(m_entries[size_t(a)].value, m_entries[size_t(b)].value);
    });
    std::vector<Elevation> sorted;
    sorted.reserve(m_entries.size());
    int newIndex = -1;
    for (size_t k = 0; k < order.size(); ++k) {
        sorted.push_back(m_entries[size_t(order[k])]);
        if (order[k] == index)
            newIndex = int(k);
    }
    m_entries = std::move(sorted);
    entriesChanged();
    return newIndex;
}

void NumericalColorScale::clearEntries()
{
    m_entries.clear();
    entriesChanged();
}

// For callers that changed entries in place: refreshes both the order flag and the image.
void NumericalColorScale::entriesEdited()
{
    entriesChanged();
    rebuildPixmap();
}

void NumericalColorScale::entriesChanged()
{
    m_ascending = true;
    for (size_t i = 1; i < m_entries.size(); ++i) {
        // Equal values count as ascending; a NaN makes the test false and forces the linear scan
        // in upperIndex.
        if (!(m_entries[i].value >= m_entries[i - 1].value)) {
            m_ascending = false;
            return;
        }
    }
}

void NumericalColorScale::drawGeneratedLegend(QPixmap *pixmap, double minimum, double maximum,
                                              int partitions, bool blend) const
{
    // An empty or reversed range, or no partitions, draws only the frame.
    if (!(minimum < maximum) || partitions < 1) {
        drawElevationLegend(pixmap, {}, blend);
        return;
    }
    // This scale acts as the preset and is sampled over the requested range.
    drawElevationLegend(pixmap, presetEntries(minimum, maximum, boundedPartitions(partitions)), blend);
}

void drawContinuousLegend(QPixmap *pixmap, const QColor &low, const QColor &high, double minimum,
                          double maximum, int partitions, bool blend)
{
    std::vector<Elevation> entries;
    if (minimum < maximum && partitions >= 1) {
        // Opacity is 1 at both ends, so this legend is opaque.
        const int n = qMin(partitions, int(NumericalColorScale::MaxPartitions));
        const double step = (maximum - minimum) / n;
        for (int i = 0; i <= n; ++i) {
            const double t = unitClamped((i * step) / (maximum - minimum));
            entries.push_back({minimum + i * step, rampColor(low, high, t, 1.0, 1.0)});
        }
    }
    drawElevationLegend(pixmap, entries, blend);
}

void drawElevationLegend(QPixmap *pixmap, const std::vector<Elevation> &entries, bool blend)
{
    // A null pixmap does nothing.
    if (!pixmap || pixmap->isNull())
        return;
    const double w = pixmap->width();
    const double h = pixmap->height();
    QPainter painter(pixmap);
    const QPen blackPen(Qt::black, 1, Qt::SolidLine);
    painter.setPen(blackPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(0, 0, w - 1, h - 1));
    if (entries.empty())
        return;

    // The bar takes the right third, 5 pixels from the edge, with 10-pixel margins at top and
    // bottom; values rise upward.
    const double x0 = w - w / 3 - 5;
    const QRectF bar(x0, 10, w / 3, h - 20);
    const double first = entries.front().value;
    const double span = entries.back().value - first;
    // The same placement as position, for entry lists that no scale holds.
    const auto pos = [&](double value) {
        if (span == 0.0 || !std::isfinite(span))
            return 0.0;
        const double p = (value - first) / span;
        return std::isnan(p) ? 0.0 : qBound(0.0, p, 1.0);
    };

    double band = 0.0;
    if (blend) {
        // Runs from the bar's bottom at the first value to its top at the last value.
        QLinearGradient gradient(QPointF(x0, h - 10), QPointF(x0, 10));
        for (const Elevation &e : entries)
            gradient.setColorAt(pos(e.value), e.color);
        painter.setBrush(gradient);
        painter.drawRect(bar);
    } else {
        // The top 10% of the bar is kept for the last entry's colour, and the rest is shared by
        // the bands. For example, h = 220 gives a 200-pixel bar and a band of 20; entries 0, 50
        // and 100 fill 210 to 120 with entry 0, 120 to 30 with entry 1, and 30 to 10 with entry 2.
        band = std::trunc((h - 20) * 0.1);
        painter.setPen(Qt::NoPen);
        double previous = h - 10;
        for (size_t i = 0; i + 1 < entries.size(); ++i) {
            const double y = h - 10 - (h - 20 - band) * pos(entries[i + 1].value);
            painter.fillRect(QRectF(x0, y, w / 3, previous - y), entries[i].color);
            previous = y;
        }
        painter.fillRect(QRectF(x0, 10, w / 3, band), entries.back().color);
        painter.setPen(blackPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bar);
    }

    const QFont font = legendFont();
    painter.setFont(font);
    painter.setPen(blackPen);
    std::vector<double> rows;
    rows.reserve(entries.size());
    for (const Elevation &e : entries) {
        // Ticks use the same heights as the band edges, so each one sits at its entry's boundary.
        const double y = h - 10 - (h - 20 - band) * pos(e.value);
        painter.drawLine(QPointF(x0 - 10, y), QPointF(x0, y));
        rows.push_back(y);
    }
    // Labels are thinned to at least one font height apart, and each is right-aligned in a
    // 20-pixel box centred on its tick.
    for (size_t i : legendLabelRows(rows, QFontMetricsF(font).height())) {
        painter.drawText(QRectF(5, rows[i] - 10, w - x0, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(entries[i].value, 'g', 6));
    }
}
