/*
 * Reads and writes a model's comma-separated settings file in the cp932 codec, one record per
 * line, with its first character giving the kind: '0' view, '4' coordinate, '5' importer, '7'
 * value and '8' point-cloud settings, '1' layers, '2' layer groups, '3' information boxes and '6'
 * markers. Settings go into hash tables under lower-cased keys. Records are owned in vectors, with
 * id and name tables pointing into them, and markers go to the model. Save keeps the old lines,
 * comments out the '1', '2' and '8' ones, and appends the current layers, groups and saved
 * point-cloud keys.
 */
#include "modelinfofile.h"

#include "analysismodel.h"
#include "datapath.h"
#include "fieldescape.h"
#include "layergrouprecord.h"
#include "layerinfoconfig.h"
#include "layerrecord.h"
#include "marker.h"
#include "swexception.h"
#include "textcodec.h"
#include "valuelayerrecord.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Saved lines end in CR LF on every platform.
const QLatin1Char Comma(',');
const QLatin1String LineEnd("\r\n");

// Counts include the type field and match the highest field each reader takes without a size
// check: '1' reads up to field 6, its fourth colour component, so it needs 7.
int minimumFieldCount(char type)
{
    switch (type) {
    case '1':
        return 7;
    case '2':
        return 4;
    case '3':
        return 13;
    case '6':
        return 16;
    default:
        return 3;
    }
}

