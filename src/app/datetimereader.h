#ifndef DATETIMEREADER_H
#define DATETIMEREADER_H

#include <QDateTime>
#include <QString>

#include <vector>

// Reads date, time and date-time texts of one format as UTC date-times, so no
// local daylight-saving gap makes a value unreadable. A time-only format reads
// on 1900-01-01, like Qt. Numeric formats are read by a compiled pattern,
// since Qt's reader takes tens of microseconds a value; others go to Qt.
class DateTimeReader
{
public:
    explicit DateTimeReader(const QString &format);

    // The invalid date-time when the text does not fit the format.
    QDateTime read(const QString &text) const;
    QString format() const { return m_format; }

private:
    enum Field { Literal, Year4, Year2, Month, Day, Hour, Minute, Second, Millisecond3, Millisecond };
    struct Token
    {
        Field field;
        QChar literal;
    };

    bool compile();
    QDateTime readCompiled(const QString &text) const;
    QDateTime readByQt(const QString &text) const;

    QString m_format;
    std::vector<Token> m_tokens;
    bool m_compiled = false;
};

#endif // DATETIMEREADER_H
