#include "ucdinterface.h"

#include "analysismodel.h"
#include "asciilines.h"
#include "asciinumber.h"
#include "csvlines.h"
#include "datapath.h"
#include "elementlayer.h"
#include "fieldescape.h"
#include "swexception.h"
#include "textcodec.h"
#include "ucdelementaldataset.h"
#include "ucdlayer.h"
#include "ucdnodaldataset.h"
#include "visualizationlayer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextCodec>
#include <QTextStream>

#include <quazip/quazip.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

namespace {

constexpr int PyramidCode = 305;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The element type code of a cell word and the node ids it takes; 0 for a word
// without an element.
int cellTypeCode(const CsvField &word)
{
    static const struct
    {
        const char *word;
        int code;
    } types[] = {{"pt", 1},     {"line", 102}, {"tri", 203},   {"quad", 204},
                 {"tet", 304},  {"pyr", 305},  {"prism", 306}, {"hex", 308}};
    const size_t length = size_t(word.end - word.begin);
    for (const auto &type : types) {
        if (std::strlen(type.word) != length)
            continue;
        bool same = true;
        for (size_t k = 0; k < length && same; ++k)
            same = char(word.begin[k] | 0x20) == type.word[k];
        if (same)
            return type.code;
    }
    return 0;
}

// The first field of the line at or after p; empty when there is none.
CsvField fieldFrom(const char *p, const char *end)
{
    while (p < end && isBlank(*p))
        ++p;
    const char *start = p;
    while (p < end && !isBlank(*p))
        ++p;
    return {start, p};
}

// An empty or comment line.
bool isSkipped(const CsvField &line)
{
    const char *p = line.begin;
    while (p < line.end && isBlank(*p))
        ++p;
    return p == line.end || *line.begin == '#';
}

int fieldCountOf(const CsvField &line)
{
    int count = 0;
    for (CsvField f = fieldFrom(line.begin, line.end); !f.isEmpty(); f = fieldFrom(f.end, line.end))
        ++count;
    return count;
}

bool holdsNumbersOnly(const CsvField &line)
{
    for (CsvField f = fieldFrom(line.begin, line.end); !f.isEmpty(); f = fieldFrom(f.end, line.end)) {
        if (!AsciiNumber::isNumber(f.begin, f.end))
            return false;
    }
    return true;
}

// The id of a line shaped as a data row: an integer and a field after it, which may be
// a value the number parser refuses.
bool rowIdOf(const CsvField &line, qint64 *id)
{
    const CsvField first = fieldFrom(line.begin, line.end);
    return !first.isEmpty() && first.toInteger(id) && !fieldFrom(first.end, line.end).isEmpty();
}

// A line of one integer, the id given.
bool isLoneId(const CsvField &line, qint64 id)
{
    const CsvField first = fieldFrom(line.begin, line.end);
    qint64 value = 0;
    return first.toInteger(&value) && value == id && fieldFrom(first.end, line.end).isEmpty();
}

// A block's object ids in the model's order, to tell which id goes on from another.
class ObjectIds
{
public:
    ObjectIds(const AnalysisModel &model, int kind)
        : m_numbers(kind == 1 ? model.nodeNumbers() : model.elementNumbers())
        , m_table(kind == 1 ? model.nodeTable() : model.elementTable())
        , m_count(kind == 1 ? model.nodeCount() : model.elementCount())
    {
    }

    qint64 first() const { return m_count > 0 ? m_numbers[0] : 1; }

