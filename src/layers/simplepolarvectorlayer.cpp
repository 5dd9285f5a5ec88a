/*
 * Draws, for each record of every visible point-object layer, a vector from its node (moved by the
 * offset) to a tip found from two angles and a length. It can also draw lines joining a record's
 * tips in consecutive steps, and a sphere, cross and circle around the node. draw sizes per-call
 * Tables with one slot per node of every plain zero-dimension layer. drawSteps then walks the
 * shown steps: drawStep fills the two LineBatch queues and the per-slot tips and glyphs, and send
 * flushes them after each step. drawGlyphs then draws each slot's latest glyph once, in the order
 * slots were first filled; readSettings and writeSettings map members to fixed field positions.
 */
#include "simplepolarvectorlayer.h"

#include "analysismodel.h"
#include "colorscale.h"
#include "simpledataset.h"
#include "simpleobjdata.h"
#include "simplespherelayer.h"
#include "simplestepdata.h"
#include "unlitdrawing.h"

#include <QtGui/qopengl.h>

#include <cmath>
#include <limits>

namespace {

// Packs the three scale switches into bits 1, 2 and 4, and setSwitches unpacks them. For example,
// blending on and no colour over the maximum gives 1 | 4 = 5.
int switchBits(const ColorScale *scale)
{
    return (scale->blendColor() ? 1 : 0) | (scale->noColorUnderMinimum() ? 2 : 0)
        | (scale->noColorOverMaximum() ? 4 : 0);
}

void setSwitches(ColorScale *scale, int bits)
{
    scale->setBlendColor(bits & 1);
    scale->setNoColorUnderMinimum(bits & 2);
    scale->setNoColorOverMaximum(bits & 4);
}

// An invalid or empty name keeps the current colour, so a blank settings field changes nothing.
QColor colorOfName(const QString &text, const QColor &current)
{
    const QColor color(text);
    return color.isValid() ? color : current;
}

// Appended to the layer's name to name each scale's colour-scale record; readColorScale routes
// records back by these names.
const char *const VectorScaleSuffix = "_CS";
const char *const LineScaleSuffix = "_LCS";
const char *const SphereScaleSuffix = "_SCS";

} // namespace

// What drawGlyphs needs from the latest step a record was drawn in. The vector length doubles as
// sphere radius and cross half-length, and color stays invalid when spheres are off.
struct SimplePolarVectorLayer::Glyph
{
    Point3D centre;
    double radius;
    QColor color;
    bool selected;
};

// Lines waiting to be sent, in as few batches as their widths allow. Every change of
// the line width costs a list being compiled dearly: a width is sent only when it
// differs from the last one sent.
class SimplePolarVectorLayer::LineBatch
{
public:
    // A new run starts whenever the width differs from the previous segment's. For example, widths
    // 2, 2, 3, 2 give runs starting at segments 0, 2 and 3. Each segment adds six doubles, end a
    // then end b.
    void add(const Point3D &a, const Point3D &b, const QColor &color, float width)
    {
        if (m_runs.empty() || m_runs.back().first != width)
            m_runs.emplace_back(width, m_colors.size());
        m_points.insert(m_points.end(), {a.x, a.y, a.z, b.x, b.y, b.z});
        m_colors.push_back(color);
    }

    // Each run becomes one GL_LINES block, from its first segment to the next run's first segment
    // or the end. sentWidth carries the last width sent across batches and steps, so glLineWidth
    // is called only on a real change. The queues are emptied afterwards so each step starts
    // fresh.
    void send(float *sentWidth)
    {
        for (size_t run = 0; run < m_runs.size(); ++run) {
            const size_t end = run + 1 < m_runs.size() ? m_runs[run + 1].second : m_colors.size();
            if (m_runs[run].first != *sentWidth) {
                *sentWidth = m_runs[run].first;
                glLineWidth(*sentWidth);
            }
            glBegin(GL_LINES);
            for (size_t i = m_runs[run].second; i < end; ++i) {
                // The first segment of a run always sends its colour, since the previous run may
                // have ended on another; after that, only changes are sent.
                if (i == m_runs[run].second || m_colors[i] != m_colors[i - 1])
                    sendColor(m_colors[i]);
                // Segment i's two ends sit at offsets 6i and 6i + 3, three doubles each.
                glVertex3dv(m_points.data() + 6 * i);
                glVertex3dv(m_points.data() + 6 * i + 3);
            }
            glEnd();
        }
        m_points.clear();
        m_colors.clear();
        m_runs.clear();
    }

private:
    // Six coordinates per segment, parallel to m_colors.
    std::vector<double> m_points;
    std::vector<QColor> m_colors;
    // Pairs of width and the index of the run's first segment in m_colors, in add order.
    std::vector<std::pair<float, size_t>> m_runs;
};

