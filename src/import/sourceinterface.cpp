#include "sourceinterface.h"

#include "analysismodel.h"
#include "datapath.h"
#include "layerinfoconfig.h"
#include "mainwindow.h"
#include "marker.h"
#include "modelinfofile.h"
#include "swexception.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

SourceInterface::SourceInterface(MainWindow *owner)
    : m_owner(owner)
{
    if (!owner)
        return;
    connect(this, &CommandInterface::commandStarted, owner, &MainWindow::openOperation);
    connect(this, &CommandInterface::commandProcessed, owner, &MainWindow::processOperation);
    connect(this, &CommandInterface::commandFinished, owner,
            [owner](const QString &message) { owner->closeOperation(message); });
    connect(this, &CommandInterface::commandAborted, owner,
            [owner](const QString &message) { owner->closeOperation(message); });
}

SourceInterface::~SourceInterface()
{
    delete m_model;
}

bool SourceInterface::isMultiFileSource() const
{
    return false;
}

bool SourceInterface::isSupportedFile(const QString &) const
{
    return false;
}

void SourceInterface::throwNotReadableYet()
{
    throw SwException(tr("This kind of file cannot be read yet."));
}

QStringList SourceInterface::sourceFiles(const QString &path)
{
    QStringList files{path};
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QString prefix = name.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.');
    const int lastDot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = lastDot < 0 ? QString() : name.mid(lastDot + 1);
    const QString folder = info.absolutePath();

    // Names are compared as text, not as wildcard patterns: data names may hold '[' or '*'.
    const QStringList entries = QDir(folder).entryList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        if (entry.startsWith(prefix, Qt::CaseInsensitive) && !entry.endsWith(suffix))
            files << folder + QLatin1Char('/') + entry;
    }
    files << linkedFiles(path);
    return files;
}

// The existing files that the settings file's information boxes and markers link to.
// Links come from data: only relative paths that stay inside the folder are listed.
QStringList SourceInterface::linkedFiles(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString settingsPath = folder + QLatin1Char('/') + info.completeBaseName()
        + QLatin1String(".ini");
    QStringList files;
    if (!QFileInfo::exists(settingsPath))
        return files;
    AnalysisModel scratch(path, 0, QString());
    ModelInfoFile *settings = scratch.modelInfoFile();
    try {
        settings->load(settingsPath);
    } catch (const SwException &e) {
        qDebug("sourceFiles: %s", qPrintable(e.message()));
    }
    QStringList links;
    for (int i = 0; i < settings->textureModelCount(); ++i)
        links << settings->textureModelAt(i)->linkFile;
    for (int i = 0; i < scratch.markerCount(); ++i)
        links << scratch.marker(i)->linkFile();
    for (const QString &link : qAsConst(links)) {
        const QString resolved = link.isEmpty() ? QString() : DataPath::resolve(folder, link);
        if (!resolved.isEmpty())
            files << QDir::cleanPath(resolved);
    }
    return files;
}

// Visualization-settings files are not read or written yet.
void SourceInterface::saveVisualizationSettings(AnalysisModel *, const QString &path)
{
    qDebug("Visualization settings are not written yet: %s", qPrintable(path));
}

void SourceInterface::readWithModel(AnalysisModel *, const QString &)
{
}

void SourceInterface::parseVisualizationSettings(AnalysisModel *, QTextStream *)
{
    qDebug("Visualization settings are not read yet");
}

void SourceInterface::loadVisualizationFromArchive(AnalysisModel *, QuaZip *, const char *)
{
    qDebug("Visualization settings are not read yet");
}

void SourceInterface::loadVisualizationFile(AnalysisModel *, const QString &path)
{
    qDebug("Visualization settings are not read yet: %s", qPrintable(path));
}

void SourceInterface::readFileWithModel(const QString &path, int modelType)
{
    buildModel(path, modelType);
    handOverModel();
}

void SourceInterface::buildModel(const QString &path, int modelType)
{
    delete m_model;
    m_model = new AnalysisModel(path, modelType, QString());
    m_model->setSectionExportEnabled(true);
    try {
        readWithModel(m_model, path);
    } catch (...) {
        delete m_model;
        m_model = nullptr;
        throw;
    }
}

AnalysisModel *SourceInterface::takeModel()
{
    AnalysisModel *model = m_model;
    m_model = nullptr;
    return model;
}

void SourceInterface::handOverModel()
{
    AnalysisModel *model = takeModel();
    if (m_owner)
        m_owner->registerModel(model, nullptr, QIcon());
    else
        delete model;
}

bool SourceInterface::readArchiveEntry(QuaZip *archive, const char *password, QByteArray *data,
                                       qint64 maxSize)
{
    constexpr qint64 ChunkSize = qint64(1) << 20;
    if (!archive || !data || maxSize < 0)
        return false;
    QuaZipFileInfo64 info;
    if (!archive->getCurrentFileInfo(&info))
        return false;
    if (info.uncompressedSize > quint64(maxSize)) {
        qDebug("Archive entry too large: %s", qPrintable(info.name));
        return false;
    }
    QuaZipFile file(archive);
    if (!file.open(QIODevice::ReadOnly, password))
        return false;
    data->clear();
    data->reserve(int(qMin<quint64>(info.uncompressedSize, quint64(64) << 20)));
    QByteArray chunk(int(ChunkSize), Qt::Uninitialized);
    bool ok = true;
    // The declared size may lie: reading never passes the cap either.
    while (data->size() < maxSize) {
        const qint64 got = file.read(chunk.data(), qMin<qint64>(ChunkSize, maxSize - data->size()));
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        data->append(chunk.constData(), int(got));
    }
    if (ok && data->size() >= maxSize && !file.atEnd()) {
        qDebug("Archive entry too large: %s", qPrintable(info.name));
        ok = false;
    }
    file.close();
    return ok && file.getZipError() == UNZ_OK;
}
