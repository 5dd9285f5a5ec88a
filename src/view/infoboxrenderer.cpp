/*
 * Turns an information-box item into the image its texture is made of. Layout values come from
 * optional settings, each clamped to a range. Text is measured on an offscreen image, and the box
 * size comes from the margins, the title and link-label blocks and the icon. render first clears
 * the item's image and label rectangles and sets them again only once an image exists, so a null
 * result leaves both empty.
 */
#include "infoboxrenderer.h"

#include "layerinfoconfig.h"
#include "modelinfofile.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

constexpr int TextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
constexpr int MeasureHeight = 2000;
constexpr int CornerRadius = 10;

// Falls back to the default when there are no settings or the value isn't an integer, and
// otherwise clamps it. An InfoBoxWidth of 10000 becomes 4096.
int setting(const ModelInfoFile *settings, const char *key, int defaultValue, int lowest,
            int highest)
{
    if (!settings)
        return defaultValue;
    bool ok = false;
    const int value = settings->value(QLatin1String(key), defaultValue).toInt(&ok);
    return ok ? qBound(lowest, value, highest) : defaultValue;
}

QColor colorOf(const float *rgba, float alpha)
{
    // Each channel is clamped to 0..1. Alpha is passed apart so that text can be drawn fully
    // opaque while the box keeps its own alpha.
    return QColor::fromRgbF(qBound(0.0f, rgba[0], 1.0f), qBound(0.0f, rgba[1], 1.0f),
                            qBound(0.0f, rgba[2], 1.0f), qBound(0.0f, alpha, 1.0f));
}

// The box outline with arc corners, a point every 10 degrees; y downwards.
QPolygonF roundedBox(int width, int height)
{
    // These are the centres of the corner arcs, CornerRadius in from the last pixel row and
    // column.
    const double right = width - 1 - CornerRadius;
    const double bottom = height - 1 - CornerRadius;
    const struct {
        double x, y;
        int from;
    } corners[4] = {{right, CornerRadius, 280}, {right, bottom, 10},
                    {CornerRadius, bottom, 100}, {CornerRadius, CornerRadius, 190}};
    QPolygonF polygon;
    for (const auto &corner : corners) {
        for (int degrees = corner.from; degrees <= corner.from + 70; degrees += 10) {
            const double radians = degrees * M_PI / 180.0;
            polygon << QPointF(corner.x + CornerRadius * std::cos(radians),
                               corner.y + CornerRadius * std::sin(radians));
        }
    }
    return polygon;
}

// Text metrics of the device the box is painted on.
QRect measure(const QFont &font, int width, const QString &text)
{
    if (text.isEmpty())
        return QRect();
    // Metrics are taken against an image device, the kind the box is painted on, rather than the
    // screen. The one-pixel image is made once and reused.
    static QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    // MeasureHeight only bounds the wrapping area. Short text gives a rectangle narrower than
    // width.
    return QFontMetrics(font, &device).boundingRect(QRect(0, 0, width, MeasureHeight), TextFlags, text);
}

QRect movedTo(QRect rect, int x, int y)
{
    rect.moveTo(x, y);
    return rect;
}

} // namespace

InfoBoxRenderer::Layout InfoBoxRenderer::layout(const ModelInfoFile *settings)
{
    Layout l;
    l.width = setting(settings, "InfoBoxWidth", l.width, 16, MaxImageSide);
    l.iconWidth = setting(settings, "InfoBoxIconWidth", l.iconWidth, 0, 1024);
    l.marginTop = setting(settings, "InfoBoxMarginTop", l.marginTop, 0, 256);
    l.marginLeft = setting(settings, "InfoBoxMarginLeft", l.marginLeft, 0, 256);
    l.marginRight = setting(settings, "InfoBoxMarginRight", l.marginRight, 0, 256);
    l.marginBottom = setting(settings, "InfoBoxMarginBottom", l.marginBottom, 0, 256);
    l.iconTextMargin = setting(settings, "InfoBoxIconTextMargin", l.iconTextMargin, 0, 256);
    return l;
}

