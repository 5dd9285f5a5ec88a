#ifndef KELVFILEINTERFACE_H
#define KELVFILEINTERFACE_H

#include "sourceinterface.h"

#include <QBuffer>
#include <QByteArray>
#include <QSet>

#include <memory>

// Project files: zip archives of data files with their settings, read entry by
// entry through the importer each entry's name calls for.
class ReadAheadFile;

class KelvFileInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit KelvFileInterface(MainWindow *owner);
    ~KelvFileInterface() override;

    int sourceType() const override;
    // A project stored as the current entry of another: read in memory, and
    // its models keep the outer project's path.
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    // Reads the project carried in the program's appended data block.
    void openEmbeddedProject(const QByteArray &bytes);

    // Whether the password opens the open archive: its first encrypted entry
    // that is not empty reads whole with the right size and checksum.
    bool testArchivePassword(const char *password);

    // The path of a read-only copy of the project's entry named entryName, or else of
    // the first whose name ends with "/" and entryName, in the program's temporary
    // folder; empty when there is no such entry, it is empty, or its name would leave
    // that folder.
    QString extractLinkedFileFromPath(const QString &projectPath, const QString &entryName);
    QString extractLinkedFileFromData(const QByteArray &data, const QString &projectName,
                                      const QString &entryName);

    static constexpr qint64 MaxEntrySize = qint64(1) << 30;
    static constexpr qint64 MaxLogoSize = qint64(64) << 20;
    static constexpr int MaxNesting = 4;

private:
    void openPath(const QString &path);
    void openData(const QByteArray &data);
    void closeArchive();
    [[noreturn]] static void throwUnopened(QIODevice *device);
    void readArchiveEntries(const QString &projectPath, bool fromEmbeddedProject);
    // Entries that another entry's importer reads as part of its source.
    QSet<QString> companionEntries(const QStringList &names) const;
    void readLogo(const char *password);
    void readDataEntry(const QString &entryName, const QString &projectPath, const char *password,
                       bool fromEmbeddedProject, QStringList *consumedSuffixes);
    QByteArray entryStart(const char *password);
    // Throws when the archive has no entry.
    void checkNotEmpty();
    // The password the archive asks for, empty and *encrypted false when its
    // first entry is not encrypted; the kept password first, then the dialog.
    QByteArray findPassword(bool *encrypted);
    QString extractLinkedFile(const QString &projectName, const QString &entryName);

    std::unique_ptr<ReadAheadFile> m_file;
    std::unique_ptr<QuaZip> m_zip;
    QByteArray m_data;
    QBuffer m_buffer;
    int m_nesting = 0;
};

#endif // KELVFILEINTERFACE_H
