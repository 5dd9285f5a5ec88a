/*
 * Holds what the visualization layers share: kind names, the owned colour scale and its settings
 * records, DXF export helpers, and rotation and selection-frame drawing. Rotations are built as
 * quaternions from an angle in degrees and an axis, combined by Hamilton product and written as a
 * row-major 4x4 matrix with a zero last column. rotateAboutCenter applies such a matrix around a
 * centre point. The colour scale is held in a unique_ptr and filled by copying from another scale,
 * made anew when the types differ.
 */
#include "visualizationlayer.h"

#include "analysismodel.h"
#include "colorscale.h"
#include "dataset.h"
#include "dxfinterface.h"
#include "dxfoutput.h"
#include "swexception.h"
#include "unlitdrawing.h"

#include <QDebug>
#include <QTextStream>
#include <QtGui/qopengl.h>

#include <cmath>

namespace {

// A quaternion w + xi + yj + zk used to build rotations.
struct Rotation
{
    double w, x, y, z;
};

// angle in degrees about the axis (ax, ay, az), which need not be of unit length.
Rotation rotationOf(double angle, double ax, double ay, double az)
{
    // Dividing sin(half) by the axis length normalises the axis: 90 degrees about (0, 0, 2) gives
    // w = cos 45 and z = sin 45 degrees. A zero axis leaves only w.
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    const double half = angle * M_PI / 180.0 / 2.0;
    const double s = length > 0.0 ? std::sin(half) / length : 0.0;
    return {std::cos(half), s * ax, s * ay, s * az};
}

// Hamilton product: b acts first, then a.
Rotation product(const Rotation &a, const Rotation &b)
{
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

void setMatrix(const Rotation &q, double *m)
{
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    // The rotation matrix of a unit quaternion, row by row with a zero last column, matching the
    // m[0] to m[11] indexing in rotateAboutCenter.
    const double values[16] = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w), 0,
                               2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w), 0,
                               2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y), 0,
                               0, 0, 0, 1};
    std::copy(values, values + 16, m);
}

void setIdentity(double *m)
{
    setMatrix({1.0, 0.0, 0.0, 0.0}, m);
}

} // namespace

VisualizationLayer::VisualizationLayer(AnalysisModel *model, DataSet *dataSet, int kindCode,
                                       int propertyNumber, int keptGroup)
    : ElementLayer(model, propertyNumber), m_kindCode(kindCode), m_dataSet(dataSet)
{
    keepOnlyGroup(keptGroup);
}

VisualizationLayer::~VisualizationLayer() = default;

QString VisualizationLayer::kindName(int kindCode)
{
    // Codes not listed, such as 10, give an empty name.
    switch (kindCode) {
    case 1:
        return tr("Simple(pt)");
    case 2:
        return tr("Simple(pline)");
    case 3:
        return tr("Simple(quad)");
    case 4:
        return tr("Simple(cc)");
    case 5:
        return tr("Simple(sp)");
    case 6:
        return tr("Simple(cyl)");
    case 7:
        return tr("Simple(hex)");
    case 8:
        return tr("Ucd(elemental)");
    case 9:
        return tr("Ucd(nodal)");
    case 11:
        return tr("ZelvoTimeSeries_Col");
    case 12:
        return tr("ZelvoTimeSeries_Row");
    case 26:
        return tr("Zelvo(cr)");
    case 27:
        return tr("Zelvo(hx)");
    case 32:
        return tr("Simple(polar vector)");
    case 41:
        return tr("ContourLine");
    default:
        return QString();
    }
}

// A field moved to the other kind of component must colour by that kind, so a scale
// of the other type replaces the layer's instead of being refused.
void VisualizationLayer::setColorScale(const ColorScale *scale)
{
    copyColorScale(scale, m_colorScale);
}

ColorScale *VisualizationLayer::createScaleFor(int component) const
{
    ColorScale *scale = ColorScale::createForFieldType(m_dataSet->componentType(component));
    // A null result means the component's type has no scale; the message is logged and null is
    // returned.
    if (!scale)
        qDebug("Component %d of this type cannot be coloured by a scale", component);
    return scale;
}

void VisualizationLayer::copyColorScale(const ColorScale *from, std::unique_ptr<ColorScale> &to)
{
    if (!from)
        return;
    // A scale of another type is dropped and made from the source's type. If create gives null, to
    // stays empty and nothing is copied.
    if (!to || to->scaleType() != from->scaleType())
        to.reset(ColorScale::create(from->scaleType()));
    if (to)
        from->copyTo(to.get());
}

