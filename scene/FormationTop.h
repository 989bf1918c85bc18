// One formation top of the primary well, ready to be labelled along its path.
#pragma once

#include <string>

struct FormationTop {
    std::string m_strLabel;
    // -10 without depths; NaN where a depth could not be read (drawn nowhere).
    float m_fMD = -10.0f;
    float m_fTVD = -10.0f;
    std::string m_strUWI;
};
