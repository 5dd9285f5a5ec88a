/*
 * Builds one analysis model from geological-column XML. readFile takes every xml file in the
 * chosen file's folder, and readFromArchive takes every entry whose name ends in xml; both first
 * apply an optional settings file that sets the model name, the N-value classes and the column
 * size. Each document is streamed through QXmlStreamReader: title blocks set the position and
 * collar elevation, and core blocks collect soil, penetration-test and water-level records, which
 * buildColumns turns into nodes and surface elements as soon as that document ends. Soil and water
 * class numbers persist across documents, and node and element numbers continue from the model's
 * counts, so all columns land in one model. Any exception deletes the unfinished model and is
 * passed on.
 */
#include "geologicalcolumninterface.h"

#include "analysismodel.h"
#include "datapath.h"
#include "elementlayer.h"
#include "mainwindow.h"
#include "modelinfofile.h"
#include "swexception.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <quazip/quazip.h>

#include <cmath>

namespace {

// Element names of the boring-log vocabulary.
const QString titleInfo = QStringLiteral("標題情報");
const QString surveyInfo = QStringLiteral("調査基本情報");
const QString lonLatInfo = QStringLiteral("経度緯度情報");
const QString lonDegrees = QStringLiteral("経度_度");
const QString lonMinutes = QStringLiteral("経度_分");
const QString lonSeconds = QStringLiteral("経度_秒");
const QString latDegrees = QStringLiteral("緯度_度");
const QString latMinutes = QStringLiteral("緯度_分");
const QString latSeconds = QStringLiteral("緯度_秒");
const QString localCoordinate = QStringLiteral("ローカル座標");
const QString coordinate = QStringLiteral("座標");
const QString boringBasicInfo = QStringLiteral("ボーリング基本情報");
const QString collarElevation = QStringLiteral("孔口標高");
const QString coreInfo = QStringLiteral("コア情報");
const QString soilRock = QStringLiteral("土質岩種区分");
const QString soilRockDepth = QStringLiteral("土質岩種区分_下端深度");
const QString soilRockName = QStringLiteral("土質岩種区分_土質岩種区分1");
const QString penetrationTest = QStringLiteral("標準貫入試験");
const QString penetrationDepth = QStringLiteral("標準貫入試験_開始深度");
const QString penetrationBlows = QStringLiteral("標準貫入試験_合計打撃回数");
const QString waterLevel = QStringLiteral("孔内水位");
const QString waterLevelDepth = QStringLiteral("孔内水位_孔内水位");
const QString waterLevelKind = QStringLiteral("孔内水位_水位種別備考");

// Element type codes given to addElement: surfaceTriangle with three node numbers, surfaceQuad
// with four, as addBox and addWaterSquare use them.
const int surfaceTriangle = 203;
const int surfaceQuad = 204;

// Blanks around are ignored; no number, NaN or infinity reads as 0.
double toReal(const QString &text)
{
    bool ok = false;
    // Example: " 12.5 " gives 12.5, "abc" gives 0, and so does any infinite or NaN result.
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

double elementReal(QXmlStreamReader &reader)
{
    // Skips child elements and leaves the reader on the element's end tag, so the caller's loop
    // goes on with the next sibling.
    return toReal(reader.readElementText(QXmlStreamReader::SkipChildElements));
}

// Reads the next token of a block; false at the block's end tag, the document's end
// or a read error.
bool nextInBlock(QXmlStreamReader &reader, const QString &block)
{
    // The first check keeps readNext from being called after an error or the end; the second
    // catches readNext reaching either.
    if (reader.atEnd())
        return false;
    reader.readNext();
    if (reader.atEnd())
        return false;
    // Every other token, end tags of inner elements included, gives true, so each caller filters
    // start elements itself.
    return !(reader.isEndElement() && reader.name() == block);
}

bool isEndOf(const QXmlStreamReader &reader, const QString &block)
{
    // Used after a nextInBlock loop, which also stops on errors and at the document's end; only
    // this test tells a complete block from a cut one.
    return !reader.hasError() && reader.isEndElement() && reader.name() == block;
}

int intSetting(const ModelInfoFile &settings, const char *key, int defaultValue)
{
    bool ok = false;
    // A value that is present but is not an integer reads as 0, not as defaultValue, so
    // flagSetting reads such a value as off.
    const int value = settings.importerValue(QLatin1String(key), defaultValue)
                          .toString().trimmed().toInt(&ok);
    return ok ? value : 0;
}

double realSetting(const ModelInfoFile &settings, const char *key, double defaultValue)
{
    return toReal(settings.importerValue(QLatin1String(key), defaultValue).toString());
}

bool flagSetting(const ModelInfoFile &settings, const char *key)
{
    // Only exactly 1 turns a flag on; 0, 2 or text leave it off.
    return intSetting(settings, key, 0) == 1;
}

// Numbers right-aligned to two places, as the class labels show them.
QString labelNumber(qint64 n)
{
    // Example: 5 gives " 5", 50 gives "50", and 123 stays "123", since the width is a minimum.
    return QStringLiteral("%1").arg(n, 2);
}

double roundHalfUp(double value)
{
    // Halves go up: 2.5 gives 3, and -2.5 gives -2.
    return std::floor(value + 0.5);
}

} // namespace

GeologicalColumnInterface::GeologicalColumnInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner), m_registerModel(registerModel)
{
    // Labels the default N classes, so a read without a settings file can still name its layers.
    setDefaultSettings();
}

