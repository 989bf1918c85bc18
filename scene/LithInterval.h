// Lithology intervals and the rock-symbol textures they are drawn with.
#pragma once

#include "data/NumField.h"

#include <string>

struct LithInterval {
    CNumField m_numTop;
    CNumField m_numBase;
    std::string m_strSymbol;
};

struct SymbolTexture {
    std::string m_strFile;
};