    // The id of the object after the one of the id given; one more after the last object
    // or an id of none.
    qint64 after(qint64 id) const
    {
        const bool isInt = id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max();
        const int index = isInt ? m_table.value(int(id), -1) : -1;
        if (index >= 0 && unsigned(index) + 1 < m_count)
            return m_numbers[index + 1];
        return id < std::numeric_limits<qint64>::max() ? id + 1 : id;
    }

private:
    const int *m_numbers;
    const NumberTable &m_table;
    unsigned m_count;
};

// The block the header declares after a data block: node data is followed by cell data,
// cell data by nothing.
struct NextBlock
{
    qint64 values = 0; // per object; 0 when no block follows
    qint64 firstId = 0; // of the object its rows begin with
};

// Tells the next block's size line from a row of this block, shaped alike: a row of
// whole numbers may look like a size line, and a stray line after it like a label. A
// block ends before its declared rows only where the next block really begins: the
// header declares it, the line has its whole shape (a count n, n sizes adding up to the
// values the header gives its objects, n labels or one a value, then a row) and that row
// begins at the next block's first id. A line that goes on with this block's ids, with a
// row after it that goes on with them, is a row all the same.
class BlockBoundary
{
public:
    static constexpr qint64 NoRow = std::numeric_limits<qint64>::min();

    BlockBoundary(const ObjectIds &ids, const NextBlock &next) : m_ids(ids), m_next(next) {}

    // Whether the line, with the text after it, begins the next block; previousId is the
    // id of this block's row before it, NoRow when there is none.
    bool beginsAt(const CsvField &line, const CsvLines &after, qint64 previousId) const
    {
        if (m_next.values == 0 || !hasNextBlockShape(line, after) || m_rowId != m_next.firstId)
            return false;
        const qint64 following = previousId == NoRow ? m_ids.first() : m_ids.after(previousId);
        return m_count != following || m_rowId != m_ids.after(m_count);
    }

private:
    // Whether the line has the next block's whole shape; m_count takes its count and
    // m_rowId the id of the row after its labels. The answer for the last line asked about
    // is kept: the look ahead of a wrapped row may ask again.
    bool hasNextBlockShape(const CsvField &line, const CsvLines &after) const
    {
        if (line.begin != m_asked) {
            m_asked = line.begin;
            m_count = sizeCountOf(line);
            m_shaped = m_count > 0 && findRowAfterLabels(after);
        }
        return m_shaped;
    }

    // n for a count n followed by n sizes of at least 1 adding up to the next block's
    // values, else 0.
    qint64 sizeCountOf(const CsvField &line) const
    {
        CsvField field = fieldFrom(line.begin, line.end);
        qint64 count = 0;
        if (!field.toInteger(&count) || count < 1 || count > m_next.values)
            return 0;
        qint64 sizes = 0;
        qint64 sum = 0;
        for (field = fieldFrom(field.end, line.end); !field.isEmpty();
             field = fieldFrom(field.end, line.end)) {
            qint64 size = 0;
            if (++sizes > count || !field.toInteger(&size) || size < 1 || size > m_next.values - sum)
                return 0;
            sum += size;
        }
        return sizes == count && sum == m_next.values ? count : 0;
    }

    // The labels, n or one a value, are lines that are no rows; the first row after them
    // may be its id alone.
    bool findRowAfterLabels(CsvLines after) const
    {
        qint64 labels = 0;
        CsvField next{};
        while (after.next(&next)) {
            if (isSkipped(next))
                continue;
            const bool labelsDone = labels == m_count || labels == m_next.values;
            if (rowIdOf(next, &m_rowId))
                return labelsDone;
            if (labelsDone && isLoneId(next, m_next.firstId)) {
                m_rowId = m_next.firstId;
                return true;
            }
            if (++labels > m_next.values)
                return false;
        }
        return false;
    }

    const ObjectIds &m_ids;
    NextBlock m_next;
    mutable const char *m_asked = nullptr;
    mutable bool m_shaped = false;
    mutable qint64 m_count = 0;
    mutable qint64 m_rowId = 0;
};

// Lines of the UCD text without empty and comment lines, split at blanks. Numbers
// and words are ASCII, and CP932 trail bytes are never blanks or line breaks, so only
// the label lines are decoded.
class UcdLines
{
public:
    UcdLines(const char *text, qint64 size)
        : m_lines(text, text + size), m_ahead(m_lines), m_size(size)
    {
    }

    bool next()
    {
        if (m_held) {
            m_held = false;
            return true;
        }
        CsvField line{};
        while (m_lines.next(&line)) {
            ++m_lineNumber;
            if (isSkipped(line))
                continue;
            m_line = line;
            split();
            m_fieldsThrough += qint64(m_fields.size());
            return true;
        }
        return false;
    }

