// One formation top of the primary well, ready to be labelled along its path.
#pragma once

#include <string>

struct FormationTop {
    std::string m_strLabel;
    float m_fMD = -10.0f;
    float m_fTVD = -10.0f;
    std::string m_strUWI;
};
