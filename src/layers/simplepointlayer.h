#ifndef SIMPLEPOINTLAYER_H
#define SIMPLEPOINTLAYER_H

#include "simplelayer.h"

#include <QColor>

#include <vector>

// The records of a simple point data set as GL points on the points of the
// model's point layers: record i of an object on the object layer's point i,
// coloured by a component through the colour scale or in one fixed colour, sized
// by a component times a factor or at one fixed size.
class SimplePointLayer : public SimpleLayer
{
    Q_OBJECT

public:
    static const int KindCode = 1;

    SimplePointLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);

    void draw(GLWidget *view) override;
    int colorField() const override { return m_colorField; }
    // Settings line: 5 colour field + 1, 6 to 12 the colour scale, 13 to 15 the fixed
    // colour as fractions, 16 fixed size, 19 scale factor, 22 size field + 1.
    void readSettings(const QStringList &fields) override;
    void writeSettings(QStringList &fields) override;
    // The cached node colours go; the next draw rebuilds them.
    void update() override;
    BoundingBox getSelectedBoundary() const override;

    QColor fixedColor() const { return m_fixedColor; }
    double fixedSize() const { return m_fixedSize; }
    double scaleFactor() const { return m_scaleFactor; }
    int sizeField() const { return m_sizeField; }
    void setColorField(int field) { m_colorField = field; }
    void setFixedColor(const QColor &color) { m_fixedColor = color; }
    void setSizeField(int field) { m_sizeField = field; }
    void setFixedSize(double size) { m_fixedSize = size; }
    void setScaleFactor(double factor) { m_scaleFactor = factor; }

private:
    // Colours by value need a scale; without one the fixed colour stands.
    bool coloursByValue() const;
    void buildColorArray();
    void drawFixedSize(const std::vector<ObjectRecords> &objects, const SearchFilter &filter);
    void drawVariableSize(const std::vector<ObjectRecords> &objects, const SearchFilter &filter);
    void drawSelectionCubes(const std::vector<ObjectRecords> &objects, const SearchFilter &filter);

    QColor m_fixedColor = Qt::blue;
    int m_colorField = -1;
    double m_fixedSize = 1.5;
    double m_scaleFactor = 1.0;
    int m_sizeField = -1;
    // Red, green, blue and alpha per model node; empty until the next draw.
    std::vector<float> m_colors;
};

#endif // SIMPLEPOINTLAYER_H
