/*
 * Opens a kelv archive, which is a zip read through QuaZip, either from a path (over a read-ahead
 * file) or from bytes held in memory (over a buffer), and either imports its entries or extracts
 * one of them. Every reading or extracting entry point opens the archive, does its work and then
 * calls closeArchive, so m_zip, m_file, m_buffer and m_data only hold state during one call.
 * Importing walks the entries once and hands each one to the importer the factory picks for it.
 * Entries that belong to another entry's importer are skipped, and nested kelv entries recurse
 * with their depth counted in m_nesting. For an encrypted archive, the kept password is used when
 * it decrypts a test entry; otherwise the user is asked for one.
 */
#include "kelvfileinterface.h"

#include "datapath.h"
#include "mainwindow.h"
#include "passwordinputdialog.h"
#include "readaheadfile.h"
#include "savefile.h"
#include "sourceinterfacefactory.h"
#include "swexception.h"
#include "tempfolder.h"
#include "textcodec.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/unzip.h>

#include <zlib.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An image wider or taller than this is not decoded, and the logo is set to a null image.
constexpr int MaxLogoSide = 16384;
// Enough of an ".xml" entry to find the LandXML mark on its second line.
constexpr qint64 EntryStartSize = qint64(64) << 10;

// Text after the last dot, or empty without a dot: "a.b.csv" gives "csv", and "a." gives an empty
// suffix.
QString suffixOf(const QString &entryName)
{
    const int dot = entryName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : entryName.mid(dot + 1);
}

// Wipes a copy of the password when it goes out of scope.
struct PasswordCopy
{
    QByteArray bytes;
    ~PasswordCopy() { bytes.fill('\0'); }
};

// lstat does not follow a link in the last step, so a link at path is reported as a link.
bool lstatPath(const QString &path, struct stat *info)
{
    return ::lstat(QFile::encodeName(path).constData(), info) == 0;
}

// A real folder at path, made when missing; a symbolic link there is removed, never followed.
bool ensureRealFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // A link is removed first so that mkdir makes a real folder in its place instead of following
    // it.
    if (lstatPath(path, &info) && S_ISLNK(info.st_mode))
        ::unlink(name.constData());
    // EEXIST is accepted because an earlier extraction may already have made the folder.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // The second lstat rejects anything that already stood there and is not a folder, such as a
    // regular file.
    return lstatPath(path, &info) && S_ISDIR(info.st_mode);
}

// An archive holding nothing but its end record: QuaZip will not open it.
bool isEmptyArchive(QIODevice *device)
{
    // 22 bytes is the size of a zip end-of-central-directory record with no comment.
    constexpr qint64 EndRecordSize = 22;
    if (!device->open(QIODevice::ReadOnly))
        return false;
    const qint64 size = device->size();
    const bool seeked = size >= EndRecordSize && device->seek(size - EndRecordSize);
    const QByteArray end = seeked ? device->read(EndRecordSize) : QByteArray();
    device->close();
    // Bytes 10 and 11 of the record hold the total entry count, so both being zero means no
    // entries.
    return end.size() == EndRecordSize && end.startsWith(QByteArray("PK\x05\x06", 4))
        && end.at(10) == 0 && end.at(11) == 0;
}

// The entry name as a relative path inside a folder, or empty when it would leave it.
QString safeRelativeName(const QString &entryName)
{
    if (!DataPath::isSafeRelative(entryName))
        return QString();
    // Empty parts and "." parts are dropped, so a leading "./" or a doubled slash does not reach
    // the path.
    QStringList parts = DataPath::normalized(entryName).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts.join(QLatin1Char('/'));
}

} // namespace

KelvFileInterface::KelvFileInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

KelvFileInterface::~KelvFileInterface()
{
    closeArchive();
}

int KelvFileInterface::sourceType() const
{
    return 1;
}

void KelvFileInterface::openPath(const QString &path)
{
    closeArchive();
    // The earlier archive is closed first, and QuaZip reads through m_file, which must outlive it.
    m_file = std::make_unique<ReadAheadFile>(path);
    m_zip = std::make_unique<QuaZip>(m_file.get());
    m_zip->setFileNameCodec(TextCodec::cp932());
    // The failed archive is released, and the file is opened afresh so that throwUnopened can tell
    // an empty archive from an unreadable one.
    if (!m_zip->open(QuaZip::mdUnzip)) {
        closeArchive();
        QFile file(path);
        throwUnopened(&file);
    }
}

