/*
 * Holds the parts every reader shares: building an AnalysisModel through the virtual
 * readWithModel, handing it to the owner window, and reading and writing visualization settings
 * beside data files or inside zip archives. buildModel keeps m_model until takeModel or
 * handOverModel passes it on, and the destructor deletes whatever is still held. A settings text
 * goes through a size-capped read, a decode and a line parser. parseVisualizationSettings creates
 * contour layers only, while parseStyledSettings also handles colour scales, search conditions and
 * highlight switches. Writers start from settingsPreamble, which keeps the old file as comments,
 * and end in writeSettingsFile.
 */
#include "sourceinterface.h"

#include "analysismodel.h"
#include "colorscale.h"
#include "contourlinelayer.h"
#include "datapath.h"
#include "datasearcher.h"
#include "dataset.h"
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
    // Without an owner no signal is connected, and messages go to the debug log instead.
    if (!owner)
        return;
    connect(this, &CommandInterface::commandStarted, owner, &MainWindow::openOperation);
    connect(this, &CommandInterface::commandProcessed, owner, &MainWindow::processOperation);
    // Finished and aborted both close the owner's operation with their message.
    connect(this, &CommandInterface::commandFinished, owner,
            [owner](const QString &message) { owner->closeOperation(message); });
    connect(this, &CommandInterface::commandAborted, owner,
            [owner](const QString &message) { owner->closeOperation(message); });
}

SourceInterface::~SourceInterface()
{
    // Deletes a model that was built but never taken or handed over.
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

void SourceInterface::noteEndedEarly(const QString &message)
{
    // Only the first note is kept until it is reported or cleared; later ones are dropped.
    if (m_endedEarlyNote.isEmpty())
        m_endedEarlyNote = message;
}

void SourceInterface::reportEndedEarly()
{
    // The note is cleared before it is shown, so each note is shown at most once.
    const QString message = m_endedEarlyNote;
    clearEndedEarly();
    if (message.isEmpty())
        return;
    if (m_owner)
        m_owner->showCautionMessage(message);
    else
        qDebug("%s", qPrintable(message));
}

QStringList SourceInterface::sourceFiles(const QString &path)
{
    QStringList files{path};
    const QFileInfo info(path);
    const QString name = info.fileName();
    // Companions share the name up to the first dot. For "run.1.dat" the prefix is "run." and the
    // suffix "dat": "run.ini" and "RUN.log" are added, but not "run.1.dat" itself or any other
    // entry ending in "dat". With no dot the suffix is empty, every entry ends with it, and only
    // the path and its links are returned.
    const QString prefix = name.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.');
    const int lastDot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = lastDot < 0 ? QString() : name.mid(lastDot + 1);
    const QString folder = info.absolutePath();

    // Names are compared as text, not as wildcard patterns: data names may hold '[' or '*'.
    const QStringList entries = QDir(folder).entryList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Folders whose names match are listed as well as files.
    for (const QString &entry : entries) {
        if (entry.startsWith(prefix, Qt::CaseInsensitive) && !entry.endsWith(suffix))
            files << folder + QLatin1Char('/') + entry;
    }
    files << linkedFiles(path);
    return files;
}

QStringList SourceInterface::archiveCompanions(const QString &, const QStringList &) const
{
    return QStringList();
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
    // The scratch model exists only to load the settings and is destroyed on return. A load error
    // is logged, and the settings are still scanned for links.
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
        // An empty link, or an empty resolve result, adds nothing; the rest are normalised with
        // cleanPath.
        const QString resolved = link.isEmpty() ? QString() : DataPath::resolve(folder, link);
        if (!resolved.isEmpty())
            files << QDir::cleanPath(resolved);
    }
    return files;
}

