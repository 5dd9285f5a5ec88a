/*
 * Stores a text column: each added text becomes a row that has a value only when the text is not
 * empty, and the text is then fed to the summary. Subclasses pass in a summary of their own and
 * can call appendText to store a row without the summary step.
 */
#include "zelvostringfield.h"

#include "stringdatasummary.h"

ZelvoStringField::ZelvoStringField(int index, const QString &name, bool flag)
    : ZelvoStringField(index, name, flag, std::make_unique<StringDataSummary>())
{
}

ZelvoStringField::ZelvoStringField(int index, const QString &name, bool flag,
                                   std::unique_ptr<DataSummary> summary)
    : ZelvoField(index, name, flag, std::move(summary))
{
}

void ZelvoStringField::addValue(const QString &text)
{
    appendText(text);
    m_summary->addValue(text);
}

void ZelvoStringField::appendText(const QString &text)
{
    // An empty text still adds a row, marked as having no value, so row numbers stay aligned with
    // other columns.
    appendRow(!text.isEmpty());
    m_texts.push_back(text);
}

QVariant ZelvoStringField::getValue(int row) const
{
    return isRow(row) ? QVariant(m_texts[std::size_t(row)]) : QVariant();
}

QString ZelvoStringField::getText(int row) const
{
    return isRow(row) ? m_texts[std::size_t(row)] : QString();
}

void ZelvoStringField::reserveValues(int capacity)
{
    m_texts.reserve(std::size_t(capacity));
}
