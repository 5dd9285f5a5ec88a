#ifndef ENTRYCOLORSCALE_H
#define ENTRYCOLORSCALE_H

#include "colorscale.h"

#include <vector>

// A colour scale kept as a list of entries, each a value and its colour. Entry is a
// struct with the members value and color; the kinds say how values are read and
// written and may reorder or redraw after an edit.
template <typename Entry>
class EntryColorScale : public ColorScale
{
public:
    using Value = decltype(Entry::value);

    int count() const override { return int(m_entries.size()); }

    void entry(int i, QVariant &value, QColor &color) const override
    {
        if (!validIndex(i))
            return;
        value = m_entries[size_t(i)].value;
        color = m_entries[size_t(i)].color;
    }

    QVariant value(int i) const override
    {
        return validIndex(i) ? QVariant(m_entries[size_t(i)].value) : QVariant();
    }

    QColor colorAt(int i) const override
    {
        return validIndex(i) ? m_entries[size_t(i)].color : QColor();
    }

    int setEntry(int i, const QVariant &value, const QColor &color) override
    {
        if (!validIndex(i))
            return -1;
        m_entries[size_t(i)] = {valueOf(value), color};
        return editedAt(i);
    }

    int setValue(int i, const QVariant &value) override
    {
        if (!validIndex(i))
            return -1;
        m_entries[size_t(i)].value = valueOf(value);
        return editedAt(i);
    }

    void setColor(int i, const QColor &color) override
    {
        if (!validIndex(i))
            return;
        m_entries[size_t(i)].color = withTransparency(color);
        edited();
    }

    int addEntry(const QVariant &value, const QColor &color) override
    {
        m_entries.push_back({valueOf(value), withTransparency(color)});
        return editedAt(count() - 1);
    }

    void removeEntry(int i) override
    {
        if (!validIndex(i))
            return;
        m_entries.erase(m_entries.begin() + i);
        edited();
    }

    void setTransparency(int percent) override
    {
        if (percent == m_transparency)
            return;
        m_transparency = percent;
        for (Entry &e : m_entries)
            applyTransparency(e.color, percent);
        edited();
    }

    void readElevations(const QStringList &fields) override
    {
        const ElevationRecord record = parseElevationRecord(fields);
        setName(fields.value(1));
        std::vector<Entry> entries(size_t(record.count));
        for (int i = 0; i < record.count; ++i) {
            Entry &e = entries[size_t(i)];
            e.value = recordValue(fields.value(3 + 4 * i));
            e.color = recordColor(fields, i);
            applyTransparency(e.color, record.transparency);
            if (!record.alphas.isEmpty())
                e.color.setAlpha(record.alphas.at(i));
        }
        m_transparency = record.transparency;
        m_entries = std::move(entries);
        edited();
    }

    void writeElevations(QStringList &fields) const override
    {
        fields << QString::number(count());
        QVector<QColor> colors;
        colors.reserve(count());
        for (const Entry &e : m_entries) {
            appendRecordEntry(fields, recordField(e.value), e.color);
            colors << e.color;
        }
        appendRecordTail(fields, colors);
    }

protected:
    explicit EntryColorScale(QObject *parent)
        : ColorScale(parent)
    {
    }

    // The value a variant gives, and the value an elevations-record field holds and back.
    virtual Value valueOf(const QVariant &value) const = 0;
    virtual Value recordValue(const QString &field) const = 0;
    virtual QString recordField(const Value &value) const = 0;
    // Puts the entry edited at index i in its place; returns where it went.
    virtual int placeEntry(int i) { return i; }
    // Follows every change of the entries, before changed() is emitted.
    virtual void entriesEdited() {}

    bool validIndex(int i) const { return i >= 0 && i < count(); }

    std::vector<Entry> m_entries;

private:
    QColor withTransparency(const QColor &color) const
    {
        QColor stored = color;
        applyTransparency(stored, m_transparency);
        return stored;
    }

    int editedAt(int i)
    {
        const int index = placeEntry(i);
        edited();
        return index;
    }

    void edited()
    {
        entriesEdited();
        emit changed();
    }
};

#endif // ENTRYCOLORSCALE_H
