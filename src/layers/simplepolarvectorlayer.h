#ifndef SIMPLEPOLARVECTORLAYER_H
#define SIMPLEPOLARVECTORLAYER_H

#include "simplelayer.h"
#include "unitglyph.h"

#include <QColor>

#include <memory>

// A vector per record of a point object, given by a horizontal angle from north
// towards east and a zenith angle from straight up, both in degrees, and a length;
// optionally with the vectors of every earlier step and lines joining a record's tips,
// and around each record's point a translucent sphere, a horizontal circle and a
// cross of the vector's length. The vector colour scale is the layer's own scale;
// the connecting line and the sphere have a scale each.
//
// Settings line (component fields hold component + 1, colours outside 13 to 15 are
// "#rrggbb", an empty field keeps the member):
//   4 horizontal-angle field, 5 vector colour field, 6 to 12 the vector colour scale,
//   13 to 15 fixed vector colour, 16 fixed length, 17 sphere divisions, 18 zenith-angle
//   field, 19 length scale, 20 draw switches (1 history, 2 connecting line, 4 sphere,
//   8 cross, 16 circle), 21 sphere alpha, 22 length field, 23 vector width field,
//   24 vector width scale, 25 fixed vector width, 26 to 28 offset x, y, z, 29 line
//   colour field, 30 line scale switches, 31 fixed line colour, 32 line width field,
//   33 line width scale, 34 fixed line width, 35 sphere colour field, 36 sphere scale
//   switches, 37 fixed sphere colour, 38 cross colour, 39 circle colour.
// Scale switches: 1 blend colours, 2 no colour under the minimum, 4 none over the
// maximum. The line and sphere scales' entries travel as colour-scale records named
// after the layer with "_LCS" and "_SCS", the vector scale's with "_CS".
class SimplePolarVectorLayer : public SimpleLayer
{
    Q_OBJECT

public:
    static const int KindCode = 32;
    static constexpr int MinWidth = 1;
    static constexpr int MaxWidth = 10;
    static constexpr int MinDivisions = 4;
    static constexpr int MaxDivisions = 80;
    static constexpr int CircleSegments = 40;

    SimplePolarVectorLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);
    ~SimplePolarVectorLayer() override;

    bool hasTimeSeries() const override;
    // The sphere's list, before the model's list is begun.
    void prepareDraw(GLWidget *view) override;
    void draw(GLWidget *view) override;
    int colorField() const override { return m_vectorColorField; }
    void readSettings(const QStringList &fields) override;
    void writeSettings(QStringList &fields) override;
    int timeStepCount() const override;
    QString timeStepName(int step) const override;
    void setTimeStep(int step) override { setCurrentStep(step); }
    int getTimeStep() const override { return currentStep(); }
    // Selected records never add to a box.
    BoundingBox getSelectedBoundary() const override { return BoundingBox(); }

    // The vector scale's record, then the line's and the sphere's, each when it has
    // entries; a record is routed to its scale by its name.
    QList<QStringList> colorScaleRecords() const override;
    QStringList colorScaleRecordNames() const override;
    void readColorScale(const QStringList &fields) override;

    // The tip of a vector of the length from p, turned by the zenith and then the
    // horizontal angle.
    static Point3D tip(const Point3D &p, double horizontalAngle, double zenithAngle,
                       double length);
    // A line width by value: the value times the scale within 1 to 10, fractions kept.
    static float recordWidth(double value, double scale);

    int hangleField() const { return m_hangleField; }
    int zangleField() const { return m_zangleField; }
    int lengthField() const { return m_lengthField; }
    double lengthScale() const { return m_lengthScale; }
    double fixedLength() const { return m_fixedLength; }
    bool showHistory() const { return m_showHistory; }
    int vectorColorField() const { return m_vectorColorField; }
    ColorScale *vectorColorScale() const { return colorScale(); }
    QColor fixedVectorColor() const { return m_fixedVectorColor; }
    int vectorWidthField() const { return m_vectorWidthField; }
    double vectorWidthScale() const { return m_vectorWidthScale; }
    int fixedVectorWidth() const { return m_fixedVectorWidth; }
    Point3D offset() const { return m_offset; }
    bool drawConnectingLine() const { return m_drawConnectingLine; }
    int lineColorField() const { return m_lineColorField; }
    ColorScale *lineColorScale() const { return m_lineColorScale.get(); }
    QColor fixedLineColor() const { return m_fixedLineColor; }
    int lineWidthField() const { return m_lineWidthField; }
    double lineWidthScale() const { return m_lineWidthScale; }
    int fixedLineWidth() const { return m_fixedLineWidth; }
    bool drawSphere() const { return m_drawSphere; }
    int sphereColorField() const { return m_sphereColorField; }
    ColorScale *sphereColorScale() const { return m_sphereColorScale.get(); }
    QColor fixedSphereColor() const { return m_fixedSphereColor; }
    int sphereAlpha() const { return m_sphereAlpha; }
    int sphereDivisionCount() const { return m_sphereDivisionCount; }
    bool drawXYAxis() const { return m_drawXYAxis; }
    QColor xyAxisColor() const { return m_xyAxisColor; }
    bool drawHorizontalCircle() const { return m_drawHorizontalCircle; }
    QColor horizontalCircleColor() const { return m_horizontalCircleColor; }

    void setHangleField(int field) { m_hangleField = field; }
    void setZangleField(int field) { m_zangleField = field; }
    void setLengthField(int field) { m_lengthField = field; }
    void setLengthScale(double scale) { m_lengthScale = scale; }
    void setFixedLength(double length) { m_fixedLength = length; }
    void setShowHistory(bool show) { m_showHistory = show; }
    void setVectorColorField(int field) { m_vectorColorField = field; }
    // The scales copy the given one; null changes nothing.
    void setVectorColorScale(const ColorScale *scale) { setColorScale(scale); }
    void setFixedVectorColor(const QColor &color) { m_fixedVectorColor = color; }
    void setVectorWidthField(int field) { m_vectorWidthField = field; }
    void setVectorWidthScale(double scale) { m_vectorWidthScale = scale; }
    // Truncated to a whole width within 1 to 10.
    void setVectorWidth(double width);
    void setOffset(const Point3D &offset) { m_offset = offset; }
    void setDrawConnectingLine(bool draw) { m_drawConnectingLine = draw; }
    void setLineColorField(int field) { m_lineColorField = field; }
    void setLineColorScale(const ColorScale *scale);
    void setFixedLineColor(const QColor &color) { m_fixedLineColor = color; }
    void setLineWidthField(int field) { m_lineWidthField = field; }
    void setLineWidthScale(double scale) { m_lineWidthScale = scale; }
    void setLineWidth(double width);
    void setDrawSphere(bool draw) { m_drawSphere = draw; }
    void setSphereColorField(int field) { m_sphereColorField = field; }
    void setSphereColorScale(const ColorScale *scale);
    void setFixedSphereColor(const QColor &color) { m_fixedSphereColor = color; }
    void setSphereAlpha(int alpha) { m_sphereAlpha = qBound(0, alpha, 255); }
    // Kept within 4 to 80.
    void setSphereDivisionCount(int count);
    void setDrawXYAxis(bool draw) { m_drawXYAxis = draw; }
    void setXYAxisColor(const QColor &color) { m_xyAxisColor = color; }
    void setDrawHorizontalCircle(bool draw) { m_drawHorizontalCircle = draw; }
    void setHorizontalCircleColor(const QColor &color) { m_horizontalCircleColor = color; }

    // The east-west and south-north cross of half-length r about c.
    static void drawXYAxisCross(const Point3D &c, double r, const QColor &color);
    // The horizontal circle of radius r about c, in 40 segments.
    static void drawHorizontalCircleAt(const Point3D &c, double r, const QColor &color);