GeologicalColumnInterface::~GeologicalColumnInterface() = default;

QString GeologicalColumnInterface::defaultModelName()
{
    return QStringLiteral("モデル柱状図");
}

QString GeologicalColumnInterface::settingsFileName()
{
    return QStringLiteral("モデル柱状図.ini");
}

bool GeologicalColumnInterface::isMultiFileSource() const
{
    return true;
}

int GeologicalColumnInterface::sourceType() const
{
    return 5;
}

void GeologicalColumnInterface::readFile(const QString &path)
{
    // The folder of the chosen file is the source: every xml file beside it is read, not only the
    // chosen one.
    const QString folder = QFileInfo(path).absolutePath();
    try {
        // Settings must be applied before any document, because buildColumns uses the classes and
        // column size they set at the end of each document.
        startModel(path, QString());
        const QString settingsPath = DataPath::resolve(folder, settingsFileName());
        std::unique_ptr<ModelInfoFile> settings;
        // Without a settings file, the N and mesh values already held stay in force.
        if (!settingsPath.isEmpty() && QFileInfo(settingsPath).isFile()) {
            settings = std::make_unique<ModelInfoFile>(m_model);
            settings->load(settingsPath);
        }
        applySettings(std::move(settings));

        // Names are sorted without regard to case, so documents, and with them node and element
        // numbers, come in a fixed order.
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &entry : entries) {
            if (entry.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
                continue;
            QFile file(entry.absoluteFilePath());
            // A file that cannot be opened stops the whole read, while a file that opens but is
            // not well-formed only lands in the failed list.
            if (!file.open(QIODevice::ReadOnly))
                throw SwException(tr("Cannot open the geological column xml file."));
            readDocument(&file, entry.fileName());
        }
        // Only the folder read applies the visualization file; the archive read does not.
        applyVisualizationFile(path);
        finishRead();
    } catch (...) {
        // Deleting here leaves no half-filled model behind, and m_model is null after a failed
        // read.
        delete m_model;
        m_model = nullptr;
        throw;
    }
}

