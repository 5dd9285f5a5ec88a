/*
 * Imports a simple-forms model. An index of named objects is parsed into nodes, point and line
 * elements, and layers. Each object's CSV tables are then read into point, depth and section data
 * sets. A folder on disk and a zip archive go through the same steps and differ only in the
 * TableSource callback that fetches a table's bytes by file name. parseIndex must run before
 * readTables, because it fills m_objectNames, which decides which tables are looked for and in
 * what order. The folder and archive companion listings pick files by the same endings and
 * settings names.
 */
#include "simpleforminterface.h"

#include "analysismodel.h"
#include "csvlines.h"
#include "datapath.h"
#include "elementlayer.h"
#include "simpledepthdataset.h"
#include "simpleobjdata.h"
#include "simplepointdataset.h"
#include "simplesectiondataset.h"
#include "simplestepdata.h"
#include "swexception.h"
#include "textcodec.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <quazip/quazip.h>

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

// Data-set kind numbers passed to the model's dataSetOfKind and to newDataSet; the point and
// section data sets report 3 and 5 from kind().
const int PointDataKind = 3;
const int DepthDataKind = 4;
const int SectionDataKind = 5;

struct TableKind
{
    const char *ending;
    int dataSetKind;
};
// The order matters: each object's tables are tried as pt, then pline, then sec. The ending is
// appended to the object name, so object "A" looks for "A_pt.csv".
const TableKind tableKinds[] = {
    {"_pt.csv", PointDataKind}, {"_pline.csv", DepthDataKind}, {"_sec.csv", SectionDataKind}};

// In folders and in archives, the .ini name is tried before the .csv fallback.
const QString visualizationFile = QStringLiteral("simple_vis.ini");
const QString visualizationFallback = QStringLiteral("simple_vis.csv");

[[noreturn]] void illegalFormat()
{
    throw SwException(SimpleFormInterface::tr("Illegal format (simple forms)."));
}

// Any kind other than point or depth gets the sec message, matching newDataSet, which makes a
// section data set for it.
QString cannotOpenTable(int dataSetKind)
{
    switch (dataSetKind) {
    case PointDataKind:
        return SimpleFormInterface::tr("Cannot open the simple forms pt data file.");
    case DepthDataKind:
        return SimpleFormInterface::tr("Cannot open the simple forms pline data file.");
    default:
        return SimpleFormInterface::tr("Cannot open the simple forms sec data file.");
    }
}

// The caller owns the result; readTables hands it straight to the model through addDataSet.
SimpleDataSet *newDataSet(AnalysisModel *model, int dataSetKind)
{
    switch (dataSetKind) {
    case PointDataKind:
        return new SimplePointDataSet(model);
    case DepthDataKind:
        return new SimpleDepthDataSet(model);
    default:
        return new SimpleSectionDataSet(model);
    }
}

QString text(const CsvField &field)
{
    return TextCodec::decode(field.begin, field.end);
}

// The next line that is neither empty nor a comment; false at the end.
bool nextIndexLine(CsvLines &lines, CsvField *line)
{
    // A line counts as a comment only when '#' is its very first byte, so a line with leading
    // blanks before '#' is data.
    while (lines.next(line)) {
        if (!line->isEmpty() && *line->begin != '#')
            return true;
    }
    return false;
}

// What comes before the first ',' of the next index line; empty at the end.
CsvField nextIndexField(CsvLines &lines)
{
    // An empty field doubles as the end-of-input signal. A line starting with ',' also yields an
    // empty field, which parseIndex takes for the end and readGroup refuses.
    CsvField line{nullptr, nullptr};
    if (!nextIndexLine(lines, &line))
        return line;
    CsvField first{nullptr, nullptr};
    line.split(&first, 1);
    return first;
}