    // The current line is read again by the next call of next().
    void holdLine() { m_held = true; }

    // True when the fields of this line and of whole lines of numbers after it come to
    // exactly fields: neither a line with a word, such as a label, nor the next block's
    // size line is taken in; rowId is this row's. The look ahead goes on from where the
    // last one stopped: the end wanted lies further on for every later line, so a block is
    // looked through once.
    bool linesEndAfter(qint64 fields, const BlockBoundary &boundary, qint64 rowId)
    {
        const qint64 wanted = m_fieldsThrough - fieldCount() + fields;
        if (m_aheadFields <= m_fieldsThrough) {
            m_ahead = m_lines;
            m_aheadFields = m_fieldsThrough;
        }
        CsvField line{};
        for (CsvLines before = m_ahead; m_aheadFields < wanted && m_ahead.next(&line);
             before = m_ahead) {
            if (isSkipped(line))
                continue;
            if (!holdsNumbersOnly(line) || boundary.beginsAt(line, m_ahead, rowId)) {
                m_ahead = before;
                break;
            }
            m_aheadFields += fieldCountOf(line);
        }
        return m_aheadFields == wanted;
    }

    // The text after the current line.
    const CsvLines &rest() const { return m_lines; }
    const CsvField &line() const { return m_line; }
    int fieldCount() const { return int(m_fields.size()); }
    const CsvField &field(int i) const { return m_fields[size_t(i)]; }
    double real(int i) const { return AsciiNumber::toReal(field(i).begin, field(i).end); }
    bool integer(int i, qint64 *value) const
    {
        return AsciiNumber::toInteger(field(i).begin, field(i).end, value);
    }
    bool isNumber(int i) const { return AsciiNumber::isNumber(field(i).begin, field(i).end); }
    qint64 lineNumber() const { return m_lineNumber; }
    qint64 position() const { return m_lines.position(); }
    // The most lines the rest of the text can hold.
    qint64 linesLeftBound() const { return (m_size - position()) / 2 + 1; }

private:
    void split()
    {
        m_fields.clear();
        for (CsvField f = fieldFrom(m_line.begin, m_line.end); !f.isEmpty();
             f = fieldFrom(f.end, m_line.end))
            m_fields.push_back(f);
    }