// A record keyed by its object layer's place among all the model's layers and its
// row finds its slot at the layer's first slot plus the row.
struct SimplePolarVectorLayer::Tables
{
    // Indexed by a layer's position in the model's layer list; holds the running slot count, so
    // layers without slots repeat the next layer's start.
    std::vector<int> firstSlots;
    // The last tip stored per slot, with tipSteps naming the step it came from.
    std::vector<Point3D> tips;
    std::vector<int> tipSteps;
    std::vector<Glyph> glyphs;
    // One flag per slot, so drawnOrder lists each slot once, in first-drawn order.
    std::vector<char> drawn;
    std::vector<int> drawnOrder;
    // The vectors of a step, then its connecting lines.
    LineBatch vectors;
    LineBatch lines;
};

SimplePolarVectorLayer::SimplePolarVectorLayer(AnalysisModel *model, DataSet *dataSet,
                                               int propertyNumber)
    : SimpleLayer(model, dataSet, KindCode, propertyNumber)
{
}

SimplePolarVectorLayer::~SimplePolarVectorLayer() = default;

// A single step is not a series, so timeStepCount reports 0 and timeStepName returns an empty
// string for it.
bool SimplePolarVectorLayer::hasTimeSeries() const
{
    return simpleDataSet() && dataSet()->stepCount() > 1;
}

int SimplePolarVectorLayer::timeStepCount() const
{
    return hasTimeSeries() ? dataSet()->stepCount() : 0;
}

// Negative or too-large steps also give an empty name.
QString SimplePolarVectorLayer::timeStepName(int step) const
{
    if (!hasTimeSeries() || step < 0 || step >= dataSet()->stepCount())
        return QString();
    return dataSet()->stepLabel(step);
}

void SimplePolarVectorLayer::setVectorWidth(double width)
{
    // int() truncates before clamping: 3.9 becomes 3, and 0.5 becomes 0 and is then raised to 1.
    m_fixedVectorWidth = qBound(MinWidth, int(width), MaxWidth);
}

void SimplePolarVectorLayer::setLineWidth(double width)
{
    m_fixedLineWidth = qBound(MinWidth, int(width), MaxWidth);
}

void SimplePolarVectorLayer::setSphereDivisionCount(int count)
{
    m_sphereDivisionCount = qBound(MinDivisions, count, MaxDivisions);
}

void SimplePolarVectorLayer::setLineColorScale(const ColorScale *scale)
{
    copyColorScale(scale, m_lineColorScale);
}

void SimplePolarVectorLayer::setSphereColorScale(const ColorScale *scale)
{
    copyColorScale(scale, m_sphereColorScale);
}

// The vertical turned about x by the zenith angle, then about z by the heading.
Point3D SimplePolarVectorLayer::tip(const Point3D &p, double horizontalAngle, double zenithAngle,
                                    double length)
{
    // Degrees are turned into radians. For example, heading 90, zenith 90 and length 2 give across
    // = 2, so the tip is p + (2, 0, 0) along +x. Heading 0 points along +y, and zenith 0 points
    // straight up along +z.
    const double eta = horizontalAngle * M_PI / 180.0;
    const double zeta = zenithAngle * M_PI / 180.0;
    const double across = length * std::sin(zeta);
    return Point3D(p.x + across * std::sin(eta), p.y + across * std::cos(eta),
                   p.z + length * std::cos(zeta));
}

float SimplePolarVectorLayer::recordWidth(double value, double scale)
{
    // Unlike setVectorWidth, the fraction stays: value 0.7 with scale 3 gives 2.1. A value of 20
    // with scale 1 is held at 10, and any negative result at 1.
    return float(qBound(double(MinWidth), value * scale, double(MaxWidth)));
}

void SimplePolarVectorLayer::prepareDraw(GLWidget *)
{
    // The sphere mesh is built only when spheres will actually be drawn.
    if (!simpleDataSet() || !isVisible() || !m_drawSphere)
        return;
    m_sphere.ensure(m_sphereDivisionCount, GlyphMesh::sphere);
    m_sphere.prepare();
}

