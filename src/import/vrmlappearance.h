#ifndef VRMLAPPEARANCE_H
#define VRMLAPPEARANCE_H

#include <QString>

class VrmlInterface;

// The Appearance of a Shape: its Material colour and ImageTexture url.
class VrmlAppearance
{
public:
    explicit VrmlAppearance(VrmlInterface *reader);

    // Reads the node's body, its "{" consumed.
    void parse();

    bool hasMaterial() const { return m_hasMaterial; }
    const float *diffuseColor() const { return m_diffuseColor; }
    float transparency() const { return m_transparency; }
    QString url() const { return m_url; }
    // Diffuse red, green, blue and 1 - transparency.
    void colorRgba(float rgba[4]) const;

private:
    void parseImageTexture();
    void parseMaterial();

    VrmlInterface *m_reader;
    bool m_hasMaterial = false;
    float m_diffuseColor[3] = {0.8f, 0.8f, 0.8f};
    float m_transparency = 0.0f;
    QString m_url;
};

#endif // VRMLAPPEARANCE_H