// A decimal integer of the int range, else 0.
int integerOf(const CsvField &field)
{
    // A value that parses but overflows int, such as "3000000000", gives 0, the same as "abc".
    qint64 value = 0;
    return field.toInteger(&value) && value >= INT_MIN && value <= INT_MAX ? int(value) : 0;
}

bool isStepLine(const CsvField &line)
{
    // The match ignores case: "STEP,2" and "Step,2" both open a step, but "step" without the comma
    // does not.
    return line.end - line.begin >= 5 && qstrnicmp(line.begin, "step,", 5) == 0;
}

// A step line without its number is refused like one without the field.
void setStepInfo(StepData *step, const CsvField &line)
{
    // Fields 2 and 3 are optional and default to empty. A number field that is not an integer
    // becomes step 0 through integerOf.
    CsvField fields[4];
    const int count = line.split(fields, 4);
    if (count < 2 || fields[1].isEmpty())
        throw SwException(SimpleFormInterface::tr("Step data is illegal."));
    step->setStepInfo(integerOf(fields[1]), count > 2 ? text(fields[2]) : QString(),
                      count > 3 ? text(fields[3]) : QString());
}

// The names of a folder, listed once: a thousand objects look their tables up in it
// without listing the folder for every name that is not there as written.
class FolderNames
{
public:
    explicit FolderNames(const QString &folder)
        : m_folder(folder)
    {
        // Hidden and system entries are listed too, so a table whose name starts with a dot can
        // still be found.
        const QStringList entries = QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            m_exact.insert(entry);
            const QString folded = entry.toCaseFolded();
            // When names differ only in case, the first entry in the listing keeps the folded
            // slot.
            if (!m_folded.contains(folded))
                m_folded.insert(folded, entry);
        }
    }

    // The path of the file of that name, whatever its case; empty when there is none
    // inside the folder.
    QString find(const QString &name) const
    {
        // An exact match beats a folded one. With "A_pt.csv" and "a_pt.csv" both present, each
        // name finds its own file, while "A_PT.CSV" finds whichever entry was listed first.
        const QString entry = m_exact.contains(name) ? name : m_folded.value(name.toCaseFolded());
        return entry.isEmpty() ? QString() : DataPath::resolve(m_folder, entry);
    }

private:
    QString m_folder;
    QSet<QString> m_exact;
    QHash<QString, QString> m_folded;
};

} // namespace

SimpleFormInterface::SimpleFormInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

SimpleFormInterface::~SimpleFormInterface() = default;

int SimpleFormInterface::sourceType() const
{
    return 6;
}

void SimpleFormInterface::readFile(const QString &path)
{
    readFileWithModel(path, ModelType);
}

void SimpleFormInterface::readWithModel(AnalysisModel *model, const QString &path)
{
    QByteArray index;
    // A false return ends the import with an exception before the index touches the model.
    if (!readLimitedFile(path, MaxIndexSize, &index))
        throw SwException(tr("Cannot open the simple forms file."));
    parseIndex(model, index);
    // Releases the index buffer before tables of up to MaxTableSize each are loaded; parsing has
    // already turned what it needs into QStrings and model data.
    index = QByteArray();

    // The folder is listed once here and reused for every table lookup in the callback below.
    const FolderNames folder(QFileInfo(path).absolutePath());
    readTables(model, [&folder](const QString &fileName, QByteArray *bytes) {
        const QString found = folder.find(fileName);
        // A missing table is skipped silently. A table that is present but unreadable becomes
        // TableUnreadable, which readTables shows as an error that stops further table reading.
        if (found.isEmpty())
            return TableMissing;
        return readLimitedFile(found, MaxTableSize, bytes) ? TableRead : TableUnreadable;
    });
    applyVisualizationFile(model, path);
    loadSettings(model, model->iniFilePath());
}

