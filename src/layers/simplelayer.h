#ifndef SIMPLELAYER_H
#define SIMPLELAYER_H

#include "visualizationlayer.h"

#include <QSet>
#include <QString>

#include <vector>

class ColorScale;
class SimpleDataSet;
class SimpleObjData;
class SimpleStepData;

// A styled layer of a simple-form data set: every object of the form is a plain
// layer of the model of the same name, and the object's table in the layer's step
// holds the records the layer draws on it.
class SimpleLayer : public VisualizationLayer
{
    Q_OBJECT

public:
    SimpleLayer(AnalysisModel *model, DataSet *dataSet, int kindCode, int propertyNumber);

    // Null when the data set is not of a simple form.
    SimpleDataSet *simpleDataSet() const { return m_simpleDataSet; }

    // The position at a distance along a line layer; false for a layer that is no
    // line layer or a distance past the end. Layers placing many records build one
    // LinePath instead.
    static bool pointAtDistance(const ElementLayer *lineLayer, double distance, Point3D &point);
    static bool pointAndDirectionAtDistance(const ElementLayer *lineLayer, double distance,
                                            Point3D &point, QVector3D &direction);

protected:
    // One object's records: its plain layer and its table in the step.
    struct ObjectRecords
    {
        ElementLayer *layer;
        const SimpleObjData *records;
    };

    // The "show search result only" switch of the data set for one draw: the rows of
    // the search result in the step, looked up once per draw.
    class SearchFilter
    {
    public:
        SearchFilter() = default;
        SearchFilter(const DataSet &dataSet, int step, const SimpleStepData &stepData);

        bool isOn() const { return m_on; }
        // With the switch on, an object without a search result shows nothing.
        bool showsObject(const QString &name) const { return !m_on || m_objects.contains(name); }
        bool accepts(int globalRow) const
        {
            return !m_on
                || (globalRow >= 0 && size_t(globalRow) < m_rows.size() && m_rows[size_t(globalRow)]);
        }

    private:
        bool m_on = false;
        QSet<QString> m_objects;
        std::vector<bool> m_rows;
    };

    // The layer's step, read only: null when the data set has no such step.
    const SimpleStepData *currentStepData() const { return stepDataAt(currentStep()); }
    const SimpleStepData *stepDataAt(int step) const;
    // The plain layers of the model in ascending property number that have a table
    // in the step; hidden ones only when asked for.
    std::vector<ObjectRecords> objectLayers(const SimpleStepData *step, bool visibleOnly) const;
    SearchFilter searchFilter(const SimpleStepData *step) const;
    // Records that have a point of the object's layer: the others have no place.
    static int placedRecordCount(const ObjectRecords &object);
    // The distance along its line of a depth record, or of a section record's
    // interval (mode 0 its top, 2 its bottom, any other its middle); false for a
    // record of point data or outside the table.
    static bool recordDepth(const SimpleObjData *records, int row, int sectionMode,
                            double *depth);

    // Scale ends at whole steps around the values, the step a half, one or two
    // powers of ten; values all alike get one unit either side.
    struct RoundedRange
    {
        double minimum = 0.0;
        double maximum = 0.0;
        int divisions = 0;
    };
    static RoundedRange roundedRange(double low, double high);
    // A scale value as a label: digits decimals (clamped to 0..15), or the nearest
    // whole number for 0.
    static QString labelText(double value, int digits);

    // A record's colour: its field through the scale, or the fixed colour without a field
    // or a scale. A numerical scale reads the field's number in place: copying the text
    // for every record would cost more than the colour.
    static QColor fieldColor(const ColorScale *scale, const SimpleObjData *records, int row,
                             int field, const QColor &fixed);
    // The colour as the current GL colour, alpha included.
    static void sendColor(const QColor &color);
    // A record's size: its field's number times the factor, or the fixed size without a field.
    static double fieldSize(const SimpleObjData *records, int row, int field, double fixed,
                            double factor);

    // Settings numbers: reals with 6 significant digits.
    static QString realText(double value);
    // A colour as red, green and blue fractions in three fields from first.
    static void writeColorFields(QStringList &fields, int first, const QColor &color);
    // The colour of three fraction fields, opaque; an empty field reads as 0.
    static QColor colorOfFields(const QStringList &fields, int first);

    // The style fields that every layer sized and coloured by value shares: 5 colour
    // field + 1, 6 to 12 the colour scale, 13 to 15 the fixed colour, 16 fixed size,
    // 19 scale factor, 22 size field + 1. The members are the layer's own.
    struct StyleFields
    {
        int &colorField;
        QColor &fixedColor;
        double &fixedSize;
        double &scaleFactor;
        int &sizeField;
    };
    // fillScale: a scale made for a new colour field spreads over its values. The
    // layer's scale then reads fields 6 to 12, which no other field changes.
    void readStyleFields(const QStringList &fields, const StyleFields &style, bool fillScale);
    void writeStyleFields(QStringList &fields, const StyleFields &style) const;

    // A component field of the settings line holds component + 1: 0 (also empty or
    // no number) keeps the current component, one out of range becomes component 0,
    // and a data set without components leaves none (-1).
    int componentOfField(const QString &text, int current) const;
    // Makes the layer's scale for the component's type, spread over the component's
    // values in the layer's step when fill is set. False, and no scale, for a type
    // that no scale can colour.
    bool makeColorScale(int component, bool fill);

private:
    SimpleDataSet *m_simpleDataSet;
};

#endif // SIMPLELAYER_H
