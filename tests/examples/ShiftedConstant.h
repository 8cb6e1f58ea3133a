#pragma once
// A header constant that a word holds shifted into place, named by the C expression of its value
// there ("STB_GLOBAL<<4", "B9600<<IBSHIFT"), as strace writes such values. The constant and the
// shift both compile, so a misspelt one does not.

#include "tests/examples/HeaderConstants.h"

#define FLAGMILL_SHIFTED_CONSTANT(section, name, shift)                                            \
    ::flagmill::THeaderConstant {                                                                  \
        section, #name "<<" #shift, ::flagmill::BitsOf((name) << (shift))                          \
    }
