/*
 * Common work of the layers that draw a simple-form data set's records on the model's plain
 * layers: finding each plain layer's table in a step, flagging the search result's rows once per
 * draw, mapping records to distances along lines, and turning field values into colours and sizes.
 * It also reads and writes the style fields of a settings line, creating a colour scale when a
 * colour field first appears, and rounds value ranges to whole steps.
 */
#include "simplelayer.h"

#include "analysismodel.h"
#include "colorscale.h"
#include "dataselection.h"
#include "datasummary.h"
#include "linepath.h"
#include "simpledataset.h"
#include "simpledepthobjdata.h"
#include "simpleobjdata.h"
#include "simplesectionobjdata.h"
#include "simplestepdata.h"

#include <QtGui/qopengl.h>

#include <cmath>

SimpleLayer::SimpleLayer(AnalysisModel *model, DataSet *dataSet, int kindCode,
                         int propertyNumber)
    : VisualizationLayer(model, dataSet, kindCode, propertyNumber)
    , m_simpleDataSet(dynamic_cast<SimpleDataSet *>(dataSet))
{
    setDisplayCategory(SimpleCategory);
}

bool SimpleLayer::pointAtDistance(const ElementLayer *lineLayer, double distance, Point3D &point)
{
    return LinePath(lineLayer).pointAtDistance(distance, point);
}

bool SimpleLayer::pointAndDirectionAtDistance(const ElementLayer *lineLayer, double distance,
                                              Point3D &point, QVector3D &direction)
{
    return LinePath(lineLayer).pointAndDirectionAtDistance(distance, point, direction);
}

// Rows are flagged by their global number in the step, one flag per row; a negative row count
// leaves no flags, so the filter then accepts nothing.
SimpleLayer::SearchFilter::SearchFilter(const DataSet &dataSet, int step,
                                        const SimpleStepData &stepData)
    : m_on(true)
    , m_rows(size_t(qMax(0, stepData.rowCount())), false)
{
    // Results come grouped by object, so one table lookup serves a run of them.
    QString lastKey;
    const SimpleObjData *table = nullptr;
    for (const DataSelection *selection : dataSet.selections()) {
        if (selection->step != step)
            continue;
        // A null table forces a fresh lookup for every selection, and the key joins the shown
        // objects even when the step has no table for it.
        if (!table || selection->key != lastKey) {
            lastKey = selection->key;
            table = stepData.getObjData(lastKey);
            m_objects.insert(lastKey);
        }
        // A row outside its object's table marks nothing.
        if (!table)
            continue;
        // The row must lie inside its own object's table and inside the step: with firstRow 100
        // and 20 rows, row 115 sets flag 115 while row 125 is ignored.
        const int local = selection->row - table->firstRow();
        if (local >= 0 && local < table->rowCount() && size_t(selection->row) < m_rows.size())
            m_rows[size_t(selection->row)] = true;
    }
}

const SimpleStepData *SimpleLayer::stepDataAt(int step) const
{
    if (!m_simpleDataSet)
        return nullptr;
    return dynamic_cast<const SimpleStepData *>(m_simpleDataSet->stepData(step));
}

std::vector<SimpleLayer::ObjectRecords> SimpleLayer::objectLayers(const SimpleStepData *step,
                                                                  bool visibleOnly) const
{
    std::vector<ObjectRecords> objects;
    if (!step)
        return objects;
    for (int number : model()->elementLayers()) {
        ElementLayer *layer = model()->elementLayer(number);
        if (layer->displayCategory() != PlainCategory || (visibleOnly && !layer->isVisible()))
            continue;
        if (const SimpleObjData *records = step->getObjData(layer->getName()))
            objects.push_back({layer, records});
    }
    return objects;
}

SimpleLayer::SearchFilter SimpleLayer::searchFilter(const SimpleStepData *step) const
{
    // The default filter is off and accepts every object and row.
    if (!step || !dataSet()->highlight())
        return SearchFilter();
    return SearchFilter(*dataSet(), currentStep(), *step);
}

