#ifndef COLORSCALE_H
#define COLORSCALE_H

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DataSummary;
class QDomElement;

// Maps data values to colours. Owned by whoever creates it; travels by copy.
class ColorScale : public QObject
{
    Q_OBJECT

public:
    enum ScaleType { Numerical = 0, List = 1 };

    ~ColorScale() override;

    static ColorScale *create(int scaleType);
    static ColorScale *createForFieldType(int fieldType);
    static void applyTransparency(QColor &color, int percent);

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QPixmap getPixmap() const;
    // The gradient, highest value in the top row.
    const QImage &gradientImage() const { return m_gradientImage; }

    virtual int scaleType() const = 0;
    virtual bool hasEntries() const { return count() != 0; }
    virtual QColor color(const QVariant &value) const = 0;
    virtual double textureCoordinate(const QVariant &value) const = 0;
    virtual int count() const = 0;
    virtual void entry(int i, QVariant &value, QColor &color) const = 0;
    virtual QVariant value(int i) const = 0;
    virtual QColor colorAt(int i) const = 0;
    virtual int setEntry(int i, const QVariant &value, const QColor &color) = 0;
    virtual int setValue(int i, const QVariant &value) = 0;
    virtual void setColor(int i, const QColor &color) = 0;
    virtual int addEntry(const QVariant &value, const QColor &color) = 0;
    virtual void removeEntry(int i) = 0;
    virtual void autoScale(DataSummary *summary, int partitions) = 0;
    virtual void copyTo(ColorScale *target) const = 0;
    virtual void writeXml(QDomElement &parent) const;
    virtual void readXml(const QDomElement &element);
    virtual bool canBlendColor() const { return false; }
    virtual bool canSuppressUnderMinimum() const { return false; }
    virtual bool canSuppressOverMaximum() const { return false; }
    virtual bool blendColor() const { return false; }
    virtual bool noColorUnderMinimum() const { return false; }
    virtual bool noColorOverMaximum() const { return false; }
    virtual void setBlendColor(bool blend);
    virtual void setNoColorUnderMinimum(bool noColor);
    virtual void setNoColorOverMaximum(bool noColor);
    virtual int transparency() const { return m_transparency; }
    virtual void setTransparency(int percent) = 0;
    virtual void drawLegend(QPixmap *pixmap) const;
    // The settings line's name field; the numerical kind adds its range and flags.
    virtual void readSettings(const QStringList &fields);
    virtual void writeSettings(const QString &name, QStringList &fields);
    virtual void readElevations(const QStringList &fields) = 0;
    virtual void writeElevations(QStringList &fields) const = 0;

signals:
    void changed();

protected:
    explicit ColorScale(QObject *parent = nullptr);

    void setGradientImage(const QImage &image) { m_gradientImage = image; }

    // Elevations record: "90", name, count, then value, red, green, blue per
    // entry, then the transparency. Per-entry alpha follows only where it
    // differs from the transparency, so ramps with their own opacity survive.
    struct ElevationRecord
    {
        int count = 0;
        bool complete = false; // the record holds every field its count announces
        int transparency = 100;
        QVector<int> alphas;   // empty unless stored
    };
    static ElevationRecord parseElevationRecord(const QStringList &fields);
    static QColor recordColor(const QStringList &fields, int entry);
    void appendRecordEntry(QStringList &fields, const QString &value, const QColor &color) const;
    void appendRecordTail(QStringList &fields, const QVector<QColor> &colors) const;

    int m_transparency = 100;

private:
    QString m_name;
    QImage m_gradientImage;
};

#endif // COLORSCALE_H