void GeologicalColumnInterface::readFromArchive(QuaZip *archive, const QString &entryName,
                                                const QString &projectPath,
                                                const char *password, bool fromEmbeddedProject)
{
    try {
        startModel(entryName, projectPath);
        m_model->setFromEmbeddedProject(fromEmbeddedProject);
        std::unique_ptr<ModelInfoFile> settings;
        // Only the first entry whose name ends in the settings file name is used; the loop stops
        // there even when reading it fails, and then the values already held stay.
        for (bool more = archive->goToFirstFile(); more; more = archive->goToNextFile()) {
            if (!archive->getCurrentFileName().endsWith(settingsFileName(), Qt::CaseInsensitive))
                continue;
            QByteArray bytes;
            if (readArchiveEntry(archive, password, &bytes, MaxSettingsFileSize)) {
                settings = std::make_unique<ModelInfoFile>(m_model);
                settings->load(bytes);
            } else {
                qDebug("Geological column settings entry not readable: %s",
                       qPrintable(archive->getCurrentFileName()));
            }
            break;
        }
        applySettings(std::move(settings));

        // A second pass over the archive, since the settings have to be in force before the first
        // document.
        for (bool more = archive->goToFirstFile(); more; more = archive->goToNextFile()) {
            const QString name = archive->getCurrentFileName();
            // Only the end of the name is tested, in any letter case.
            if (!name.endsWith(QLatin1String("xml"), Qt::CaseInsensitive))
                continue;
            QByteArray bytes;
            // Unlike a document that is not well-formed, an entry that cannot be read aborts the
            // whole read.
            if (!readArchiveEntry(archive, password, &bytes, MaxEntrySize))
                throw SwException(tr("Cannot open the geological column xml file."));
            // The whole entry, up to MaxEntrySize bytes, is held in memory and read from a buffer.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            readDocument(&buffer, name);
        }
        finishRead();
    } catch (...) {
        delete m_model;
        m_model = nullptr;
        throw;
    }
}

QStringList GeologicalColumnInterface::sourceFiles(const QString &path)
{
    // Lists the files readFile would use: the settings file first, then the xml files in the same
    // name order.
    const QString folder = QFileInfo(path).absolutePath();
    QStringList files;
    const QString settingsPath = DataPath::resolve(folder, settingsFileName());
    if (!settingsPath.isEmpty() && QFileInfo(settingsPath).isFile())
        files << settingsPath;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
            files << entry.absoluteFilePath();
    }
    return files;
}

void GeologicalColumnInterface::startModel(const QString &path, const QString &projectPath)
{
    // Any model left from an earlier read is dropped; the class maps and N settings are not reset
    // here and carry over.
    delete m_model;
    m_model = new AnalysisModel(path, ModelType, projectPath);
    m_model->setSectionExportEnabled(true);
    m_model->setName(defaultModelName());
    emit m_model->itemChanged();
    // The failure list and the boring count belong to this read only, and finishRead judges them.
    m_failedDocuments.clear();
    m_boringDocuments = 0;
}

// The model's name and the column settings; the file itself goes to the model once
// every document is read.
void GeologicalColumnInterface::applySettings(std::unique_ptr<ModelInfoFile> settings)
{
    if (!settings)
        return;
    // ModelName falls back to the name already set, so a settings file without it keeps the
    // default name.
    const QString name =
        settings->importerValue(QStringLiteral("ModelName"), m_model->name()).toString();
    if (name != m_model->name()) {
        m_model->setName(name);
        emit m_model->itemChanged();
    }
    readColumnSettings(settings.get());
    // Kept rather than attached now: finishRead attaches it only when every document has been read
    // and at least one held a boring.
    m_pendingSettings = std::move(settings);
}

void GeologicalColumnInterface::finishRead()
{
    // No XML, or XML of other kinds (a LandXML surface, say), holds no boring to make a
    // column of.
    if (m_boringDocuments == 0)
        throw SwException(tr("No geological column data."));
    if (m_pendingSettings)
        attachSettings(m_model, std::move(m_pendingSettings));
    // Without registration, the model stays in m_model for the caller, and failures are not shown
    // but stay in failedDocuments.
    if (!m_registerModel)
        return;
    // After the handover, the failures are reported in one message that lists each failed
    // document's name.
    handOverModel();
    if (m_failedDocuments.isEmpty())
        return;
    const QString message = tr("Failed in reading the geological column file.")
        + QLatin1Char('\n') + m_failedDocuments.join(QLatin1Char('\n'));
    showError(message);
}

