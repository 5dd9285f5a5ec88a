#ifndef LISTCOLORSCALE_H
#define LISTCOLORSCALE_H

#include "entrycolorscale.h"

// One entry of a list colour scale: a text and its colour.
struct ListColorScaleEntry
{
    QString value;
    QColor color;
};

// A colour scale of text-list fields: one colour per text.
class ListColorScale : public EntryColorScale<ListColorScaleEntry>
{
    Q_OBJECT

public:
    explicit ListColorScale(QObject *parent = nullptr);
    ~ListColorScale() override;

    int scaleType() const override { return List; }
    QColor color(const QVariant &value) const override;
    double textureCoordinate(const QVariant &value) const override;
    void autoScale(DataSummary *summary, int partitions) override;
    void copyTo(ColorScale *target) const override;

    QColor colorFor(const QString &text) const;
    void fillEntries(const QStringList &texts);

protected:
    QString valueOf(const QVariant &value) const override { return value.toString(); }
    QString recordValue(const QString &field) const override { return field; }
    QString recordField(const QString &value) const override { return value; }

private:
    int indexOf(const QString &text) const;

    const QStringList m_palette;
};

#endif // LISTCOLORSCALE_H