void VisualizationLayer::adoptColorScale(ColorScale *scale)
{
    // Takes ownership of scale and deletes any previous one; null leaves the layer without a
    // scale.
    m_colorScale.reset(scale);
}

void VisualizationLayer::readColorScale(const QStringList &fields)
{
    // Without a scale, one is made for the colour field, but only for a field the data set has.
    // Otherwise the elevations are not read.
    if (!m_colorScale) {
        const int field = colorField();
        if (field < 0 || !m_dataSet || field >= m_dataSet->componentCount())
            return;
        m_colorScale.reset(createScaleFor(field));
        if (!m_colorScale)
            return;
    }
    m_colorScale->readElevations(fields);
}

void VisualizationLayer::writeColorScale(QStringList &fields) const
{
    if (!m_colorScale)
        return;
    // The record starts with the text 90 and the scale's name, then its elevations.
    fields << QStringLiteral("90") << name() + QLatin1String("_CS");
    m_colorScale->writeElevations(fields);
}

QList<QStringList> VisualizationLayer::colorScaleRecords() const
{
    // A missing or empty scale gives no records, while colorScaleRecordNames always names one.
    if (!m_colorScale || !m_colorScale->hasEntries())
        return {};
    QStringList record;
    writeColorScale(record);
    return {record};
}

QStringList VisualizationLayer::colorScaleRecordNames() const
{
    return {name() + QLatin1String("_CS")};
}

void VisualizationLayer::update()
{
    emit updated();
}

QList<ElementLayer *> VisualizationLayer::dxfExportLayers()
{
    QList<ElementLayer *> layers;
    for (int number : model()->elementLayers()) {
        ElementLayer *layer = model()->elementLayer(number);
        if (layer->displayCategory() == PlainCategory && layer->isVisible())
            layers << layer;
    }
    // This layer is added whether it is visible or not.
    layers << this;
    return layers;
}

// The visible plain layers give the drawing its context; this layer comes last.
void VisualizationLayer::exportDxf(const QString &path)
{
    DxfInterface(nullptr, false).writeLayerDxf(path, dxfExportLayers());
}

// The base layer has no time steps: names are empty, and setting a step does nothing.
QString VisualizationLayer::timeStepName(int) const
{
    return QString();
}

void VisualizationLayer::setTimeStep(int)
{
}

void VisualizationLayer::planeRotationMatrix(double angle1, double angle2, double *matrix,
                                             bool reverse)
{
    // reverse flips only the tilt about x; the turn about z is always by -angle2. The product
    // applies the x tilt first, then the z turn.
    const double sign = reverse ? -1.0 : 1.0;
    const Rotation aboutX = rotationOf(sign * angle1, 1.0, 0.0, 0.0);
    const Rotation aboutZ = rotationOf(-angle2, 0.0, 0.0, 1.0);
    setMatrix(product(aboutZ, aboutX), matrix);
}

// Equal points have no direction: the glyph keeps its own.
void VisualizationLayer::directionRotationMatrix(const Point3D &from, const Point3D &to,
                                                 double *matrix)
{
    const QVector3D direction(float(to.x - from.x), float(to.y - from.y), float(to.z - from.z));
    if (direction.isNull()) {
        setIdentity(matrix);
        return;
    }
    // The glyph axis is +z, so the matrix turns +z onto the direction from from to to.
    vectorRotationMatrix(QVector3D(0.0f, 0.0f, 1.0f), direction.normalized(), matrix);
}

void VisualizationLayer::vectorRotationMatrix(QVector3D a, QVector3D b, double *matrix)
{
    a.normalize();
    b.normalize();
    // A zero vector stays zero after normalising, and then the identity is used.
    if (a.isNull() || b.isNull()) {
        setIdentity(matrix);
        return;
    }
    // Rounding can carry a single-precision dot product past +-1.
    const float d = qBound(-1.0f, QVector3D::dotProduct(a, b), 1.0f);
    const auto fuzzyEqual = [](float value, float target) {
        // The check passes only when the difference is at most 1e-12 times min(|value|, 1). For a
        // float near 1, only exactly 1 or -1 meets it.
        return std::abs(double(value) - target) * 1e12 <= std::min(std::abs(double(value)), 1.0);
    };
    if (fuzzyEqual(d, 1.0f)) {
        setIdentity(matrix);
        return;
    }
    if (fuzzyEqual(d, -1.0f)) {
        // A half-turn about an axis across a really turns a onto b = -a.
        QVector3D across = QVector3D::crossProduct(a, QVector3D(1.0f, 0.0f, 0.0f));
        // For a along x, the first cross product is about zero, so y is used instead: a = (1, 0,
        // 0) gives across = (0, 0, 1).
        if (across.lengthSquared() < 1e-6f)
            across = QVector3D::crossProduct(a, QVector3D(0.0f, 1.0f, 0.0f));
        setMatrix(rotationOf(180.0, across.x(), across.y(), across.z()), matrix);
        return;
    }
    // acos of the clamped dot gives radians, converted to degrees for rotationOf. The axis a × b
    // turns a toward b.
    const float angle = std::acos(d);
    const QVector3D axis = QVector3D::crossProduct(a, b);
    setMatrix(rotationOf(double(angle) / M_PI * 180.0, axis.x(), axis.y(), axis.z()), matrix);
}

