/*
 * Draws one cylinder glyph for each record of a Zelvo data set. placement turns a record into two
 * axis ends and a size: position, length and size each come from a column times its scale, or from
 * a fixed value, and the axis is rotated by the record's dip and angle. draw filters records by
 * highlight selection and by a time window, then draws through a batch built on a unit glyph that
 * is cached until the side count changes. Settings are read and written as fixed-index string
 * fields, where column fields are 1-based and 0 or empty means none.
 */
#include "zelvocylinderlayer.h"

#include "analysismodel.h"
#include "colorscale.h"
#include "datasummary.h"
#include "zelvodataset.h"
#include "zelvofield.h"
#include "zelvoglyph.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

QString number(double value)
{
    // Six significant digits: 0.123456789 is written as "0.123457".
    return QString::number(value, 'g', 6);
}

// A column field: the column + 1, empty for none.
QString columnText(int column)
{
    return column >= 0 ? QString::number(column + 1) : QString();
}

} // namespace

// Delegates with the class's own KindCode.
ZelvoCylinderLayer::ZelvoCylinderLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber)
    : ZelvoCylinderLayer(model, dataSet, KindCode, propertyNumber)
{
}

ZelvoCylinderLayer::ZelvoCylinderLayer(AnalysisModel *model, DataSet *dataSet, int kindCode,
                                       int propertyNumber)
    : ZelvoVisLayer(model, dataSet, kindCode, propertyNumber)
{
}

ZelvoCylinderLayer::~ZelvoCylinderLayer() = default;

int ZelvoCylinderLayer::validColumn(int column) const
{
    // -1 for a column out of range or when there is no data set; with 5 components, column 5 gives
    // -1.
    const int count = zelvoDataSet() ? zelvoDataSet()->componentCount() : 0;
    return column >= 0 && column < count ? column : -1;
}

bool ZelvoCylinderLayer::hasTimeSeries() const
{
    return m_timeField != -1 && !m_times.isEmpty();
}

QString ZelvoCylinderLayer::timeStepName(int step) const
{
    // An out-of-range step gives an empty name.
    if (step < 0 || step >= m_times.size())
        return QString();
    return m_times.at(step).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
}

void ZelvoCylinderLayer::setTimeStep(int step)
{
    // With 3 times, step 7 becomes 2. With no times, max(0, -1) makes the only allowed step 0.
    m_timeStep = qBound(0, step, std::max(0, m_times.size() - 1));
}

void ZelvoCylinderLayer::setTimeField(int column)
{
    m_timeField = column;
    m_times.clear();
    m_timeStep = 0;
    const ZelvoDataSet *data = zelvoDataSet();
    // Only DataTimeColumn fills the list of times. Any other column leaves the list empty, so
    // hasTimeSeries is false.
    if (column != DataTimeColumn || !data)
        return;
    for (int i = 0; i < data->recordCount(); ++i) {
        const QDateTime &time = data->record(i)->time;
        // Invalid times are skipped. Duplicates are kept, and the sort makes the list ascending.
        if (time.isValid())
            m_times.append(time);
    }
    std::sort(m_times.begin(), m_times.end());
}

void ZelvoCylinderLayer::setDivisionCount(int count)
{
    // 2 becomes 4 and 100 becomes 40.
    m_divisionCount = qBound(4, count, 40);
}

double ZelvoCylinderLayer::columnNumber(int column, int record) const
{
    // The data set must exist here, because it is dereferenced; a missing field reads as 0.
    const ZelvoField *field = zelvoDataSet()->field(column);
    return field ? field->getNumber(record) : 0.0;
}