void SimplePolarVectorLayer::draw(GLWidget *)
{
    if (!simpleDataSet() || !isVisible())
        return;
    const int last = currentStep();
    // Without the current step there is nothing to filter by or end at.
    if (!currentStepData())
        return;
    const SearchFilter filter = searchFilter(currentStepData());
    // Saves enables, colour, line width, blend function and matrix mode, so everything drawSteps
    // and drawGlyphs change is undone at glPopAttrib.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT
                 | GL_TRANSFORM_BIT);
    GLfloat width = 1.0f;
    // The line width on entry is the starting sentWidth, and it is restored before the glyphs are
    // drawn.
    glGetFloatv(GL_LINE_WIDTH, &width);
    Tables tables;
    int slotCount = 0;
    // Every layer in the list gets a firstSlots entry, hidden ones too, so drawStep can index it
    // by the same position. Only plain point layers add slots: node counts 5, a line layer, then 3
    // give firstSlots 0, 5, 5 and 8 slots.
    for (int number : model()->elementLayers()) {
        const ElementLayer *layer = model()->elementLayer(number);
        tables.firstSlots.push_back(slotCount);
        if (layer->displayCategory() == PlainCategory && layer->dimension() == 0)
            slotCount += layer->usedNodeCount();
    }
    tables.tips.resize(size_t(slotCount));
    // No step before the first drawn one: step - 1 never finds a tip there.
    tables.tipSteps.assign(size_t(slotCount), std::numeric_limits<int>::min());
    tables.glyphs.resize(size_t(slotCount));
    tables.drawn.assign(size_t(slotCount), 0);
    // The width is passed by value, so the widths set by the batches do not reach this local;
    // glLineWidth restores the entry width for the crosses and circles.
    drawSteps(last, filter, tables, width);
    glLineWidth(width);
    drawGlyphs(tables);
    glPopAttrib();
}

// The vectors and connecting lines of every step shown, unlit.
void SimplePolarVectorLayer::drawSteps(int last, const SearchFilter &filter, Tables &tables,
                                       float width)
{
    // One object whose lifetime spans every step drawn.
    const UnlitDrawing unlit;
    // With history on, every step from 0 through the current is drawn; otherwise only the current
    // step.
    for (int step = m_showHistory ? 0 : last; step <= last; ++step) {
        drawStep(step, filter, tables);
        // Vectors are sent before lines in each step; the shared width pointer lets either batch
        // skip a glLineWidth already in effect.
        tables.vectors.send(&width);
        tables.lines.send(&width);
    }
}

