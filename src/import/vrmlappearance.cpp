/*
 * Reads the body of a VRML Appearance node through the shared token reader. It keeps the
 * Material's diffuse colour and transparency and the ImageTexture url, and passes over any other
 * field or node. Each parse loop stops at its node's closing brace or at the end of the tokens.
 */
#include "vrmlappearance.h"

#include "vrmlinterface.h"

#include <cmath>

VrmlAppearance::VrmlAppearance(VrmlInterface *reader)
    : m_reader(reader)
{
}

void VrmlAppearance::parse()
{
    for (std::string_view token = m_reader->nextToken(); !token.empty() && token != "}";
         token = m_reader->nextToken()) {
        if (token == "texture") {
            // Any texture node other than ImageTexture is skipped whole.
            const std::string_view name = m_reader->nextNodeName();
            if (name == "ImageTexture")
                parseImageTexture();
            else
                m_reader->skipNamedNode(name);
        } else if (token == "material") {
            const std::string_view name = m_reader->nextNodeName();
            if (name == "Material") {
                parseMaterial();
                // Set only for a Material node, so the default colour is left unflagged otherwise.
                m_hasMaterial = true;
            } else {
                m_reader->skipNamedNode(name);
            }
        } else if (token == "{") {
            // Skipping a nested node keeps its closing brace from ending this loop.
            m_reader->skipNode();
        }
    }
}

// The url as one file name: brackets and quotes around it are dropped.
void VrmlAppearance::parseImageTexture()
{
    for (std::string_view token = m_reader->nextToken(); !token.empty() && token != "}";
         token = m_reader->nextToken()) {
        if (token != "url")
            continue;
        QString url = VrmlInterface::toText(m_reader->nextToken());
        if (url.startsWith(QLatin1Char('['))) {
            // Tokens are joined with no separator until one ends with ']', or until the text ends.
            while (!url.endsWith(QLatin1Char(']'))) {
                const std::string_view part = m_reader->nextToken();
                if (part.empty())
                    break;
                url += VrmlInterface::toText(part);
            }
            url = url.mid(1, url.size() - 2);
        }
        if (url.startsWith(QLatin1Char('"')))
            url = url.mid(1, url.size() - 2);
        // A later url field replaces an earlier one.
        m_url = url;
    }
}

void VrmlAppearance::parseMaterial()
{
    for (std::string_view token = m_reader->nextToken(); !token.empty() && token != "}";
         token = m_reader->nextToken()) {
        if (token == "diffuseColor") {
            for (float &channel : m_diffuseColor)
                channel = float(VrmlInterface::toDouble(m_reader->nextToken()));
        } else if (token == "transparency") {
            m_transparency = float(VrmlInterface::toDouble(m_reader->nextToken()));
        }
    }
}

void VrmlAppearance::colorRgba(float rgba[4]) const
{
    rgba[0] = m_diffuseColor[0];
    rgba[1] = m_diffuseColor[1];
    rgba[2] = m_diffuseColor[2];
    // Example: a transparency of 0.25 gives an alpha of 0.75.
    rgba[3] = std::fabs(m_transparency - 1.0f);
}
