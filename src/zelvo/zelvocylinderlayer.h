#ifndef ZELVOCYLINDERLAYER_H
#define ZELVOCYLINDERLAYER_H

#include "glyphlist.h"
#include "zelvovislayer.h"

#include <QColor>
#include <QDateTime>
#include <QList>

#include <memory>

// One cylinder per record of a Zelvo table, standing at the record's position and tilted
// by its angles, sized and coloured by fixed values or by columns, and played over the
// records' times when a time column is chosen.
class ZelvoCylinderLayer : public ZelvoVisLayer
{
    Q_OBJECT

public:
    static const int KindCode = 26;
    // The time column that stands for the records' own date-times.
    static const int DataTimeColumn = -6;

    ZelvoCylinderLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);
    ~ZelvoCylinderLayer() override;

    bool hasTimeSeries() const override;
    // Builds the unit glyph the draw places, once for its cross-section.
    void prepareDraw(GLWidget *view) override;
    void draw(GLWidget *view) override;
    int colorField() const override { return m_colorField; }
    void readSettings(const QStringList &fields) override;
    void writeSettings(QStringList &fields) override;
    int timeStepCount() const override { return m_times.size(); }
    QString timeStepName(int step) const override;
    void setTimeStep(int step) override;
    int getTimeStep() const override { return m_timeStep; }
    // The box of the selected records' glyphs.
    BoundingBox getSelectedBoundary() const override;

    int timeField() const { return m_timeField; }
    // Rebuilds the time list and goes back to its first step.
    void setTimeField(int column);
    bool showHistory() const { return m_showHistory; }
    void setShowHistory(bool on) { m_showHistory = on; }
    void setColorField(int column) { m_colorField = validColumn(column); }
    int objectColorField() const { return m_objectColorField; }
    void setObjectColorField(int column) { m_objectColorField = validColumn(column); }
    QColor fixedColor() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    int positionField() const { return m_positionField; }
    void setPositionField(int column) { m_positionField = validColumn(column); }
    double positionScale() const { return m_positionScale; }
    void setPositionScale(double scale) { m_positionScale = scale; }
    double basePosition() const { return m_basePosition; }
    void setBasePosition(double position) { m_basePosition = position; }
    int lengthField() const { return m_lengthField; }
    void setLengthField(int column) { m_lengthField = validColumn(column); }
    double lengthScale() const { return m_lengthScale; }
    void setLengthScale(double scale) { m_lengthScale = scale; }
    double length() const { return m_length; }
    void setLength(double length) { m_length = length; }
    // The radius of the cylinder, the width of the hexahedron.
    int sizeField() const { return m_sizeField; }
    void setSizeField(int column) { m_sizeField = validColumn(column); }
    double sizeScale() const { return m_sizeScale; }
    void setSizeScale(double scale) { m_sizeScale = scale; }
    double size() const { return m_size; }
    void setSize(double size) { m_size = size; }
    int radiusField() const { return m_sizeField; }
    void setRadiusField(int column) { setSizeField(column); }
    double radiusScale() const { return m_sizeScale; }
    void setRadiusScale(double scale) { m_sizeScale = scale; }
    double radius() const { return m_size; }
    void setRadius(double radius) { m_size = radius; }
    int divisionCount() const { return m_divisionCount; }
    // Kept within 4 to 40.
    void setDivisionCount(int count);
    QList<QDateTime> times() const { return m_times; }

    // Where a record's glyph stands: its first and second end and its size.
    struct Placement
    {
        Point3D first;
        Point3D second;
        double size = 0.0;
    };
    // False for a record outside the table.
    bool placement(int record, Placement *result) const;

protected:
    ZelvoCylinderLayer(AnalysisModel *model, DataSet *dataSet, int kindCode, int propertyNumber);

    // The cross-section: corners around the axis, the first at startAngle degrees.
    virtual int glyphSides() const { return m_divisionCount; }
    virtual double glyphStartAngle() const { return 0.0; }
    // The corner distance of a glyph of that size.
    virtual double glyphRadius(double size) const { return size; }
    // How far the glyph reaches sideways from its axis, for the selected boundary.
    virtual double boundaryReach(double size) const { return size; }
    // The division count's settings field, none for a fixed cross-section.
    virtual bool storesDivisionCount() const { return true; }

private:
    int validColumn(int column) const;
    double columnNumber(int column, int record) const;
    QColor recordColor(int record) const;
    bool timeWindow(QDateTime *from, QDateTime *to) const;
    void takeColorField(int column);
    // The unit glyph of the present cross-section, made anew when it changed.
    GlyphList &unitGlyph();

    int m_timeField = -1;
    bool m_showHistory = false;
    int m_colorField = -1;
    int m_objectColorField = -1;
    QColor m_color = Qt::blue;
    int m_positionField = -1;
    double m_positionScale = 1.0;
    double m_basePosition = 0.0;
    int m_lengthField = -1;
    double m_lengthScale = 1.0;
    double m_length = 1.0;
    int m_sizeField = -1;
    double m_sizeScale = 1.0;
    double m_size = 1.0;
    int m_divisionCount = 20;
    std::unique_ptr<GlyphList> m_glyph;
    int m_glyphSides = 0;
    QList<QDateTime> m_times;
    int m_timeStep = 0;
};

#endif // ZELVOCYLINDERLAYER_H