private:
    struct Glyph;
    class LineBatch;
    // Tips by record key for the steps drawn last and now, the glyphs of the latest
    // step a record was drawn in, and the lines waiting to be sent.
    struct Tables;

    void drawSteps(int last, const SearchFilter &filter, Tables &tables, float width);
    void drawStep(int step, const SearchFilter &filter, Tables &tables);
    void drawGlyphs(const Tables &tables);
    // A role's scale made for its field's type, unless it has one; false when none can be.
    bool makeScale(int field, std::unique_ptr<ColorScale> &scale) const;
    void readRoleScale(const QStringList &fields, int fieldIndex, int switchIndex, int *field,
                       std::unique_ptr<ColorScale> &scale);
    void writeRoleScale(QStringList &fields, int fieldIndex, int switchIndex, int field,
                        const ColorScale *scale) const;

    int m_hangleField = 0;
    int m_zangleField = 0;
    int m_lengthField = -1;
    double m_lengthScale = 1.0;
    double m_fixedLength = 1.0;
    bool m_showHistory = false;
    int m_vectorColorField = -1;
    QColor m_fixedVectorColor = Qt::red;
    int m_vectorWidthField = -1;
    double m_vectorWidthScale = 1.0;
    int m_fixedVectorWidth = 1;
    Point3D m_offset;
    bool m_drawConnectingLine = false;
    int m_lineColorField = -1;
    std::unique_ptr<ColorScale> m_lineColorScale;
    QColor m_fixedLineColor = Qt::blue;
    int m_lineWidthField = -1;
    double m_lineWidthScale = 1.0;
    int m_fixedLineWidth = 1;
    bool m_drawSphere = false;
    int m_sphereColorField = -1;
    std::unique_ptr<ColorScale> m_sphereColorScale;
    QColor m_fixedSphereColor = Qt::blue;
    int m_sphereAlpha = 128;
    int m_sphereDivisionCount = 40;
    bool m_drawXYAxis = false;
    QColor m_xyAxisColor = Qt::black;
    bool m_drawHorizontalCircle = false;
    QColor m_horizontalCircleColor = Qt::black;

    UnitGlyph m_sphere;
};

#endif // SIMPLEPOLARVECTORLAYER_H
