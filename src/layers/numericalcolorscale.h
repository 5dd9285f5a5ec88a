/*
 * Declares a ColorScale that maps numbers to colours through a list of Elevation entries, each
 * holding a value and a colour. Indexed reads and edits work on m_entries. The generate functions
 * refill that list from a range and a partition count. Three flags choose whether colours blend
 * between neighbouring entries and whether values below the first or above the last entry get no
 * colour. The two free functions draw legends, one from a low and high colour over a range and one
 * from an entry list, so a legend can be drawn without a scale object.
 */
#ifndef NUMERICALCOLORSCALE_H
#define NUMERICALCOLORSCALE_H

#include "colorscale.h"
#include "elevation.h"

#include <vector>

// A colour scale of value thresholds, optionally blended between entries.
class NumericalColorScale : public ColorScale
{
    Q_OBJECT

public:
    // Generation and settings lines never make more partitions than this.
    static constexpr int MaxPartitions = 1000;
    static constexpr int GradientWidth = 16;
    static constexpr int GradientHeight = 128;

    explicit NumericalColorScale(QObject *parent = nullptr);
    ~NumericalColorScale() override;

    // Identifies the scale as numerical, unlike the scale types that take other value kinds.
    int scaleType() const override { return Numerical; }
    QColor color(const QVariant &value) const override;
    double textureCoordinate(const QVariant &value) const override;
    // The vector's size_t count is narrowed to int to match the indexed interface used by the base
    // class.
    int count() const override { return int(m_entries.size()); }
    void entry(int i, QVariant &value, QColor &color) const override;
    QVariant value(int i) const override;
    QColor colorAt(int i) const override;
    int setEntry(int i, const QVariant &value, const QColor &color) override;
    int setValue(int i, const QVariant &value) override;
    void setColor(int i, const QColor &color) override;
    int addEntry(const QVariant &value, const QColor &color) override;
    void removeEntry(int i) override;
    void autoScale(DataSummary *summary, int partitions) override;
    void copyTo(ColorScale *target) const override;
    void writeXml(QDomElement &parent) const override;
    void readXml(const QDomElement &element) override;
    // Blending and both kinds of suppression are always offered by this scale, so callers can
    // enable the matching options unconditionally.
    bool canBlendColor() const override { return true; }
    bool canSuppressUnderMinimum() const override { return true; }
    bool canSuppressOverMaximum() const override { return true; }
    bool blendColor() const override { return m_blendColor; }
    bool noColorUnderMinimum() const override { return m_noColorUnderMinimum; }
    bool noColorOverMaximum() const override { return m_noColorOverMaximum; }
    void setBlendColor(bool blend) override;
    void setNoColorUnderMinimum(bool noColor) override;
    void setNoColorOverMaximum(bool noColor) override;
    void setTransparency(int percent) override;
    void drawLegend(QPixmap *pixmap) const override;
    void readSettings(const QStringList &fields) override;
    void writeSettings(const QString &name, QStringList &fields) override;
    void readElevations(const QStringList &fields) override;
    void writeElevations(QStringList &fields) const override;

    QColor colorFor(double value, bool blend) const;
    void generate(double minimum, double maximum, int partitions, int preset);
    void generateContinuous(double minimum, double maximum, int partitions, const QColor &low,
                            const QColor &high, double lowOpacity, double highOpacity);
    void rebuildPixmap();
    void sortEntries();
    void clearEntries();
    void drawGeneratedLegend(QPixmap *pixmap, double minimum, double maximum, int partitions,
                             bool blend) const;

private:
    int sortKeeping(int index);
    void entriesChanged();
    std::vector<Elevation> presetEntries(double minimum, double maximum, int partitions) const;
    // Reads front() and back() of m_entries, so these two must only be called when m_entries holds
    // at least one entry.
    double firstValue() const { return m_entries.front().value; }
    double lastValue() const { return m_entries.back().value; }
    double position(double value) const;
    int upperIndex(double value) const;
    // Accepts 0 to count()-1; for example, with 3 entries, index 3 and index -1 are both rejected.
    bool validIndex(int i) const { return i >= 0 && i < count(); }

    // The thresholds in stored order; m_ascending tells whether that order is ascending.
    std::vector<Elevation> m_entries;
    bool m_ascending = true; // lets look-ups bisect; records may keep any order
    bool m_noColorUnderMinimum = false;
    bool m_noColorOverMaximum = false;
    // Blending starts on, while both kinds of suppression start off, so a new scale colours every
    // value.
    bool m_blendColor = true;
};

void drawContinuousLegend(QPixmap *pixmap, const QColor &low, const QColor &high, double minimum,
                          double maximum, int partitions, bool blend);
void drawElevationLegend(QPixmap *pixmap, const std::vector<Elevation> &entries, bool blend);

#endif // NUMERICALCOLORSCALE_H
