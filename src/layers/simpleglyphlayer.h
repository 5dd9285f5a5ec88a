#ifndef SIMPLEGLYPHLAYER_H
#define SIMPLEGLYPHLAYER_H

#include "simplelayer.h"
#include "unitglyph.h"

#include <QColor>

class LinePath;

// A lit solid per record, sized and coloured by value: spheres on points and along
// lines, cylinders and square prisms along lines. A glyph's triangles come from one
// unit mesh placed by a matrix; its material blends by the colour's alpha.
class SimpleGlyphLayer : public SimpleLayer
{
    Q_OBJECT

public:
    static constexpr int MinDivisions = 4;
    static constexpr int MaxDivisions = 40;

    // The unit glyph's list, before the model's list is begun.
    void prepareDraw(GLWidget *view) override;
    void draw(GLWidget *view) override;
    int colorField() const override { return m_colorField; }
    // Settings line: 5 colour field + 1, 6 to 12 the colour scale, 13 to 15 the fixed
    // colour, 16 fixed size, 17 divisions (spheres and cylinders), 19 scale factor,
    // 22 size field + 1.
    void readSettings(const QStringList &fields) override;
    void writeSettings(QStringList &fields) override;

    int sizeField() const { return m_sizeField; }
    double fixedSize() const { return m_fixedSize; }
    double scaleFactor() const { return m_scaleFactor; }
    QColor fixedColor() const { return m_fixedColor; }
    int divisionCount() const { return m_divisionCount; }
    void setSizeField(int field) { m_sizeField = field; }
    void setFixedSize(double size) { m_fixedSize = size; }
    void setScaleFactor(double factor) { m_scaleFactor = factor; }
    void setColorField(int field) { m_colorField = field; }
    void setFixedColor(const QColor &color) { m_fixedColor = color; }
    // Kept within 4 to 40.
    void setDivisionCount(int count);

    // A record's glyph size: its value times the factor (0 without a number), or the
    // fixed size.
    double recordSize(const SimpleObjData *records, int row) const;
    QColor recordColor(const SimpleObjData *records, int row) const;

protected:
    // hasDivisions: field 17 is the layer's; fillScale: a scale made for a new colour
    // field spreads over that field's values.
    SimpleGlyphLayer(AnalysisModel *model, DataSet *dataSet, int kindCode, int propertyNumber,
                     bool hasDivisions, bool fillScale);

    // The glyphs of one visible object: in the glyph state, blending set up. By default
    // the spans of a line object.
    virtual void drawObject(const ObjectRecords &object, const SearchFilter &filter);
    // A span of a depth record, and of a section record with the frames that turn the
    // downward vertical onto the line's direction at each end.
    virtual void drawDepthSpan(const Point3D &, const Point3D &, double, const QColor &, bool) {}
    virtual void drawSectionSpan(const Point3D &, const double *, const Point3D &, const double *,
                                 double, const QColor &, bool)
    {
    }
    // The unit mesh the kind places, of the layer's divisions where it has them.
    virtual GlyphMesh unitMesh(int divisions) const = 0;
    const UnitGlyph &glyph() const { return m_glyph; }

    // A glyph along a line: section records run from top to bottom, depth records from
    // a record's depth to the next one's (the last record has none).
    struct Span
    {
        int row;
        Point3D first, second;
        QVector3D firstDirection, secondDirection;
    };
    // The spans of a line object's records whose ends lie on the line and apart: to
    // draw, those the filter passes, ends found up to 1e-6 past the line's end; to box,
    // the selected ones, ends found on the line.
    std::vector<Span> spans(const ObjectRecords &object, const SearchFilter &filter,
                            bool selectedOnly) const;
    // The ends of the selected records' spans along line objects.
    BoundingBox selectedSpanBoundary() const;

private:
    StyleFields styleFields();
    void ensureGlyph();

    UnitGlyph m_glyph;
    bool m_hasDivisions;
    bool m_fillScale;
    int m_sizeField = -1;
    double m_fixedSize = 1.0;
    double m_scaleFactor = 1.0;
    int m_colorField = -1;
    QColor m_fixedColor = Qt::blue;
    int m_divisionCount = 20;
};

#endif // SIMPLEGLYPHLAYER_H
