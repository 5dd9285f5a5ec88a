#include "ucdlayer.h"

#include "analysismodel.h"
#include "colorscale.h"
#include "datasummary.h"
#include "glwidget.h"
#include "ucddataset.h"

#include <QOpenGLContext>
#include <QtGui/qopengl.h>

namespace {

constexpr int AutoScalePartitions = 10;

} // namespace

UcdLayer::UcdLayer(AnalysisModel *model, DataSet *dataSet, int kindCode, int propertyNumber)
    : VisualizationLayer(model, shownDataSet(dataSet, kindCode), kindCode, propertyNumber)
    , m_ucdDataSet(dataSet)
{
    setDisplayCategory(UcdCategory);
    if (this->dataSet() && this->dataSet()->componentCount() > 0) {
        m_component = 0;
        scaleComponent(0, false);
    }
}

UcdLayer::~UcdLayer()
{
    dropTexture();
}

// An element layer on node values shows the element values derived from them, and a
// node layer on element values the node values.
DataSet *UcdLayer::shownDataSet(DataSet *given, int kindCode)
{
    auto *data = dynamic_cast<UcdDataSet *>(given);
    if (!data)
        return given;
    const int otherKind = kindCode == 8 ? 1 : 2;
    return data->kind() == otherKind ? data->derivedDataSet() : data;
}

void UcdLayer::scaleComponent(int component, bool keepExisting)
{
    if (colorScale()) {
        if (keepExisting)
            return;
    } else {
        adoptColorScale(ColorScale::createForFieldType(dataSet()->componentType(component)));
    }
    if (!colorScale())
        return;
    if (DataSummary *summary = dataSet()->summary(currentStep(), component))
        colorScale()->autoScale(summary, AutoScalePartitions);
}

// A data set without components leaves the layer without component and scale.
void UcdLayer::readSettings(const QStringList &fields)
{
    const int count = dataSet() ? dataSet()->componentCount() : 0;
    if (count == 0) {
        m_component = -1;
        return;
    }
    int component = fields.value(5).toInt() - 1;
    if (component < 0 || component >= count)
        component = 0;
    m_component = component;
    dataSet()->setCurrent(currentStep(), component);
    scaleComponent(component, keepsScaleOnRead());
    if (colorScale())
        colorScale()->readSettings(fields);
}

void UcdLayer::writeSettings(QStringList &fields)
{
    while (fields.size() < 13)
        fields << QString();
    fields[5] = QString::number(m_component + 1);
    if (colorScale())
        colorScale()->writeSettings(name() + QLatin1String("_CS"), fields);
}

bool UcdLayer::textureContextCurrent() const
{
    QOpenGLContext *current = QOpenGLContext::currentContext();
    return current && m_textureContext
        && (current == m_textureContext || QOpenGLContext::areSharing(current, m_textureContext));
}

void UcdLayer::dropTexture()
{
    if (m_texture != 0 && textureContextCurrent())
        glDeleteTextures(1, &m_texture);
    m_texture = 0;
    m_textureContext = nullptr;
}

// Runs before the model's display list is compiled, so the list records only the
// binding of the texture and never its upload.
void UcdLayer::prepareDraw(GLWidget *view)
{
    if (!view || !isVisible() || !colorScale())
        return;
    if (m_rebuildTexture || (m_texture != 0 && !textureContextCurrent())) {
        dropTexture();
        m_rebuildTexture = false;
    }
    if (m_texture != 0)
        return;
    m_texture = view->bindTexture(colorScale()->gradientImage());
    m_textureContext = QOpenGLContext::currentContext();
    ++m_uploadCount;
}

void UcdLayer::releaseTextures()
{
    dropTexture();
}

// Every plain layer, shown or hidden, is drawn in the colours of the layer's step.
void UcdLayer::draw(GLWidget *view)
{
    if (!isVisible() || !colorScale() || m_texture == 0 || !dataSet())
        return;
    dataSet()->setCurrent(currentStep(), m_component);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    for (int number : model()->elementLayers()) {
        ElementLayer *layer = model()->elementLayer(number);
        if (layer->displayCategory() == PlainCategory)
            layer->drawByValue(view, dataSet(), colorScale());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}
