#include "datasearcher.h"

DataSearcher::DataSearcher(DataSet *owner)
    : m_owner(owner)
{
}

DataSearcher::~DataSearcher() = default;

// Interim: no condition kind compares values yet, so nothing matches.
bool DataSearcher::match(const QVariant &) const
{
    return false;
}

void DataSearcher::setCondition(int fieldIndex, int operatorCode, const QString &valueText)
{
    m_fieldIndex = fieldIndex;
    m_operatorCode = operatorCode;
    setValueText(valueText);
}

QString quoteText(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString unquoteText(const QString &text)
{
    if (!text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
        return text;
    if (text.size() < 2)
        return QString();
    return text.mid(1, text.size() - 2);
}

QStringList splitListText(const QString &text)
{
    QString inner = text;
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
    return QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}
