#ifndef URLRECORDER_H
#define URLRECORDER_H

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// While it lives, records the file URLs handed to the desktop instead of opening them.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "handle"); }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public slots:
    void handle(const QUrl &url) { urls << url; }
};

#endif // URLRECORDER_H
