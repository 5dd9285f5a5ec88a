/*
 * Keeps a labelled point in three positions: the one given at construction, the displayed one and
 * an anchor. shiftBy moves all three, setDisplacement moves the last two, and setPosition sets the
 * last two to one point. The label is drawn into an image. setText renders at once and flags the
 * image as changed, the font and colour setters only drop it so that update() renders it again,
 * and setTextureId clears the flag.
 */
#include "marker.h"

#include "analysismodel.h"
#include "elementlayer.h"
#include "uifont.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Text wraps at WrapWidth pixels inside a measuring box MeasureHeight tall; Margin pads each side
// of the image and CornerRadius rounds its frame.
const int WrapWidth = 290;
const int MeasureHeight = 2000;
const int Margin = 5;
const int CornerRadius = 10;
// Larger labels cannot become textures on common hardware.
const int MaxTextExtent = 4096 - 2 * Margin;

const QImage::Format LabelFormat = QImage::Format_ARGB32;
const int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Components are clamped to 0..1; opaque forces alpha 1, which the text colour gets while the
// background keeps its own.
QColor colorOf(const float rgba[4], bool opaque)
{
    return QColor::fromRgbF(qBound(0.0f, rgba[0], 1.0f), qBound(0.0f, rgba[1], 1.0f),
                            qBound(0.0f, rgba[2], 1.0f),
                            opaque ? 1.0 : qBound(0.0f, rgba[3], 1.0f));
}

// Source composition writes pixels as given, so the transparent fill clears the uninitialised new
// image rather than blending onto it.
void preparePainter(QPainter &painter)
{
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
}

// Adds eight points from firstDegree to firstDegree + 70 in 10-degree steps, e.g. 280 to 350 for
// the top-right corner, with y pointing down.
void addArc(QPolygonF &polygon, double cx, double cy, int firstDegree)
{
    for (int degree = firstDegree; degree < firstDegree + 80; degree += 10) {
        const double angle = degree * M_PI / 180.0;
        polygon << QPointF(cx + CornerRadius * std::cos(angle), cy + CornerRadius * std::sin(angle));
    }
}

// Runs clockwise on screen, each straight edge followed by the arc of the next corner.
QPolygonF roundedFrame(double w, double h)
{
    const double r = CornerRadius;
    QPolygonF polygon;
    polygon << QPointF(r, 0) << QPointF(w - r, 0);
    addArc(polygon, w - r, r, 280);
    polygon << QPointF(w, r) << QPointF(w, h - r);
    addArc(polygon, w - r, h - r, 10);
    polygon << QPointF(w - r, h) << QPointF(r, h);
    addArc(polygon, r, h - r, 100);
    polygon << QPointF(0, h - r) << QPointF(0, r);
    addArc(polygon, r, r, 190);
    return polygon;
}

} // namespace

Marker::Marker(AnalysisModel *model, int id, double x, double y, double z, const QString &text)
    : m_model(model),
      m_id(id),
      m_dataPosition(x, y, z),
      m_position(x, y, z),
      m_anchor(x, y, z),
      m_text(text),
      m_fontFamily(defaultFontFamily())
{
    UiFont::installSubstitutions();
}

Marker::~Marker() = default;

QString Marker::defaultFontFamily()
{
    return QStringLiteral("メイリオ");
}

void Marker::setPosition(double x, double y, double z)
{
    m_position.set(x, y, z);
    m_anchor = m_position;
    emit markerMoved(m_id);
}

// m_modelOffset keeps only this latest shift, while the points move by it from wherever they are.
void Marker::shiftBy(double dx, double dy, double dz)
{
    m_modelOffset.set(dx, dy, dz);
    for (Point3D *p : {&m_dataPosition, &m_position, &m_anchor})
        p->set(p->x + dx, p->y + dy, p->z + dz);
}

// The data position stays put, so on a fresh marker a displacement of 0,0,5 shows the label 5
// above its data point.
void Marker::setDisplacement(double dx, double dy, double dz)
{
    m_displacement.set(dx, dy, dz);
    for (Point3D *p : {&m_position, &m_anchor})
        p->set(p->x + dx, p->y + dy, p->z + dz);
}

void Marker::setText(const QString &text)
{
    m_text = text;
    renderImage();
    m_imageChanged = true;
}

void Marker::setFont(const QString &family, int pointSize)
{
    m_fontFamily = family;
    m_fontSize = pointSize;
    m_image = QImage();
}

void Marker::setTextColor(const float rgba[4])
{
    std::copy(rgba, rgba + 4, m_textColor);
    m_image = QImage();
}

void Marker::setBackgroundColor(const float rgba[4])
{
    std::copy(rgba, rgba + 4, m_backgroundColor);
    m_image = QImage();
}

ElementLayer *Marker::layer() const
{
    return m_layer;
}

// An empty layer name keeps the layer pointer as it was; without a model the layer becomes null.
void Marker::update()
{
    if (!m_layerName.isEmpty())
        m_layer = m_model ? m_model->findLayer(m_layerName) : nullptr;
    if (m_image.isNull())
        renderImage();
}

// A hidden model hides the marker; with no layer, including one the QPointer saw deleted, the
// model alone decides.
bool Marker::isVisible() const
{
    if (m_model && !m_model->isVisible())
        return false;
    return !m_layer || m_layer->isVisible();
}

void Marker::setTextureId(unsigned int id)
{
    m_textureId = id;
    m_imageChanged = false;
}

void Marker::renderImage()
{
    m_image = QImage();

    // Sizes from files are bounded so that a label stays a drawable texture.
    QFont font(m_fontFamily, qBound(1, m_fontSize, 1000), QFont::Normal, false);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setUnderline(!m_linkFile.isEmpty());
    const QColor textColor = colorOf(m_textColor, true);
    const QColor backColor = colorOf(m_backgroundColor, false);

    // Measured on a one-pixel image of the label's format: same resolution, no big fill.
    const QImage probe(1, 1, LabelFormat);
    QRect textBox = QFontMetrics(font, &probe).boundingRect(QRect(0, 0, WrapWidth, MeasureHeight),
                                                            TextFlags, m_text);
    textBox.setSize(textBox.size().boundedTo(QSize(MaxTextExtent, MaxTextExtent)));

    // A measured box of 100 by 20 gives a 110 by 30 image.
    QImage label(textBox.width() + 2 * Margin, textBox.height() + 2 * Margin, LabelFormat);
    QPainter painter(&label);
    preparePainter(painter);
    painter.fillRect(label.rect(), Qt::transparent);
    painter.setPen(backColor);
    painter.setBrush(backColor);
    painter.drawPolygon(roundedFrame(label.width(), label.height()), Qt::OddEvenFill);
    painter.setFont(font);
    painter.setPen(textColor);
    // The measured box may not start at the origin; moving it puts its top-left at Margin, Margin.
    painter.drawText(textBox.translated(Margin - textBox.left(), Margin - textBox.top()),
                     TextFlags, m_text);
    painter.end();
    // Rows are flipped top to bottom, the order OpenGL reads texture rows in.
    m_image = label.mirrored(false, true);
}