bool ZelvoCylinderLayer::placement(int record, Placement *result) const
{
    const ZelvoDataSet *data = zelvoDataSet();
    const ZelvoRecord *source = data ? data->record(record) : nullptr;
    // False only when there is no data set or no such record.
    if (!source)
        return false;
    const double p = m_positionField >= 0 ? columnNumber(m_positionField, record) * m_positionScale
                                          : m_basePosition;
    const double length = m_lengthField >= 0 ? columnNumber(m_lengthField, record) * m_lengthScale
                                             : m_length;
    result->size = m_sizeField >= 0 ? columnNumber(m_sizeField, record) * m_sizeScale : m_size;

    double rotation[16];
    planeRotationMatrix(source->dip, source->angle, rotation, false);
    const QPointF offset = model()->modelOffset();
    const Point3D centre(source->position.x - offset.x(), source->position.y - offset.y(),
                         source->position.z);
    // h is the record's height less the position, measured down from z.
    const double h = source->position.z - p;
    const double reach = std::abs(length);
    double upper = h;
    double lower = h;
    // Mode 0 takes h as the top end, mode 1 centres the axis on h, and other modes take h as the
    // bottom. In mode 0 with z=10 and p=2, h=8: length 3 gives ends 8 and 5, while length -3 gives
    // 11 and 8.
    switch (data->cellCentreMode()) {
    case 0:
        upper = length >= 0 ? h : h + reach;
        lower = upper - reach;
        break;
    case 1:
        upper = h + reach / 2;
        lower = h - reach / 2;
        break;
    default:
        lower = length >= 0 ? h : h - reach;
        upper = lower + reach;
        break;
    }
    // Both ends stand on the vertical through the record's position and are turned about that
    // point by the dip/angle matrix.
    Point3D a(centre.x, centre.y, upper);
    Point3D b(centre.x, centre.y, lower);
    rotatePointAboutCenter(centre, a, rotation);
    rotatePointAboutCenter(centre, b, rotation);
    // The axis from the second end to the first never points down.
    const bool overturned = source->dip > 90.0;
    result->first = overturned ? b : a;
    result->second = overturned ? a : b;
    return true;
}

QColor ZelvoCylinderLayer::recordColor(int record) const
{
    const ZelvoDataSet *data = zelvoDataSet();
    // A scale column needs a scale; without one, the named-colour column is tried next, then the
    // fixed colour. An unreadable name gives black.
    if (m_colorField >= 0 && colorScale())
        return colorScale()->color(data->field(m_colorField)->getValue(record));
    if (m_objectColorField >= 0) {
        const QColor named(data->field(m_objectColorField)->getText(record));
        return named.isValid() ? named : QColor(Qt::black);
    }
    return m_color;
}

// The times shown: the current one, or every one up to it with history.
bool ZelvoCylinderLayer::timeWindow(QDateTime *from, QDateTime *to) const
{
    if (m_timeField == -1 || m_times.isEmpty())
        return false;
    *to = m_times.at(qBound(0, m_timeStep, m_times.size() - 1));
    *from = m_showHistory ? m_times.first() : *to;
    return true;
}

GlyphList &ZelvoCylinderLayer::unitGlyph()
{
    // The unit list is rebuilt only when it is missing or the side count has changed.
    if (!m_glyph || m_glyphSides != glyphSides()) {
        m_glyph = ZelvoGlyph::unitList(glyphSides(), glyphStartAngle());
        m_glyphSides = glyphSides();
    }
    return *m_glyph;
}

void ZelvoCylinderLayer::prepareDraw(GLWidget *)
{
    if (isVisible())
        unitGlyph().prepare();
}

void ZelvoCylinderLayer::draw(GLWidget *)
{
    const ZelvoDataSet *data = zelvoDataSet();
    if (!data || !isVisible())
        return;
    setTextureDirty(false);
    const bool highlight = data->highlight();
    const QList<int> foundList = data->selectedObjects(currentStep());
    // A set, so the lookup for each record is not a list search.
    const QSet<int> found(foundList.cbegin(), foundList.cend());
    QDateTime from;
    QDateTime to;
    const bool timed = timeWindow(&from, &to);
    ZelvoGlyph::Batch glyphs(unitGlyph());
    for (int i = 0; i < data->recordCount(); ++i) {
        if (highlight && !found.contains(i))
            continue;
        if (timed) {
            const QDateTime &time = data->record(i)->time;
            // The window is inclusive at both ends, and a record without a valid time is left out.
            if (!time.isValid() || time < from || time > to)
                continue;
        }
        Placement glyph;
        placement(i, &glyph);
        // A glyph without length has no axis to stand on.
        if (glyph.first.distance(glyph.second) == 0.0)
            continue;
        const double radius = glyphRadius(glyph.size);
        glyphs.draw(ZelvoGlyph::placing(glyph.first, glyph.second, radius), recordColor(i));
        if (data->isSelected(i))
            glyphs.interrupt([&] { drawSelectionBox(glyph.first, glyph.second, radius); });
    }
}