void KelvFileInterface::openData(const QByteArray &data)
{
    closeArchive();
    // The buffer points at m_data, so the bytes stay in the member for as long as m_zip reads
    // them.
    m_data = data;
    m_buffer.setBuffer(&m_data);
    m_zip = std::make_unique<QuaZip>(&m_buffer);
    m_zip->setFileNameCodec(TextCodec::cp932());
    if (!m_zip->open(QuaZip::mdUnzip)) {
        closeArchive();
        // QBuffer needs a modifiable array, so the probe works on a local copy.
        QByteArray copy = data;
        QBuffer buffer(&copy);
        throwUnopened(&buffer);
    }
}

void KelvFileInterface::throwUnopened(QIODevice *device)
{
    // An archive with no entries gets the same message that checkNotEmpty gives.
    if (isEmptyArchive(device))
        throw SwException(tr("Failed in reading the data file in kelv file."));
    throw SwException(tr("Failed to open the kelv file."));
}

void KelvFileInterface::closeArchive()
{
    // The zip is closed before the device it reads through is released.
    if (m_zip) {
        m_zip->close();
        m_zip.reset();
    }
    m_file.reset();
    if (m_buffer.isOpen())
        m_buffer.close();
    m_buffer.setBuffer(nullptr);
    m_data = QByteArray();
}

void KelvFileInterface::readFile(const QString &path)
{
    openPath(path);
    readArchiveEntries(path, false);
    closeArchive();
}

void KelvFileInterface::readFromArchive(QuaZip *archive, const QString &, const QString &projectPath,
                                        const char *password, bool fromEmbeddedProject)
{
    // m_nesting is set by the parent's readDataEntry, so each kelv inside a kelv adds one level
    // until MaxNesting is passed.
    if (m_nesting > MaxNesting)
        throw SwException(tr("The kelv file is nested too deeply."));
    QByteArray data;
    // The whole entry is read into memory, refused when it is over MaxEntrySize.
    if (!readArchiveEntry(archive, password, &data, MaxEntrySize))
        throw SwException(tr("Failed to open the kelv file."));
    openData(data);
    // The local copy is dropped because m_data now holds the bytes.
    data = QByteArray();
    readArchiveEntries(projectPath, fromEmbeddedProject);
    closeArchive();
}

void KelvFileInterface::openEmbeddedProject(const QByteArray &bytes)
{
    openData(bytes);
    readArchiveEntries(QStringLiteral("embedded_data.kelv"), true);
    closeArchive();
}

void KelvFileInterface::checkNotEmpty()
{
    if (m_zip->getEntriesCount() <= 0) {
        closeArchive();
        throw SwException(tr("Failed in reading the data file in kelv file."));
    }
}

void KelvFileInterface::readArchiveEntries(const QString &projectPath, bool fromEmbeddedProject)
{
    checkNotEmpty();
    bool encrypted = false;
    // The copy is wiped when this method returns or throws.
    PasswordCopy password{findPassword(&encrypted)};
    const char *typed = encrypted ? password.bytes.constData() : nullptr;

    // One walk over the directory names every entry, so the importers' look-ups
    // of settings beside their entry are answered from QuaZip's map instead of
    // another walk over a large project.
    const QStringList names = m_zip->getFileNameList();
    // Companions are entries that another entry's importer reads together with its own, so they
    // are not imported on their own.
    const QSet<QString> companions = companionEntries(names);
    QStringList consumedSuffixes;
    int index = 0;
    // Names are taken by index in step with the walk, so the i-th listed name stands for the
    // current entry.
    for (bool more = m_zip->goToFirstFile(); more && index < names.size();
         more = m_zip->goToNextFile(), ++index) {
        const QString &name = names.at(index);
        if (name.compare(QLatin1String("logo.png"), Qt::CaseInsensitive) == 0) {
            readLogo(typed);
            continue;
        }
        const QString suffix = suffixOf(name);
        // Once a multi-file importer has taken one entry of a suffix, later entries with that
        // suffix, compared without case, are skipped.
        if (companions.contains(name) || consumedSuffixes.contains(suffix, Qt::CaseInsensitive))
            continue;
        readDataEntry(name, projectPath, typed, fromEmbeddedProject, &consumedSuffixes);
    }
}

QSet<QString> KelvFileInterface::companionEntries(const QStringList &names) const
{
    QSet<QString> companions;
    for (const QString &name : names) {
        // The name is enough: content only tells the two XML importers apart, and
        // neither reads companions.
        const std::unique_ptr<SourceInterface> importer(
            SourceInterfaceFactory::instance()->createSourceInterfaceForEntry(nullptr, name,
                                                                              QByteArray()));
        if (!importer)
            continue;
        for (const QString &companion : importer->archiveCompanions(name, names)) {
            // An importer naming its own entry as a companion does not stop that entry from being
            // read.
            if (companion != name)
                companions.insert(companion);
        }
    }
    return companions;
}