    CsvLines m_lines;
    CsvLines m_ahead;
    qint64 m_size;
    qint64 m_lineNumber = 0;
    CsvField m_line{};
    std::vector<CsvField> m_fields;
    qint64 m_fieldsThrough = 0; // the fields of the lines read, this one included
    qint64 m_aheadFields = 0; // the fields of the lines up to m_ahead
    bool m_held = false;
};

[[noreturn]] void broken(const UcdLines &lines)
{
    throw SwException(UcdInterface::tr("The UCD file is broken at line %1.").arg(lines.lineNumber()));
}

int intValue(const UcdLines &lines, qint64 value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        broken(lines);
    return int(value);
}

int intField(const UcdLines &lines, int i)
{
    qint64 value = 0;
    if (!lines.integer(i, &value))
        broken(lines);
    return intValue(lines, value);
}

// Returns how many node lines were read.
qint64 readNodes(CommandInterface &progress, AnalysisModel *model, UcdLines &lines, qint64 count)
{
    model->reserveNodes(unsigned(std::min(count, lines.linesLeftBound())), false);
    qint64 n = 0;
    for (; n < count && lines.next(); ++n) {
        if (lines.fieldCount() < 4)
            broken(lines);
        model->addNode(intField(lines, 0), lines.real(1), lines.real(2), lines.real(3));
        progress.advanceProgress(lines.position());
    }
    return n;
}

// A cell of an unknown word keeps no element: its node ids are not read. A pyramid is
// written apex first; the model takes its base first and the apex last. Returns how
// many cell lines were read; firstId gets the first one's id.
qint64 readCells(CommandInterface &progress, AnalysisModel *model, UcdLines &lines, qint64 count,
                 qint64 *firstId)
{
    model->reserveElements(unsigned(std::min(count, lines.linesLeftBound())));
    QSet<int> materials;
    int nodes[8];
    qint64 n = 0;
    for (; n < count && lines.next(); ++n) {
        if (lines.fieldCount() < 3)
            broken(lines);
        const int id = intField(lines, 0);
        if (n == 0)
            *firstId = id;
        const int material = intField(lines, 1);
        const int code = cellTypeCode(lines.field(2));
        if (code == 0) {
            qDebug("UCD cell %d of an unknown type %s is left out", id,
                   QByteArray(lines.field(2).begin, int(lines.field(2).end - lines.field(2).begin))
                       .constData());
            continue;
        }
        const int nodeCount = code % 100;
        if (lines.fieldCount() < 3 + nodeCount)
            broken(lines);
        for (int k = 0; k < nodeCount; ++k)
            nodes[k] = intField(lines, 3 + k);
        if (code == PyramidCode)
            std::rotate(nodes, nodes + 1, nodes + 5);
        model->addElement(id, code, material, nodes);
        materials.insert(material);
        progress.advanceProgress(lines.position());
    }
    for (int material : qAsConst(materials)) {
        if (ElementLayer *layer = model->elementLayer(material))
            layer->setName(QStringLiteral("Material_") + QString::number(material));
    }
    return n;
}

struct Label
{
    QString name;
    QString unit;
};

// The label line: name and unit parted at the first comma, both as written.
Label labelOf(const UcdLines &lines)
{
    const CsvField &line = lines.line();
    const QString text = TextCodec::cp932()->toUnicode(line.begin, int(line.end - line.begin));
    const QStringList parts = text.split(QLatin1Char(','));
    return {parts.at(0), parts.size() > 1 ? parts.at(1) : QString()};
}

// An object id followed by at least one number: the first line of a row, which may go
// on over the next lines. A lone number is no row.
bool startsRow(const UcdLines &lines, qint64 values)
{
    qint64 id = 0;
    if (lines.fieldCount() < 2 || !lines.integer(0, &id))
        return false;
    const int last = int(std::min(qint64(lines.fieldCount() - 1), values));
    for (int i = 1; i <= last; ++i) {
        if (!lines.isNumber(i))
            return false;
    }
    return true;
}

// The values of the row of the id given, which starts on the current line. On one line a
// row may have more fields, which are passed over; with fewer it goes on over the next
// lines only when they are numbers alone and end at its last value, before the next
// block. False for a line that starts no row, such as a short row, which is passed over.
bool readRow(UcdLines &lines, qint64 id, qint64 components, const BlockBoundary &boundary,
             std::vector<double> &values)
{
    const int fields = lines.fieldCount();
    if (fields > components) {
        for (int i = 0; i < components; ++i)
            values[size_t(i)] = lines.real(i + 1);
        return true;
    }
    if (!startsRow(lines, components) || !lines.linesEndAfter(components + 1, boundary, id))
        return false;
    size_t taken = 0;
    for (int i = 1; i < fields; ++i)
        values[taken++] = lines.real(i);
    while (taken < size_t(components) && lines.next()) {
        for (int i = 0; i < lines.fieldCount() && taken < size_t(components); ++i)
            values[taken++] = lines.real(i);
    }
    return true;
}

// The column names: one label per component, a component of size n giving the columns
// "<label> 1" .. "<label> n", or one label per column.
void nameColumns(DataSet *data, const std::vector<qint64> &sizes, const std::vector<Label> &labels,
                 bool labelPerColumn)
{
    if (labelPerColumn) {
        for (size_t i = 0; i < labels.size(); ++i)
            data->setComponent(int(i), labels[i].name, 1, true, labels[i].unit);
        return;
    }
    int column = 0;
    for (size_t k = 0; k < labels.size(); ++k) {
        for (qint64 j = 1; j <= sizes[k]; ++j, ++column) {
            const QString name = sizes[k] == 1 ? labels[k].name
                                               : labels[k].name + QLatin1Char(' ') + QString::number(j);
            data->setComponent(column, name, 1, true, labels[k].unit);
        }
    }
}

// A short size line ends the block without a data set; the component count and the
// rows reserved are bounded by the lines the rest of the text can hold. After one label
// per component, a row tells that layout from one label per column. A row starts on a
// line of its own and goes on over the next lines when writers wrap it. Returns how many
// rows were read, all of them when the block is no block.
qint64 readDataBlock(CommandInterface &progress, AnalysisModel *model, UcdLines &lines, int kind,
                     qint64 objectCount, const NextBlock &next)
{
    // A stray line of words before the size line, such as "END" or an indented note, is
    // passed over.
    qint64 sizeCount = 0;
    do {
        if (!lines.next())
            return 0;
    } while (!lines.integer(0, &sizeCount));
    if (lines.fieldCount() < 2 || lines.fieldCount() < sizeCount + 1)
        return objectCount;
    if (sizeCount < 1)
        broken(lines);
    std::vector<qint64> sizes;
    qint64 components = 0;
    for (qint64 k = 1; k <= sizeCount; ++k) {
        qint64 size = 0;
        if (!lines.integer(int(k), &size) || size < 1)
            broken(lines);
        components += size;
        if (components > lines.linesLeftBound())
            broken(lines);
        sizes.push_back(size);
    }
    const int capacity = int(std::min(objectCount, lines.linesLeftBound()));
    std::unique_ptr<UcdDataSet> data;
    if (kind == 1)
        data = std::make_unique<UcdNodalDataSet>(model, int(components), 1, capacity);
    else
        data = std::make_unique<UcdElementalDataSet>(model, int(components), 1, capacity);
    data->setName(kind == 1 ? QStringLiteral("Nodal Data") : QStringLiteral("Elemental Data"));

    std::vector<Label> labels;
    while (qint64(labels.size()) < sizeCount && lines.next())
        labels.push_back(labelOf(lines));
    bool labelPerColumn = false;
    bool valueLineRead = false;
    if (qint64(labels.size()) == sizeCount && components > sizeCount && lines.next()) {
        valueLineRead = startsRow(lines, components);
        if (!valueLineRead) {
            labelPerColumn = true;
            labels.push_back(labelOf(lines));
            while (qint64(labels.size()) < components && lines.next())
                labels.push_back(labelOf(lines));
        }
    }
    nameColumns(data.get(), sizes, labels, labelPerColumn);

    const ObjectIds ids(*model, kind);
    const BlockBoundary boundary(ids, next);
    std::vector<double> values(size_t(components), 0.0);
    qint64 counted = 0;
    qint64 previousId = BlockBoundary::NoRow;
    while (counted < objectCount && (valueLineRead || lines.next())) {
        valueLineRead = false;
        // A row begins with its object's id; a label is passed over.
        qint64 id = 0;
        if (lines.fieldCount() < 2 || !lines.integer(0, &id))
            continue;
        // A block cut short, or of short rows, ends where the next one begins: at a line of
        // a count and as many sizes.
        if (id == lines.fieldCount() - 1 && boundary.beginsAt(lines.line(), lines.rest(), previousId)) {
            lines.holdLine();
            break;
        }
        if (!readRow(lines, id, components, boundary, values))
            continue;
        data->setValue(intValue(lines, id), values.data());
        previousId = id;
        ++counted;
        progress.advanceProgress(lines.position());
    }
    data->finishSummaries();
    if (counted == objectCount)
        data->createDerivedDataSet();
    model->addDataSet(data.release());
    return counted;
}

} // namespace

