/*
 * Keeps an ordered list of text-colour pairs and maps a field's text to its colour or its texture
 * band by searching that list. Entries are filled from a text-list summary using a fixed palette,
 * edited by index, and read from and written to the settings and elevation field lists.
 * Transparency is stored on the scale and applied to colours as they enter through setColor,
 * addEntry, setTransparency and readElevations.
 */
#include "listcolorscale.h"

#include "stringlistdatasummary.h"

namespace {

// Returned for any text that is not in the list.
const QColor NoEntryColor(0, 0, 255);

} // namespace

// Thirteen palette colours, which fillEntries cycles through.
ListColorScale::ListColorScale(QObject *parent)
    : ColorScale(parent)
    , m_palette({QStringLiteral("#ff55ff"), QStringLiteral("#ffff00"), QStringLiteral("#00ff00"),
                 QStringLiteral("#ffaa00"), QStringLiteral("#00ffff"), QStringLiteral("#ff5500"),
                 QStringLiteral("#aaaa00"), QStringLiteral("#5555ff"), QStringLiteral("#00aa00"),
                 QStringLiteral("#aa5500"), QStringLiteral("#005500"), QStringLiteral("#0000ff"),
                 QStringLiteral("#ff0000")})
{
}

ListColorScale::~ListColorScale() = default;

QColor ListColorScale::color(const QVariant &value) const
{
    return colorFor(value.toString());
}

QColor ListColorScale::colorFor(const QString &text) const
{
    const int i = indexOf(text);
    return i < 0 ? NoEntryColor : m_entries[size_t(i)].color;
}

// A linear search; when texts repeat, the first match wins.
int ListColorScale::indexOf(const QString &text) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].text == text)
            return int(i);
    }
    return -1;
}

// The middle of the entry's band, so each text samples its own texel.
double ListColorScale::textureCoordinate(const QVariant &value) const
{
    if (m_entries.empty())
        return 0.0;
    // Unlisted text falls back to entry 0's band. With 4 entries, index 2 gives (2 + 0.5) / 4 =
    // 0.625.
    const int i = qMax(0, indexOf(value.toString()));
    return (i + 0.5) / count();
}

void ListColorScale::entry(int i, QVariant &value, QColor &color) const
{
    // An out-of-range index leaves value and color untouched.
    if (!validIndex(i))
        return;
    value = m_entries[size_t(i)].text;
    color = m_entries[size_t(i)].color;
}

QVariant ListColorScale::value(int i) const
{
    return validIndex(i) ? QVariant(m_entries[size_t(i)].text) : QVariant();
}

QColor ListColorScale::colorAt(int i) const
{
    return validIndex(i) ? m_entries[size_t(i)].color : QColor();
}

// List entries keep their place: the index given is the index returned.
int ListColorScale::setEntry(int i, const QVariant &value, const QColor &color)
{
    if (!validIndex(i))
        return -1;
    // The colour is stored as given, whereas setColor and addEntry pass theirs through the scale's
    // transparency.
    m_entries[size_t(i)] = {value.toString(), color};
    emit changed();
    return i;
}

int ListColorScale::setValue(int i, const QVariant &value)
{
    if (!validIndex(i))
        return -1;
    m_entries[size_t(i)].text = value.toString();
    emit changed();
    return i;
}

void ListColorScale::setColor(int i, const QColor &color)
{
    if (!validIndex(i))
        return;
    QColor stored = color;
    applyTransparency(stored, m_transparency);
    m_entries[size_t(i)].color = stored;
    emit changed();
}

int ListColorScale::addEntry(const QVariant &value, const QColor &color)
{
    QColor stored = color;
    applyTransparency(stored, m_transparency);
    m_entries.push_back({value.toString(), stored});
    emit changed();
    return count() - 1;
}

void ListColorScale::removeEntry(int i)
{
    if (!validIndex(i))
        return;
    // Later entries move down one index.
    m_entries.erase(m_entries.begin() + i);
    emit changed();
}

// Only a text-list summary names the texts; the partition count has no use.
void ListColorScale::autoScale(DataSummary *summary, int partitions)
{
    Q_UNUSED(partitions);
    if (const auto *list = dynamic_cast<const StringListDataSummary *>(summary))
        fillEntries(list->getStringList());
}

void ListColorScale::copyTo(ColorScale *target) const
{
    // Only the entries are copied, not the name or transparency; a target of another kind is left
    // unchanged.
    auto *list = qobject_cast<ListColorScale *>(target);
    if (!list)
        return;
    list->m_entries = m_entries;
    emit list->changed();
}

void ListColorScale::setTransparency(int percent)
{
    // An unchanged percent returns without touching colours or emitting.
    if (percent == m_transparency)
        return;
    m_transparency = percent;
    for (Entry &e : m_entries)
        applyTransparency(e.color, percent);
    emit changed();
}

void ListColorScale::readSettings(const QStringList &fields)
{
    // Field 6 holds the name, and an empty field keeps the current one.
    const QString nameField = fields.value(6);
    if (!nameField.isEmpty())
        setName(nameField);
}

void ListColorScale::writeSettings(const QString &name, QStringList &fields)
{
    setName(name);
    // Pads to seven fields so that index 6 exists; the scale also takes the name.
    while (fields.size() < 7)
        fields << QString();
    fields[6] = name;
}

void ListColorScale::readElevations(const QStringList &fields)
{
    const ElevationRecord record = parseElevationRecord(fields);
    setName(fields.value(1));
    // Entries are built aside and swapped in whole, and the record's transparency is stored
    // afterwards.
    std::vector<Entry> entries(size_t(record.count));
    for (int i = 0; i < record.count; ++i) {
        Entry &e = entries[size_t(i)];
        // Each entry spans four fields starting at index 3, with its text first.
        e.text = fields.value(3 + 4 * i);
        e.color = recordColor(fields, i);
        applyTransparency(e.color, record.transparency);
        // Per-entry alphas, when present, override the alpha that the transparency set.
        if (!record.alphas.isEmpty())
            e.color.setAlpha(record.alphas.at(i));
    }
    m_transparency = record.transparency;
    m_entries = std::move(entries);
    emit changed();
}

void ListColorScale::writeElevations(QStringList &fields) const
{
    // Writes the entry count first, then each entry, then a tail built from all the colours.
    fields << QString::number(count());
    QVector<QColor> colors;
    colors.reserve(count());
    for (const Entry &e : m_entries) {
        appendRecordEntry(fields, e.text, e.color);
        colors << e.color;
    }
    appendRecordTail(fields, colors);
}

void ListColorScale::fillEntries(const QStringList &texts)
{
    m_entries.clear();
    m_entries.reserve(size_t(texts.size()));
    // Entry i takes palette colour i mod 13, so the 14th text repeats the first colour. Palette
    // colours get no transparency here.
    for (int i = 0; i < texts.size(); ++i)
        m_entries.push_back({texts.at(i), QColor(m_palette.at(i % m_palette.size()))});
}
