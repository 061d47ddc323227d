/* The Ogg Vorbis decoder, compiled once for the audio module. */
#include <stb/stb_vorbis.h>
