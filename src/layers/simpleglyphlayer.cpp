/*
 * Draws a unit glyph mesh for each span of records along line objects, using layer fields for size
 * and colour. draw() walks the visible object layers, and spans() turns records into pairs of path
 * points. Those pairs go to drawDepthSpan, or to drawSectionSpan with an end frame for each end in
 * the sections case. prepareDraw and draw both call ensureGlyph first, so the mesh exists for the
 * current division count. Settings share the style fields of SimpleLayer, and slot 17 holds the
 * division count.
 */
#include "simpleglyphlayer.h"

#include "colorscale.h"
#include "linepath.h"
#include "simpledataset.h"
#include "simpleobjdata.h"
#include "simplestepdata.h"

#include <QtGui/qopengl.h>

SimpleGlyphLayer::SimpleGlyphLayer(AnalysisModel *model, DataSet *dataSet, int kindCode,
                                   int propertyNumber, bool hasDivisions, bool fillScale)
    : SimpleLayer(model, dataSet, kindCode, propertyNumber)
    , m_hasDivisions(hasDivisions)
    , m_fillScale(fillScale)
{
}

void SimpleGlyphLayer::setDivisionCount(int count)
{
    // Out-of-range counts are clamped to MinDivisions to MaxDivisions rather than rejected.
    m_divisionCount = qBound(MinDivisions, count, MaxDivisions);
}

void SimpleGlyphLayer::ensureGlyph()
{
    // Layers without divisions always request 0, and unitMesh builds the mesh for whatever count
    // is passed.
    m_glyph.ensure(m_hasDivisions ? m_divisionCount : 0,
                   [this](int divisions) { return unitMesh(divisions); });
}

void SimpleGlyphLayer::prepareDraw(GLWidget *)
{
    // Nothing is prepared without a simple data set or while the layer is hidden; draw() checks
    // the same two conditions.
    if (!simpleDataSet() || !isVisible())
        return;
    ensureGlyph();
    m_glyph.prepare();
}

void SimpleGlyphLayer::draw(GLWidget *)
{
    if (!simpleDataSet() || !isVisible())
        return;
    const SimpleStepData *step = currentStepData();
    if (!step)
        return;
    ensureGlyph();
    const SearchFilter filter = searchFilter(step);
    // Glyphs are scaled unit meshes: their normals need normalizing.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT);
    glEnable(GL_NORMALIZE);
    // Alpha blending lets colours with transparency show what is behind the glyph.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const ObjectRecords &object : objectLayers(step, true)) {
        if (filter.showsObject(object.layer->getName()))
            drawObject(object, filter);
    }
    glPopAttrib();
}

double SimpleGlyphLayer::recordSize(const SimpleObjData *records, int row) const
{
    return fieldSize(records, row, m_sizeField, m_fixedSize, m_scaleFactor);
}

QColor SimpleGlyphLayer::recordColor(const SimpleObjData *records, int row) const
{
    return fieldColor(colorScale(), records, row, m_colorField, m_fixedColor);
}

void SimpleGlyphLayer::drawObject(const ObjectRecords &object, const SearchFilter &filter)
{
    // The sections case gives each end its own frame, while the other case lets the subclass
    // choose one frame.
    const bool sections = simpleDataSet()->kind() == 5;
    const QVector3D down(0.0f, 0.0f, -1.0f);
    const SimpleObjData *records = object.records;
    for (const Span &span : spans(object, filter, false)) {
        const double size = recordSize(records, span.row);
        const QColor color = recordColor(records, span.row);
        const bool selected = records->isSelected(span.row);
        if (!sections) {
            drawDepthSpan(span.first, span.second, size, color, selected);
            continue;
        }
        double firstFrame[16], secondFrame[16];
        // Each frame rotates (0, 0, -1) onto the path direction at that end.
        vectorRotationMatrix(down, span.firstDirection, firstFrame);
        vectorRotationMatrix(down, span.secondDirection, secondFrame);
        drawSectionSpan(span.first, firstFrame, span.second, secondFrame, size, color, selected);
    }
}

std::vector<SimpleGlyphLayer::Span> SimpleGlyphLayer::spans(const ObjectRecords &object,
                                                             const SearchFilter &filter,
                                                             bool selectedOnly) const
{
    std::vector<Span> found;
    const int kind = simpleDataSet()->kind();
    // Only one-dimensional objects, that is lines, in data-set kinds 4 or 5 give spans; every
    // other case yields an empty list.
    if (object.layer->dimension() != 1 || (kind != 4 && kind != 5))
        return found;
    const bool sections = kind == 5;
    const SimpleObjData *records = object.records;
    const LinePath path(object.layer);
    // Without sections a span joins row r to row r+1, so 5 rows give 4 spans; with sections each
    // row is a span of its own.
    const int count = sections ? records->rowCount() : records->rowCount() - 1;
    for (int r = 0; r < count; ++r) {
        // When selectedOnly is true, the selection replaces the filter, so hidden but selected
        // records still count toward the boundary.
        if (selectedOnly ? !records->isSelected(r) : !filter.accepts(records->firstRow() + r))
            continue;
        double top = 0.0, bottom = 0.0;
        // The top depth comes from field 0 of row r, and the bottom from field 2 of the same row
        // (sections) or the next row.
        if (!recordDepth(records, r, 0, &top)
            || !recordDepth(records, sections ? r : r + 1, 2, &bottom))
            continue;
        Span span{r, {}, {}, {}, {}};
        // Boundary queries only need positions, so directions are not computed for them.
        const bool placed = selectedOnly
            ? path.pointAtDistance(top, span.first) && path.pointAtDistance(bottom, span.second)
            : path.pointAndDirectionAtDistance(top, span.first, span.firstDirection)
                && path.pointAndDirectionAtDistance(bottom, span.second, span.secondDirection);
        // Two depth records at one place give no direction to stand a glyph along.
        if (!placed || (!sections && distance(span.first, span.second) == 0.0))
            continue;
        found.push_back(span);
    }
    return found;
}

BoundingBox SimpleGlyphLayer::selectedSpanBoundary() const
{
    BoundingBox box;
    if (!simpleDataSet())
        return box;
    for (const ObjectRecords &object : objectLayers(currentStepData(), false)) {
        // A default SearchFilter is passed, but it is not used because selectedOnly is true.
        for (const Span &span : spans(object, SearchFilter(), true)) {
            box.extend(span.first);
            box.extend(span.second);
        }
    }
    return box;
}

void SimpleGlyphLayer::readSettings(const QStringList &fields)
{
    readStyleFields(fields, styleFields(), m_fillScale);
    // An empty slot 17 keeps the current division count, and any value read is clamped by
    // setDivisionCount.
    if (m_hasDivisions && !fields.value(17).isEmpty())
        setDivisionCount(fields.value(17).toInt());
}

void SimpleGlyphLayer::writeSettings(QStringList &fields)
{
    writeStyleFields(fields, styleFields());
    // fields must already hold at least 18 entries before slot 17 is assigned here.
    if (m_hasDivisions)
        fields[17] = QString::number(m_divisionCount);
}

SimpleLayer::StyleFields SimpleGlyphLayer::styleFields()
{
    return {m_colorField, m_fixedColor, m_fixedSize, m_scaleFactor, m_sizeField};
}