void SourceInterface::saveVisualizationSettings(AnalysisModel *model, const QString &path)
{
    // Only contour-category layers are written, each with "0" in the two fields after its name.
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
        // An existing file that cannot be read, or is above the size cap, stops the save instead
        // of losing its old lines.
        if (!readSettingsFile(path, &bytes))
            throw SwException(tr("Cannot write the visualization file."));
        oldLines = TextCodec::decodeSettings(bytes).split(QLatin1Char('\n'));
        // A trailing newline leaves an empty last item, which is dropped so the old text gains no
        // extra line.
        if (oldLines.last().isEmpty())
            oldLines.removeLast();
    }

    QString text;
    for (QString line : qAsConst(oldLines)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Old non-empty lines get a leading '#', so readers skip them; empty and comment lines
        // stay as they are. Example: "1,a," becomes "#1,a,".
        if (!line.isEmpty() && !isCommentLine(line))
            text += QLatin1Char('#');
        text += line + QLatin1Char('\n');
    }
    // A valid m_saveTime replaces the current time in the stamp.
    const QDateTime time = m_saveTime.isValid() ? m_saveTime : QDateTime::currentDateTime();
    text += QLatin1String("#\n# saved at ") + time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))
        + QLatin1String("\n#\n");
    return text;
}

void SourceInterface::writeSettingsFile(const QString &path, const QString &text)
{
    QString error;
    // The write's own error text is logged, and a translated error is thrown.
    if (!SaveFile::write(path, TextCodec::encodeSettings(text), &error)) {
        qDebug("Visualization settings not written: %s", qPrintable(error));
        throw SwException(tr("Cannot write the visualization file."));
    }
}

QString SourceInterface::settingsLine(VisualizationLayer *layer, const QStringList &afterName)
{
    // Fields are the kind code, the escaped name, the caller's fields, then blanks up to
    // SettingsFieldCount. writeSettings must leave at least that many fields, because field 6 and
    // every index below the count are read.
    QStringList fields{QString::number(layer->kindCode()), FieldEscape::escape(layer->getName())};
    fields << afterName;
    while (fields.size() < SettingsFieldCount)
        fields << QString();
    layer->writeSettings(fields);
    // The layer writes field 6 raw, so it is escaped here before joining.
    fields[6] = FieldEscape::escape(fields.at(6));
    QString line;
    // Each field, the last too, is followed by a comma, so a line holds SettingsFieldCount commas.
    for (int i = 0; i < SettingsFieldCount; ++i)
        line += fields.at(i) + QLatin1Char(',');
    return line + QLatin1Char('\n');
}

QString SourceInterface::recordLine(QStringList record)
{
    // The record is taken by value, so escaping field 1 leaves the caller's list unchanged.
    if (record.size() > 1)
        record[1] = FieldEscape::escape(record.at(1));
    return record.join(QLatin1Char(',')) + QLatin1String(",\n");
}

void SourceInterface::writeStyledSettings(AnalysisModel *model, const QString &path,
                                          StyledLayers which)
{
    QString text = settingsPreamble(path);
    for (int number : model->elementLayers()) {
        auto *layer = qobject_cast<VisualizationLayer *>(model->elementLayer(number));
        if (!layer)
            continue;
        const int category = layer->displayCategory();
        // Simple writes only layers of the simple category; the other choice writes every layer
        // that is not plain.
        if (which == StyledLayers::Simple ? category == ElementLayer::SimpleCategory
                                          : category != ElementLayer::PlainCategory)
            text += styledLayerLines(layer, which);
    }
    // Conditions and highlight switches of every data set follow all layers in the file.
    for (int i = 0; i < model->dataSetCount(); ++i)
        text += conditionLines(model->dataSet(i));
    writeSettingsFile(path, text);
}

// Names are escaped where they could split the line: the layer's (field 1), its
// scale's (field 6) and the scale record's (field 1).
QString SourceInterface::styledLayerLines(VisualizationLayer *layer, StyledLayers which)
{
    QStringList afterName;
    if (which == StyledLayers::Simple) {
        const DataSet *dataSet = layer->dataSet();
        // For Simple, fields 2 and 3 hold the data set's kind (0 without one) and the current
        // step, which createSettingsLayer reads back.
        afterName << QString::number(dataSet ? dataSet->kind() : 0)
                  << QString::number(layer->currentStep());
    }
    QString lines = settingsLine(layer, afterName);
    for (const QStringList &record : layer->colorScaleRecords())
        lines += recordLine(record);
    return lines;
}

