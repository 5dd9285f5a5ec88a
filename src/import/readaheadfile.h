#ifndef READAHEADFILE_H
#define READAHEADFILE_H

#include <QByteArray>
#include <QFile>
#include <QIODevice>

// A read-only file that keeps a window of what follows the last read. Walking
// a zip directory seeks before every small header read; QFile turns each of
// those into system calls, this device answers them from the window.
class ReadAheadFile : public QIODevice
{
    Q_OBJECT

public:
    explicit ReadAheadFile(const QString &path, QObject *parent = nullptr);

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    bool fillWindow(qint64 position);

    QFile m_file;
    QByteArray m_window;
    qint64 m_windowStart = 0;
};

#endif // READAHEADFILE_H
