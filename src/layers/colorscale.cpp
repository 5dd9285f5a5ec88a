/*
 * Builds Numerical or List scales from a scale type or a field type, and gives base hooks that do
 * nothing. Static helpers read and write the scale's record lines: a count in field 2, then four
 * fields per entry from field 3 (a value and red, green and blue fractions), then a transparency
 * percent, then optionally one alpha per entry.
 */
#include "colorscale.h"

#include "listcolorscale.h"
#include "numericalcolorscale.h"

#include <QtGlobal>

#include <algorithm>

namespace {

double unitFraction(const QString &text)
{
    // Text that does not convert reads as 0; 1.4 becomes 1.0 and -0.2 becomes 0.
    return qBound(0.0, text.toDouble(), 1.0);
}

} // namespace

ColorScale::ColorScale(QObject *parent)
    : QObject(parent)
{
}

ColorScale::~ColorScale() = default;

ColorScale *ColorScale::create(int scaleType)
{
    switch (scaleType) {
    case Numerical:
        return new NumericalColorScale;
    case List:
        return new ListColorScale;
    default:
        return nullptr;
    }
}

ColorScale *ColorScale::createForFieldType(int fieldType)
{
    // Field types other than 0, 1 and 3 give null, as unknown scale types do above.
    switch (fieldType) {
    case 0: // integer
    case 1: // real
        return new NumericalColorScale;
    case 3: // text list
        return new ListColorScale;
    default:
        return nullptr;
    }
}

void ColorScale::applyTransparency(QColor &color, int percent)
{
    // Integer arithmetic truncates exactly: 75 % gives 191, 50 % gives 127.
    color.setAlpha(qBound(0, percent, 100) * 255 / 100);
}

QPixmap ColorScale::getPixmap() const
{
    return QPixmap::fromImage(m_gradientImage);
}

// These base hooks ignore their argument and change nothing.
void ColorScale::writeXml(QDomElement &parent) const
{
    Q_UNUSED(parent);
}

void ColorScale::readXml(const QDomElement &element)
{
    Q_UNUSED(element);
}

void ColorScale::setBlendColor(bool blend)
{
    Q_UNUSED(blend);
}

void ColorScale::setNoColorUnderMinimum(bool noColor)
{
    Q_UNUSED(noColor);
}

void ColorScale::setNoColorOverMaximum(bool noColor)
{
    Q_UNUSED(noColor);
}

void ColorScale::drawLegend(QPixmap *pixmap) const
{
    Q_UNUSED(pixmap);
}

ColorScale::ElevationRecord ColorScale::parseElevationRecord(const QStringList &fields)
{
    ElevationRecord record;
    // With 13 fields there is room for (13 - 3) / 4 = 2 entries. Announcing 3 clamps count to 2
    // and marks the record incomplete, which stops reading before the transparency.
    const int announced = fields.value(2).toInt();
    const int available = qMax(0, (fields.size() - 3) / 4);
    record.count = qBound(0, announced, available);
    record.complete = record.count == announced;
    if (!record.complete)
        return record;

    const int transparencyField = 3 + 4 * record.count;
    const QString transparency = fields.value(transparencyField);
    if (!transparency.isEmpty()) {
        const int percent = transparency.toInt();
        // An empty field keeps the default; 0, or text that does not convert, reads as 100.
        record.transparency = percent == 0 ? 100 : qBound(0, percent, 100);
    }

    // With 2 entries the transparency is field 11 and the alphas are fields 12 and 13, so at least
    // 14 fields are needed.
    if (record.count == 0 || fields.size() < transparencyField + 1 + record.count)
        return record;
    QVector<int> alphas;
    alphas.reserve(record.count);
    for (int i = 0; i < record.count; ++i) {
        const QString text = fields.at(transparencyField + 1 + i);
        if (text.isEmpty()) // a line padded with empty fields stores no alpha
            return record;
        alphas << qBound(0, text.toInt(), 255);
    }
    // Alphas are kept only when every entry has one; an empty field drops those already read.
    record.alphas = alphas;
    return record;
}

QColor ColorScale::recordColor(const QStringList &fields, int entry)
{
    // Entry 0 has its value in field 3 and its colour in fields 4 to 6; entry 1 reads 8 to 10.
    const int first = 4 + 4 * entry;
    const QColor color = QColor::fromRgbF(unitFraction(fields.value(first)),
                                          unitFraction(fields.value(first + 1)),
                                          unitFraction(fields.value(first + 2)));
    // Kept at 8 bits per channel, like every other entry colour.
    return QColor(color.red(), color.green(), color.blue());
}

void ColorScale::appendRecordEntry(QStringList &fields, const QString &value,
                                   const QColor &color) const
{
    fields << value << QString::number(color.redF(), 'g', 6)
           << QString::number(color.greenF(), 'g', 6) << QString::number(color.blueF(), 'g', 6);
}

void ColorScale::appendRecordTail(QStringList &fields, const QVector<QColor> &colors) const
{
    // Alphas follow only when some colour's alpha differs from the one applyTransparency gives for
    // this transparency, so uniform scales write no alpha fields.
    fields << QString::number(m_transparency);
    QColor expected;
    applyTransparency(expected, m_transparency);
    const bool ownAlpha = std::any_of(colors.cbegin(), colors.cend(), [&](const QColor &c) {
        return c.alpha() != expected.alpha();
    });
    if (!ownAlpha)
        return;
    for (const QColor &c : colors)
        fields << QString::number(c.alpha());
}
