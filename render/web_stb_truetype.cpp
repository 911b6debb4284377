// stb_truetype's implementation for the browser build (the desktop links
// Debian's compiled libstb instead).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
