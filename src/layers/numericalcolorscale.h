#ifndef NUMERICALCOLORSCALE_H
#define NUMERICALCOLORSCALE_H

#include "elevation.h"
#include "entrycolorscale.h"

#include <vector>

// A colour scale of value thresholds, optionally blended between entries.
class NumericalColorScale : public EntryColorScale<Elevation>
{
    Q_OBJECT

public:
    // Generation and settings lines never make more partitions than this.
    static constexpr int MaxPartitions = 1000;
    static constexpr int GradientWidth = 16;
    static constexpr int GradientHeight = 128;

    explicit NumericalColorScale(QObject *parent = nullptr);
    ~NumericalColorScale() override;

    int scaleType() const override { return Numerical; }
    QColor color(const QVariant &value) const override;
    double textureCoordinate(const QVariant &value) const override;
    void autoScale(DataSummary *summary, int partitions) override;
    void copyTo(ColorScale *target) const override;
    void writeXml(QDomElement &parent) const override;
    void readXml(const QDomElement &element) override;
    bool canBlendColor() const override { return true; }
    bool canSuppressUnderMinimum() const override { return true; }
    bool canSuppressOverMaximum() const override { return true; }
    bool blendColor() const override { return m_blendColor; }
    bool noColorUnderMinimum() const override { return m_noColorUnderMinimum; }
    bool noColorOverMaximum() const override { return m_noColorOverMaximum; }
    void setBlendColor(bool blend) override;
    void setNoColorUnderMinimum(bool noColor) override;
    void setNoColorOverMaximum(bool noColor) override;
    void drawLegend(QPixmap *pixmap) const override;
    void readSettings(const QStringList &fields) override;
    void writeSettings(const QString &name, QStringList &fields) override;

    QColor colorFor(double value, bool blend) const;
    void generate(double minimum, double maximum, int partitions, int preset);
    void generateContinuous(double minimum, double maximum, int partitions, const QColor &low,
                            const QColor &high, double lowOpacity, double highOpacity);
    void rebuildPixmap();
    void sortEntries();
    void clearEntries();
    void drawGeneratedLegend(QPixmap *pixmap, double minimum, double maximum, int partitions,
                             bool blend) const;

protected:
    double valueOf(const QVariant &value) const override { return value.toDouble(); }
    double recordValue(const QString &field) const override { return field.toDouble(); }
    QString recordField(const double &value) const override
    {
        return QString::number(value, 'g', 6);
    }
    int placeEntry(int i) override { return sortKeeping(i); }
    void entriesEdited() override;

private:
    // Sets one of the drawing switches; a change redraws the gradient.
    void setFlag(bool &flag, bool on);
    int sortKeeping(int index);
    void entriesChanged();
    std::vector<Elevation> presetEntries(double minimum, double maximum, int partitions) const;
    double firstValue() const { return m_entries.front().value; }
    double lastValue() const { return m_entries.back().value; }
    double position(double value) const;
    int upperIndex(double value) const;

    bool m_ascending = true; // lets look-ups bisect; records may keep any order
    bool m_noColorUnderMinimum = false;
    bool m_noColorOverMaximum = false;
    bool m_blendColor = true;
};

void drawContinuousLegend(QPixmap *pixmap, const QColor &low, const QColor &high, double minimum,
                          double maximum, int partitions, bool blend);
void drawElevationLegend(QPixmap *pixmap, const std::vector<Elevation> &entries, bool blend);

#endif // NUMERICALCOLORSCALE_H
