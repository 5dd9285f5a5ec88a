/*
 * Declares the list colour scale: a ColorScale whose entries are text-colour pairs kept in
 * insertion order, with public helpers that look up a text's colour and refill the list from
 * texts.
 */
#ifndef LISTCOLORSCALE_H
#define LISTCOLORSCALE_H

#include "colorscale.h"

#include <vector>

// A colour scale of text-list fields: one colour per text.
class ListColorScale : public ColorScale
{
    Q_OBJECT

public:
    explicit ListColorScale(QObject *parent = nullptr);
    ~ListColorScale() override;

    int scaleType() const override { return List; }
    QColor color(const QVariant &value) const override;
    double textureCoordinate(const QVariant &value) const override;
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
    void setTransparency(int percent) override;
    void readSettings(const QStringList &fields) override;
    void writeSettings(const QString &name, QStringList &fields) override;
    void readElevations(const QStringList &fields) override;
    void writeElevations(QStringList &fields) const override;

    QColor colorFor(const QString &text) const;
    void fillEntries(const QStringList &texts);

private:
    // One list item: the text, matched exactly against a field's value, and its colour.
    struct Entry
    {
        QString text;
        QColor color;
    };

    int indexOf(const QString &text) const;
    // True for 0 up to count() - 1; every method that takes an index checks it first.
    bool validIndex(int i) const { return i >= 0 && i < count(); }

    // This order is both the display order and the texture order, and texts may repeat.
    std::vector<Entry> m_entries;
    // Set once in the constructor; fillEntries cycles through it.
    const QStringList m_palette;
};

#endif // LISTCOLORSCALE_H