int SimpleLayer::placedRecordCount(const ObjectRecords &object)
{
    // For example, 12 records on a layer with 10 used points place 10.
    return qMin(object.records->rowCount(), object.layer->usedNodeCount());
}

bool SimpleLayer::recordDepth(const SimpleObjData *records, int row, int sectionMode,
                              double *depth)
{
    if (row < 0 || row >= records->rowCount())
        return false;
    if (const auto *depths = dynamic_cast<const SimpleDepthObjData *>(records)) {
        *depth = depths->getDepth(row);
        return true;
    }
    if (const auto *sections = dynamic_cast<const SimpleSectionObjData *>(records)) {
        *depth = sections->getDepth(row, sectionMode);
        return true;
    }
    return false;
}

SimpleLayer::RoundedRange SimpleLayer::roundedRange(double low, double high)
{
    RoundedRange range;
    const double span = high - low;
    // No span has no power of ten to step by.
    if (!(span > 0.0) || !std::isfinite(span)) {
        range.minimum = low - 1.0;
        range.maximum = low + 1.0;
        range.divisions = 2;
        return range;
    }
    // int truncates toward zero, so a span below 1 needs one step down: 0.5 has log10 -0.3,
    // exponent 0, then -1, a decade of 0.1.
    int exponent = int(std::log10(span));
    if (span < 1.0)
        exponent -= 1;
    const double decade = std::pow(10.0, exponent);
    const int n = int(span / decade);
    // n counts whole decades in the span: 1 or fewer step by half a decade, up to 5 by one, more
    // by two.
    const double step = n <= 1 ? decade / 2.0 : (n <= 5 ? decade : 2.0 * decade);
    // For 23..47: span 24, decade 10, n 2, step 10; below is 2 (minimum 20) and above is int(5.7)
    // = 5 (maximum 50).
    int below = 0;
    if (low < 0.0) {
        // A negative low end rounds outward one extra step: -47 with step 10 gives 5 steps,
        // minimum -50.
        below = int(1.0 - low / step);
        range.minimum = -below * step;
    } else if (low > 0.0) {
        below = int(low / step);
        range.minimum = below * step;
    }
    int above = 0;
    if (high > 0.0) {
        // The +1 keeps the top above high even at a whole step: 50 with step 10 gives 60.
        above = int(high / step + 1.0);
        range.maximum = above * step;
    } else if (high < 0.0) {
        above = int(-high / step);
        range.maximum = -above * step;
    }
    // Across zero the counts add: -7..13 gives 1 + 2 = 3 steps from -10 to 20.
    range.divisions = below + above;
    // With both ends on one side of zero the counts overlap, so the difference is taken: 23..47
    // gives 5 - 2 = 3, and -47..-13 gives 5 - 1 = 4.
    if (below != 0 && above != 0) {
        if (range.minimum > 0.0 && range.maximum > 0.0)
            range.divisions = above - below;
        else if (range.minimum < 0.0 && range.maximum < 0.0)
            range.divisions = below - above;
    }
    return range;
}

// Never a format built from the digits: they come from the settings file.
QString SimpleLayer::labelText(double value, int digits)
{
    const int d = qBound(0, digits, 15);
    // For example, 2.5 prints as 3.
    if (d == 0)
        return QString::number(qRound(value));
    return QString::number(value, 'f', d);
}

QColor SimpleLayer::fieldColor(const ColorScale *scale, const SimpleObjData *records, int row,
                               int field, const QColor &fixed)
{
    if (field < 0 || !scale)
        return fixed;
    if (scale->scaleType() == ColorScale::Numerical)
        return scale->color(QVariant(records->numberValue(row, field)));
    return scale->color(QVariant(records->getValue(row, field)));
}

void SimpleLayer::sendColor(const QColor &color)
{
    glColor4f(GLfloat(color.redF()), GLfloat(color.greenF()), GLfloat(color.blueF()),
              GLfloat(color.alphaF()));
}

