#include "pointfilenumber.h"

#include <cmath>

namespace {

QByteArray latin1(const QByteArray &text)
{
    return text;
}

QByteArray latin1(const QString &text)
{
    return text.toLatin1();
}

// Spellings that toDouble does not take but other programs write.
bool namesNonFinite(QByteArray text)
{
    text = text.toLower();
    if (text.startsWith('+') || text.startsWith('-'))
        text.remove(0, 1);
    return text == "nan" || text == "inf" || text == "infinity" || text.startsWith("nan(")
        || text.startsWith("1.#");
}

template<typename Text>
bool readNumber(const Text &field, double *value)
{
    const Text text = field.trimmed();
    bool ok = false;
    // An overflowing exponent reads as an infinity that is not ok.
    const double number = text.toDouble(&ok);
    if (!std::isfinite(number))
        return false;
    *value = ok ? number : 0.0;
    return ok || !namesNonFinite(latin1(text));
}

} // namespace

bool PointFileNumber::read(const QByteArray &field, double *value)
{
    return readNumber(field, value);
}

bool PointFileNumber::read(const QString &field, double *value)
{
    return readNumber(field, value);
}
