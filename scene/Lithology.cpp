// Lithology column, lithology strip and rock-symbol textures.
#include "scene/ExtOpenGl.h"

#include "scene/LithInterval.h"

void CExtOpenGl::LoadLithology(CGLWindow*)
{
    // Reads the lithology of survey 0 and makes the symbol textures.
}

void CExtOpenGl::LoadLithologyStrip()
{
    // Reads the intervals of the lithology strip.
}

std::string CExtOpenGl::LookupSymbolFile(std::string&)
{
    // The symbol file of a rock name.
    return {};
}

void CExtOpenGl::LoadSymbolTexture(const std::string&)
{
    // One texture from a symbol bitmap.
}

bool CExtOpenGl::BindSymbolTexture(int)
{
    // Binds a symbol texture.
    return true;
}

void CExtOpenGl::DrawLithologyColumn()
{
    // The column and the strip.
}

void CExtOpenGl::DrawLithologyBox(float, float)
{
    // One column box.
}

void CExtOpenGl::DrawLithologyStrip(double, double, double)
{
    // One strip bar.
}

void CExtOpenGl::ClearLithology()
{
    m_arrLithColumn.clear();
    m_arrLithStrip.clear();
    m_arrSymbolTextures.clear();
    m_arrTextureNames.clear();
}