void GeologicalColumnInterface::readDocument(QIODevice *device, const QString &name)
{
    // No entity resolver is set, so external entities are never fetched, and the
    // reader's expansion limit turns an exploding entity into an error.
    QXmlStreamReader reader(device);
    // reportRecord reads the device position through m_device, which is set only while this
    // document is read.
    m_device = device;
    readXml(reader, device);
    m_device = nullptr;
    // A reader error does not stop the read: the records before the error are already built into
    // columns, and the document's name joins the failed list.
    if (reader.hasError()) {
        qDebug("Geological column document %s: line %lld: %s", qPrintable(name),
               reader.lineNumber(), qPrintable(reader.errorString()));
        m_failedDocuments << name;
    }
}

void GeologicalColumnInterface::readXml(QXmlStreamReader &reader, QIODevice *device)
{
    // Progress is counted in bytes of the device, from 0 up to its size.
    startProgress(tr("Reading the geological column xml..."), device->size());
    try {
        bool boring = false;
        while (!reader.atEnd()) {
            reader.readNext();
            // Only title and core blocks are dispatched; any other element is walked through token
            // by token.
            if (reader.isStartElement()) {
                if (reader.name() == titleInfo) {
                    boring = true;
                    readTitleInfo(reader);
                } else if (reader.name() == coreInfo) {
                    boring = true;
                    readCoreInfo(reader);
                }
            }
            advanceProgress(device->pos());
        }
        // A document counts as a boring when it has at least one title or core block, even an
        // empty or broken one.
        if (boring)
            ++m_boringDocuments;
        const bool failed = reader.hasError();
        if (failed)
            emit commandAborted(tr("Failed in reading the geological column file."));
        // Columns are built even after an error, from the records completed before it; clearing
        // the records afterwards keeps one document's records out of the next.
        buildColumns();
        m_soilRecords.clear();
        m_testRecords.clear();
        m_waterRecords.clear();
        if (!failed)
            emit commandFinished(tr("Reading of the geological column file has been completed."));
    } catch (...) {
        // The abort signal goes out before the exception is passed on, so listeners see the read
        // end either way.
        emit commandAborted(tr("Failed in reading the geological column file."));
        throw;
    }
}

void GeologicalColumnInterface::readTitleInfo(QXmlStreamReader &reader)
{
    while (nextInBlock(reader, titleInfo)) {
        if (!reader.isStartElement())
            continue;
        if (reader.name() == surveyInfo)
            readSurveyInfo(reader);
        else if (reader.name() == lonLatInfo)
            readLonLatInfo(reader);
        else if (reader.name() == localCoordinate)
            readLocalCoordinate(reader);
        else if (reader.name() == boringBasicInfo)
            readBoringBasicInfo(reader);
    }
}

void GeologicalColumnInterface::readSurveyInfo(QXmlStreamReader &reader)
{
    // The survey block's content is not used; skipping it whole moves the reader to its end tag.
    reader.skipCurrentElement();
}

void GeologicalColumnInterface::readLonLatInfo(QXmlStreamReader &reader)
{
    // Both are reset, so parts missing from the block count as 0. Example: longitude 139, 45 and
    // 30 give 139 + 0.75 + 0.008333 = 139.758333.
    m_x = 0.0;
    m_y = 0.0;
    while (nextInBlock(reader, lonLatInfo)) {
        if (!reader.isStartElement())
            continue;
        const QStringRef name = reader.name();
        if (name == lonDegrees)
            m_x += elementReal(reader);
        else if (name == lonMinutes)
            m_x += elementReal(reader) / 60.0;
        else if (name == lonSeconds)
            m_x += elementReal(reader) / 3600.0;
        else if (name == latDegrees)
            m_y += elementReal(reader);
        else if (name == latMinutes)
            m_y += elementReal(reader) / 60.0;
        else if (name == latSeconds)
            m_y += elementReal(reader) / 3600.0;
    }
}