// Every data set keeps its highlight switch, conditions or not. A value text holding
// commas spans the rest of its line, so nothing follows it.
QString SourceInterface::conditionLines(DataSet *dataSet)
{
    const QString kind = QString::number(dataSet->kind());
    QString lines;
    for (int i = 0; i < dataSet->searcherCount(); ++i) {
        const DataSearcher *condition = dataSet->searcher(i);
        // Layout read back by parseStyledSettings: field 0 code 51, field 2 kind, field 4 search
        // mode as 1 or 0, field 5 column, field 6 operator, and field 7 onward the value text.
        lines += QStringList{QStringLiteral("51"), QString(), kind, QString(),
                             QString::number(dataSet->searchMode() == 1 ? 1 : 0),
                             QString::number(condition->fieldIndex()),
                             QString::number(condition->operatorCode()), condition->valueText()}
                     .join(QLatin1Char(','))
            + QLatin1Char('\n');
    }
    // Record 52 carries the highlight switch in field 5 as 1 or 0.
    lines += QStringList{QStringLiteral("52"), QString(), kind, QString(), QString(),
                         dataSet->highlight() ? QStringLiteral("1") : QStringLiteral("0")}
                 .join(QLatin1Char(','))
        + QLatin1Char('\n');
    return lines;
}

void SourceInterface::parseStyledSettings(AnalysisModel *model, QTextStream *stream)
{
    // Scale owners map a scale name to the layer that reads its records. A code 90 line is
    // therefore only used after the layer naming it has been created; an unknown name is skipped.
    QHash<QString, VisualizationLayer *> scaleOwners;
    QList<DataSet *> searched;
    int created = 0;
    while (!stream->atEnd()) {
        QString line = stream->readLine();
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || isCommentLine(line))
            continue;
        // The unpadded split is kept so a condition's value text is rejoined from what the line
        // held, without padding.
        const QStringList original = line.split(QLatin1Char(','));
        QStringList fields = original;
        while (fields.size() < SettingsFieldCount)
            fields << QString();
        const int code = fields.at(0).toInt();
        if (code == 90) {
            if (VisualizationLayer *layer = scaleOwners.value(FieldEscape::unescape(fields.at(1))))
                layer->readColorScale(fields);
        } else if (code == 51) {
            DataSet *dataSet = model->dataSetOfKind(fields.at(2).toInt());
            const int component = fields.at(5).toInt();
            // Conditions on columns the table does not have are dropped.
            if (!dataSet || component < 0 || component >= dataSet->componentCount())
                continue;
            // The mode is set before addSearcher, even when the condition is then rejected; the
            // last such line for a data set decides its mode.
            dataSet->setSearchMode(fields.at(4).toInt() == 1 ? 1 : 0);
            // A value holding commas spans the rest of the line.
            if (!dataSet->addSearcher(component, fields.at(6).toInt(),
                                      original.mid(7).join(QLatin1Char(','))))
                continue;
            // Each data set is listed once and searched once after all lines are read, not once
            // per condition.
            if (!searched.contains(dataSet))
                searched << dataSet;
        } else if (code == 52) {
            if (DataSet *dataSet = model->dataSetOfKind(fields.at(2).toInt()))
                dataSet->setHighlight(fields.at(5).toInt() == 1);
        } else {
            // Once MaxSettingsLayers layers exist, later layer lines are skipped, but scale,
            // condition and highlight lines are still read.
            if (created == MaxSettingsLayers)
                continue;
            // Only layers actually created count toward the limit.
            if (createSettingsLayer(model, styledLayerKind(code), fields, scaleOwners))
                ++created;
        }
    }
    for (DataSet *dataSet : qAsConst(searched))
        dataSet->search();
}

