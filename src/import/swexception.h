#ifndef SWEXCEPTION_H
#define SWEXCEPTION_H

#include <QString>

// The one exception type: thrown by value, caught by reference.
class SwException
{
public:
    explicit SwException(const QString &message) : m_message(message) {}
    SwException(const SwException &other) = default;
    virtual ~SwException();

    QString message() const { return m_message; }

private:
    QString m_message;
};

#endif // SWEXCEPTION_H
