// The image reader and writer are header libraries: their code is compiled here, once, with the
// library's own warnings silenced (see CMakeLists.txt).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