BoundingBox ZelvoCylinderLayer::getSelectedBoundary() const
{
    // Unlike draw, this applies no highlight or time filter and keeps glyphs of zero length. Each
    // end widens the box by reach in x and y only: an end at (0,0,5) with reach 1 adds (-1,-1,5)
    // and (1,1,5).
    BoundingBox box;
    const ZelvoDataSet *data = zelvoDataSet();
    if (!data)
        return box;
    for (int i = 0; i < data->recordCount(); ++i) {
        Placement glyph;
        if (!data->isSelected(i) || !placement(i, &glyph))
            continue;
        const double reach = boundaryReach(glyph.size);
        for (const Point3D &end : {glyph.first, glyph.second}) {
            box.extend(end.x - reach, end.y - reach, end.z);
            box.extend(end.x + reach, end.y + reach, end.z);
        }
    }
    return box;
}

// A colour column of type 8 names colours; another column colours through the layer's
// scale, made for it when there is none; a column without a scale kind leaves the
// fixed colour.
void ZelvoCylinderLayer::takeColorField(int column)
{
    const ZelvoDataSet *data = zelvoDataSet();
    if (column < 0 || !data)
        return;
    // A type 8 column clears the scale column, so recordColor reads the colour names.
    if (data->componentType(column) == 8) {
        m_objectColorField = column;
        m_colorField = -1;
        return;
    }
    m_colorField = column;
    if (!colorScale()) {
        const std::unique_ptr<ColorScale> made(ColorScale::createForFieldType(data->componentType(column)));
        if (!made)
            return;
        setColorScale(made.get());
    }
    // The scale is fitted to the column's summary every time, even when a scale already existed.
    colorScale()->autoScale(data->summary(0, column), 10);
}

void ZelvoCylinderLayer::readSettings(const QStringList &fields)
{
    const auto field = [&fields](int i) { return fields.value(i); };
    // Fields are 1-based, and missing fields read as empty, which gives 0: "3" gives column 2, and
    // "0" gives -1.
    const int time = field(4).toInt() - 1;
    m_timeField = time == DataTimeColumn ? time : validColumn(time);
    if (field(4).toInt() != 0)
        setTimeField(m_timeField);
    takeColorField(validColumn(field(5).toInt() - 1));
    // The colour changes only when all three components are present, and each is clamped to 0..1.
    if (!field(13).isEmpty() && !field(14).isEmpty() && !field(15).isEmpty())
        m_color = QColor::fromRgbF(qBound(0.0, field(13).toDouble(), 1.0),
                                   qBound(0.0, field(14).toDouble(), 1.0),
                                   qBound(0.0, field(15).toDouble(), 1.0));
    m_size = field(17).toDouble();
    m_sizeField = validColumn(field(18).toInt() - 1);
    m_sizeScale = field(19).toDouble();
    m_basePosition = field(20).toDouble();
    m_positionField = validColumn(field(21).toInt() - 1);
    m_positionScale = field(22).toDouble();
    m_length = field(23).toDouble();
    m_lengthField = validColumn(field(24).toInt() - 1);
    m_lengthScale = field(25).toDouble();
    // The division count is read only by kinds that store it and only when the field is present.
    if (storesDivisionCount() && !field(26).isEmpty())
        setDivisionCount(field(26).toInt());
    // Only the exact text "1" turns history on.
    m_showHistory = field(27) == QLatin1String("1");
    if (colorScale())
        colorScale()->readSettings(fields);
}

void ZelvoCylinderLayer::writeSettings(QStringList &fields)
{
    // fields must already hold at least 28 entries, since operator[] does not grow the list. With
    // no time field, field 4 keeps whatever it held.
    if (m_timeField != -1)
        fields[4] = QString::number(m_timeField + 1);
    // Both colour kinds share field 5; on reading, takeColorField tells them apart again by the
    // column's type.
    fields[5] = columnText(m_colorField >= 0 ? m_colorField : m_objectColorField);
    fields[13] = number(m_color.redF());
    fields[14] = number(m_color.greenF());
    fields[15] = number(m_color.blueF());
    fields[17] = number(m_size);
    fields[18] = columnText(m_sizeField);
    fields[19] = number(m_sizeScale);
    fields[20] = number(m_basePosition);
    fields[21] = columnText(m_positionField);
    fields[22] = number(m_positionScale);
    fields[23] = number(m_length);
    fields[24] = columnText(m_lengthField);
    fields[25] = number(m_lengthScale);
    if (storesDivisionCount())
        fields[26] = QString::number(m_divisionCount);
    fields[27] = m_showHistory ? QStringLiteral("1") : QStringLiteral("0");
    if (colorScale())
        colorScale()->writeSettings(getName() + QLatin1String("_CS"), fields);
}