void SimplePolarVectorLayer::drawStep(int step, const SearchFilter &filter, Tables &tables)
{
    const SimpleStepData *records = stepDataAt(step);
    // A missing step is skipped, so the next step's tipSteps check fails and no line bridges the
    // gap.
    if (!records)
        return;
    const SimpleStepData *current = currentStepData();
    const double *coordinates = model()->nodeCoordinates();
    const QList<int> numbers = model()->elementLayers();
    // n walks the same layer order that draw used to build firstSlots.
    for (int n = 0; n < numbers.size(); ++n) {
        const ElementLayer *layer = model()->elementLayer(numbers.at(n));
        if (layer->displayCategory() != PlainCategory || !layer->isVisible())
            continue;
        const QString name = layer->getName();
        const SimpleObjData *table = records->getObjData(name);
        // Non-point layers are skipped here as well, since they own no slots.
        if (!table || !filter.showsObject(name) || layer->dimension() != 0)
            continue;
        // The current step's search result filters every step drawn.
        const SimpleObjData *matched = filter.isOn() ? current->getObjData(name) : nullptr;
        // Rows beyond the layer's nodes have no point to start at, and nodes beyond the rows have
        // no record.
        const int count = qMin(table->rowCount(), layer->usedNodeCount());
        for (int j = 0; j < count; ++j) {
            // With the filter on, a row is drawn only if the current step has it and the filter
            // accepts its global row, firstRow plus j.
            if (matched
                && (j >= matched->rowCount() || !filter.accepts(matched->firstRow() + j)))
                continue;
            const size_t slot = size_t(tables.firstSlots[size_t(n)] + j);
            // Each node has three coordinates; usedNodes maps the row to its node.
            const double *c = coordinates + 3 * size_t(layer->usedNodes()[j]);
            const Point3D p(c[0] + m_offset.x, c[1] + m_offset.y, c[2] + m_offset.z);
            // This length also becomes the glyph's radius below.
            const double length = fieldSize(table, j, m_lengthField, m_fixedLength, m_lengthScale);
            const Point3D t = tip(p, table->numberValue(j, m_hangleField),
                                  table->numberValue(j, m_zangleField), length);
            // A negative width field means the fixed width is used.
            const float vectorWidth = m_vectorWidthField >= 0
                ? recordWidth(table->numberValue(j, m_vectorWidthField), m_vectorWidthScale)
                : float(m_fixedVectorWidth);
            tables.vectors.add(p, t, fieldColor(colorScale(), table, j, m_vectorColorField,
                                                m_fixedVectorColor),
                               vectorWidth);
            if (m_drawConnectingLine) {
                // Only a tip of the step drawn just before joins this one.
                if (tables.tipSteps[slot] == step - 1) {
                    const float lineWidth = m_lineWidthField >= 0
                        ? recordWidth(table->numberValue(j, m_lineWidthField), m_lineWidthScale)
                        : float(m_fixedLineWidth);
                    tables.lines.add(tables.tips[slot], t,
                                     fieldColor(m_lineColorScale.get(), table, j, m_lineColorField,
                                                m_fixedLineColor),
                                     lineWidth);
                }
                // The tip is stored even when no line was drawn, so the next step can join from
                // it.
                tables.tips[slot] = t;
                tables.tipSteps[slot] = step;
            }
            // Only spheres show the glyph's colour.
            QColor sphereColor;
            // The sphere alpha overrides whatever alpha the scale or fixed colour had.
            if (m_drawSphere) {
                sphereColor = fieldColor(m_sphereColorScale.get(), table, j, m_sphereColorField,
                                         m_fixedSphereColor);
                sphereColor.setAlpha(m_sphereAlpha);
            }
            // Later steps overwrite the slot, so each glyph shows the latest step its record was
            // drawn in.
            tables.glyphs[slot] = {p, length, sphereColor, table->isSelected(j)};
            if (!tables.drawn[slot]) {
                tables.drawn[slot] = 1;
                tables.drawnOrder.push_back(int(slot));
            }
        }
    }
}