// "x,y": any other number of parts leaves the position.
void GeologicalColumnInterface::readLocalCoordinate(QXmlStreamReader &reader)
{
    // Applied in document order, so a coordinate that comes after the lon-lat block replaces the
    // position, and among several the last valid one wins. Example: "12.5,-3" gives x 12.5 and y
    // -3, while "1,2,3" is passed over.
    while (nextInBlock(reader, localCoordinate)) {
        if (!reader.isStartElement() || reader.name() != coordinate)
            continue;
        const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        const QStringList parts = text.split(QLatin1Char(','));
        if (text.isEmpty() || parts.size() != 2)
            continue;
        m_x = toReal(parts.at(0));
        m_y = toReal(parts.at(1));
    }
}

void GeologicalColumnInterface::readBoringBasicInfo(QXmlStreamReader &reader)
{
    // Reset first, so a block without an elevation puts the collar at 0.
    m_collar = 0.0;
    while (nextInBlock(reader, boringBasicInfo)) {
        if (reader.isStartElement() && reader.name() == collarElevation)
            m_collar = elementReal(reader);
    }
}

void GeologicalColumnInterface::readCoreInfo(QXmlStreamReader &reader)
{
    while (nextInBlock(reader, coreInfo)) {
        if (!reader.isStartElement())
            continue;
        if (reader.name() == soilRock)
            readSoilRockRecord(reader);
        else if (reader.name() == penetrationTest)
            readPenetrationTest(reader);
        else if (reader.name() == waterLevel)
            readWaterLevel(reader);
    }
}

// A record counts only once its end tag is read: a document cut inside it drops it.
void GeologicalColumnInterface::readSoilRockRecord(QXmlStreamReader &reader)
{
    SoilRockRecord record;
    while (nextInBlock(reader, soilRock)) {
        if (!reader.isStartElement())
            continue;
        // buildColumns takes this as the depth of the layer's bottom below the collar.
        if (reader.name() == soilRockDepth)
            record.depth = elementReal(reader);
        else if (reader.name() == soilRockName)
            record.name = reader.readElementText(QXmlStreamReader::SkipChildElements);
    }
    if (!isEndOf(reader, soilRock))
        return;
    m_soilRecords.append(record);
    reportRecord(reader);
}

void GeologicalColumnInterface::readPenetrationTest(QXmlStreamReader &reader)
{
    PenetrationTestRecord record;
    while (nextInBlock(reader, penetrationTest)) {
        if (!reader.isStartElement())
            continue;
        // The test's start depth; blows stays real, so counts such as 10.5 reach penetrationClass
        // unrounded.
        if (reader.name() == penetrationDepth)
            record.depth = elementReal(reader);
        else if (reader.name() == penetrationBlows)
            record.blows = elementReal(reader);
    }
    if (!isEndOf(reader, penetrationTest))
        return;
    m_testRecords.append(record);
    reportRecord(reader);
}

void GeologicalColumnInterface::readWaterLevel(QXmlStreamReader &reader)
{
    WaterLevelRecord record;
    while (nextInBlock(reader, waterLevel)) {
        if (!reader.isStartElement())
            continue;
        if (reader.name() == waterLevelDepth)
            record.depth = elementReal(reader);
        else if (reader.name() == waterLevelKind)
            record.kind = reader.readElementText(QXmlStreamReader::SkipChildElements);
    }
    if (!isEndOf(reader, waterLevel))
        return;
    m_waterRecords.append(record);
    reportRecord(reader);
}

// Called after each finished record, so progress moves inside long core blocks too; outside
// readDocument, m_device is null and nothing happens.
void GeologicalColumnInterface::reportRecord(QXmlStreamReader &)
{
    if (m_device)
        advanceProgress(m_device->pos());
}

void GeologicalColumnInterface::setDefaultSettings()
{
    buildRangeLabels();
    // This label is set even though m_noValueEnabled starts false; readColumnSettings rebuilds the
    // labels and adds it again only when the flag is on.
    m_rangeLabels.insert(NoValueClass, QStringLiteral("<No Value>"));
}

