/*
 * Holds the shared part of search conditions: the field and operator codes, their text renderings
 * and a helper that maps a comparison result to an answer for the ordering operators. The free
 * functions convert between plain values and the quoted text and parenthesised list forms that
 * subclasses and the condition dialog use.
 */
#include "datasearcher.h"

#include "dataset.h"

DataSearcher::DataSearcher(DataSet *owner)
    : m_owner(owner)
{
}

DataSearcher::~DataSearcher() = default;

void DataSearcher::setCondition(int fieldIndex, int operatorCode, const QString &valueText)
{
    m_fieldIndex = fieldIndex;
    m_operatorCode = operatorCode;
    // The subclass parses the stored value text through its own override.
    setValueText(valueText);
}

void DataSearcher::getCondition(int &fieldIndex, int &operatorCode, QString &valueText) const
{
    fieldIndex = m_fieldIndex;
    operatorCode = m_operatorCode;
    valueText = this->valueText();
}

QString DataSearcher::operatorText() const
{
    switch (m_operatorCode) {
    case Greater:
        return QStringLiteral(">");
    case GreaterOrEqual:
        return QStringLiteral(">=");
    case LessOrEqual:
        return QStringLiteral("<=");
    case Less:
        return QStringLiteral("<");
    case Equal:
        return QStringLiteral("==");
    case NotEqual:
        return QStringLiteral("!=");
    case Includes:
        return QStringLiteral("incl.");
    case NotIncludes:
        return QStringLiteral("not-incl.");
    default:
        return QString();
    }
}

QString DataSearcher::conditionText() const
{
    // With no field (-1) or no operator, the condition text is empty.
    if (m_fieldIndex == -1 || m_operatorCode == NoOperator)
        return QString();
    const QString field = m_owner ? m_owner->componentName(m_fieldIndex) : QString();
    // For example, field "Depth" with Greater and value 12 gives "[Depth] > 12".
    return QStringLiteral("[%0] %1 %2").arg(field).arg(operatorText()).arg(valueText());
}

// Only the sign of comparison matters: below zero means record before value, zero means equal,
// above zero means after.
bool DataSearcher::orderMatches(int comparison) const
{
    switch (m_operatorCode) {
    case Greater:
        return comparison > 0;
    case GreaterOrEqual:
        return comparison >= 0;
    case LessOrEqual:
        return comparison <= 0;
    case Less:
        return comparison < 0;
    case Equal:
        return comparison == 0;
    case NotEqual:
        return comparison != 0;
    default:
        return false;
    }
}

QString quoteText(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString unquoteText(const QString &text)
{
    // Text that doesn't both start and end with a quote comes back unchanged.
    if (!text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
        return text;
    // A lone quote counts as both starting and ending one, so it gives an empty string.
    if (text.size() < 2)
        return QString();
    return text.mid(1, text.size() - 2);
}

QStringList splitListText(const QString &text)
{
    QString inner = text;
    // Outer parentheses go first, then the outer quotes, then the text splits at the ","
    // separators; ("a","b") becomes a","b and then [a, b]. "()" gives one empty item.
    if (inner.startsWith(QLatin1Char('(')) && inner.endsWith(QLatin1Char(')')))
        inner = inner.mid(1, inner.size() - 2);
    return unquoteText(inner).split(QStringLiteral("\",\""), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString joinListText(const QStringList &list)
{
    QStringList quoted;
    quoted.reserve(list.size());
    for (const QString &item : list)
        quoted.append(quoteText(item));
    // For example, [a, b] gives ("a","b"), which splitListText turns back into the same list.
    return QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}
