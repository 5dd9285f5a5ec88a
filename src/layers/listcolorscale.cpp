#include "listcolorscale.h"

#include "stringlistdatasummary.h"

namespace {

const QColor NoEntryColor(0, 0, 255);

} // namespace

ListColorScale::ListColorScale(QObject *parent)
    : EntryColorScale(parent)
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

int ListColorScale::indexOf(const QString &text) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].value == text)
            return int(i);
    }
    return -1;
}

// The middle of the entry's band, so each text samples its own texel.
double ListColorScale::textureCoordinate(const QVariant &value) const
{
    if (m_entries.empty())
        return 0.0;
    const int i = qMax(0, indexOf(value.toString()));
    return (i + 0.5) / count();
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
    auto *list = qobject_cast<ListColorScale *>(target);
    if (!list)
        return;
    list->m_entries = m_entries;
    emit list->changed();
}

void ListColorScale::fillEntries(const QStringList &texts)
{
    m_entries.clear();
    m_entries.reserve(size_t(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        m_entries.push_back({texts.at(i), QColor(m_palette.at(i % m_palette.size()))});
}