void GeologicalColumnInterface::readColumnSettings(ModelInfoFile *settings)
{
    // MeshSize -1 selects an explicit width and height; any other value picks a preset size in
    // corners().
    m_meshSize = intSetting(*settings, "MeshSize", 50);
    if (m_meshSize == -1) {
        // 0.00001 is taken off each value: the default 1.0 gives 0.99999, the value the members
        // start with.
        m_meshWidth = realSetting(*settings, "MeshWidth", 1.0) - 0.00001;
        m_meshHeight = realSetting(*settings, "MeshHeight", 1.0) - 0.00001;
    }
    m_nMin = intSetting(*settings, "N_Min", 1);
    m_nMax = intSetting(*settings, "N_Max", 50);
    m_nStep = intSetting(*settings, "N_Step", 5);
    // A step of 0 would divide by zero in buildRangeLabels and penetrationClass, and a negative
    // step would keep the label loop from ending.
    if (m_nStep <= 0) {
        qDebug("N_Step %d of the geological column settings is not positive: 5 is taken",
               m_nStep);
        m_nStep = 5;
    }
    // It is compared with the N value after rounding, so it only matches whole numbers.
    m_nNoValue = intSetting(*settings, "N_NoValue", -9999);
    m_overMaxEnabled = flagSetting(*settings, "N_OverMax_Enabled");
    m_underMinEnabled = flagSetting(*settings, "N_UnderMin_Enabled");
    m_noValueEnabled = flagSetting(*settings, "N_NoValue_Enabled");
    // The rebuild throws when the new values make more than MaxRegularClasses classes, before the
    // under-min and no-value labels are added.
    buildRangeLabels();
    if (m_underMinEnabled)
        m_rangeLabels.insert(UnderMinClass,
                             QStringLiteral("   - %1").arg(labelNumber(qint64(m_nMin) - 1)));
    if (m_noValueEnabled)
        m_rangeLabels.insert(NoValueClass, QStringLiteral("<No Value>"));
}

// The regular classes and the over-max class right above the last of them, so that no
// two kinds of class share a number.
void GeologicalColumnInterface::buildRangeLabels()
{
    // Example with the defaults 1, 50 and 5: (50 - 1) / 5 + 1 = 10 classes, 101 to 110, labelled "
    // 1 -  5" up to "46 - 50"; with N_Max 48, the last label is cut to "46 - 48".
    const qint64 count =
        m_nMax >= m_nMin ? (qint64(m_nMax) - m_nMin) / m_nStep + 1 : 0;
    // With at most 99 regular classes, they take numbers 101 to 199 and the over-max class at most
    // 200, below FirstWaterClass.
    if (count > MaxRegularClasses)
        throw SwException(tr("The N value classes of the settings file are too many."));
    m_rangeLabels.clear();
    // qint64 keeps lower + m_nStep from overflowing when N_Max is near the int limit.
    for (qint64 lower = m_nMin; lower <= m_nMax; lower += m_nStep) {
        const qint64 upper = qMin<qint64>(lower + m_nStep - 1, m_nMax);
        // Each class is numbered by its place: with the defaults, lower 6 gives (6 - 1) / 5 = 1,
        // so class 102.
        m_rangeLabels.insert(int(FirstRegularClass + (lower - m_nMin) / m_nStep),
                             QStringLiteral("%1 - %2").arg(labelNumber(lower), labelNumber(upper)));
    }
    if (m_overMaxEnabled)
        m_rangeLabels.insert(int(FirstRegularClass + count),
                             QStringLiteral("%1 -   ").arg(labelNumber(qint64(m_nMax) + 1)));
}

