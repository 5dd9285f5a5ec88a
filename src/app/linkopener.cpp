/*
 * Turns a link text from a data set into a local file and opens it. resolve finds the file on
 * disk, projectCopy extracts it from the model's project, and open asks for confirmation before
 * handing a runnable file to the desktop.
 */
#include "linkopener.h"

#include "analysismodel.h"
#include "datapath.h"
#include "kelvfileinterface.h"
#include "messageboxes.h"
#include "startup.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace LinkOpener {

QString resolve(const QString &folder, const QString &name)
{
    const QString normalized = DataPath::normalized(name);
    if (normalized.isEmpty())
        return QString();
    // An absolute link is used as it stands, but it must normalize to a path starting with '/' and
    // name an existing file.
    if (DataPath::isAbsolute(name)) {
        const QFileInfo file(normalized);
        if (!normalized.startsWith(QLatin1Char('/')) || !file.isFile())
            return QString();
        return file.absoluteFilePath();
    }
    // Relative links are resolved against folder; anything that is not an existing file gives an
    // empty string.
    const QString path = DataPath::resolve(folder, normalized);
    return QFileInfo(path).isFile() ? QFileInfo(path).absoluteFilePath() : QString();
}

QString projectCopy(MainWindow *owner, AnalysisModel *model, const QString &name)
{
    // Only relative links of a model in a project are looked up there; an empty result lets the
    // caller go on with other lookups.
    if (!model || !model->isInProject() || name.isEmpty() || DataPath::isAbsolute(name))
        return QString();
    KelvFileInterface importer(owner);
    if (!model->isFromEmbeddedProject())
        return importer.extractLinkedFileFromPath(model->projectPath(), name);
    QByteArray project;
    // An embedded project is first read into memory; if that fails, the empty result again lets
    // the caller search elsewhere.
    if (!readEmbeddedProject(project))
        return QString();
    return importer.extractLinkedFileFromData(project, model->projectPath(), name);
}

bool mayRun(const QString &path)
{
    static const QStringList runnable{"desktop", "sh", "exe", "bat", "cmd", "ps1",
                                      "vbs",     "js", "lnk", "scr", "msi"};
    const QFileInfo file(path);
    // The suffix match ignores case, so "RUN.BAT" counts.
    return file.isExecutable() || runnable.contains(file.suffix(), Qt::CaseInsensitive);
}

Result open(QWidget *parent, const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return Failed;
    if (mayRun(path)) {
        const QString text = QCoreApplication::translate("LinkOpener",
                                                         "Is it OK if the file \"%0\" is opened?")
                                 .arg(file.absoluteFilePath());
        // No is the default button, so a file that may run is opened only on an explicit Yes;
        // refusing gives Declined, not Failed.
        if (QMessageBox::question(parent, applicationTitle, text,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return Declined;
    }
    // Opened only reports that the desktop accepted the URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? Opened : Failed;
}

} // namespace LinkOpener