void SimpleFormInterface::readFromArchive(QuaZip *archive, const QString &entryName,
                                          const QString &projectPath, const char *password,
                                          bool fromEmbeddedProject)
{
    QByteArray index;
    // An index that cannot be read gives a model without objects.
    if (!readArchiveEntry(archive, password, &index, MaxIndexSize))
        index.clear();
    // Any model left from an earlier read is deleted before the new one is built.
    delete m_model;
    m_model = new AnalysisModel(entryName, ModelType, projectPath);
    m_model->setSectionExportEnabled(true);
    // If the index is malformed, the half-built model is deleted and m_model is nulled before the
    // exception propagates, so handOverModel never sees a partial model.
    try {
        parseIndex(m_model, index);
    } catch (...) {
        delete m_model;
        m_model = nullptr;
        throw;
    }
    index = QByteArray();
    m_model->setFromEmbeddedProject(fromEmbeddedProject);

    // Tables lie at the archive's root; one that cannot be read is passed over.
    readTables(m_model, [archive, password](const QString &fileName, QByteArray *bytes) {
        // The entry is sought without regard to case; with no archive, every table counts as
        // missing.
        const bool read = archive && archive->setCurrentFile(fileName, QuaZip::csInsensitive)
            && readArchiveEntry(archive, password, bytes, MaxTableSize);
        return read ? TableRead : TableMissing;
    });
    applyVisualizationEntry(archive, password);
    // Settings are loaded only from a real archive.
    if (archive)
        loadSettings(archive, settingsPath(entryName), password);
    handOverModel();
}

void SimpleFormInterface::parseIndex(AnalysisModel *model, const QByteArray &bytes)
{
    // Progress is counted in index bytes: the total is the index size, and the reader's position
    // is reported after each group and each point.
    startProgress(tr("Reading the simple forms file..."), bytes.size());
    try {
        CsvLines lines(bytes);
        for (;;) {
            const CsvField objectName = nextIndexField(lines);
            // Parsing stops at the first empty object name, either at the end of input or at a
            // line that starts with a comma.
            if (objectName.isEmpty())
                break;
            readGroup(model, lines, objectName);
            advanceProgress(lines.position());
        }
    } catch (const SwException &) {
        // Only SwException triggers commandAborted; any other exception passes through without it.
        emit commandAborted(tr("Failed in reading the simple forms file."));
        throw;
    }
    emit commandFinished(tr("Reading of the simple forms file has been completed."));
    qDebug("read simple forms model complete!");
}

// A group: object name, layer name, geometry kind, and for "pt" and "pline" the points.
// Any other kind, "PT" too, names an object without geometry.
void SimpleFormInterface::readGroup(AnalysisModel *model, CsvLines &lines,
                                    const CsvField &objectName)
{
    const CsvField layerName = nextIndexField(lines);
    if (layerName.isEmpty())
        illegalFormat();
    const CsvField kind = nextIndexField(lines);
    if (kind.isEmpty())
        illegalFormat();

    const QString object = text(objectName);
    // An object named twice keeps its first place in m_objectNames, so its tables are read once.
    if (!m_knownObjects.contains(object)) {
        m_knownObjects.insert(object);
        m_objectNames << object;
    }
    const QString name = text(layerName);
    ElementLayer *layer = model->findLayer(name);
    // A new layer is numbered one past the current layer table size, in order of first appearance;
    // a repeated layer name reuses the existing layer.
    if (!layer)
        layer = model->createElementLayer(model->layerTable().size() + 1, name, nullptr);
    // For any other kind no count line is read, so the next index line starts a new group.
    if (kind == "pt")
        readPoints(model, lines, layer, false);
    else if (kind == "pline")
        readPoints(model, lines, layer, true);
}

