/*
 * Reads a Text node's string list and its FontStyle size, then creates one labelled node. The
 * origin, placed by the shape's transform, becomes node nodeOffset+1, and the layer entry carries
 * the text, a colour from the appearance's material and a point size derived from the style.
 */
#include "vrmltext.h"

#include "analysismodel.h"
#include "elementlayer.h"
#include "vrmlappearance.h"
#include "vrmlinterface.h"

#include <QColor>

#include <cmath>

VrmlText::VrmlText(VrmlInterface *reader)
    : VrmlGeometry(reader)
{
}

QString VrmlText::nodeTypeName() const
{
    return QStringLiteral("Text");
}

bool VrmlText::parseField(std::string_view field)
{
    if (field == "string") {
        // Each list value becomes a line, joined by line feeds: ["a" "b"] gives "a\nb"; a second
        // string field appends to the same text.
        m_reader->readList([this](std::string_view value) {
            if (!m_text.isEmpty())
                m_text += QLatin1Char('\n');
            m_text += VrmlInterface::unquoted(value);
        });
    } else if (QString::fromLatin1(field.data(), int(field.size()))
                   .compare(QLatin1String("fontStyle"), Qt::CaseInsensitive) == 0) {
        if (nextNodeIs("FontStyle"))
            parseFontStyle();
    }
    return true;
}

void VrmlText::parseFontStyle()
{
    // Only size is taken; other tokens up to the first "}" are passed over unread.
    for (std::string_view token = m_reader->nextToken(); !token.empty() && token != "}";
         token = m_reader->nextToken()) {
        if (token == "size")
            m_size = float(VrmlInterface::toDouble(m_reader->nextToken()));
    }
}

void VrmlText::createElements(AnalysisModel *model, int shapeNumber, int nodeOffset, int)
{
    double anchor[3] = {0.0, 0.0, 0.0};
    transformPoints(1, anchor);
    model->addNode(nodeOffset + 1, anchor[0], anchor[1], anchor[2]);
    ElementLayer *layer = elementLayer(model, shapeNumber);

    // White unless the appearance has a material; each of the material's components is clamped to
    // 0..1 for fromRgbF.
    QColor color = Qt::white;
    if (appearance() && appearance()->hasMaterial()) {
        float rgba[4];
        appearance()->colorRgba(rgba);
        color = QColor::fromRgbF(qBound(0.0f, rgba[0], 1.0f), qBound(0.0f, rgba[1], 1.0f),
                                 qBound(0.0f, rgba[2], 1.0f), qBound(0.0f, rgba[3], 1.0f));
    }
    // The size is scaled by 14 and rounded half up: size 1 gives 14, and 0.8 gives 11.2 + 0.5,
    // floored to 11.
    const float fontSize = float(std::floor(double(m_size) * 14.0 + 0.5));
    layer->addColorEntry(nodeOffset + 1, m_text, color, fontSize);
}