UcdInterface::UcdInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner)
    , m_registerModel(registerModel)
{
}

UcdInterface::~UcdInterface() = default;

int UcdInterface::sourceType() const
{
    return 7;
}

void UcdInterface::readFile(const QString &path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw SwException(tr("Cannot open the UCD file."));
    const qint64 size = file.size();
    uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    QByteArray bytes;
    if (!mapped && size > 0) {
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw SwException(tr("Cannot open the UCD file."));
    }
    const char *text = mapped ? reinterpret_cast<const char *>(mapped) : bytes.constData();
    std::unique_ptr<AnalysisModel> model =
        readUcd(path, text, mapped ? size : bytes.size(), QString());
    // Closing the file keeps the mapping: the model is finalized and drawn without the text.
    if (mapped)
        file.unmap(mapped);
    file.close();
    bytes = QByteArray();

    takeOver(std::move(model));
    applyVisualizationFile(path);
    loadSettings(settingsPath(path));
    if (m_registerModel)
        handOverModel();
    reportEndedEarly();
}

// The register flag decides here too: every reader the factory makes has it set.
void UcdInterface::readFromArchive(QuaZip *archive, const QString &entryName,
                                   const QString &projectPath, const char *password,
                                   bool fromEmbeddedProject)
{
    QByteArray bytes;
    if (!archive || !readArchiveEntry(archive, password, &bytes, MaxEntrySize))
        throw SwException(tr("Cannot open the UCD file."));
    std::unique_ptr<AnalysisModel> model;
    try {
        model = readUcd(entryName, bytes.constData(), bytes.size(), projectPath);
    } catch (const SwException &) {
        // In a project, an entry without nodes costs only itself.
        if (!m_nothingToShow)
            throw;
        qDebug("UCD entry %s holds no nodes: skipped", qPrintable(entryName));
        return;
    }
    bytes = QByteArray();
    model->setFromEmbeddedProject(fromEmbeddedProject);
    takeOver(std::move(model));
    applyVisualizationEntry(archive, password);
    loadSettings(archive, settingsPath(entryName), password);
    if (m_registerModel)
        handOverModel();
    reportEndedEarly();
}