VisualizationLayer *SourceInterface::createSettingsLayer(
    AnalysisModel *model, int kind, QStringList &fields,
    QHash<QString, VisualizationLayer *> &scaleOwners)
{
    const int dataSetKind = fields.at(2).toInt();
    // Kind 0, or a kind the model lacks, falls back to the model's first data set.
    DataSet *dataSet = dataSetKind != 0 ? model->dataSetOfKind(dataSetKind) : nullptr;
    if (!dataSet)
        dataSet = model->dataSet(0);
    fields[1] = FieldEscape::unescape(fields.at(1));
    VisualizationLayer *layer =
        model->createVisualizationLayer(dataSet, kind, fields.at(1), QStringList(), false);
    if (!layer) {
        qDebug("Visualization layer of kind %s ignored", qPrintable(fields.at(0)));
        return nullptr;
    }
    const int steps = dataSet ? dataSet->stepCount() : 1;
    // The step in field 3 is clamped to the data set's steps: with 4 steps, 7 gives 3 and -2 gives
    // 0. Without a data set only step 0 is allowed.
    layer->setCurrentStep(qBound(0, fields.at(3).toInt(), std::max(0, steps - 1)));
    fields[6] = FieldEscape::unescape(fields.at(6));
    layer->readSettings(fields);
    // The layer is registered under the scale name in field 6 and under each colour scale record
    // name. A later layer using the same name takes it over, because insert replaces.
    if (!fields.at(6).isEmpty())
        scaleOwners.insert(fields.at(6), layer);
    for (const QString &name : layer->colorScaleRecordNames())
        scaleOwners.insert(name, layer);
    return layer;
}

bool SourceInterface::isCommentLine(const QString &line)
{
    // Only the first character decides: ';' or '#' starts a comment.
    return line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}

// The base reads nothing; each reader overrides this.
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
        // Returning here stops reading, so no line after the limit is looked at.
        if (created == MaxSettingsLayers) {
            qDebug("Visualization file holds more than %d layers: the rest are ignored",
                   MaxSettingsLayers);
            return;
        }
        fields[1] = FieldEscape::unescape(fields.at(1));
        VisualizationLayer *layer =
            model->createVisualizationLayer(nullptr, kind, fields.at(1), QStringList(), false);
        // A layer the model refuses is not counted.
        if (!layer)
            continue;
        ++created;
        layer->readSettings(fields);
    }
}

// As beside a file: the "_vis.csv" entry only when there is no "_vis.ini" entry.
void SourceInterface::loadVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                                   const char *password)
{
    if (!archive)
        return;
    // Each candidate name is tried case-insensitively in order, and only the first entry found is
    // loaded.
    for (const QString &name : visualizationNames(model->filePath())) {
        if (archive->setCurrentFile(name, QuaZip::csInsensitive)) {
            loadArchiveSettings(model, archive, password, name);
            return;
        }
    }
}

QStringList SourceInterface::visualizationNames(const QString &dataName)
{
    const QString stem = DataPath::withoutSuffix(dataName);
    return {stem + QLatin1String("_vis.ini"), stem + QLatin1String("_vis.csv")};
}

QStringList SourceInterface::visualizationEntries(const QString &entryName,
                                                  const QStringList &entryNames)
{
    return entriesNamed(visualizationNames(entryName), entryNames);
}

QStringList SourceInterface::dataVisualizationEntries(const QString &entryName,
                                                      const QStringList &entryNames)
{
    return entriesNamed({DataPath::visualizationFileOf(entryName)}, entryNames);
}

QStringList SourceInterface::entriesNamed(const QStringList &names, const QStringList &entryNames)
{
    QStringList found;
    // Matches are compared case-insensitively and keep the archive's spelling and order.
    for (const QString &entry : entryNames) {
        if (names.contains(entry, Qt::CaseInsensitive))
            found << entry;
    }
    return found;
}

void SourceInterface::loadDataVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                                       const char *password)
{
    // Only a model with at least one data set reads the data visualization entry.
    if (model->dataSetCount() > 0)
        loadArchiveSettings(model, archive, password,
                            DataPath::visualizationFileOf(model->filePath()));
}