// N stays a real number until it is classed: a count beyond the int range is over-max.
int GeologicalColumnInterface::penetrationClass(double blows) const
{
    // Rounded to a tenth first, then to a whole number: 12.46 gives 124.6, then 125, then 12.5 and
    // finally 13; 12.44 gives 124.4, then 124, then 12.4 and finally 12.
    const double n = roundHalfUp(roundHalfUp(blows * 10.0) / 10.0);
    // Only an exact match after rounding is no-value; with the no-value class off, such a test is
    // not drawn.
    if (n == m_nNoValue)
        return m_noValueEnabled ? NoValueClass : 0;
    if (n > m_nMax) {
        const qint64 count = (qint64(m_nMax) - m_nMin) / m_nStep + 1;
        return m_overMaxEnabled ? int(FirstRegularClass + qMax<qint64>(count, 0)) : 0;
    }
    if (n < m_nMin)
        return m_underMinEnabled ? UnderMinClass : 0;
    // Here n lies between N_Min and N_Max, so the cast is in range. Example with the defaults: n
    // 13 gives 101 + (13 - 1) / 5 = 103, the class labelled "11 - 15".
    return int(FirstRegularClass + (qint64(n) - m_nMin) / m_nStep);
}

GeologicalColumnInterface::Corners GeologicalColumnInterface::corners() const
{
    double w = 0.0;
    double h = 0.0;
    if (m_meshSize == -1) {
        w = m_meshWidth;
        h = m_meshHeight;
    } else {
        // MeshSize 5, 10, 250 and 500 have their own divisors; any other value, the default 50
        // included, takes 200.
        int d = 200;
        switch (m_meshSize) {
        case 5: d = 2000; break;
        case 10: d = 1000; break;
        case 250: d = 40; break;
        case 500: d = 20; break;
        default: break;
        }
        // Example with 200: the width is 0.125 / 200 = 0.000625 and the height is (1 / 12) / 200 ≈
        // 0.000417, in the units of m_x and m_y.
        w = 0.125 / d;
        h = (1.0 / 12.0) / d;
    }
    // The corners go round from the one at low x and low y: (x-w/2, y-h/2), (x+w/2, y-h/2),
    // (x+w/2, y+h/2), (x-w/2, y+h/2), centred on the boring.
    return Corners{{m_x - w / 2, m_x + w / 2, m_x + w / 2, m_x - w / 2},
                   {m_y - h / 2, m_y - h / 2, m_y + h / 2, m_y + h / 2}};
}

// The number of the first of the four nodes.
int GeologicalColumnInterface::addCornerNodes(const Corners &c, double z)
{
    // Node numbers run on from m_nextNode, so the four corners of one level are first to first +
    // 3, in corner order.
    const int first = m_nextNode;
    for (int k = 0; k < 4; ++k)
        m_model->addNode(m_nextNode++, c.x[k], c.y[k], z);
    return first;
}

void GeologicalColumnInterface::addBox(int upper, int lower, int propertyNumber)
{
    // upper and lower are the first node numbers of two levels made by addCornerNodes, each level
    // being four consecutive nodes in the same corner order.
    const int t1 = upper, t2 = upper + 1, t3 = upper + 2, t4 = upper + 3;
    const int b1 = lower, b2 = lower + 1, b3 = lower + 2, b4 = lower + 3;
    // Triangles 0 and 1 cap the top, 2 and 3 split the side from corner 1 to corner 2, and 4 and 5
    // cap the bottom; the quads close the other three sides.
    const int triangles[6][3] = {{t1, t4, t3}, {t1, t3, t2}, {t1, t2, b1},
                                 {t2, b2, b1}, {b1, b2, b3}, {b1, b3, b4}};
    const int quads[3][4] = {{t3, t2, b2, b3}, {t4, t3, b3, b4}, {t1, t4, b4, b1}};
    // Elements are made in this order, four triangles, three quads and two triangles, so each box
    // takes nine consecutive element numbers.
    for (int k = 0; k < 4; ++k)
        m_model->addElement(m_nextElement++, surfaceTriangle, propertyNumber, triangles[k]);
    for (const auto &quad : quads)
        m_model->addElement(m_nextElement++, surfaceQuad, propertyNumber, quad);
    for (int k = 4; k < 6; ++k)
        m_model->addElement(m_nextElement++, surfaceTriangle, propertyNumber, triangles[k]);
}

