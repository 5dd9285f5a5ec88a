#include "sourceinterface.h"

#include "analysismodel.h"
#include "contourlinelayer.h"
#include "datapath.h"
#include "fieldescape.h"
#include "layerinfoconfig.h"
#include "mainwindow.h"
#include "marker.h"
#include "modelinfofile.h"
#include "savefile.h"
#include "swexception.h"
#include "textcodec.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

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

void SourceInterface::showError(const QString &message) const
{
    if (m_owner)
        m_owner->showErrorMessage(message);
    else
        qDebug("%s", qPrintable(message));
}

void SourceInterface::throwNotReadableYet()
{
    throw SwException(tr("This kind of file cannot be read yet."));
}

void SourceInterface::leaveSettingsUntouched(const QString &path)
{
    qDebug("Visualization settings of this kind are not written yet: %s", qPrintable(path));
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

void SourceInterface::saveVisualizationSettings(AnalysisModel *model, const QString &path)
{
    QString text = settingsPreamble(path);
    const QList<int> numbers = model->elementLayers();
    for (int number : numbers) {
        auto *layer = qobject_cast<VisualizationLayer *>(model->elementLayer(number));
        if (layer && layer->displayCategory() == ElementLayer::ContourCategory)
            text += settingsLine(layer, {QStringLiteral("0"), QStringLiteral("0")});
    }
    writeSettingsFile(path, text);
}

QString SourceInterface::settingsPreamble(const QString &path) const
{
    QStringList oldLines;
    if (QFileInfo::exists(path)) {
        QByteArray bytes;
        if (!readSettingsFile(path, &bytes))
            throw SwException(tr("Cannot write the visualization file."));
        oldLines = TextCodec::decodeSettings(bytes).split(QLatin1Char('\n'));
        if (oldLines.last().isEmpty())
            oldLines.removeLast();
    }

    QString text;
    for (QString line : qAsConst(oldLines)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty() && !isCommentLine(line))
            text += QLatin1Char('#');
        text += line + QLatin1Char('\n');
    }
    const QDateTime time = m_saveTime.isValid() ? m_saveTime : QDateTime::currentDateTime();
    text += QLatin1String("#\n# saved at ") + time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))
        + QLatin1String("\n#\n");
    return text;
}

void SourceInterface::writeSettingsFile(const QString &path, const QString &text)
{
    QString error;
    if (!SaveFile::write(path, TextCodec::encodeSettings(text), &error)) {
        qDebug("Visualization settings not written: %s", qPrintable(error));
        throw SwException(tr("Cannot write the visualization file."));
    }
}

QString SourceInterface::settingsLine(VisualizationLayer *layer, const QStringList &afterName)
{
    QStringList fields{QString::number(layer->kindCode()), FieldEscape::escape(layer->getName())};
    fields << afterName;
    while (fields.size() < SettingsFieldCount)
        fields << QString();
    layer->writeSettings(fields);
    fields[6] = FieldEscape::escape(fields.at(6));
    QString line;
    for (int i = 0; i < SettingsFieldCount; ++i)
        line += fields.at(i) + QLatin1Char(',');
    return line + QLatin1Char('\n');
}

QString SourceInterface::recordLine(QStringList record)
{
    if (record.size() > 1)
        record[1] = FieldEscape::escape(record.at(1));
    return record.join(QLatin1Char(',')) + QLatin1String(",\n");
}

bool SourceInterface::isCommentLine(const QString &line)
{
    return line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}

void SourceInterface::readWithModel(AnalysisModel *, const QString &)
{
}

// Lines are judged raw: " #x" is a layer line whose kind reads as 0. Only contour
// layers need no data set, so they are the only kind this reader creates.
void SourceInterface::parseVisualizationSettings(AnalysisModel *model, QTextStream *stream)
{
    int created = 0;
    while (!stream->atEnd()) {
        const QString line = stream->readLine();
        if (line.isEmpty() || isCommentLine(line))
            continue;
        QStringList fields = line.split(QLatin1Char(','));
        while (fields.size() < SettingsFieldCount)
            fields << QString();
        const int kind = fields.at(0).toInt();
        if (kind != ContourLineLayer::KindCode) {
            qDebug("Visualization layer of kind %s ignored", qPrintable(fields.at(0)));
            continue;
        }
        if (created == MaxSettingsLayers) {
            qDebug("Visualization file holds more than %d layers: the rest are ignored",
                   MaxSettingsLayers);
            return;
        }
        fields[1] = FieldEscape::unescape(fields.at(1));
        VisualizationLayer *layer =
            model->createVisualizationLayer(nullptr, kind, fields.at(1), QStringList(), false);
        if (!layer)
            continue;
        ++created;
        layer->readSettings(fields);
    }
}

