/*
 * Reads a folder of boring CSV files into a model with one line element per boring. The title file
 * is decoded as CP932 and parsed into records. Each record holds a collar point and a bottom point
 * computed from length, inclination and direction. readFile first checks that the title file, the
 * 3D modelling file and the soil and rock file resolve. It then replaces the model, adds two nodes
 * and one element for each boring, drops the records, and hands the model over if asked to.
 */
#include "boringcsvinterface.h"

#include "analysismodel.h"
#include "datapath.h"
#include "swexception.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <cmath>

namespace {

const char *threeDModellingFile = "BOR_3Dモデリング用.CSV";
const char *soilRockFile = "BOR_土質岩種区分.CSV";
// The element kind code that addElement gets for every geological column.
const int lineElement = 102;
// Identifier, name, x, y, z and length: the fields a title line must have.
const int titleFieldCount = 6;
// Multiplying by this converts degrees to radians.
const double degree = 3.14159265358979323846 / 180.0;

// No number, NaN or infinity reads as 0.
double toReal(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// A field past the fixed ones, when present and a number; else 0.
double optionalReal(const QStringList &fields, int index)
{
    return index < fields.size() ? toReal(fields.at(index)) : 0.0;
}

} // namespace

BoringCsvInterface::BoringCsvInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner), m_registerModel(registerModel)
{
}

BoringCsvInterface::~BoringCsvInterface() = default;

QString BoringCsvInterface::titleFileName()
{
    return QStringLiteral("BOR_標題.CSV");
}

bool BoringCsvInterface::isMultiFileSource() const
{
    return true;
}

int BoringCsvInterface::sourceType() const
{
    return 11;
}

// This format is not read from project archives.
void BoringCsvInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                         bool)
{
}

// The folder itself, or the folder of a file in it; only a trailing separator of a
// given folder is dropped.
QString BoringCsvInterface::folderOf(const QString &path)
{
    const QFileInfo info(path);
    // A file path gives its folder as an absolute path. A folder path is kept as given.
    if (!info.isDir())
        return info.absolutePath();
    QString folder = path;
    // The size check keeps a lone "/" intact.
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

void BoringCsvInterface::readFile(const QString &path)
{
    const QString folder = folderOf(path);
    const QString titlePath = DataPath::resolve(folder, titleFileName());
    if (titlePath.isEmpty())
        throw SwException(tr("Title file not found."));
    readTitleFile(titlePath);
    // An unreadable title file also ends here, because readTitleFile then adds no records.
    if (m_borings.isEmpty())
        throw SwException(tr("The title file is empty."));
    if (DataPath::resolve(folder, QString::fromUtf8(threeDModellingFile)).isEmpty())
        throw SwException(tr("3D modelling data file not found."));
    if (DataPath::resolve(folder, QString::fromUtf8(soilRockFile)).isEmpty())
        throw SwException(tr("Soil and Rock data file not found."));

    // The previous model is deleted before it is replaced.
    delete m_model;
    // The model names its folder, so it has no file of its own beside the data.
    const QString modelPath = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    m_model = new AnalysisModel(modelPath, ModelType, QString());
    m_model->setName(tr("Boring Data"));
    emit m_model->itemChanged();
    try {
        createGeologicalColumns(m_model);
    } catch (...) {
        delete m_model;
        m_model = nullptr;
        throw;
    }
    // Records are dropped once built. Each readFile call reads the title file again.
    m_borings.clear();
    if (m_registerModel)
        handOverModel();
}

QStringList BoringCsvInterface::sourceFiles(const QString &path)
{
    const QDir folder(folderOf(path));
    QStringList files;
    // Only files are listed, sorted by name ignoring case. Both the prefix and the suffix match
    // ignoring case.
    const QStringList names = folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        if (name.startsWith(QLatin1String("BOR_"), Qt::CaseInsensitive)
            && name.endsWith(QLatin1String(".CSV"), Qt::CaseInsensitive))
            files << folder.absoluteFilePath(name);
    }
    return files;
}

// One boring a line after the header; lines of fewer than six fields are passed over.
void BoringCsvInterface::readTitleFile(const QString &path)
{
    m_borings.clear();
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return;
    const QString text = TextCodec::cp932()->toUnicode(file.readAll());
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    // Starting at 1 skips the header line.
    for (int i = 1; i < lines.size(); ++i) {
        QStringRef line = lines.at(i);
        // Handles CRLF line ends.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList fields = splitCsvLine(line.toString());
        if (fields.size() < titleFieldCount)
            continue;
        BoringRecord record;
        record.identifier = fields.at(0);
        record.name = fields.at(1);
        record.collar = Point3D(toReal(fields.at(2)), toReal(fields.at(3)), toReal(fields.at(4)));
        record.length = toReal(fields.at(5));
        // A missing inclination or direction reads as 0.
        record.inclination = optionalReal(fields, 6);
        record.direction = optionalReal(fields, 7);
        // Inclination is measured from straight down, and direction from +y toward +x. For
        // example, length 10, inclination 90 and direction 90 put the bottom 10 along +x at about
        // the collar's z. Inclination 0 puts the bottom 10 straight below the collar.
        const double a = record.inclination * degree;
        const double d = record.direction * degree;
        const double l = record.length;
        record.bottom = Point3D(record.collar.x + l * std::sin(a) * std::sin(d),
                                record.collar.y + l * std::sin(a) * std::cos(d),
                                record.collar.z - l * std::cos(a));
        m_borings.append(record);
    }
}

QStringList BoringCsvInterface::splitCsvLine(const QString &line)
{
    QStringList fields;
    const int size = line.size();
    int i = 0;
    while (i < size) {
        // Inside quotes, a doubled quote becomes one quote character. A quote that is never closed
        // runs to the end of the line.
        if (line.at(i) == QLatin1Char('"')) {
            QString field;
            ++i;
            while (i < size) {
                if (line.at(i) != QLatin1Char('"')) {
                    field += line.at(i++);
                } else if (i + 1 < size && line.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    i += 2;
                } else {
                    // The closing quote and the separator after it.
                    i += 2;
                    break;
                }
            }
            fields << field.trimmed();
        } else if (line.at(i) == QLatin1Char(',')) {
            // Consecutive commas give empty fields. "a,,b" gives "a", "" and "b", while "a," gives
            // only "a".
            fields << QString();
            ++i;
        } else {
            int comma = line.indexOf(QLatin1Char(','), i);
            if (comma < 0)
                comma = size;
            fields << line.mid(i, comma - i).trimmed();
            i = comma + 1;
        }
    }
    return fields;
}

void BoringCsvInterface::createGeologicalColumns(AnalysisModel *model)
{
    model->createElementLayer(1, tr("geological column"), nullptr);
    for (const BoringRecord &boring : qAsConst(m_borings)) {
        // Node ids continue after the existing ones. With n nodes, the collar gets n + 1 and the
        // bottom n + 2. Element ids likewise continue from the element count.
        const int n = int(model->nodeCount());
        model->addNode(n + 1, boring.collar.x, boring.collar.y, boring.collar.z);
        model->addNode(n + 2, boring.bottom.x, boring.bottom.y, boring.bottom.z);
        const int nodes[2] = {n + 1, n + 2};
        model->addElement(int(model->elementCount()) + 1, lineElement, 1, nodes);
    }
}