void VisualizationLayer::rotateAboutCenter(double cx, double cy, double cz, double *x, double *y,
                                           double *z, const double *m)
{
    // The offset from the centre is turned by the 3x3 part, then the last column and the centre
    // are added back. With a zero last column the centre itself stays put.
    const double dx = *x - cx;
    const double dy = *y - cy;
    const double dz = *z - cz;
    *x = m[0] * dx + m[1] * dy + m[2] * dz + m[3] + cx;
    *y = m[4] * dx + m[5] * dy + m[6] * dz + m[7] + cy;
    *z = m[8] * dx + m[9] * dy + m[10] * dz + m[11] + cz;
}

void VisualizationLayer::rotatePointAboutCenter(const Point3D &center, Point3D &point,
                                                const double *matrix)
{
    rotateAboutCenter(center.x, center.y, center.z, &point.x, &point.y, &point.z, matrix);
}

double VisualizationLayer::distance(const Point3D &a, const Point3D &b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void VisualizationLayer::drawSelectionBox(const Point3D &p1, const Point3D &p2, double size)
{
    double m[16];
    // The matrix turns +z onto p1 minus p2, so both squares stand across the segment.
    directionRotationMatrix(p2, p1, m);
    // Each square reaches 1.3 sizes from its end's centre: size 1 gives squares 2.6 wide.
    const double h = 1.3 * size;
    float squares[2][5][3];
    const Point3D centres[2] = {p1, p2};
    const double corners[5][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}, {-h, -h}};
    for (int s = 0; s < 2; ++s) {
        const Point3D &c = centres[s];
        for (int i = 0; i < 5; ++i) {
            double x = double(float(c.x + corners[i][0]));
            double y = double(float(c.y + corners[i][1]));
            double z = double(float(c.z));
            rotateAboutCenter(c.x, c.y, c.z, &x, &y, &z, m);
            squares[s][i][0] = float(x);
            squares[s][i][1] = float(y);
            squares[s][i][2] = float(z);
        }
    }
    drawSelectionFrame(squares[0], squares[1]);
}

void VisualizationLayer::drawSelectionFrame(const float first[5][3], const float second[5][3])
{
    const UnlitDrawing unlit;
    const GLfloat yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    glColor4fv(yellow);
    glBegin(GL_LINES);
    // Each pass draws one edge of each square and one edge joining them. Using i + 1 reaches the
    // fifth point, which repeats the first.
    for (int i = 0; i < 4; ++i) {
        glVertex3fv(first[i]);
        glVertex3fv(first[i + 1]);
        glVertex3fv(second[i]);
        glVertex3fv(second[i + 1]);
        glVertex3fv(first[i]);
        glVertex3fv(second[i]);
    }
    glEnd();
}

void VisualizationLayer::writeDxfPolyline(QTextStream &stream, const QString &layerName,
                                          int *handle, int ownerHandle,
                                          const std::vector<Point3D> &points)
{
    DxfOutput::write3dPolyline(stream, layerName, handle, ownerHandle, points, false);
}

void VisualizationLayer::writeDxfMText(QTextStream &stream, const QString &layerName, int *handle,
                                       int ownerHandle, double x, double y, double z,
                                       const QString &text)
{
    using DxfOutput::fixed;
    using DxfOutput::writePair;
    // The entity takes the next handle and *handle then moves on by two: from 10, the MTEXT is
    // written as 11 and the counter ends at 12.
    DxfOutput::writeEntityStart(stream, "MTEXT", *handle + 1, ownerHandle, layerName);
    writePair(stream, "100", QStringLiteral("AcDbMText"));
    writePair(stream, " 10", fixed(x));
    writePair(stream, " 20", fixed(y));
    writePair(stream, " 30", fixed(z));
    // The text height is fixed at 1.0.
    writePair(stream, " 40", QStringLiteral("1.0"));
    writePair(stream, "  1", DxfOutput::mtextValue(text));
    *handle += 2;
}