// The points of a group as nodes: each a point element of the layer, or, for a
// polyline, joined to the next by a line element. The count only bounds the loop.
void SimpleFormInterface::readPoints(AnalysisModel *model, CsvLines &lines, ElementLayer *layer,
                                     bool polyline)
{
    const CsvField countField = nextIndexField(lines);
    qint64 count = 0;
    // The count must be a plain integer of at least 1 for pt and at least 2 for pline; for
    // example, a pline with count 1 is refused.
    if (countField.isEmpty() || !countField.toInteger(&count) || count < (polyline ? 2 : 1))
        illegalFormat();
    m_linePoints.clear();
    for (qint64 i = 0; i < count; ++i) {
        CsvField line{nullptr, nullptr};
        CsvField fields[4];
        // A point line with fewer than four fields, or an index that ends before count lines, is
        // an illegal format.
        if (!nextIndexLine(lines, &line) || line.split(fields, 4) < 4)
            illegalFormat();
        // The first field is the point number, 0 when it is not an int; the other three fields are
        // read as coordinates through toReal.
        const int number = integerOf(fields[0]);
        model->addNode(number, fields[1].toReal(), fields[2].toReal(), fields[3].toReal());
        if (polyline) {
            m_linePoints.push_back(number);
        } else {
            // The node just added is the last one, and the point element is given that single node
            // index.
            const int node = int(model->nodeCount()) - 1;
            layer->addElement(node, 1, &node);
        }
        advanceProgress(lines.position());
    }
    // Consecutive points are joined, so four points give three elements. Each element is numbered
    // after the model's current element count and ends at the two point numbers in the order read.
    for (size_t i = 1; i < m_linePoints.size(); ++i) {
        const int ends[2] = {m_linePoints[i - 1], m_linePoints[i]};
        model->addElement(int(model->elementCount()) + 1, 102, layer->propertyNumber(), ends);
    }
}

// Every object's tables in index order, each kind into its data set, made on first
// need. A failure is shown and ends the reading; the data sets are finished all the same.
void SimpleFormInterface::readTables(AnalysisModel *model, const TableSource &source)
{
    // An error in any table stops reading the remaining tables and objects, but the loop below
    // still finishes every data set that exists.
    try {
        for (const QString &object : qAsConst(m_objectNames)) {
            // Names equal to "." or "..", or containing '/', '\\', ':' or NUL, are skipped, so the
            // table name stays a plain file name.
            if (!isSafeObjectName(object)) {
                qDebug("No table is read for the object name %s", qPrintable(object));
                continue;
            }
            for (const TableKind &kind : tableKinds) {
                QByteArray bytes;
                const TableState state = source(object + QLatin1String(kind.ending), &bytes);
                if (state == TableMissing)
                    continue;
                if (state == TableUnreadable)
                    throw SwException(cannotOpenTable(kind.dataSetKind));
                auto *dataSet = static_cast<SimpleDataSet *>(model->dataSetOfKind(kind.dataSetKind));
                // A kind's data set is created for its first table and reused for every later
                // object.
                if (!dataSet) {
                    dataSet = newDataSet(model, kind.dataSetKind);
                    model->addDataSet(dataSet);
                }
                readTable(dataSet, object, bytes);
            }
        }
    } catch (const SwException &e) {
        showError(e.message());
    }
    for (const TableKind &kind : tableKinds) {
        if (DataSet *dataSet = model->dataSetOfKind(kind.dataSetKind))
            dataSet->finishSummaries();
    }
}

// Two header lines, then data lines; a "step," line opens the next step, or names the
// first one when it comes first.
void SimpleFormInterface::readTable(SimpleDataSet *dataSet, const QString &objectName,
                                    const QByteArray &bytes)
{
    CsvLines lines(bytes);
    CsvField names{nullptr, nullptr};
    CsvField types{nullptr, nullptr};
    // A one-line table gets empty types. An empty table gets empty names and types and no rows.
    if (lines.next(&names))
        lines.next(&types);
    dataSet->setComponents(text(names), text(types));

    // The object always gets an entry in step 0, even when its table has no data lines.
    SimpleStepData *step = dataSet->getStepData(0);
    SimpleObjData *table = step->createObjData(objectName);
    int nextStep = 1;
    // first stays true only until the first line after the headers, so a step line there names
    // step 0 instead of opening step 1. For example, "step,1", rows, "step,2", rows puts the first
    // rows in step 0 labelled 1 and the next rows in step 1 labelled 2.
    bool first = true;
    CsvField line{nullptr, nullptr};
    while (lines.next(&line)) {
        if (isStepLine(line)) {
            if (!first) {
                step = dataSet->getStepData(nextStep++);
                table = step->createObjData(objectName);
            }
            setStepInfo(step, line);
        } else {
            // The whole line is stored; SimpleObjData splits it into key and value fields.
            table->addRecord(text(line));
        }
        first = false;
    }
}