bool SourceInterface::loadArchiveSettings(AnalysisModel *model, QuaZip *archive,
                                          const char *password, const QString &entryName)
{
    // False when the entry is missing, too large, encrypted without a password or unreadable.
    if (!archive || !archive->setCurrentFile(entryName, QuaZip::csInsensitive))
        return false;
    QByteArray data;
    if (!readArchiveEntry(archive, password, &data, MaxSettingsFileSize))
        return false;
    QString text = TextCodec::decodeSettings(data);
    // The raw bytes are freed before parsing, so only the decoded text is held.
    data = QByteArray();
    QTextStream stream(&text, QIODevice::ReadOnly);
    parseVisualizationSettings(model, &stream);
    return true;
}

void SourceInterface::loadVisualizationFile(AnalysisModel *model, const QString &path)
{
    parseFirstSettingsFile(model, QFileInfo(path).absolutePath(),
                           visualizationNames(DataPath::fileName(path)),
                           tr("Cannot open the visualization file."));
}

void SourceInterface::parseFirstSettingsFile(AnalysisModel *model, const QString &folder,
                                             const QStringList &names, const QString &unreadable)
{
    QString found;
    // The first name that resolves wins. If none resolves, there is no file and no error.
    for (const QString &name : names) {
        found = DataPath::resolve(folder, name);
        if (!found.isEmpty())
            break;
    }
    if (found.isEmpty())
        return;
    QByteArray bytes;
    // A file that is found but cannot be read, or is above the cap, throws the caller's message.
    if (!readSettingsFile(found, &bytes))
        throw SwException(unreadable);
    QString text = TextCodec::decodeSettings(bytes);
    bytes = QByteArray();
    QTextStream stream(&text, QIODevice::ReadOnly);
    parseVisualizationSettings(model, &stream);
}

bool SourceInterface::readSettingsFile(const QString &path, QByteArray *bytes)
{
    return readLimitedFile(path, MaxSettingsFileSize, bytes);
}

bool SourceInterface::readLimitedFile(const QString &path, qint64 maxSize, QByteArray *bytes)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return false;
    // A file above maxSize is refused before reading. An error during readAll also gives false,
    // though bytes may already be filled.
    if (file.size() > maxSize) {
        qDebug("File too large: %s", qPrintable(path));
        return false;
    }
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

void SourceInterface::readFileWithModel(const QString &path, int modelType)
{
    // An exception from buildModel skips both the hand-over and the ended-early report.
    buildModel(path, modelType);
    handOverModel();
    reportEndedEarly();
}

void SourceInterface::readFileWithSettings(const QString &path, int modelType)
{
    // Layers and settings are applied to m_model before the hand-over, because handOverModel
    // leaves m_model null.
    buildModel(path, modelType);
    applyVisualizationFile(path);
    loadSettings(settingsPath(path));
    handOverModel();
    reportEndedEarly();
}

void SourceInterface::buildModel(const QString &path, int modelType)
{
    // Each build starts with no ended-early note and deletes any model left from an earlier build.
    clearEndedEarly();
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
    // The caller owns the returned model; m_model becomes null, so the destructor no longer
    // deletes it.
    AnalysisModel *model = m_model;
    m_model = nullptr;
    return model;
}

void SourceInterface::handOverModel()
{
    AnalysisModel *model = takeModel();
    // Without an owner the model has nowhere to go and is deleted.
    if (m_owner)
        m_owner->registerModel(model, nullptr, QIcon());
    else
        delete model;
}