// Trims, then reads a decimal int; unparsable text such as "1.5" or "abc" reads as 0, which the id
// checks reject.
int readInt(const QString &field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Unparsable, infinite or NaN text reads as 0.0, so no non-finite value reaches a colour, position
// or bound.
double readReal(const QString &field)
{
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Rounds half up, 2.5 to 3 and -2.5 to -2, then clamps so that the int conversion cannot overflow.
int roundHalfUp(double value)
{
    const double rounded = std::floor(value + 0.5);
    return int(qBound(-2147483647.0, rounded, 2147483647.0));
}

// Whole-field match that ignores case but not spaces: "HIDE" matches hide, " hide" does not.
bool isKeyword(const QString &field, const char *keyword)
{
    return field.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// Information-box text: optional surrounding quotes, and two spellings of a
// line break.
QString readBoxText(QString text)
{
    if (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    text.replace(QStringLiteral("￥￥ｎ"), QStringLiteral("\n"));
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return text;
}

// Keys are folded to lower case both here and on insertion, so lookups ignore case.
QString storedText(const QHash<QString, QString> &table, const QString &key)
{
    return table.value(key.toLower());
}

// The default stands in only for an absent key; a key present with empty text returns that text.
QVariant lookup(const QHash<QString, QString> &table, const QString &key,
                const QVariant &defaultValue)
{
    const auto it = table.constFind(key.toLower());
    return it == table.constEnd() ? defaultValue : QVariant(*it);
}

// With in255 each component is clamped to 0..1 and scaled by QColor, e.g. 1.0 to 255; otherwise
// the floats are written unclamped with six significant digits, so 0.123456789 becomes 0.123457.
QString colorText(const float rgba[4], bool in255)
{
    QStringList parts;
    if (in255) {
        const QColor c = QColor::fromRgbF(qBound(0.0f, rgba[0], 1.0f), qBound(0.0f, rgba[1], 1.0f),
                                          qBound(0.0f, rgba[2], 1.0f), qBound(0.0f, rgba[3], 1.0f));
        parts << QString::number(c.red()) << QString::number(c.green())
              << QString::number(c.blue()) << QString::number(c.alpha());
    } else {
        for (int i = 0; i < 4; ++i)
            parts << QString::number(double(rgba[i]), 'g', 6);
    }
    return parts.join(Comma);
}

// Only these point-cloud keys, in this order, are written back as '8' lines.
const char *const SavedPointCloudKeys[] = {"SwitchXY", "PointCloudPointSize",
                                           "PointCloudAlwaysTop", "PointCloudThinning"};

} // namespace

// m_colorKeys lists 14 lower-cased view-setting keys whose values are RGB triples split over three
// entries.
ModelInfoFile::ModelInfoFile(AnalysisModel *model)
    : m_model(model)
{
    const char *const colorKeys[] = {
        "LightSpecular", "LightAmbient", "BackgroundColor", "BackgroundColor2",
        "HorizontalScaleColor", "HorizontalScaleLabelColor", "VerticalScaleColor",
        "VerticalScaleLabelColor", "XAxisColor", "YAxisColor", "ZAxisColor",
        "XAxisLabelColor", "YAxisLabelColor", "ZAxisLabelColor"};
    for (const char *key : colorKeys)
        m_colorKeys << QString::fromLatin1(key).toLower();
}

ModelInfoFile::~ModelInfoFile()
{
    clear();
}

// Only the first model sticks. Information boxes read before then get the model too, but markers
// read without one were already dropped.
void ModelInfoFile::setModel(AnalysisModel *model)
{
    if (m_model)
        return;
    m_model = model;
    for (const auto &info : m_textureModels)
        info->model = model;
}

// Clears first; a file that cannot be opened leaves the settings empty and raises no error.
void ModelInfoFile::load(const QString &path)
{
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setCodec(TextCodec::cp932());
    read(stream);
}

// Unlike the path overload, this does not clear first, so its records add to those held, and a
// layer or group id already held makes it throw.
void ModelInfoFile::load(const QByteArray &data)
{
    QByteArray bytes = data;
    // QBuffer reads from a non-const QByteArray, hence the local copy.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextStream stream(&buffer);
    stream.setCodec(TextCodec::cp932());
    read(stream);
}

// The first bad line throws an SwException with its 1-based row and the reader's message; the
// lines before it stay loaded, and moveOldLayoutKeys does not run.
void ModelInfoFile::read(QTextStream &stream)
{
    int row = 0;
    QString line;
    while (stream.readLineInto(&line)) {
        ++row;
        if (!readLine(line)) {
            throw SwException(tr("Internal error : Ini file is wrong (Row = %1)").arg(row)
                              + QLatin1Char('\n') + m_lastError);
        }
    }
    moveOldLayoutKeys();
}

bool ModelInfoFile::readLine(const QString &line)
{
    // Empty lines are skipped, and so are lines starting with anything but a digit from 0 to 8,
    // such as the '#' lines that save writes.
    if (line.isEmpty())
        return true;
    const char type = line.at(0).toLatin1();
    if (type < '0' || type > '8')
        return true;

    // A plain comma split with no quote handling.
    const QStringList fields = line.split(Comma);
    if (fields.size() < minimumFieldCount(type)) {
        m_lastError = tr("Illegal format");
        return false;
    }
    switch (type) {
    case '0':
        return readViewSetting(fields);
    case '1':
        return readLayer(fields);
    case '2':
        return readLayerGroup(fields);
    case '3':
        return readTextureModel(fields);
    case '4':
        // Key and value only; further fields are ignored, and a repeated key replaces the earlier
        // value.
        m_coordinateSettings.insert(fields.at(1).toLower(), fields.at(2));
        return true;
    case '5':
        m_importerSettings.insert(fields.at(1).toLower(), fields.at(2));
        return true;
    case '6':
        return readMarker(fields);
    case '7':
        return readValueSetting(fields);
    default:
        m_pointCloudSettings.insert(fields.at(1).toLower(), fields.at(2));
        return true;
    }
}

// A colour line such as "0,BackgroundColor,255,255,255" is stored as backgroundcolor_r, _g and _b;
// a colour line with fewer than five fields is dropped but still counts as read.
bool ModelInfoFile::readViewSetting(const QStringList &fields)
{
    const QString key = fields.at(1).toLower();
    if (!m_colorKeys.contains(key)) {
        m_viewSettings.insert(key, fields.at(2));
        return true;
    }
    if (fields.size() >= 5) {
        m_viewSettings.insert(key + QLatin1String("_r"), fields.at(2));
        m_viewSettings.insert(key + QLatin1String("_g"), fields.at(3));
        m_viewSettings.insert(key + QLatin1String("_b"), fields.at(4));
    }
    return true;
}

bool ModelInfoFile::colorsIn255() const
{
    return readInt(storedText(m_viewSettings, QStringLiteral("ColorAssignOption"))) != 0;
}

// Uses the ColorAssignOption read so far, so only an earlier line of it affects these fields. In
// 255 mode "128" becomes about 0.502; in 0..1 mode "1.7" becomes 1.0 and unparsable text becomes
// 0.
void ModelInfoFile::readColor(const QStringList &fields, int first, int count, float *rgba) const
{
    const double scale = colorsIn255() ? 255.0 : 1.0;
    for (int i = 0; i < count; ++i)
        rgba[i] = float(qBound(0.0, readReal(fields.at(first + i)) / scale, 1.0));
}

// The id must be positive, unique and below INT_MAX; field 7 gives the display text and defaults
// to the name.
bool ModelInfoFile::readLayer(const QStringList &fields)
{
    const int id = readInt(fields.at(2));
    if (id <= 0) {
        m_lastError = tr("Layer id should be positive number.");
        return false;
    }
    if (m_layersById.contains(id)) {
        m_lastError = tr("Layer id shoud be unique.");
        return false;
    }
    // Ids given out later must stay representable.
    if (id == INT_MAX) {
        m_lastError = tr("Layer id is too large.");
        return false;
    }

    auto record = std::make_unique<LayerRecord>();
    record->name = FieldEscape::unescape(fields.at(1));
    record->id = id;
    readColor(fields, 3, 4, record->color);
    record->text = fields.size() > 7 ? FieldEscape::unescape(fields.at(7)) : record->name;
    // Only the exact keywords hide, uncut and unfill turn a flag off; empty or other text keeps it
    // on.
    record->visible = !(fields.size() > 8 && isKeyword(fields.at(8), "hide"));
    record->cut = !(fields.size() > 9 && isKeyword(fields.at(9), "uncut"));
    record->fill = !(fields.size() > 10 && isKeyword(fields.at(10), "unfill"));

    // m_nextLayerId stays one past the largest id read, e.g. 8 after ids 3 and 7.
    m_nextLayerId = std::max(m_nextLayerId, id + 1);
    // A repeated name points the name table at this record; the earlier record stays in the list
    // and in the id table.
    m_layersByName.insert(record->name, record.get());
    m_layersById.insert(id, record.get());
    m_layers.push_back(std::move(record));
    return true;
}

// The parent need not exist yet, but it may not close a loop.
bool ModelInfoFile::readLayerGroup(const QStringList &fields)
{
    const int id = readInt(fields.at(2));
    const int parentId = readInt(fields.at(3));
    if (id <= 0) {
        m_lastError = tr("Layer group id should be positive number.");
        return false;
    }
    if (m_groupsById.contains(id)) {
        m_lastError = tr("Layer group id should be unique.");
        return false;
    }
    if (id == INT_MAX) {
        m_lastError = tr("Layer group id is too large.");
        return false;
    }
    if (createsParentCycle(id, parentId)) {
        m_lastError = tr("Layer group can not be its own parent.");
        return false;
    }

    auto group = std::make_unique<LayerGroupRecord>();
    group->name = FieldEscape::unescape(fields.at(1));
    group->id = id;
    group->parentId = parentId;

    // Keywords are read from the end, the member ids lie between.
    int m = fields.size();
    // E.g. "2,G,5,0,11,12,hide,uncut,unfill": trailing empty fields go first, then unfill, uncut
    // and hide are taken from the end, leaving members 11 and 12. An empty field may also stand
    // for cut or show.
    while (m > 0 && fields.at(m - 1).isEmpty())
        --m;
    if (m > 0 && isKeyword(fields.at(m - 1), "unfill")) {
        group->fill = false;
        --m;
    } else if (m > 0 && isKeyword(fields.at(m - 1), "fill")) {
        --m;
    }
    if (m > 0 && isKeyword(fields.at(m - 1), "uncut")) {
        group->cut = false;
        --m;
    } else if (m > 0 && (isKeyword(fields.at(m - 1), "cut") || fields.at(m - 1).isEmpty())) {
        --m;
    }
    if (m > 0 && isKeyword(fields.at(m - 1), "hide")) {
        group->visible = false;
        --m;
    } else if (m > 0 && (isKeyword(fields.at(m - 1), "show") || fields.at(m - 1).isEmpty())) {
        --m;
    }
    for (int i = 4; i < m; ++i) {
        const int member = readInt(fields.at(i));
        // Member ids of 0, or ids that do not parse, are dropped.
        if (member != 0)
            group->members << member;
    }

    m_nextGroupId = std::max(m_nextGroupId, id + 1);
    m_groupsById.insert(id, group.get());
    m_groups.push_back(std::move(group));
    return true;
}

// The groups held so far have no cycle, so a new one can only close a cycle
// through itself.
bool ModelInfoFile::createsParentCycle(int id, int parentId) const
{
    // Follows parent ids upward: reaching id means a loop, and an id with no group ends the chain.
    // Group 1 with parent 2, read before group 2, passes; then group 2 with parent 1 walks back to
    // 2 and is refused.
    int ancestor = parentId;
    for (int steps = 0; steps <= int(m_groups.size()); ++steps) {
        if (ancestor == id)
            return true;
        const LayerGroupRecord *group = m_groupsById.value(ancestor);
        if (!group)
            return false;
        ancestor = group->parentId;
    }
    return true;
}

// The text colour is forced opaque, and the link label falls back to the link file's name. Offsets
// are read only when placement is nonzero and the line has more than 18 fields.
bool ModelInfoFile::readTextureModel(const QStringList &fields)
{
    const int n = fields.size();
    auto info = std::make_unique<LayerInfoConfig>();
    info->model = m_model;
    info->name = FieldEscape::unescape(fields.at(1));
    info->level = readInt(fields.at(2));
    info->title = readBoxText(fields.at(3));
    info->fontFamily = fields.at(4);
    info->fontSize = readInt(fields.at(5));
    readColor(fields, 6, 3, info->textColor);
    info->textColor[3] = 1.0f;
    readColor(fields, 9, 4, info->boxColor);
    if (n > 13)
        info->icon = readInt(fields.at(13));
    if (n > 14)
        info->linkFile = fields.at(14);
    if (n > 15)
        info->linkLabel = fields.at(15);
    if (info->linkLabel.isEmpty())
        info->linkLabel = DataPath::fileName(info->linkFile);
    if (n > 18) {
        info->placement = readInt(fields.at(16));
        if (info->placement != 0) {
            info->offsetX = readInt(fields.at(17));
            info->offsetY = readInt(fields.at(18));
        }
    }
    if (n > 21)
        info->leader = readInt(fields.at(21)) != 0;
    m_textureModels.push_back(std::move(info));
    return true;
}

// The text colour keeps alpha 1. Displacement is read from fields 18 to 20 only when the line has
// more than 20 fields; otherwise it is zero.
bool ModelInfoFile::readMarker(const QStringList &fields)
{
    const int n = fields.size();
    auto marker = std::make_unique<Marker>(m_model, readInt(fields.at(1)), readReal(fields.at(4)),
                                           readReal(fields.at(5)), readReal(fields.at(6)),
                                           fields.at(2));
    const QString layerName = FieldEscape::unescape(fields.at(3));
    if (!layerName.isEmpty())
        marker->setLayerName(layerName);
    marker->setFont(fields.at(7), readInt(fields.at(8)));
    float textColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    readColor(fields, 9, 3, textColor);
    marker->setTextColor(textColor);
    float backgroundColor[4];
    readColor(fields, 12, 4, backgroundColor);
    marker->setBackgroundColor(backgroundColor);
    if (n > 16 && !fields.at(16).isEmpty())
        marker->setLinkFile(fields.at(16));
    if (n > 20) {
        marker->setDisplacement(readReal(fields.at(18)), readReal(fields.at(19)),
                                readReal(fields.at(20)));
    } else {
        marker->setDisplacement(0.0, 0.0, 0.0);
    }
    // The model takes ownership through release(); without a model the unique_ptr deletes the
    // marker on return.
    if (m_model)
        m_model->addMarker(marker.release());
    else
        qDebug("ModelInfoFile: marker %d dropped, the settings have no model", marker->id());
    return true;
}

// valuetype and valuename keep every field from 2 on, rejoined by commas, so "7,ValueName,a,b"
// stores "a,b". A valuelayer line with fewer than five fields is skipped.
bool ModelInfoFile::readValueSetting(const QStringList &fields)
{
    const QString key = fields.at(1).toLower();
    if (key == QLatin1String("valuetype") || key == QLatin1String("valuename")) {
        m_valueSettings.insert(key, fields.mid(2).join(Comma));
        return true;
    }
    if (key != QLatin1String("valuelayer")) {
        m_valueSettings.insert(key, fields.at(2));
        return true;
    }
    if (fields.size() < 5)
        return true;

    auto record = std::make_unique<ValueLayerRecord>();
    record->valueNumber = readInt(fields.at(2));
    record->layerNumber = readInt(fields.at(3));
    // An empty bound field means no bound on that side; each bound also keeps a half-up rounded
    // copy.
    if (!fields.at(4).isEmpty()) {
        record->lowerBound = readReal(fields.at(4));
        record->lowerBoundRounded = roundHalfUp(record->lowerBound);
        record->hasLowerBound = true;
    }
    if (fields.size() > 5 && !fields.at(5).isEmpty()) {
        record->upperBound = readReal(fields.at(5));
        record->upperBoundRounded = roundHalfUp(record->upperBound);
        record->hasUpperBound = true;
    }
    m_valueLayers.push_back(std::move(record));
    return true;
}

// Older files kept these point-cloud settings among the view and coordinate
// settings.
void ModelInfoFile::moveOldLayoutKeys()
{
    // A key already among the point-cloud settings wins, and the old copy then stays where it was;
    // otherwise take() moves it out.
    const auto move = [this](QHash<QString, QString> &from, const char *key) {
        const QString k = QString::fromLatin1(key).toLower();
        if (from.contains(k) && !m_pointCloudSettings.contains(k))
            m_pointCloudSettings.insert(k, from.take(k));
    };
    move(m_viewSettings, "PointCloudPointSize");
    move(m_viewSettings, "PointCloudAlwaysTop");
    move(m_coordinateSettings, "SwitchXY");
}

// Leaves the value settings, point-cloud settings, value-layer records and next-id counters as
// they are.
void ModelInfoFile::clear()
{
    m_layersByName.clear();
    m_layersById.clear();
    m_layers.clear();
    m_unsavedLayers.clear();
    m_groupsById.clear();
    m_groups.clear();
    m_textureModels.clear();
    m_viewSettings.clear();
    m_coordinateSettings.clear();
    m_importerSettings.clear();
}

// Refuses while m_voxelModel is set. Old '1', '2' and '8' lines are commented out so that a later
// read sees only the appended current ones; lines of every other kind, markers included, stay as
// they were, so each save grows the file.
bool ModelInfoFile::save(const QString &path) const
{
    if (m_voxelModel)
        return false;

    QString out;
    QFile oldFile(path);
    if (oldFile.exists()) {
        // Never replace a file whose lines could not be kept.
        if (!oldFile.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        QTextStream in(&oldFile);
        in.setCodec(TextCodec::cp932());
        QString line;
        while (in.readLineInto(&line)) {
            if (line.startsWith(QLatin1Char('1')) || line.startsWith(QLatin1Char('2'))
                || line.startsWith(QLatin1Char('8')))
                out += QLatin1Char('#');
            out += line + LineEnd;
        }
        oldFile.close();
    }

    out += QLatin1String("#") + LineEnd;
    out += QLatin1String("# saved at ")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")) + LineEnd;
    out += QLatin1String("#") + LineEnd;
    writeRecords(out);

    // QSaveFile writes to a temporary file and replaces the target only on commit; the
    // direct-write fallback writes in place when no temporary file can be made there.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = TextCodec::cp932()->fromUnicode(out);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Layer lines mirror readLayer: colour units follow colorsIn255, so a re-read scales them back,
// and each flag writes its keyword or an empty field. Records in m_unsavedLayers are not written.
void ModelInfoFile::writeRecords(QString &out) const
{
    const bool in255 = colorsIn255();
    for (const auto &layer : m_layers) {
        out += QLatin1String("1,") + FieldEscape::escape(layer->name) + Comma
            + QString::number(layer->id) + Comma + colorText(layer->color, in255) + Comma;
        if (!layer->text.isEmpty())
            out += FieldEscape::escape(layer->text);
        out += Comma;
        if (!layer->visible)
            out += QLatin1String("hide");
        out += Comma;
        if (!layer->cut)
            out += QLatin1String("uncut");
        out += Comma;
        if (!layer->fill)
            out += QLatin1String("unfill");
        out += LineEnd;
    }

    writeLayerGroups(out);

    for (const char *key : SavedPointCloudKeys) {
        const auto it = m_pointCloudSettings.constFind(QString::fromLatin1(key).toLower());
        if (it != m_pointCloudSettings.constEnd())
            out += QLatin1String("8,") + QLatin1String(key) + Comma + *it + LineEnd;
    }
}

// Parents first, in passes over the list: a group is written in the pass of
// its parent when it follows the parent in the list, else in the next pass;
// groups whose parent chain ends nowhere are not written.
void ModelInfoFile::writeLayerGroups(QString &out) const
{
    const int count = int(m_groups.size());
    QHash<int, int> indexOfId;
    for (int i = 0; i < count; ++i)
        indexOfId.insert(m_groups[i]->id, i);

    // Pass 0 means not yet known and -1 means not written; written groups get passes from 1.
    const int unknown = 0;
    const int unwritten = -1;
    std::vector<int> pass(count, unknown);
    for (int start = 0; start < count; ++start) {
        // Walk up to a group whose pass is known or to a top-level group.
        std::vector<int> chain;
        bool reachesTop = true;
        // Stops at a group whose pass is known (that group is not pushed), at a top-level group,
        // at a parent id that names no group, or once the chain is longer than the list, which
        // only a loop can cause.
        for (int i = start; pass[i] == unknown;) {
            chain.push_back(i);
            const int parentId = m_groups[i]->parentId;
            const auto parent = indexOfId.constFind(parentId);
            if (parentId == 0)
                break;
            if (parent == indexOfId.constEnd() || int(chain.size()) > count) {
                reachesTop = false;
                break;
            }
            i = *parent;
        }
        // Works from the top of the chain, so a parent's pass is set before its child's. For the
        // list [B, A], with A top-level and B under A, A gets pass 1 and B pass 2; the list [A, B]
        // puts both in pass 1.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const int parentId = m_groups[*it]->parentId;
            if (!reachesTop) {
                pass[*it] = unwritten;
            } else if (parentId == 0) {
                pass[*it] = 1;
            } else {
                const int parentIndex = indexOfId.value(parentId);
                pass[*it] = pass[parentIndex] == unwritten
                    ? unwritten
                    : pass[parentIndex] + (parentIndex < *it ? 0 : 1);
            }
        }
    }

    std::vector<int> order;
    for (int i = 0; i < count; ++i) {
        if (pass[i] != unwritten)
            order.push_back(i);
    }
    // The sort is stable, so list order holds within a pass and a parent listed before its child
    // stays before it.
    std::stable_sort(order.begin(), order.end(), [&pass](int a, int b) { return pass[a] < pass[b]; });

    for (int i : order) {
        const LayerGroupRecord &group = *m_groups[i];
        out += QLatin1String("2,") + FieldEscape::escape(group.name) + Comma
            + QString::number(group.id) + Comma + QString::number(group.parentId);
        for (int member : group.members)
            out += Comma + QString::number(member);
        // All three keywords are always written, so the reader's scan from the end finds them and
        // a group without members still reads back, e.g. "2,G,5,0,show,cut,fill".
        out += Comma + QLatin1String(group.visible ? "show" : "hide");
        out += Comma + QLatin1String(group.cut ? "cut" : "uncut");
        out += Comma + QLatin1String(group.fill ? "fill" : "unfill");
        out += LineEnd;
    }
}

// Colour keys go through colorValue with the default converted to QColor, so a default that is not
// a colour becomes an invalid QColor. Other keys are looked up among the view settings only.
QVariant ModelInfoFile::value(const QString &key, const QVariant &defaultValue) const
{
    if (isColorKey(key))
        return QVariant(colorValue(key, defaultValue.value<QColor>()));
    return lookup(m_viewSettings, key, defaultValue);
}

bool ModelInfoFile::isColorKey(const QString &key) const
{
    return m_colorKeys.contains(key.toLower());
}

// Needs all of _r, _g and _b, or returns the default; alpha comes from a valid default or is 255.
// In 255 mode "300,128,0" gives 255,128,0 and a negative component gives an invalid colour; in
// 0..1 mode -0.4 rounds to 0 and is clamped, while -0.6 gives an invalid colour.
QColor ModelInfoFile::colorValue(const QString &key, const QColor &defaultColor) const
{
    const QString k = key.toLower();
    if (!m_colorKeys.contains(k))
        return defaultColor;
    QStringList components;
    for (const char *suffix : {"_r", "_g", "_b"}) {
        const auto it = m_viewSettings.constFind(k + QLatin1String(suffix));
        if (it == m_viewSettings.constEnd())
            return defaultColor;
        components << *it;
    }

    const int alpha = defaultColor.isValid() ? defaultColor.alpha() : 255;
    QColor color;
    if (colorsIn255()) {
        int rgb[3];
        for (int i = 0; i < 3; ++i) {
            rgb[i] = readInt(components.at(i));
            if (rgb[i] < 0)
                return QColor();
        }
        color.setRgb(std::min(rgb[0], 255), std::min(rgb[1], 255), std::min(rgb[2], 255), alpha);
    } else {
        double rgb[3];
        for (int i = 0; i < 3; ++i) {
            rgb[i] = readReal(components.at(i));
            if (std::floor(rgb[i] + 0.5) < 0.0)
                return QColor();
        }
        color.setRgbF(qBound(0.0, rgb[0], 1.0), qBound(0.0, rgb[1], 1.0),
                      qBound(0.0, rgb[2], 1.0));
        color.setAlpha(alpha);
    }
    return color;
}

QVariant ModelInfoFile::coordinateSetting(const QString &key, const QVariant &defaultValue) const
{
    return lookup(m_coordinateSettings, key, defaultValue);
}

QVariant ModelInfoFile::importerValue(const QString &key, const QVariant &defaultValue) const
{
    return lookup(m_importerSettings, key, defaultValue);
}

QVariant ModelInfoFile::valueSetting(const QString &key, const QVariant &defaultValue) const
{
    return lookup(m_valueSettings, key, defaultValue);
}

// Records of one value number, in file order; the pointers stay owned here.
QList<ValueLayerRecord *> ModelInfoFile::valueRecords(int valueNumber) const
{
    QList<ValueLayerRecord *> records;
    for (const auto &record : m_valueLayers) {
        if (record->valueNumber == valueNumber)
            records << record.get();
    }
    return records;
}

// Not const: a missing key is stored with the default as text, so one of the saved keys is then
// written by the next save. The first call returns the default as given, and later calls return
// its text.
QVariant ModelInfoFile::pointCloudValue(const QString &key, const QVariant &defaultValue)
{
    const QString k = key.toLower();
    const auto it = m_pointCloudSettings.constFind(k);
    if (it != m_pointCloudSettings.constEnd())
        return *it;
    m_pointCloudSettings.insert(k, defaultValue.toString());
    return defaultValue;
}

void ModelInfoFile::setPointCloudValue(const QString &key, const QVariant &value)
{
    m_pointCloudSettings.insert(key.toLower(), value.toString());
}

// Names match exactly, with case, unlike the setting keys; an unknown name gives null.
LayerRecord *ModelInfoFile::layerRecord(const QString &name) const
{
    return m_layersByName.value(name);
}

QString ModelInfoFile::layerName(int id) const
{
    const LayerRecord *record = m_layersById.value(id);
    return record ? record->name : QString();
}

// A layer without a record counts as visible.
bool ModelInfoFile::isLayerVisible(const QString &name) const
{
    const LayerRecord *record = layerRecord(name);
    return !record || record->visible;
}

// Takes the counter's id, e.g. 8 after ids 3 and 7 were read; the counter stops at INT_MAX.
LayerRecord *ModelInfoFile::addLayerRecord(const QString &name)
{
    auto record = std::make_unique<LayerRecord>();
    record->name = name;
    record->text = name;
    record->id = m_nextLayerId;
    if (m_nextLayerId < INT_MAX)
        ++m_nextLayerId;
    LayerRecord *added = record.get();
    m_layersByName.insert(name, added);
    m_layersById.insert(added->id, added);
    m_layers.push_back(std::move(record));
    return added;
}

// Unknown ids are ignored; if another record already has newName, the name table afterwards points
// only at this one.
void ModelInfoFile::renameLayer(int id, const QString &newName)
{
    LayerRecord *record = m_layersById.value(id);
    if (!record)
        return;
    m_layersByName.remove(record->name);
    record->name = newName;
    m_layersByName.insert(newName, record);
}

// A new record goes to m_unsavedLayers: name and id lookups find it, but the index accessors and
// save do not.
void ModelInfoFile::setLayerVisible(int id, const QString &name, bool visible)
{
    if (LayerRecord *record = layerRecord(name)) {
        record->visible = visible;
        return;
    }
    auto record = std::make_unique<LayerRecord>();
    record->name = name;
    record->id = id;
    record->visible = visible;
    m_layersByName.insert(name, record.get());
    m_layersById.insert(id, record.get());
    m_unsavedLayers.push_back(std::move(record));
}

// Indexes count m_layers only; an index out of range gives null.
LayerRecord *ModelInfoFile::layerRecordAt(int index) const
{
    return index >= 0 && index < layerRecordCount() ? m_layers[index].get() : nullptr;
}

LayerGroupRecord *ModelInfoFile::layerGroup(int id) const
{
    return m_groupsById.value(id);
}

LayerGroupRecord *ModelInfoFile::layerGroupAt(int index) const
{
    return index >= 0 && index < layerGroupCount() ? m_groups[index].get() : nullptr;
}

// The parent is not checked here; if no group has that id at save time, this group is not written.
LayerGroupRecord *ModelInfoFile::createLayerGroup(const QString &name, int parentId)
{
    auto group = std::make_unique<LayerGroupRecord>();
    group->name = name;
    group->id = m_nextGroupId;
    group->parentId = parentId;
    if (m_nextGroupId < INT_MAX)
        ++m_nextGroupId;
    LayerGroupRecord *created = group.get();
    m_groupsById.insert(created->id, created);
    m_groups.push_back(std::move(group));
    return created;
}

// Sub-groups move up to the removed group's parent, e.g. removing 5, which sits under 2, puts 5's
// children under 2; an unknown id changes nothing.
void ModelInfoFile::removeLayerGroup(int id)
{
    const auto it = std::find_if(m_groups.begin(), m_groups.end(),
                                 [id](const auto &group) { return group->id == id; });
    if (it == m_groups.end())
        return;
    // Sub-groups would otherwise hang from nothing and be dropped by the next save.
    const int parentId = (*it)->parentId;
    for (const auto &group : m_groups) {
        if (group->parentId == id)
            group->parentId = parentId;
    }
    m_groupsById.remove(id);
    m_groups.erase(it);
}

// Entries with exactly this name, in file order.
QList<LayerInfoConfig *> ModelInfoFile::textureModels(const QString &name) const
{
    QList<LayerInfoConfig *> entries;
    for (const auto &info : m_textureModels) {
        if (info->name == name)
            entries << info.get();
    }
    return entries;
}

LayerInfoConfig *ModelInfoFile::textureModelAt(int index) const
{
    return index >= 0 && index < textureModelCount() ? m_textureModels[index].get() : nullptr;
}

// Compares kind, datum and zone, where a zone counts only for a nonzero kind: kind 0 with zones 3
// and 9 needs no conversion, while kind 2 with zones 9 and 10 does.
bool ModelInfoFile::needsCoordinateConversion() const
{
    const auto setting = [this](const char *key) {
        return readInt(coordinateSetting(QLatin1String(key), QString()).toString());
    };
    const int originalKind = setting("OriginalCoordinate");
    const int originalDatum = setting("OriginalDatum");
    const int displayKind = setting("DisplayCoordinate");
    const int displayDatum = setting("DisplayDatum");
    const int originalZone = originalKind != 0 ? setting("OriginalCoordinateNo") : 0;
    const int displayZone = displayKind != 0 ? setting("DisplayCoordinateNo") : 0;
    return originalKind != displayKind || originalDatum != displayDatum
        || originalZone != displayZone;
}