bool SimpleFormInterface::isSafeObjectName(const QString &name)
{
    return name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1Char(':')) && !name.contains(QChar(0));
}

QStringList SimpleFormInterface::sourceFiles(const QString &path)
{
    // Entries are compared after cleanPath, so one file reached by two spellings of its path is
    // listed once.
    QStringList files = SourceInterface::sourceFiles(path);
    const QDir folder = QFileInfo(path).absoluteDir();
    QStringList found;
    // Only the .ini name is listed here; the .csv fallback is not added.
    const QString settings = DataPath::resolve(folder.path(), visualizationFile);
    if (!settings.isEmpty())
        found << settings;
    // Tables are matched by pattern over the whole folder, whether or not their object is in the
    // index, and sorted by name ignoring case.
    const QStringList tables = folder.entryList(
        {QStringLiteral("*_pline.csv"), QStringLiteral("*_sec.csv"), QStringLiteral("*_pt.csv")},
        QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &table : tables)
        found << folder.filePath(table);
    for (const QString &file : qAsConst(found)) {
        const QString clean = QDir::cleanPath(file);
        if (!files.contains(clean))
            files << clean;
    }
    return files;
}

QStringList SimpleFormInterface::archiveCompanions(const QString &,
                                                  const QStringList &entryNames) const
{
    QStringList companions;
    for (const QString &name : entryNames) {
        // Only root entries count, which matches where readFromArchive looks for tables.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
            continue;
        const bool table = std::any_of(std::begin(tableKinds), std::end(tableKinds),
                                       [&name](const TableKind &kind) {
                                           return name.endsWith(QLatin1String(kind.ending),
                                                                Qt::CaseInsensitive);
                                       });
        // For example, "Well_PT.CSV" and "SIMPLE_VIS.INI" are companions, while "dir/a_pt.csv" and
        // "a_pt.txt" are not.
        if (table || name.compare(visualizationFile, Qt::CaseInsensitive) == 0
            || name.compare(visualizationFallback, Qt::CaseInsensitive) == 0)
            companions << name;
    }
    return companions;
}

void SimpleFormInterface::saveVisualizationSettings(AnalysisModel *model, const QString &path)
{
    writeStyledSettings(model, path, StyledLayers::Simple);
}

void SimpleFormInterface::parseVisualizationSettings(AnalysisModel *model, QTextStream *stream)
{
    parseStyledSettings(model, stream);
}

void SimpleFormInterface::loadVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                                       const char *password)
{
    // A model without data sets gets no visualization settings.
    if (model->dataSetCount() == 0)
        return;
    if (!loadArchiveSettings(model, archive, password, visualizationFile))
        loadArchiveSettings(model, archive, password, visualizationFallback);
}

// Beside the index, where the settings are saved.
void SimpleFormInterface::loadVisualizationFile(AnalysisModel *model, const QString &)
{
    // The settings are read from the folder of the model's own settings path, not from the path
    // argument.
    const QString wanted = model->visualizationSettingsPath();
    if (model->dataSetCount() == 0 || wanted.isEmpty())
        return;
    parseFirstSettingsFile(model, QFileInfo(wanted).absolutePath(),
                           {visualizationFile, visualizationFallback},
                           tr("Cannot open the simple forms visualization file."));
}