QStringList UcdInterface::archiveCompanions(const QString &entryName,
                                            const QStringList &entryNames) const
{
    return dataVisualizationEntries(entryName, entryNames);
}

void UcdInterface::takeOver(std::unique_ptr<AnalysisModel> model)
{
    delete m_model;
    m_model = model.release();
}

std::unique_ptr<AnalysisModel> UcdInterface::readUcd(const QString &path, const char *text,
                                                     qint64 size, const QString &projectPath)
{
    startProgress(tr("Reading the UCD file..."), size);
    clearEndedEarly();
    m_nothingToShow = false;
    auto model = std::make_unique<AnalysisModel>(path, ModelType, projectPath);
    model->setSectionExportEnabled(true);
    // Padding after the last line of a cut file is no line of it.
    UcdLines lines(text, AsciiLines::withoutEndPadding(text, text + size) - text);
    try {
        qint64 header[5] = {0, 0, 0, 0, 0};
        if (lines.next()) {
            if (lines.fieldCount() < 5)
                broken(lines);
            for (int k = 0; k < 5; ++k) {
                if (!lines.integer(k, &header[k]) || header[k] < 0)
                    broken(lines);
            }
            const qint64 nodes = readNodes(*this, model.get(), lines, header[0]);
            NextBlock cellData;
            const qint64 cells =
                header[1] != 0 ? readCells(*this, model.get(), lines, header[1], &cellData.firstId) : 0;
            if (cells > 0)
                cellData.values = header[3];
            if (nodes < header[0] || cells < header[1]) {
                noteEndedEarly(tr("The UCD file ends early: it declares %1 nodes and %2 cells, "
                                  "and holds %3 nodes and %4 cells.")
                                   .arg(header[0]).arg(header[1]).arg(nodes).arg(cells));
            }
            if (header[2] != 0) {
                const qint64 rows = readDataBlock(*this, model.get(), lines, 1, header[0], cellData);
                if (rows < header[0]) {
                    noteEndedEarly(tr("The UCD file ends early: it declares data for %1 nodes "
                                      "and holds it for %2.").arg(header[0]).arg(rows));
                }
            }
            if (header[3] != 0) {
                const qint64 rows = readDataBlock(*this, model.get(), lines, 2, header[1], NextBlock());
                if (rows < header[1]) {
                    noteEndedEarly(tr("The UCD file ends early: it declares data for %1 cells "
                                      "and holds it for %2.").arg(header[1]).arg(rows));
                }
            }
            advanceProgress(lines.position());
        }
        // An empty text, comments alone (a text whose line ends are CR alone is one line)
        // or a text cut before its first node.
        m_nothingToShow = model->nodeCount() == 0;
        if (m_nothingToShow)
            throw SwException(tr("The UCD file holds no nodes."));
    } catch (const SwException &) {
        emit commandAborted(tr("Failed in reading the UCD file."));
        throw;
    }
    if (model->nodeCount() > 0 && model->elementCount() == 0) {
        ElementLayer *layer = model->createElementLayer(1, QStringLiteral("UCD Nodes"), nullptr);
        std::vector<int> nodes(model->nodeCount());
        std::iota(nodes.begin(), nodes.end(), 0);
        layer->setElements(ElementLayer::PointSlot, nodes.data(), unsigned(nodes.size()));
    }
    emit commandFinished(tr("Reading of the UCD file has been completed."));
    qDebug("read UCD model complete!");
    return model;
}

