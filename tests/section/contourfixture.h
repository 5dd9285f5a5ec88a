#ifndef CONTOURFIXTURE_H
#define CONTOURFIXTURE_H

#include "analysismodel.h"
#include "contourlinelayer.h"

#include <QColor>

#include <memory>

// Layer 1, "ground": one square of two triangles rising along x from the
// base height to the top.
inline void addSlope(AnalysisModel &model, double top, double base = 0.0)
{
    model.addNode(1, 0, 0, base);
    model.addNode(2, 1, 0, top);
    model.addNode(3, 1, 1, top);
    model.addNode(4, 0, 1, base);
    model.createElementLayer(1, QStringLiteral("ground"), nullptr);
    const int first[3] = {1, 2, 3};
    const int second[3] = {1, 3, 4};
    model.addElement(1, 203, 1, first);
    model.addElement(2, 203, 1, second);
}

// A model of the slope, finalized as an importer leaves it.
inline std::unique_ptr<AnalysisModel> slopeModel(double top, const QString &path = QStringLiteral("slope.dxf"),
                                                 double base = 0.0)
{
    auto model = std::make_unique<AnalysisModel>(path, 0, QString());
    addSlope(*model, top, base);
    model->finalizeModel();
    return model;
}

inline ContourLineLayer *addContourLayer(AnalysisModel &model, const QString &name, int span,
                                         const QColor &color = Qt::black, int width = 1)
{
    auto *layer = qobject_cast<ContourLineLayer *>(
        model.createVisualizationLayer(nullptr, ContourLineLayer::KindCode, name, {}, false));
    layer->setParameters(2, width, color, span);
    return layer;
}

// The line segments a contour layer holds.
inline int segmentCount(const ContourLineLayer *layer)
{
    return layer->usedElementCount();
}

#endif // CONTOURFIXTURE_H
