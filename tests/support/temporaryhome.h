#ifndef TEMPORARYHOME_H
#define TEMPORARYHOME_H

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

// HOME names an empty temporary folder while it lives, so that the home and
// Documents folders the program finds are the test's own. Settings keep their
// file: its place is fixed at the first use, made here if not before.
class TemporaryHome
{
public:
    TemporaryHome() : m_wasSet(qEnvironmentVariableIsSet("HOME")), m_saved(qgetenv("HOME"))
    {
        QSettings().fileName();
        qputenv("HOME", QFile::encodeName(m_dir.path()));
    }
    ~TemporaryHome()
    {
        if (m_wasSet)
            qputenv("HOME", m_saved);
        else
            qunsetenv("HOME");
    }
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_wasSet;
    QByteArray m_saved;
};

#endif // TEMPORARYHOME_H