bool SourceInterface::readArchiveEntry(QuaZip *archive, const char *password, QByteArray *data,
                                       qint64 maxSize)
{
    // Reads 1 MiB chunks through one buffer reused for every read.
    constexpr qint64 ChunkSize = qint64(1) << 20;
    if (!archive || !data || maxSize < 0)
        return false;
    QuaZipFileInfo64 info;
    if (!archive->getCurrentFileInfo(&info))
        return false;
    // The declared size is checked first, so an entry declared above the cap is never opened.
    if (info.uncompressedSize > quint64(maxSize)) {
        qDebug("Archive entry too large: %s", qPrintable(info.name));
        return false;
    }
    // Without a password, an encrypted entry's bytes would be read as they are stored.
    constexpr uint EncryptedFlag = 0x1;
    if ((info.flags & EncryptedFlag) && !password)
        return false;
    QuaZipFile file(archive);
    if (!file.open(QIODevice::ReadOnly, password))
        return false;
    data->clear();
    // At most 64 MiB is reserved up front, whatever size is declared.
    data->reserve(int(qMin<quint64>(info.uncompressedSize, quint64(64) << 20)));
    QByteArray chunk(int(ChunkSize), Qt::Uninitialized);
    bool ok = true;
    // The declared size may lie: reading never passes the cap either.
    while (data->size() < maxSize) {
        // Each read asks for no more than the bytes left under the cap: with maxSize 2.5 MiB, the
        // third read asks for 0.5 MiB.
        const qint64 got = file.read(chunk.data(), qMin<qint64>(ChunkSize, maxSize - data->size()));
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        data->append(chunk.constData(), int(got));
    }
    // Reaching the cap with data still unread means the entry is larger than allowed.
    if (ok && data->size() >= maxSize && !file.atEnd()) {
        qDebug("Archive entry too large: %s", qPrintable(info.name));
        ok = false;
    }
    // The checksum is only tested once the declared size was read: a stream that ends
    // before it is damaged, or decrypted with the wrong key, and was never checked.
    if (ok && quint64(data->size()) != info.uncompressedSize)
        ok = false;
    file.close();
    // The zip error is read after closing, so a fault reported on close also gives false.
    return ok && file.getZipError() == UNZ_OK;
}

QString SourceInterface::settingsPath(const QString &path)
{
    // Only a dot within the file name counts: "d.x/run.dat" gives "d.x/run.ini", and "d.x/run"
    // gives "d.x/runini".
    const int nameStart =
        qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= nameStart ? path.left(dot + 1) : path;
    return stem + QLatin1String("ini");
}

void SourceInterface::loadSettings(const QString &path)
{
    loadSettings(m_model, path);
}

void SourceInterface::loadSettings(AnalysisModel *model, const QString &path)
{
    const QFileInfo wanted(path);
    const QString found = DataPath::resolve(wanted.absolutePath(), wanted.fileName());
    // A missing settings file, or a folder under its name, is skipped without a message.
    if (found.isEmpty() || !QFileInfo(found).isFile())
        return;
    auto settings = std::make_unique<ModelInfoFile>(model);
    try {
        settings->load(found);
    } catch (const SwException &e) {
        // A load error is shown and the new settings are discarded, so the model keeps what it
        // had.
        showError(e.message());
        return;
    }
    attachSettings(model, std::move(settings));
}

void SourceInterface::loadSettings(QuaZip *archive, const QString &entryName,
                                   const char *password)
{
    // The exact name first: names differing in case only are told apart where they can be.
    if (!archive->setCurrentFile(entryName)
        && !archive->setCurrentFile(entryName, QuaZip::csInsensitive))
        return;
    QByteArray data;
    // An empty entry is treated like a missing one.
    if (!readArchiveEntry(archive, password, &data, MaxSettingsFileSize) || data.isEmpty())
        return;
    auto settings = std::make_unique<ModelInfoFile>(m_model);
    try {
        settings->load(data);
    } catch (const SwException &e) {
        showError(e.message());
        return;
    }
    attachSettings(m_model, std::move(settings));
}

void SourceInterface::applyVisualizationFile(const QString &path)
{
    applyVisualizationFile(m_model, path);
}

void SourceInterface::applyVisualizationFile(AnalysisModel *model, const QString &path)
{
    // Visualization errors are shown and never thrown, so a bad settings file does not stop the
    // model from being read.
    try {
        loadVisualizationFile(model, path);
    } catch (const SwException &e) {
        showError(e.message());
    }
}

void SourceInterface::applyVisualizationEntry(QuaZip *archive, const char *password)
{
    try {
        loadVisualizationFromArchive(m_model, archive, password);
    } catch (const SwException &e) {
        showError(e.message());
    }
}

void SourceInterface::attachSettings(AnalysisModel *model, std::unique_ptr<ModelInfoFile> settings)
{
    try {
        // release() hands the pointer over before the call; an exception from setModelInfoFile is
        // shown instead of passed on.
        model->setModelInfoFile(settings.release());
    } catch (const SwException &e) {
        showError(e.message());
    }
}
