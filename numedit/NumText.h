#pragma once
// The codec lives in numtext/; this path still works for code written when it
// lived beside the widget.
#include "numtext/NumText.h"
