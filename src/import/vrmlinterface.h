#ifndef VRMLINTERFACE_H
#define VRMLINTERFACE_H

#include "sourceinterface.h"
#include "vrmltokenizer.h"

#include <QImage>

#include <memory>
#include <string_view>
#include <vector>

class VrmlGeometry;
class VrmlTransform;

// VRML 2.0 scenes: Transform and Shape nodes with their appearances and
// geometry. DEF names are passed over; USE is not resolved.
class VrmlInterface : public SourceInterface
{
    Q_OBJECT

public:
    // Transforms nested deeper are skipped with everything inside.
    static constexpr int MaxTransformDepth = 1000;
    static constexpr int MaxImageSide = 16384;
    static constexpr qint64 MaxTextureEntrySize = qint64(64) << 20;
    static constexpr qint64 MaxEntrySize = qint64(1) << 30;

    // Without registering, the model read stays with the importer (model(), takeModel()).
    explicit VrmlInterface(MainWindow *owner, bool registerModel = true);
    ~VrmlInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    QStringList sourceFiles(const QString &path) override;
    // The visualization settings beside the entry.
    QStringList archiveCompanions(const QString &entryName,
                                  const QStringList &entryNames) const override;

    // The texture urls of the appearances read, in file order, repeats kept.
    const QStringList &textureUrls() const { return m_textureUrls; }

    // Token reading for the nodes. Tokens are empty at the end of the input.
    std::string_view nextToken();
    // The type word of the next node, its "{" consumed; empty when a "}"
    // (consumed) or the end comes first, "USE" for a reference (its name consumed),
    // "NULL" for a field that holds no node.
    std::string_view nextNodeName();
    // The rest of a node whose "{" is consumed, through its "}".
    void skipNode();
    // Skips the node nextNodeName named, unless it had no body.
    void skipNamedNode(std::string_view name);
    // The values of a list field up to its "]"; a value without brackets is
    // taken alone.
    template<typename Take>
    void readList(Take take)
    {
        const std::string_view first = nextToken();
        if (first.empty())
            return;
        if (first != "[") {
            take(first);
            return;
        }
        for (std::string_view token = nextToken(); !token.empty() && token != "]";
             token = nextToken())
            take(token);
    }
    QImage loadTexture(const QString &url);

    // Text that does not convert gives 0.
    static double toDouble(std::string_view token);
    static int toInt(std::string_view token);
    // A boolean field is false only when it says so, in any letter case.
    static bool isFalse(std::string_view token);
    // UTF-8 text; a quoted token loses its quotes and escapes.
    static QString toText(std::string_view token);
    static QString unquoted(std::string_view token);

private:
    void readVrml(const char *data, size_t size);
    void parseNode(VrmlTransform *parent, int depth);
    void parseChild(std::string_view token, VrmlTransform *parent, int depth);
    void parseSingleChild(VrmlTransform *parent, int depth);
    void parseGeometry(VrmlTransform *parent);
    std::unique_ptr<VrmlGeometry> createGeometry(std::string_view type);
    // Skips a node whose type word is read, its "{" still to come.
    void skipNextNode();
    std::string_view peekToken();
    // Reads the scene into a new model and converts it; no model when it
    // yields no node.
    void readScene(const char *data, size_t size, const QString &filePath,
                   const QString &projectPath);
    void convertGeometries();
    void reset();
    static QImage decodeImage(QIODevice *device);

    bool m_registerModel;
    VrmlTokenizer m_tokens;
    std::string_view m_peeked;
    bool m_hasPeeked = false;
    // Braces opened and not closed yet: a text cut short ends inside a node.
    long m_openBraces = 0;
    size_t m_nextProgress = 0;
    size_t m_progressStep = 1;

    QuaZip *m_archive = nullptr;
    const char *m_password = nullptr;
    QString m_folder;
    std::vector<std::unique_ptr<VrmlGeometry>> m_geometries;
    std::vector<std::unique_ptr<VrmlTransform>> m_transforms;
    QStringList m_textureUrls;
};

#endif // VRMLINTERFACE_H