void KelvFileInterface::readLogo(const char *password)
{
    QByteArray bytes;
    // When the read fails, the bytes are left empty, so no image is decoded and a null logo is
    // set.
    if (!readArchiveEntry(m_zip.get(), password, &bytes, MaxLogoSize))
        bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    QImage image;
    if (size.width() <= MaxLogoSide && size.height() <= MaxLogoSide)
        image = reader.read();
    if (owner())
        owner()->setLogoImage(image);
}

void KelvFileInterface::readDataEntry(const QString &entryName, const QString &projectPath,
                                      const char *password, bool fromEmbeddedProject,
                                      QStringList *consumedSuffixes)
{
    const bool xml = suffixOf(entryName).compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
    // Only ".xml" entries have their first bytes read, because the factory needs content to choose
    // between XML importers.
    const QByteArray start = xml ? entryStart(password) : QByteArray();
    std::unique_ptr<SourceInterface> importer(
        SourceInterfaceFactory::instance()->createSourceInterfaceForEntry(owner(), entryName, start));
    if (!importer)
        return;
    // A multi-file importer reads every entry with this suffix, so its suffix is recorded for the
    // skip in readArchiveEntries.
    if (importer->isMultiFileSource())
        consumedSuffixes->append(suffixOf(entryName));
    if (auto *nested = qobject_cast<KelvFileInterface *>(importer.get()))
        nested->m_nesting = m_nesting + 1;
    // Importers move the current entry to read their settings: come back here after.
    unz64_file_pos position;
    if (unzGetFilePos64(m_zip->getUnzFile(), &position) != UNZ_OK)
        throw SwException(tr("Failed to open the kelv file."));
    try {
        importer->readFromArchive(m_zip.get(), entryName, projectPath, password, fromEmbeddedProject);
    } catch (const SwException &e) {
        // The archive is closed, and the importer's message follows the general one on a new line.
        closeArchive();
        throw SwException(tr("Failed in reading the data file in kelv file.") + QLatin1Char('\n')
                          + e.message());
    }
    if (unzGoToFilePos64(m_zip->getUnzFile(), &position) != UNZ_OK)
        throw SwException(tr("Failed to open the kelv file."));
}

QByteArray KelvFileInterface::entryStart(const char *password)
{
    QuaZipFile file(m_zip.get());
    // A wrong password or an unreadable entry yields empty bytes, which the factory receives as if
    // there were no content.
    if (!file.open(QIODevice::ReadOnly, password))
        return QByteArray();
    const QByteArray start = file.read(EntryStartSize);
    file.close();
    return start;
}

QByteArray KelvFileInterface::findPassword(bool *encrypted)
{
    *encrypted = false;
    QuaZipFileInfo64 first;
    if (!m_zip->goToFirstFile() || !m_zip->getCurrentFileInfo(&first))
        return QByteArray();
    // Bit 0 of the general-purpose flags marks an encrypted entry, and only the first entry
    // decides whether a password is needed.
    if (!(first.flags & 1))
        return QByteArray();
    *encrypted = true;

    const char *kept = owner() ? owner()->archivePassword() : nullptr;
    // A kept, non-empty password is used without asking when it decrypts the test entry.
    if (kept && *kept && testArchivePassword(kept))
        return QByteArray(kept);

    PasswordInputDialog dialog(owner(), this);
    if (dialog.exec() != QDialog::Accepted) {
        closeArchive();
        throw SwException(tr("Reading of the kelv file has been canceled."));
    }
    // The typed password is stored in the owner untested, so nested and later reads use it without
    // asking again.
    PasswordCopy typed{dialog.password().toLatin1()};
    if (owner())
        owner()->setArchivePassword(typed.bytes.constData());
    return typed.bytes;
}

bool KelvFileInterface::testArchivePassword(const char *password)
{
    constexpr qint64 ChunkSize = qint64(1) << 20;
    if (!m_zip)
        return false;
    QuaZipFileInfo64 info;
    bool found = false;
    // The test entry is the first encrypted entry holding at least one byte.
    for (bool more = m_zip->goToFirstFile(); more && !found; more = m_zip->goToNextFile()) {
        found = m_zip->getCurrentFileInfo(&info) && (info.flags & 1) && info.uncompressedSize > 0;
        if (found)
            break;
    }
    // Nothing encrypted holds a byte: no password can be told wrong.
    if (!found)
        return true;

    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly, password))
        return false;
    QByteArray chunk(int(ChunkSize), Qt::Uninitialized);
    uLong crc = crc32(0, nullptr, 0);
    quint64 total = 0;
    bool ok = true;
    // The declared size bounds the read: an entry that goes on is wrong.
    while (total <= info.uncompressedSize) {
        const qint64 got = file.read(chunk.data(), ChunkSize);
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(got));
        total += quint64(got);
    }
    file.close();
    chunk.fill('\0');
    // A wrong password shows up as a failed open, a size mismatch or a CRC mismatch.
    return ok && total == info.uncompressedSize && quint32(crc) == info.crc;
}