QString InfoBoxRenderer::iconPath(int icon)
{
    return QStringLiteral(":/Resources/icon_%1.png").arg(icon);
}

QImage InfoBoxRenderer::render(const Layout &layout, LayerInfoConfig *item)
{
    item->imageRect = QRect();
    item->labelRect = QRect();

    QFont font(item->fontFamily);
    font.setPointSize(qBound(1, item->fontSize, 256));
    font.setStyleStrategy(QFont::PreferAntialias);
    QFont boldFont = font;
    boldFont.setBold(true);
    const QColor textColor = colorOf(item->textColor, 1.0f);
    const QColor boxColor = colorOf(item->boxColor, item->boxColor[3]);

    // Icons come from the resources only, never from a path in the data.
    QImage icon;
    // With the defaults this is 200 - 10 - 10 = 180, or 122 once an icon's 48 plus its 10 px
    // margin are taken off.
    int textWidth = layout.width - layout.marginRight - layout.marginLeft;
    if (item->icon != 0) {
        const QImage original(iconPath(item->icon));
        if (!original.isNull() && layout.iconWidth > 0)
            icon = original.scaledToWidth(layout.iconWidth, Qt::SmoothTransformation);
        // The icon's column is reserved even when the resource fails to load.
        textWidth -= layout.iconTextMargin + layout.iconWidth;
    }
    // Keeps the measuring width positive when margins and icon use up the whole width.
    textWidth = qMax(1, textWidth);

    const bool hasLink = !item->linkFile.isEmpty();
    const QRect titleRect = measure(font, textWidth, item->title);
    const QRect linkRect = hasLink ? measure(boldFont, textWidth, item->linkLabel) : QRect();

    const int titleHeight = titleRect.height();
    int height = item->title.isEmpty()
        ? 0
        : layout.marginTop + titleHeight + layout.marginBottom;
    int width = layout.marginLeft + titleRect.width() + layout.marginRight;
    if (hasLink) {
        width = qMax(width, layout.marginLeft + linkRect.width() + layout.marginRight);
        // The title and link blocks each carry their own top and bottom margins. A title 30 high
        // and a link 20 high give 50 + 40 = 90.
        height += linkRect.height() + layout.marginBottom + layout.marginTop;
    }
    if (item->icon != 0) {
        // A null icon has height 0, so an icon that failed to load adds only margins here.
        height = qMax(height, layout.marginTop + icon.height() + layout.marginBottom);
        width += layout.iconTextMargin + layout.iconWidth;
    }
    width = qMin(width, MaxImageSide);
    height = qMin(height, MaxImageSide);
    // With no title, link or icon, the height stays 0, so the item gets a null image.
    if (width <= 0 || height <= 0)
        return QImage();

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Source mode replaces the transparent pixels with the box colour and its alpha, rather than
    // blending over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(boxColor);
    painter.setBrush(boxColor);
    painter.drawPolygon(roundedBox(width, height), Qt::OddEvenFill);

    // The icon and the text blend over the box.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    int columnX = layout.marginLeft;
    if (item->icon != 0) {
        painter.drawImage(layout.marginLeft, layout.marginTop, icon);
        columnX = layout.marginLeft + layout.iconWidth + layout.iconTextMargin;
    }

    painter.setPen(textColor);
    painter.setFont(font);
    if (!item->title.isEmpty())
        painter.drawText(movedTo(titleRect, columnX, layout.marginTop), TextFlags, item->title);
    // Without a title the label takes the title's place, inside the box.
    const int labelY = item->title.isEmpty()
        ? layout.marginTop
        : 2 * layout.marginTop + titleHeight + layout.marginBottom;
    // Without a link, linkRect is empty, so the label rectangle stays empty and is only moved.
    item->labelRect = movedTo(linkRect, columnX, labelY);
    if (hasLink && !item->linkLabel.isEmpty()) {
        painter.setFont(boldFont);
        painter.drawText(item->labelRect, TextFlags, item->linkLabel);
    }
    painter.end();

    item->imageRect = image.rect();
    return image;
}