void GeologicalColumnInterface::addWaterSquare(int first, int propertyNumber)
{
    // A flat square of two triangles at the water depth, with the same corner order as the box
    // caps.
    const int triangles[2][3] = {{first, first + 3, first + 2}, {first, first + 2, first + 1}};
    for (const auto &triangle : triangles)
        m_model->addElement(m_nextElement++, surfaceTriangle, propertyNumber, triangle);
}

int GeologicalColumnInterface::soilClass(const QString &name)
{
    // Names are matched exactly; the first new name gets 1, the next 2, and a name seen in any
    // earlier document keeps its number.
    const auto found = m_soilClasses.constFind(name);
    if (found != m_soilClasses.constEnd())
        return found.value();
    // Capping soil classes at 99 keeps them below UnderMinClass; the 100th distinct name throws
    // and so ends the read.
    if (m_soilClasses.size() == MaxSoilClasses)
        throw SwException(tr("Too many classes in the geological column data."));
    const int number = m_soilClasses.size() + 1;
    m_soilClasses.insert(name, number);
    m_soilNames.insert(number, name);
    return number;
}

int GeologicalColumnInterface::waterClass(const QString &kind)
{
    const auto found = m_waterClasses.constFind(kind);
    if (found != m_waterClasses.constEnd())
        return found.value();
    if (m_waterClasses.size() == MaxWaterClasses)
        throw SwException(tr("Too many classes in the geological column data."));
    // Numbers run from 201 up to 901, below NoValueClass; the 702nd distinct kind throws.
    const int number = m_waterClasses.size() + FirstWaterClass;
    m_waterClasses.insert(kind, number);
    m_waterNames.insert(number, kind);
    return number;
}

void GeologicalColumnInterface::buildColumns()
{
    // Numbering starts after the model's current counts, so each document's columns follow those
    // of the earlier ones.
    m_nextNode = int(m_model->nodeCount()) + 1;
    m_nextElement = int(m_model->elementCount()) + 1;
    // All three columns of a document share one footprint at the document's position.
    const Corners c = corners();

    // The collar level is added even when there is no soil record, so each document adds at least
    // eight nodes.
    int upper = addCornerNodes(c, m_collar);
    for (const SoilRockRecord &record : qAsConst(m_soilRecords)) {
        const int property = soilClass(record.name);
        // Example: collar 10 and bottom depths 2 and 5 give boxes from 10 to 8 and from 8 to 5.
        const int lower = addCornerNodes(c, m_collar - record.depth);
        addBox(upper, lower, property);
        upper = lower;
    }
    // Only numbers that have an element layer get a name; the rest are passed over.
    nameLayers(m_soilNames);

    // The N column starts over at the collar with its own nodes.
    upper = addCornerNodes(c, m_collar);
    for (const PenetrationTestRecord &record : qAsConst(m_testRecords)) {
        const int lower = addCornerNodes(c, m_collar - record.depth);
        // Each test classes the stretch above its start depth: tests at 1 and 2 with collar 10
        // give boxes from 10 to 9 and from 9 to 8.
        const int property = penetrationClass(record.blows);
        // A test that is not drawn still moves upper down, so the next box starts at this test's
        // depth and a gap is left.
        if (property != 0)
            addBox(upper, lower, property);
        upper = lower;
    }
    nameLayers(m_rangeLabels);

    for (const WaterLevelRecord &record : qAsConst(m_waterRecords)) {
        const int property = waterClass(record.kind);
        // Each water level is only a flat square, with no box.
        addWaterSquare(addCornerNodes(c, m_collar - record.depth), property);
    }
    nameLayers(m_waterNames);
}

void GeologicalColumnInterface::nameLayers(const QMap<int, QString> &names)
{
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        if (ElementLayer *layer = m_model->elementLayer(it.key()))
            layer->setName(it.value());
    }
}
