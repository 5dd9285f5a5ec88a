/*
 * Keeps the named colour scales in two owned lists, the user's registered ones and the built-in
 * ones, numbered as one sequence with the registered ones first. load() fills either list from an
 * XML file of ColorScale elements, each read as a numerical scale; loading the user's file also
 * remembers its path. Every add(), remove() and rename() writes the registered list back to that
 * path at once. A user's file that failed to load is flagged and copied aside before the first
 * save writes over it.
 */
#include "colorscaleregistry.h"

#include "colorscale.h"
#include "selectcolorscaledialog.h"
#include "swexception.h"
#include "xmlfile.h"

#include <QDebug>
#include <QFile>

ColorScaleRegistry *ColorScaleRegistry::instance()
{
    // Lives to the end of the program: scales are handed out by pointer.
    static ColorScaleRegistry *const registry = new ColorScaleRegistry;
    return registry;
}

ColorScaleRegistry::ColorScaleRegistry() = default;

ColorScaleRegistry::~ColorScaleRegistry() = default;

void ColorScaleRegistry::load(const QString &path, bool predefined)
{
    // Only the user's file replaces the registered list and sets the path. The path is set even
    // when the file is missing, so a later save creates it there.
    if (!predefined) {
        clear(false);
        m_filePath = path;
    }
    if (!QFile::exists(path))
        return;

    ScaleList scales;
    try {
        scales = readFile(path);
    } catch (const SwException &e) {
        qDebug("ColorScaleRegistry::load %s: %s", qPrintable(path), qPrintable(e.message()));
        // Flagged so that keepUnreadableFileAside() copies the file before the next save; a
        // built-in file that fails only throws.
        if (!predefined)
            m_unreadableFile = true;
        throw SwException(tr("Failed to read color scale definition file."));
    }
    // Loading the built-in file again replaces its scales instead of listing them twice.
    if (predefined)
        m_predefined.clear();
    ScaleList &list = predefined ? m_predefined : m_registered;
    for (auto &scale : scales)
        list.push_back(std::move(scale));
}

ColorScaleRegistry::ScaleList ColorScaleRegistry::readFile(const QString &path)
{
    XmlFile file;
    file.load(path);
    const QDomNodeList elements = file.rootElementsByTagName(QStringLiteral("ColorScale"));
    ScaleList scales;
    // The scales read so far are owned by the list, so an exception from a later element frees
    // them.
    for (int i = 0; i < elements.size(); ++i) {
        std::unique_ptr<ColorScale> scale(ColorScale::create(ColorScale::Numerical));
        scale->readXml(elements.at(i).toElement());
        scales.push_back(std::move(scale));
    }
    return scales;
}

void ColorScaleRegistry::save()
{
    try {
        keepUnreadableFileAside();
        XmlFile file;
        QDomElement root = file.createDocument(QStringLiteral("PredefinedColorScales"));
        // Only registered scales are written; built-in ones come from their own file.
        for (const auto &scale : m_registered)
            scale->writeXml(root);
        file.save(m_filePath);
    } catch (const SwException &e) {
        qDebug("ColorScaleRegistry::save %s: %s", qPrintable(m_filePath), qPrintable(e.message()));
        throw SwException(tr("Failed to save color scale definition file."));
    }
}

// A user's file that could not be read is copied aside before the first save
// writes over it, so the scales it holds can still be recovered.
void ColorScaleRegistry::keepUnreadableFileAside()
{
    if (!m_unreadableFile)
        return;
    if (QFile::exists(m_filePath)) {
        // Picks the first unused name: path.bad, then path.bad.1, path.bad.2 and so on.
        QString backup = m_filePath + QStringLiteral(".bad");
        for (int n = 1; QFile::exists(backup); ++n)
            backup = m_filePath + QStringLiteral(".bad.%1").arg(n);
        if (!QFile::copy(m_filePath, backup))
            throw SwException(QStringLiteral("Cannot keep %1 aside.").arg(m_filePath));
        qDebug("ColorScaleRegistry: unreadable file kept as %s", qPrintable(backup));
    }
    // Cleared only once the copy is made or there is no file, so a failed copy is tried again at
    // the next save.
    m_unreadableFile = false;
}

void ColorScaleRegistry::add(const QString &name, ColorScale *scale)
{
    // The definition file holds numerical scales only; a list scale would be
    // lost at the next start.
    if (!scale || scale->scaleType() != ColorScale::Numerical)
        throw SwException(tr("Only numerical color scales can be registered."));
    // The registry stores its own copy under the new name; the caller keeps its scale.
    std::unique_ptr<ColorScale> copy(ColorScale::create(scale->scaleType()));
    scale->copyTo(copy.get());
    copy->setName(name);
    m_registered.push_back(std::move(copy));
    save();
}

void ColorScaleRegistry::remove(int i)
{
    if (i < 0 || i >= registeredCount())
        return;
    m_registered.erase(m_registered.begin() + i);
    save();
}

void ColorScaleRegistry::rename(int i, const QString &name)
{
    // at() also reaches built-in scales. A new name for one of those stays in memory only, since
    // save() writes registered scales.
    ColorScale *scale = at(i);
    if (!scale)
        return;
    scale->setName(name);
    save();
}

int ColorScaleRegistry::count() const
{
    return int(m_registered.size() + m_predefined.size());
}

ColorScale *ColorScaleRegistry::at(int i) const
{
    if (i < 0 || i >= count())
        return nullptr;
    // With 3 registered and 2 built-in scales, index 3 gives the first built-in one and index 5
    // gives null.
    if (i < registeredCount())
        return m_registered[size_t(i)].get();
    return m_predefined[size_t(i - registeredCount())].get();
}

QString ColorScaleRegistry::nameAt(int i) const
{
    const ColorScale *scale = at(i);
    return scale ? scale->name() : QString();
}

QStringList ColorScaleRegistry::registeredNames() const
{
    QStringList names;
    // Lists every scale, built-in ones included.
    for (int i = 0; i < count(); ++i)
        names << nameAt(i);
    return names;
}

void ColorScaleRegistry::drawScale(int i, QPixmap *pixmap) const
{
    if (const ColorScale *scale = at(i))
        scale->drawLegend(pixmap);
}

ColorScale *ColorScaleRegistry::selectScale(QWidget *parent) const
{
    SelectColorScaleDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return at(dialog.selectedRow());
}

void ColorScaleRegistry::clear(bool alsoPredefined)
{
    m_registered.clear();
    m_filePath.clear();
    m_unreadableFile = false;
    if (alsoPredefined)
        m_predefined.clear();
}
