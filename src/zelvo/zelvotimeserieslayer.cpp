/*
 * Draws a Zelvo table's own geometry coloured by one column at a time, treating each column as a
 * time step, and optionally moves each record's element to that column's value along one axis. The
 * constructor selects the first column and builds one colour scale over all numeric columns. Each
 * draw first calls deform(), which restores the kept undeformed nodes, writes the scaled value
 * into one coordinate of the chosen face's nodes, and then moves any section points. The deform
 * setters normalise their input and restore the nodes, so changes show on the next draw. Settings
 * are kept at fixed field positions, 13 to 19, of the layer's record.
 */
#include "zelvotimeserieslayer.h"

#include "analysismodel.h"
#include "colorscale.h"
#include "doubledatasummary.h"
#include "graphnode.h"
#include "zelvodataset.h"
#include "zelvofield.h"

#include <limits>
#include <memory>

namespace {

// A face to move: four node positions within an element, plus the code that section points carry
// when they lie on that face.
struct Face
{
    int nodes[4];
    int code;
};

// The voxel face that moves: by axis, then for direction -1 and +1. Nodes are positions in
// the element: bottom ring, then top ring, each (x-, y-), (x+, y-), (x+, y+), (x-, y+).
const Face voxelFaces[3][2] = {
    {{{0, 3, 4, 7}, 40}, {{1, 2, 5, 6}, 60}},
    {{{0, 1, 4, 5}, 30}, {{2, 3, 6, 7}, 50}},
    {{{0, 1, 2, 3}, 10}, {{4, 5, 6, 7}, 20}},
};

// A surface element moves its four nodes, and its code 0 stands for every section point of the
// record.
const Face surfaceFace = {{0, 1, 2, 3}, 0};

// Six significant digits, so 0.123456789 is written as "0.123457".
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

ZelvoTimeSeriesLayer::ZelvoTimeSeriesLayer(AnalysisModel *model, DataSet *dataSet,
                                           int propertyNumber)
    : ZelvoVisLayer(model, dataSet, KindCode, propertyNumber)
{
    // buildInitialScale reads the data set without checking for null, so it runs only here, after
    // the data set and at least one column have been confirmed.
    if (zelvoDataSet() && zelvoDataSet()->componentCount() > 0) {
        zelvoDataSet()->setCurrent(0, 0);
        buildInitialScale();
    }
}

ZelvoTimeSeriesLayer::~ZelvoTimeSeriesLayer() = default;

// One scale over the numbers of every column; without numbers, or when the first column
// has no scale kind, the layer has no scale and draws in its fixed colour.
void ZelvoTimeSeriesLayer::buildInitialScale()
{
    const ZelvoDataSet *data = zelvoDataSet();
    // The bounds start inverted, so low > high afterwards means no numeric column had values. For
    // example, ranges 2..5 and -1..3 give one scale over -1..5.
    double low = std::numeric_limits<double>::max();
    double high = -std::numeric_limits<double>::max();
    for (int c = 0; c < data->componentCount(); ++c) {
        const ZelvoField *column = data->field(c);
        const DataSummary *summary = column ? column->getSummary() : nullptr;
        if (!column || !column->isNumeric() || summary->count() == 0)
            continue;
        low = std::min(low, summary->minimum().toDouble());
        high = std::max(high, summary->maximum().toDouble());
    }
    if (low > high)
        return;
    // The scale kind comes from the first column's type, even when only other columns are numeric.
    const std::unique_ptr<ColorScale> scale(ColorScale::createForFieldType(data->componentType(0)));
    if (!scale)
        return;
    // Only the two extremes go into the summary, so autoScale sees the combined range and not the
    // distribution of values.
    DoubleDataSummary range;
    range.addValue(low);
    range.addValue(high);
    range.finish();
    scale->autoScale(&range, 10);
    setColorScale(scale.get());
    setTextureDirty(true);
}

bool ZelvoTimeSeriesLayer::hasTimeSeries() const
{
    return timeStepCount() > 0;
}

int ZelvoTimeSeriesLayer::timeStepCount() const
{
    return zelvoDataSet() ? zelvoDataSet()->componentCount() : 0;
}

QString ZelvoTimeSeriesLayer::timeStepName(int step) const
{
    return zelvoDataSet() ? zelvoDataSet()->componentName(step) : QString();
}

void ZelvoTimeSeriesLayer::setTimeStep(int step)
{
    if (zelvoDataSet())
        zelvoDataSet()->setCurrent(0, step);
}

// Gives the current column, or -1 when there is no data set.
int ZelvoTimeSeriesLayer::getTimeStep() const
{
    int step = 0;
    int component = -1;
    if (zelvoDataSet())
        zelvoDataSet()->currentIndex(step, component);
    return component;
}

void ZelvoTimeSeriesLayer::setDeformEnabled(bool on)
{
    m_deformEnabled = on;
    restoreNodes();
}

void ZelvoTimeSeriesLayer::setDeformAxis(int axis)
{
    // Each setter normalises its input, then puts the nodes back undeformed. The next deform()
    // reapplies the movement with the new setting.
    m_deformAxis = axis >= 0 && axis <= 2 ? axis : 2;
    restoreNodes();
}

void ZelvoTimeSeriesLayer::setDeformDirection(int direction)
{
    m_deformDirection = direction == -1 ? -1 : 1;
    restoreNodes();
}

void ZelvoTimeSeriesLayer::setDeformScale(double scale)
{
    m_deformScale = scale > 0 ? scale : 1.0;
    restoreNodes();
}

// The kept nodes are unturned: while a sliding section turns the model they stay unused.
void ZelvoTimeSeriesLayer::restoreNodes()
{
    AnalysisModel *owner = model();
    if (owner->isRotated())
        return;
    owner->saveOriginalNodes();
    owner->restoreOriginalNodes();
}

void ZelvoTimeSeriesLayer::deform()
{
    const ZelvoDataSet *data = zelvoDataSet();
    AnalysisModel *owner = model();
    if (!data || owner->isRotated())
        return;
    restoreNodes();
    const ZelvoField *column = data->currentField();
    if (!m_deformEnabled || !column || !column->isNumeric())
        return;
    const int kind = data->geometryKind();
    if (kind != ZelvoDataSet::Surface && kind != ZelvoDataSet::Voxel)
        return;
    // The face is chosen by axis, then direction. For example, axis 2 with direction +1 gives
    // top-ring positions 4,5,6,7 and code 20.
    const Face &face = kind == ZelvoDataSet::Surface
        ? surfaceFace
        : voxelFaces[m_deformAxis][m_deformDirection > 0 ? 1 : 0];
    // Only elements of the type that matches the geometry kind are moved. Other elements found for
    // a record are skipped.
    const int elementType = kind == ZelvoDataSet::Surface ? 204 : 308;
    double *coordinates = owner->nodeCoordinates();
    const int *elementNodes = owner->elementNodes();
    for (int row = 0; row < data->recordCount(); ++row) {
        if (!column->hasValue(row))
            continue;
        // Records are numbered from 1, so row r is element number r + 1. moveSectionPoints
        // subtracts 1 to get the row back.
        const int element = owner->elementIndex(row + 1);
        if (element < 0 || owner->elementTypes()[element] != elementType)
            continue;
        const double value = m_deformScale * column->getNumber(row);
        const int *nodes = elementNodes + AnalysisModel::MaxElementNodes * size_t(element);
        // Coordinates are stored as x,y,z per node, so the axis value goes to index 3*node + axis.
        // For example, node 7 on the z axis is index 23. Every node of the face gets the same
        // value.
        for (int k : face.nodes)
            coordinates[3 * size_t(nodes[k]) + size_t(m_deformAxis)] = value;
    }
    owner->nodesMoved();
    // On a voxel, section points move only if they carry the moved face's code. On a surface, code
    // 0 moves them all.
    if (owner->isDivided())
        moveSectionPoints(kind == ZelvoDataSet::Voxel ? face.code : 0);
}

// The points a cut made on the table's layer move with their element; a voxel's points
// only when they lie on the moved face.
void ZelvoTimeSeriesLayer::moveSectionPoints(int faceCode)
{
    const ZelvoDataSet *data = zelvoDataSet();
    const ZelvoField *column = data->currentField();
    const ElementLayer *layer = model()->elementLayer(1);
    if (!layer)
        return;
    for (int i = 0; i < layer->surfacePointCount(); ++i) {
        GraphNode *point = layer->surfacePoint(i);
        const int element = layer->surfacePointIndex(point);
        // Points without an element, or with an index past the model's elements, are left in
        // place.
        if (element < 0 || unsigned(element) >= model()->elementCount())
            continue;
        const int row = model()->elementNumbers()[element] - 1;
        if (!column->hasValue(row))
            continue;
        if (faceCode != 0 && !layer->surfacePointText(point).contains(faceCode))
            continue;
        Point3D position = point->position();
        const double value = m_deformScale * column->getNumber(row);
        (m_deformAxis == 0 ? position.x : m_deformAxis == 1 ? position.y : position.z) = value;
        point->setPosition(position);
    }
}

void ZelvoTimeSeriesLayer::draw(GLWidget *view)
{
    if (!isVisible())
        return;
    // Deformation is redone on every draw, so it follows the current column. Clearing the flag
    // afterwards marks the scale change as handled.
    deform();
    setTextureDirty(false);
    // Colouring by value needs both the flag and a scale. Without a scale, the fixed colour is
    // used even when variable colour is on.
    const bool byValue = m_variableColor && colorScale();
    for (int number : model()->elementLayers()) {
        ElementLayer *layer = model()->elementLayer(number);
        if (layer->displayCategory() != PlainCategory)
            continue;
        if (byValue)
            layer->drawByValue(view, dataSet(), colorScale());
        else
            layer->drawSelected(view, dataSet(), m_color);
    }
}

void ZelvoTimeSeriesLayer::writeSettings(QStringList &fields)
{
    if (m_variableColor && colorScale())
        colorScale()->writeSettings(getName() + QLatin1String("_CS"), fields);
    fields[13] = number(m_color.redF());
    fields[14] = number(m_color.greenF());
    fields[15] = number(m_color.blueF());
    fields[16] = number(m_color.alphaF());
    // Field 17 holds the axis plus 1, so 0 can mean off. For example, z enabled is written "3".
    // Direction and scale are written only when deformation is on.
    fields[17] = m_deformEnabled ? QString::number(m_deformAxis + 1) : QStringLiteral("0");
    if (m_deformEnabled) {
        fields[18] = QString::number(m_deformDirection);
        fields[19] = number(m_deformScale);
    }
}

void ZelvoTimeSeriesLayer::readSettings(const QStringList &fields)
{
    const auto field = [&fields](int i) { return fields.value(i); };
    // A non-empty field 6 is read as meaning the record carries a colour scale.
    m_variableColor = !field(6).isEmpty();
    if (m_variableColor && colorScale())
        colorScale()->readSettings(fields);
    // The colour changes only when all four channels are present. Each channel is clamped to 0..1.
    if (!field(13).isEmpty() && !field(14).isEmpty() && !field(15).isEmpty()
        && !field(16).isEmpty()) {
        m_color = QColor::fromRgbF(qBound(0.0, field(13).toDouble(), 1.0),
                                   qBound(0.0, field(14).toDouble(), 1.0),
                                   qBound(0.0, field(15).toDouble(), 1.0),
                                   qBound(0.0, field(16).toDouble(), 1.0));
    }
    // An empty field 17 leaves every deform setting as it was.
    if (field(17).isEmpty())
        return;
    const int axis = field(17).toInt();
    if (axis == 0) {
        setDeformEnabled(false);
        return;
    }
    // The flag is set directly, and the setters that follow restore the nodes. For example, "3"
    // gives axis 2. An empty or zero direction keeps the current one.
    m_deformEnabled = true;
    setDeformAxis(axis - 1);
    if (!field(18).isEmpty() && field(18).toInt() != 0)
        setDeformDirection(field(18).toInt());
    if (!field(19).isEmpty())
        setDeformScale(field(19).toDouble());
}