QString KelvFileInterface::extractLinkedFileFromPath(const QString &projectPath,
                                                     const QString &entryName)
{
    openPath(projectPath);
    const QString target = extractLinkedFile(projectPath, entryName);
    closeArchive();
    return target;
}

QString KelvFileInterface::extractLinkedFileFromData(const QByteArray &data,
                                                     const QString &projectName,
                                                     const QString &entryName)
{
    openData(data);
    const QString target = extractLinkedFile(projectName, entryName);
    closeArchive();
    return target;
}

QString KelvFileInterface::extractLinkedFile(const QString &projectName, const QString &entryName)
{
    checkNotEmpty();
    const QString name = DataPath::normalized(entryName);
    bool encrypted = false;
    PasswordCopy password{findPassword(&encrypted)};
    // The password is settled before this check, so an encrypted archive is asked about even when
    // the name is empty.
    if (name.isEmpty())
        return QString();

    // The whole name, else the first entry that holds it below a folder: "a.txt" is
    // never "data.txt".
    QString matched;
    for (bool more = m_zip->goToFirstFile(); more; more = m_zip->goToNextFile()) {
        const QString candidate = m_zip->getCurrentFileName();
        const QString path = DataPath::normalized(candidate);
        if (path == name) {
            matched = candidate;
            break;
        }
        if (matched.isEmpty() && path.endsWith(QLatin1Char('/') + name))
            matched = candidate;
    }
    // The matched name is its exact stored name, so a case-sensitive lookup finds it again.
    if (matched.isEmpty() || !m_zip->setCurrentFile(matched, QuaZip::csSensitive))
        return QString();
    QByteArray bytes;
    if (!readArchiveEntry(m_zip.get(), encrypted ? password.bytes.constData() : nullptr, &bytes,
                          MaxEntrySize)
        || bytes.isEmpty())
        return QString();

    const QString relative = safeRelativeName(matched);
    // Only the project's file name becomes a folder, and "." or ".." would point at the root or
    // above it.
    const QString project = DataPath::fileName(projectName);
    if (relative.isEmpty() || project.isEmpty() || project == QLatin1String(".")
        || project == QLatin1String("..")) {
        qDebug("Refused to extract an entry outside the temporary folder: %s", qPrintable(matched));
        return QString();
    }
    const QString root = TempFolder::ensure();
    if (root.isEmpty())
        throw SwException(tr("Failed to create a temporal link file."));

    // Each folder on the way is made real, so no link leads the copy elsewhere.
    QString folder = root;
    // For project "p.kelv" and entry "maps/a.txt", the folders become root/p.kelv/maps and the
    // file a.txt.
    QStringList steps = QStringList{project} + relative.split(QLatin1Char('/'));
    const QString fileName = steps.takeLast();
    for (const QString &step : qAsConst(steps)) {
        folder += QLatin1Char('/') + step;
        if (!ensureRealFolder(folder))
            throw SwException(tr("Failed to create a temporal link file."));
    }
    // After the folders exist, their canonical path must still lie under the root's canonical
    // path.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalRoot.isEmpty() || !canonicalFolder.startsWith(canonicalRoot + QLatin1Char('/'))) {
        qDebug("Refused to extract an entry outside the temporary folder: %s", qPrintable(matched));
        return QString();
    }

    const QString target = folder + QLatin1Char('/') + fileName;
    const QByteArray targetName = QFile::encodeName(target);
    struct stat info;
    // lstat is used so that a link at the target is removed rather than written through.
    if (lstatPath(target, &info)) {
        if (S_ISLNK(info.st_mode) || S_ISREG(info.st_mode)) {
            // The owner needs write permission on the file before removing it, and its old mode is
            // restored if removal fails.
            if (S_ISREG(info.st_mode))
                ::chmod(targetName.constData(), (info.st_mode & 07777) | S_IWUSR);
            if (::unlink(targetName.constData()) != 0) {
                // The copy of an earlier extraction stays in use.
                ::chmod(targetName.constData(), info.st_mode & 07777);
                return target;
            }
        } else {
            qDebug("Refused to replace a folder by an extracted entry: %s", qPrintable(matched));
            return QString();
        }
    }
    if (!SaveFile::write(target, bytes))
        throw SwException(tr("Failed to create a temporal link file."));
    ::chmod(targetName.constData(), S_IRUSR);
    return target;
}