double SimpleLayer::fieldSize(const SimpleObjData *records, int row, int field, double fixed,
                              double factor)
{
    return field < 0 ? fixed : records->numberValue(row, field) * factor;
}

QString SimpleLayer::realText(double value)
{
    return QString::number(value, 'g', 6);
}

void SimpleLayer::writeColorFields(QStringList &fields, int first, const QColor &color)
{
    fields[first] = realText(color.redF());
    fields[first + 1] = realText(color.greenF());
    fields[first + 2] = realText(color.blueF());
}

QColor SimpleLayer::colorOfFields(const QStringList &fields, int first)
{
    // Each fraction is clamped to 0..1, so 1.5 reads as 1 and -0.2 as 0.
    const auto fraction = [&](int i) { return qBound(0.0, fields.value(first + i).toDouble(), 1.0); };
    return QColor::fromRgbF(fraction(0), fraction(1), fraction(2));
}

void SimpleLayer::readStyleFields(const QStringList &fields, const StyleFields &style,
                                  bool fillScale)
{
    const QString colorText = fields.value(5);
    // A colour field of 0, empty or not a number keeps the current field and makes no scale.
    if (colorText.toInt() != 0) {
        style.colorField = componentOfField(colorText, style.colorField);
        // A scale is made only when the layer has none; a component no scale can colour falls back
        // to the fixed colour (-1).
        if (style.colorField >= 0 && !colorScale() && !makeColorScale(style.colorField, fillScale))
            style.colorField = -1;
    }
    // The same rule applies here, so 0 keeps the current size field.
    style.sizeField = componentOfField(fields.value(22), style.sizeField);
    // Empty fields keep current values; text that is no number reads as 0.
    if (!fields.value(19).isEmpty())
        style.scaleFactor = fields.value(19).toDouble();
    if (!fields.value(16).isEmpty())
        style.fixedSize = fields.value(16).toDouble();
    // The fixed colour changes only when all three fractions are present.
    if (!fields.value(13).isEmpty() && !fields.value(14).isEmpty() && !fields.value(15).isEmpty())
        style.fixedColor = colorOfFields(fields, 13);
    // This runs after the colour field, so a scale just made reads its own settings too.
    if (colorScale())
        colorScale()->readSettings(fields);
}

void SimpleLayer::writeStyleFields(QStringList &fields, const StyleFields &style) const
{
    // Padding lets fields 5 to 22 and the scale's 6 to 12 be written.
    while (fields.size() < 40)
        fields << QString();
    // A field of -1 writes nothing, leaving whatever the line already held; the same holds for the
    // size field at 22.
    if (style.colorField != -1)
        fields[5] = QString::number(style.colorField + 1);
    if (colorScale())
        colorScale()->writeSettings(name() + QLatin1String("_CS"), fields);
    writeColorFields(fields, 13, style.fixedColor);
    fields[16] = realText(style.fixedSize);
    fields[19] = realText(style.scaleFactor);
    if (style.sizeField != -1)
        fields[22] = QString::number(style.sizeField + 1);
}

int SimpleLayer::componentOfField(const QString &text, int current) const
{
    const int value = text.toInt();
    if (value == 0)
        return current;
    const int components = dataSet() ? dataSet()->componentCount() : 0;
    if (components == 0)
        return -1;
    // With 5 components, "3" gives 2, while "9" or "-2" gives 0.
    return value - 1 >= 0 && value - 1 < components ? value - 1 : 0;
}

bool SimpleLayer::makeColorScale(int component, bool fill)
{
    ColorScale *scale = createScaleFor(component);
    if (!scale)
        return false;
    // The scale is installed before it is spread, so a missing summary still leaves an unspread
    // scale and returns true.
    adoptColorScale(scale);
    if (fill) {
        if (DataSummary *summary = dataSet()->summary(currentStep(), component))
            scale->autoScale(summary, 10);
    }
    return true;
}