void SourceInterface::loadVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                                   const char *password)
{
    loadArchiveSettings(model, archive, password,
                        DataPath::withoutSuffix(model->filePath()) + QLatin1String("_vis.ini"));
}

void SourceInterface::loadDataVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                                       const char *password)
{
    if (model->dataSetCount() > 0)
        loadArchiveSettings(model, archive, password,
                            DataPath::visualizationFileOf(model->filePath()));
}

void SourceInterface::loadArchiveSettings(AnalysisModel *model, QuaZip *archive,
                                          const char *password, const QString &entryName)
{
    if (!archive || !archive->setCurrentFile(entryName, QuaZip::csInsensitive))
        return;
    QByteArray data;
    if (!readArchiveEntry(archive, password, &data, MaxSettingsFileSize))
        return;
    QString text = TextCodec::decodeSettings(data);
    data = QByteArray();
    QTextStream stream(&text, QIODevice::ReadOnly);
    parseVisualizationSettings(model, &stream);
}

void SourceInterface::loadVisualizationFile(AnalysisModel *model, const QString &path)
{
    const QString stem = DataPath::withoutSuffix(path);
    const QString folder = QFileInfo(path).absolutePath();
    const QString name = DataPath::fileName(stem);
    QString found = DataPath::resolve(folder, name + QLatin1String("_vis.ini"));
    if (found.isEmpty())
        found = DataPath::resolve(folder, name + QLatin1String("_vis.csv"));
    if (found.isEmpty())
        return;
    QByteArray bytes;
    if (!readSettingsFile(found, &bytes))
        throw SwException(tr("Cannot open the visualization file."));
    QString text = TextCodec::decodeSettings(bytes);
    bytes = QByteArray();
    QTextStream stream(&text, QIODevice::ReadOnly);
    parseVisualizationSettings(model, &stream);
}

bool SourceInterface::readSettingsFile(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > MaxSettingsFileSize) {
        qDebug("Visualization file too large: %s", qPrintable(path));
        return false;
    }
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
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

QString SourceInterface::settingsPath(const QString &path)
{
    const int nameStart =
        qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= nameStart ? path.left(dot + 1) : path;
    return stem + QLatin1String("ini");
}

void SourceInterface::loadSettings(const QString &path)
{
    const QFileInfo wanted(path);
    const QString found = DataPath::resolve(wanted.absolutePath(), wanted.fileName());
    if (found.isEmpty() || !QFileInfo(found).isFile())
        return;
    auto settings = std::make_unique<ModelInfoFile>(m_model);
    try {
        settings->load(found);
    } catch (const SwException &e) {
        showError(e.message());
        return;
    }
    applySettings(std::move(settings));
}

void SourceInterface::loadSettings(QuaZip *archive, const QString &entryName,
                                   const char *password)
{
    // Names written on a file system that ignores case match in any case.
    if (!archive->setCurrentFile(entryName)
        && !archive->setCurrentFile(entryName, QuaZip::csInsensitive))
        return;
    QByteArray data;
    if (!readArchiveEntry(archive, password, &data, MaxSettingsFileSize) || data.isEmpty())
        return;
    auto settings = std::make_unique<ModelInfoFile>(m_model);
    try {
        settings->load(data);
    } catch (const SwException &e) {
        showError(e.message());
        return;
    }
    applySettings(std::move(settings));
}

void SourceInterface::applySettings(std::unique_ptr<ModelInfoFile> settings)
{
    try {
        m_model->setModelInfoFile(settings.release());
    } catch (const SwException &e) {
        showError(e.message());
    }
}