void SimplePolarVectorLayer::drawGlyphs(const Tables &tables)
{
    if (m_drawSphere) {
        // The mesh is ensured again with the current division count, since drawGlyphs does not
        // rely on prepareDraw having run.
        m_sphere.ensure(m_sphereDivisionCount, GlyphMesh::sphere);
        // Both settings fall under the attribute bits pushed in draw, so they are undone when draw
        // returns.
        glEnable(GL_NORMALIZE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    for (int slot : tables.drawnOrder) {
        const Glyph &glyph = tables.glyphs[size_t(slot)];
        if (m_drawXYAxis)
            drawXYAxisCross(glyph.centre, glyph.radius, m_xyAxisColor);
        if (m_drawHorizontalCircle)
            drawHorizontalCircleAt(glyph.centre, glyph.radius, m_horizontalCircleColor);
        // Crosses and circles are drawn whether or not spheres are on; only the sphere and
        // selection cube depend on it.
        if (!m_drawSphere)
            continue;
        const Point3D &c = glyph.centre;
        // A zero length skips only the sphere body; the selection cube below is still drawn.
        if (glyph.radius != 0.0)
            m_sphere.draw(SimpleSphereLayer::spherePlacement(c.x, c.y, c.z, glyph.radius),
                          glyph.color);
        if (glyph.selected)
            SimpleSphereLayer::drawSelectionCube(c.x, c.y, c.z, glyph.radius);
    }
}

void SimplePolarVectorLayer::drawXYAxisCross(const Point3D &c, double r, const QColor &color)
{
    // Two segments of length 2r, one along x and one along y, through c at its height.
    const UnlitDrawing unlit;
    sendColor(color);
    glBegin(GL_LINES);
    glVertex3d(c.x - r, c.y, c.z);
    glVertex3d(c.x + r, c.y, c.z);
    glVertex3d(c.x, c.y - r, c.z);
    glVertex3d(c.x, c.y + r, c.z);
    glEnd();
}

void SimplePolarVectorLayer::drawHorizontalCircleAt(const Point3D &c, double r, const QColor &color)
{
    GLfloat points[CircleSegments][3];
    for (int k = 0; k < CircleSegments; ++k) {
        // Each step is π/20, so 40 points sweep a full turn, 9 degrees apart.
        const double a = k * M_PI / 20.0;
        points[k][0] = GLfloat(c.x + r * std::cos(a));
        points[k][1] = GLfloat(c.y + r * std::sin(a));
        points[k][2] = GLfloat(c.z);
    }
    const UnlitDrawing unlit;
    sendColor(color);
    glBegin(GL_LINES);
    for (int k = 0; k < CircleSegments; ++k) {
        glVertex3fv(points[k]);
        // The modulo joins the last point back to the first, closing the circle.
        glVertex3fv(points[(k + 1) % CircleSegments]);
    }
    glEnd();
}

QList<QStringList> SimplePolarVectorLayer::colorScaleRecords() const
{
    QList<QStringList> records;
    // This order matches colorScaleRecordNames, so scales[i] pairs with names.at(i).
    const ColorScale *scales[3] = {colorScale(), m_lineColorScale.get(), m_sphereColorScale.get()};
    const QStringList names = colorScaleRecordNames();
    for (int i = 0; i < 3; ++i) {
        // A role without a scale, or with an empty scale, writes no record.
        if (!scales[i] || !scales[i]->hasEntries())
            continue;
        // Each record begins with the fixed tag and the scale's name, followed by its elevations.
        QStringList record{QStringLiteral("90"), names.at(i)};
        scales[i]->writeElevations(record);
        records << record;
    }
    return records;
}

QStringList SimplePolarVectorLayer::colorScaleRecordNames() const
{
    return {name() + QLatin1String(VectorScaleSuffix), name() + QLatin1String(LineScaleSuffix),
            name() + QLatin1String(SphereScaleSuffix)};
}

bool SimplePolarVectorLayer::makeScale(int field, std::unique_ptr<ColorScale> &scale) const
{
    // An existing scale is kept as it is, even if it was made for another field.
    if (scale)
        return true;
    // A field outside the data set's components cannot have a scale made for it.
    if (field < 0 || field >= dataSet()->componentCount())
        return false;
    scale.reset(createScaleFor(field));
    return bool(scale);
}

void SimplePolarVectorLayer::readColorScale(const QStringList &fields)
{
    const QString scaleName = fields.value(1);
    const QStringList names = colorScaleRecordNames();
    // Only the line and sphere names are handled here; every other name, the vector scale's
    // included, goes to SimpleLayer's reader.
    if (scaleName == names.at(1)) {
        if (makeScale(m_lineColorField, m_lineColorScale))
            m_lineColorScale->readElevations(fields);
    } else if (scaleName == names.at(2)) {
        if (makeScale(m_sphereColorField, m_sphereColorScale))
            m_sphereColorScale->readElevations(fields);
    } else {
        SimpleLayer::readColorScale(fields);
    }
}

void SimplePolarVectorLayer::readRoleScale(const QStringList &fields, int fieldIndex,
                                           int switchIndex, int *field,
                                           std::unique_ptr<ColorScale> &scale)
{
    *field = componentOfField(fields.value(fieldIndex), *field);
    // If no scale can be made, the field is cleared to -1, so the role falls back to its fixed
    // colour setting.
    if (*field >= 0 && !makeScale(*field, scale))
        *field = -1;
    // Switches apply only when a scale exists and the field is non-empty.
    if (scale && !fields.value(switchIndex).isEmpty())
        setSwitches(scale.get(), fields.value(switchIndex).toInt());
}

void SimplePolarVectorLayer::writeRoleScale(QStringList &fields, int fieldIndex, int switchIndex,
                                            int field, const ColorScale *scale) const
{
    // A field of -1 leaves the settings field as it was; others are stored 1-based.
    if (field != -1)
        fields[fieldIndex] = QString::number(field + 1);
    if (scale)
        fields[switchIndex] = QString::number(switchBits(scale));
}

void SimplePolarVectorLayer::readSettings(const QStringList &fields)
{
    // Reads the fields shared with other layers into the vector colour, length and length-field
    // members.
    readStyleFields(fields,
                    {m_vectorColorField, m_fixedVectorColor, m_fixedLength, m_lengthScale,
                     m_lengthField},
                    false);
    // The angle fields never go negative; anything below 0 falls back to component 0.
    m_hangleField = qMax(0, componentOfField(fields.value(4), m_hangleField));
    m_zangleField = qMax(0, componentOfField(fields.value(18), m_zangleField));
    if (!fields.value(17).isEmpty())
        setSphereDivisionCount(fields.value(17).toInt());
    // For example, switches 6 turn on connecting lines and spheres, and turn history, cross and
    // circle off.
    if (!fields.value(20).isEmpty()) {
        const int switches = fields.value(20).toInt();
        m_showHistory = switches & 1;
        m_drawConnectingLine = switches & 2;
        m_drawSphere = switches & 4;
        m_drawXYAxis = switches & 8;
        m_drawHorizontalCircle = switches & 16;
    }
    if (!fields.value(21).isEmpty())
        setSphereAlpha(fields.value(21).toInt());
    m_vectorWidthField = componentOfField(fields.value(23), m_vectorWidthField);
    if (!fields.value(24).isEmpty())
        m_vectorWidthScale = fields.value(24).toDouble();
    if (!fields.value(25).isEmpty())
        setVectorWidth(fields.value(25).toDouble());
    // The offset changes only when all three coordinates are present.
    if (!fields.value(26).isEmpty() && !fields.value(27).isEmpty() && !fields.value(28).isEmpty())
        m_offset = Point3D(fields.value(26).toDouble(), fields.value(27).toDouble(),
                           fields.value(28).toDouble());
    readRoleScale(fields, 29, 30, &m_lineColorField, m_lineColorScale);
    m_fixedLineColor = colorOfName(fields.value(31), m_fixedLineColor);
    m_lineWidthField = componentOfField(fields.value(32), m_lineWidthField);
    if (!fields.value(33).isEmpty())
        m_lineWidthScale = fields.value(33).toDouble();
    if (!fields.value(34).isEmpty())
        setLineWidth(fields.value(34).toDouble());
    readRoleScale(fields, 35, 36, &m_sphereColorField, m_sphereColorScale);
    m_fixedSphereColor = colorOfName(fields.value(37), m_fixedSphereColor);
    m_xyAxisColor = colorOfName(fields.value(38), m_xyAxisColor);
    m_horizontalCircleColor = colorOfName(fields.value(39), m_horizontalCircleColor);
}

void SimplePolarVectorLayer::writeSettings(QStringList &fields)
{
    writeStyleFields(fields,
                     {m_vectorColorField, m_fixedVectorColor, m_fixedLength, m_lengthScale,
                      m_lengthField});
    // Angle fields and the sphere division count are always written; the switches use the same
    // bits readSettings decodes.
    fields[4] = QString::number(m_hangleField + 1);
    fields[17] = QString::number(m_sphereDivisionCount);
    fields[18] = QString::number(m_zangleField + 1);
    fields[20] = QString::number((m_showHistory ? 1 : 0) | (m_drawConnectingLine ? 2 : 0)
                                 | (m_drawSphere ? 4 : 0) | (m_drawXYAxis ? 8 : 0)
                                 | (m_drawHorizontalCircle ? 16 : 0));
    fields[21] = QString::number(m_sphereAlpha);
    // A width field of -1 is not written, so any old value stays in place.
    if (m_vectorWidthField != -1)
        fields[23] = QString::number(m_vectorWidthField + 1);
    fields[24] = realText(m_vectorWidthScale);
    fields[25] = QString::number(m_fixedVectorWidth);
    fields[26] = realText(m_offset.x);
    fields[27] = realText(m_offset.y);
    fields[28] = realText(m_offset.z);
    // The line and sphere scales' entries go out separately as colour-scale records; only their
    // fields and switches are written here.
    writeRoleScale(fields, 29, 30, m_lineColorField, m_lineColorScale.get());
    fields[31] = m_fixedLineColor.name();
    if (m_lineWidthField != -1)
        fields[32] = QString::number(m_lineWidthField + 1);
    fields[33] = realText(m_lineWidthScale);
    fields[34] = QString::number(m_fixedLineWidth);
    writeRoleScale(fields, 35, 36, m_sphereColorField, m_sphereColorScale.get());
    fields[37] = m_fixedSphereColor.name();
    fields[38] = m_xyAxisColor.name();
    fields[39] = m_horizontalCircleColor.name();
}