QStringList UcdInterface::sourceFiles(const QString &path)
{
    QStringList files = SourceInterface::sourceFiles(path);
    const QString found = visualizationFileBeside(path);
    if (!found.isEmpty() && !files.contains(found))
        files << found;
    return files;
}

// The settings file of the data file at path, its name matched without regard to case;
// empty when there is none.
QString UcdInterface::visualizationFileBeside(const QString &path)
{
    const QString found = DataPath::resolve(QFileInfo(path).absolutePath(),
                                            DataPath::fileName(DataPath::visualizationFileOf(path)));
    return found.isEmpty() ? QString() : QDir::cleanPath(found);
}

void UcdInterface::loadVisualizationFile(AnalysisModel *model, const QString &path)
{
    if (model->dataSetCount() == 0)
        return;
    parseFirstSettingsFile(model, QFileInfo(path).absolutePath(),
                           {DataPath::fileName(DataPath::visualizationFileOf(path))},
                           tr("Cannot open the ucd visualization file."));
}

void UcdInterface::loadVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                                const char *password)
{
    loadDataVisualizationFromArchive(model, archive, password);
}

// Layer lines take the data set of the kind in field 2; a "90" line goes to the layer
// read before it that answers to its name.
void UcdInterface::parseVisualizationSettings(AnalysisModel *model, QTextStream *stream)
{
    QHash<QString, VisualizationLayer *> scaleOwners;
    int created = 0;
    while (!stream->atEnd()) {
        const QString line = stream->readLine();
        if (line.isEmpty() || isCommentLine(line))
            continue;
        QStringList fields = line.split(QLatin1Char(','));
        while (fields.size() < SettingsFieldCount)
            fields << QString();
        const int kind = fields.at(0).toInt();
        if (kind == 90) {
            if (VisualizationLayer *owner = scaleOwners.value(FieldEscape::unescape(fields.at(1))))
                owner->readColorScale(fields);
            continue;
        }
        if (created == MaxSettingsLayers)
            return;
        if (createSettingsLayer(model, kind, fields, scaleOwners))
            ++created;
    }
}

// Every styled layer, contour lines included, by property number; field 2 names the
// kind of the data the layer was made on, so that a layer on derived data comes back
// on the same data.
void UcdInterface::saveVisualizationSettings(AnalysisModel *model, const QString &path)
{
    QString text = settingsPreamble(path);
    for (int number : model->elementLayers()) {
        auto *layer = qobject_cast<VisualizationLayer *>(model->elementLayer(number));
        if (!layer || layer->displayCategory() == ElementLayer::PlainCategory)
            continue;
        auto *ucdLayer = qobject_cast<UcdLayer *>(layer);
        const DataSet *data = ucdLayer ? ucdLayer->ucdDataSet() : layer->dataSet();
        text += settingsLine(layer, {QString::number(data ? data->kind() : 0),
                                     QString::number(layer->currentStep())});
        for (const QStringList &record : layer->colorScaleRecords())
            text += recordLine(record);
    }
    writeSettingsFile(path, text);
}
