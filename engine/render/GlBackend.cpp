/*
 * Batches textured quads into OpenGL draw calls and carries a camera's picture through full-screen
 * shader passes to the screen. A frame runs from beginFrame through drawCamera and drawOverlay to
 * endFrame. A camera without passes draws straight to the screen; one with passes draws into an
 * off-screen target and is left pending, so that drawOverlay can add that camera's quads before
 * runPasses sends it on. One camera at most can be pending, so the next drawCamera, drawOverlay,
 * endFrame or readPixels flushes it first. Impl holds the GL objects, the texture and program
 * caches and the vertex scratch buffer they share.
 */
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/ScreenEffect.h"

namespace engine::render {

namespace {

// The layout is mirrored by hand in create(): position at byte 0, uv at 8, colour at 16, with
// sizeof(Vertex) as the stride. Changing a field here means changing those offsets too.
struct Vertex {
    float x, y, u, v;
    std::uint8_t rgba[4];
};

// No #version line appears in these sources, because it must come first and differs between
// desktop GL and ES; compile() puts the header in front. The view transform maps a point at centre
// plus half extent to 1: with centre 10 and half extent 8, x = 14 becomes (14 - 10) / 8 = 0.5.
const char* kSpriteVertex =
    "layout(location = 0) in vec2 aPos;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform vec4 uView;\n"  // xy: world point at the centre; zw: 1 / half extent
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "void main() {\n"
    "    gl_Position = vec4((aPos - uView.xy) * uView.zw, 0.0, 1.0);\n"
    "    vUv = aUv;\n"
    "    vColor = aColor;\n"
    "}\n";

const char* kSpriteFragment =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "uniform sampler2D uTex;\n"
    "out vec4 outColor;\n"
    "void main() { outColor = texture(uTex, vUv) * vColor; }\n";

// One triangle that covers the viewport; uv runs 0..1 across it.
const char* kFullScreenVertex =
    "out vec2 uv;\n"
    "void main() {\n"
    "    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
    "    uv = p;\n"
    "    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

// Goes between the version header and the text of each screen effect, so an effect can use these
// names without declaring them and must write its result to outColor.
const char* kEffectPrelude =
    "in vec2 uv;\n"
    "uniform sampler2D screen;\n"
    "uniform vec2 screenSize;\n"
    "uniform float time;\n"
    "out vec4 outColor;\n";

// Returns 0 on failure, with the driver's message in log and the shader object already deleted; on
// success the caller owns the shader and log is left alone.
GLuint compile(GLenum kind, const std::string& header, const std::string& body, std::string& log) {
    GLuint s = glCreateShader(kind);
    std::string text = header + body;
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
        // At least one byte is allocated, so the string has content even when the driver reports a
        // log length of 0.
        std::string l(size_t(std::max(n, 1)), '\0');
        glGetShaderInfoLog(s, n, nullptr, l.data());
        // Assigning through c_str() stops at the first NUL, which drops the terminator and any
        // unused tail of the buffer.
        log = l.c_str();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds both stages with the same header and returns the program, or 0 with log filled. Each
// early return deletes what was created before it, so a failure leaves no GL objects behind.
GLuint link(const std::string& header, const std::string& vs, const std::string& fs, std::string& log) {
    GLuint v = compile(GL_VERTEX_SHADER, header, vs, log);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, header, fs, log);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it once the program that holds it is
    // deleted. That is why this can come before the link status is read.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &n);
        std::string l(size_t(std::max(n, 1)), '\0');
        glGetProgramInfoLog(p, n, nullptr, l.data());
        log = l.c_str();
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

// Owns each GL object named here and frees it in the destructor, so the context has to be current
// when the backend is destroyed as well as when it is used.
struct GlBackend::Impl {
    std::string header;
    GLuint spriteProgram = 0, quadVao = 0, vbo = 0, ibo = 0, emptyVao = 0, white = 0;
    GLint uView = -1, uTex = -1;
    // Number of quads the index buffer currently has indices for; it grows in ensureIndices and
    // never shrinks.
    size_t indexQuads = 0;
    int width = 0, height = 0;
    // Scratch shared by drawCamera and drawOverlay, refilled before each drawBatches call. It must
    // hold exactly four vertices for each entry of the texture list passed along with it.
    std::vector<Vertex> verts;

    struct GlTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        // A weak reference, so the cache does not keep a texture alive; once it expires,
        // collectTextures deletes the GL copy.
        std::weak_ptr<const Texture> owner;
    };
    std::unordered_map<std::uint32_t, GlTexture> textures;
    std::uint64_t frames = 0;

    struct Program {
        GLuint id = 0;
        // Remembers a failed build, so a broken shader is compiled and logged once rather than on
        // each frame.
        bool failed = false;
        GLint screen = -1, screenSize = -1, time = -1;
        struct Uniform {
            std::string name;
            GLenum type;
            GLint location;
        };
        std::vector<Uniform> uniforms;
    };
    // Keyed by shader name, so effects naming the same shader share one program. Entries are not
    // erased while the backend lives, and unordered_map keeps element addresses through a rehash,
    // which is what makes the Program pointers in passPrograms valid.
    std::unordered_map<std::string, Program> programs;
    std::vector<Program*> passPrograms;  // this camera's passes, reused frame to frame

    struct Target {
        GLuint fbo = 0, tex = 0;
        int w = 0, h = 0;
    };
    // Slot 0 receives the camera's picture. Passes then read one slot and write the other in turn,
    // as a texture must not be sampled while it is being drawn into.
    Target targets[2];

    // A camera with passes waits in targets[0] until the overlay is drawn: the quads meant for its
    // picture go in first, then its passes carry it to the screen.
    struct Pending {
        bool waiting = false;
        std::uint64_t camera = 0;
        int px = 0, py = 0, pw = 0, ph = 0;
        float time = 0;
        // Non-owning pointers copied from the camera pass: the effects must stay alive until
        // runPasses has used them.
        std::vector<ScreenEffect*> effects;
    };
    Pending pending;

    ~Impl() {
        for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
        for (auto& [n, p] : programs)
            if (p.id) glDeleteProgram(p.id);
        for (auto& t : targets) {
            if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
            if (t.tex) glDeleteTextures(1, &t.tex);
        }
        if (white) glDeleteTextures(1, &white);
        if (spriteProgram) glDeleteProgram(spriteProgram);
        // Names still 0 are fine here, since GL ignores 0 in these delete calls. That covers a
        // create() that gave up before making the buffers.
        GLuint bufs[2] = {vbo, ibo};
        glDeleteBuffers(2, bufs);
        GLuint vaos[2] = {quadVao, emptyVao};
        glDeleteVertexArrays(2, vaos);
    }

    // Leaves the new texture bound to whichever unit is active. The filter has to be set because
    // GL's default minifying filter expects mipmaps, and none are uploaded.
    GLuint makeTexture(int w, int h, const std::uint8_t* px, bool smooth) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        GLint f = smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return id;
    }

    // Gives the GL texture for t, uploading on first use and again whenever its version has
    // changed. Null maps to the 1x1 white texture, so an untextured quad shows its plain vertex
    // colour. An upload binds to the active unit, so callers choose the unit first.
    GLuint texture(const Texture* t) {
        if (!t) return white;
        auto& g = textures[t->id()];
        if (!g.id) {
            g.id = makeTexture(t->width(), t->height(), t->pixels().data(), t->smooth());
            g.version = t->version();
            g.owner = t->weak_from_this();
        } else if (g.version != t->version()) {
            glBindTexture(GL_TEXTURE_2D, g.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Storage is specified again in full, so a changed width or height is handled, while
            // the id and its filter settings stay the same.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t->pixels().data());
            g.version = t->version();
        }
        return g.id;
    }

    void collectTextures() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.id);
                // erase returns the following iterator, so the loop must not advance again in this
                // branch.
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void ensureIndices(size_t quads) {
        if (quads <= indexQuads) return;
        // At least doubling keeps regrowth rare: with room for 100 quads, a request for 101 builds
        // 200.
        size_t n = std::max(quads, indexQuads * 2);
        std::vector<std::uint32_t> idx(n * 6);
        for (size_t q = 0; q < n; ++q) {
            auto b = std::uint32_t(q * 4);
            std::uint32_t* i = &idx[q * 6];
            // Two triangles share the diagonal from corner 0 to corner 2. Quad 1 has b = 4 and
            // gives 4, 5, 6 and 4, 6, 7.
            i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b, i[4] = b + 2, i[5] = b + 3;
        }
        // The element buffer binding belongs to the vertex array, so quadVao is bound first;
        // otherwise the index buffer would be attached to whichever array happened to be bound.
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
        indexQuads = n;
    }

    // Draws verts (4 per quad) in runs of one texture; returns the number of draw calls.
    int drawBatches(const std::vector<const Texture*>& texOfQuad, Vec2 center, Vec2 scale) {
        if (verts.empty()) return 0;
        glUseProgram(spriteProgram);
        glUniform4f(uView, center.x, center.y, scale.x, scale.y);
        glUniform1i(uTex, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(quadVao);
        ensureIndices(texOfQuad.size());
        // The vertex array remembers the buffer for its attributes but not the GL_ARRAY_BUFFER
        // binding, which glBufferData needs.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(),
                     GL_STREAM_DRAW);
        int calls = 0;
        size_t start = 0;
        // Runs one step past the end so the final run is flushed too. For textures A, A, B the
        // draw at i = 2 covers 12 indices from 0, and the one at i = 3 covers 6 indices from byte
        // 2 * 6 * 4 = 48. Quads are not sorted, because blending depends on their order, so A, B,
        // A costs three calls.
        for (size_t i = 1; i <= texOfQuad.size(); ++i) {
            if (i < texOfQuad.size() && texOfQuad[i] == texOfQuad[start]) continue;
            glBindTexture(GL_TEXTURE_2D, texture(texOfQuad[start]));
            glDrawElements(GL_TRIANGLES, GLsizei((i - start) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(start * 6 * sizeof(std::uint32_t)));
            ++calls;
            start = i;
        }
        return calls;
    }

    // Returns slot i at size w by h. When the size already matches, the contents are kept, which
    // runPasses relies on when it alternates between slots; otherwise the storage is replaced and
    // its contents are undefined. The framebuffer is bound only on the second path, so callers
    // bind it themselves.
    Target& target(int i, int w, int h) {
        Target& t = targets[i];
        if (t.w == w && t.h == h && t.fbo) return t;
        if (!t.fbo) {
            glGenFramebuffers(1, &t.fbo);
            glGenTextures(1, &t.tex);
        }
        glBindTexture(GL_TEXTURE_2D, t.tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex, 0);
        t.w = w;
        t.h = h;
        return t;
    }

    Program* program(ScreenEffect& e) {
        // try_emplace reports whether the name is new, so the source is fetched and built on the
        // first request only.
        auto [it, fresh] = programs.try_emplace(e.shader);
        Program& p = it->second;
        if (fresh) {
            std::string error;
            const std::string* src = e.source(error);
            std::string log;
            // A missing source and a failed build both leave p.id at 0, so the single check below
            // handles either; src tells the message which one it was.
            if (src) p.id = link(header, kFullScreenVertex, std::string(kEffectPrelude) + *src, log);
            if (!p.id) {
                p.failed = true;
                log::error("screen effect on '{}': shader {} {}; the pass is switched off",
                           e.gameObject().path(), e.shader, src ? "does not compile: " + log : error);
            } else {
                p.screen = glGetUniformLocation(p.id, "screen");
                p.screenSize = glGetUniformLocation(p.id, "screenSize");
                p.time = glGetUniformLocation(p.id, "time");
                GLint count = 0;
                // Lists the uniforms that survived compilation. Inputs the shader declares but
                // does not use are normally absent, so setting them on an effect has no result.
                glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
                for (GLint i = 0; i < count; ++i) {
                    char name[128];
                    GLint size = 0;
                    GLenum type = 0;
                    glGetActiveUniform(p.id, GLuint(i), sizeof name, nullptr, &size, &type, name);
                    std::string n = name;
                    // runPasses sets these three itself, so they are kept out of the list that
                    // setInputs fills from the effect.
                    if (n == "screen" || n == "screenSize" || n == "time") continue;
                    p.uniforms.push_back({n, type, glGetUniformLocation(p.id, name)});
                }
            }
        }
        // Checked on cached entries as well, so a second effect that names an already failed
        // shader is also marked broken.
        if (p.failed) {
            e.markBroken();
            return nullptr;
        }
        return &p;
    }

    // Sets the pass's inputs by name; returns the next free texture unit.
    void setInputs(Program& p, ScreenEffect& e) {
        // Unit 0 is taken by the camera's picture, so input textures start at 1.
        int unit = 1;
        for (auto& u : p.uniforms) {
            switch (u.type) {
                case GL_FLOAT: {
                    auto it = e.inputs.floats.find(u.name);
                    if (it != e.inputs.floats.end()) glUniform1f(u.location, it->second);
                    break;
                }
                case GL_FLOAT_VEC2:
                case GL_FLOAT_VEC3:
                case GL_FLOAT_VEC4: {
                    auto it = e.inputs.vectors.find(u.name);
                    if (it == e.inputs.vectors.end()) break;
                    Vec4 v = it->second;
                    if (u.type == GL_FLOAT_VEC2)
                        glUniform2f(u.location, v.x, v.y);
                    else if (u.type == GL_FLOAT_VEC3)
                        glUniform3f(u.location, v.x, v.y, v.z);
                    else
                        glUniform4f(u.location, v.x, v.y, v.z, v.w);
                    break;
                }
                case GL_SAMPLER_2D: {
                    auto it = e.inputs.textures.find(u.name);
                    // The unit is selected before texture() is called, since an upload in there
                    // binds to the active unit and could otherwise displace the picture on unit 0.
                    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
                    glBindTexture(GL_TEXTURE_2D,
                                  it != e.inputs.textures.end() ? texture(it->second.get()) : white);
                    glUniform1i(u.location, unit);
                    ++unit;
                    break;
                }
                // Uniforms of other types are not set from the effect and keep the value the
                // shader gives them.
                default: break;
            }
        }
        // Back to unit 0, so that a bind made by target() before the next pass does not land on an
        // input's unit.
        glActiveTexture(GL_TEXTURE0);
    }
};

std::unique_ptr<GlBackend> GlBackend::create(std::string& error) {
    int version = 0;
    bool desktop = true;
    try {
        desktop = epoxy_is_desktop_gl();
        version = epoxy_gl_version();
    } catch (...) {
        version = 0;
    }
    if (version == 0) {
        error = "no OpenGL context is current";
        return nullptr;
    }
    // epoxy reports the version as major * 10 + minor, so 3.3 is 33; a found version of 21 is
    // printed as 21 / 10 and 21 % 10, giving "2.1".
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        error = std::string("OpenGL ") + (desktop ? "3.3" : "ES 3.0") + " or newer is needed, found " +
                std::to_string(version / 10) + "." + std::to_string(version % 10);
        return nullptr;
    }
    // The constructor is private, which rules out make_unique here.
    auto b = std::unique_ptr<GlBackend>(new GlBackend());
    b->impl_ = std::make_unique<Impl>();
    Impl& m = *b->impl_;
    // ES fragment shaders have no default precision for float, so the header must supply one;
    // desktop GLSL needs none.
    m.header = desktop ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
    std::string log;
    m.spriteProgram = link(m.header, kSpriteVertex, kSpriteFragment, log);
    if (!m.spriteProgram) {
        error = "the sprite program does not compile: " + log;
        return nullptr;
    }
    m.uView = glGetUniformLocation(m.spriteProgram, "uView");
    m.uTex = glGetUniformLocation(m.spriteProgram, "uTex");
    glGenVertexArrays(1, &m.quadVao);
    // Has no attributes. The full-screen triangle is computed from gl_VertexID, but a core profile
    // still refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &m.emptyVao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.quadVao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so vbo must be bound
    // before the three attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(16));
    const std::uint8_t white[4] = {255, 255, 255, 255};
    m.white = m.makeTexture(1, 1, white, false);
    const char* ver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* ren = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    b->description_ = std::string("OpenGL ") + (ver ? ver : "?") + " on " + (ren ? ren : "?");
    return b;
}

// Defined here rather than in the header because destroying unique_ptr<Impl> needs the complete
// Impl type.
GlBackend::~GlBackend() = default;

// Resets the statistics and sets the GL state that the later draw calls count on. The size kept
// here also serves drawOverlay and readPixels.
void GlBackend::beginFrame(int width, int height) {
    Impl& m = *impl_;
    m.width = width;
    m.height = height;
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it accumulates properly: alpha 0.5 over an opaque pixel
    // gives 0.5 + 1 * 0.5 = 1, whereas using the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlBackend::drawCamera(const CameraPass& pass) {
    runPasses();  // an earlier camera's picture reaches the screen before this one draws over it
    Impl& m = *impl_;
    ++stats_.cameras;
    stats_.sprites += int(pass.quads.size());
    const int px = int(pass.pixelRect.x + 0.5f), py = int(pass.pixelRect.y + 0.5f);
    // Rounded to the nearest pixel but at least 1, so that the off-screen target is never empty
    // and drawOverlay can divide by these sizes.
    const int pw = std::max(1, int(pass.pixelRect.width + 0.5f)),
              ph = std::max(1, int(pass.pixelRect.height + 0.5f));
    const bool effects = !pass.effects.empty();
    // With passes the camera draws into a picture of its own, which the passes then carry to the screen.
    if (effects) {
        // Uses the viewport's size rather than the window's, so within the target the picture
        // starts at 0, 0 and px, py matter only when it moves to or from the screen.
        Impl::Target& t = m.target(0, pw, ph);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, pw, ph);
        if (!pass.clear) {
            // Start from what is on screen so a non-clearing camera still draws over it.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            glBlitFramebuffer(px, py, px + pw, py + ph, 0, 0, pw, ph, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            // The blit needed the screen as its read framebuffer; this points reading and drawing
            // at the target again.
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(px, py, pw, ph);
    }
    if (pass.clear) {
        // glClear ignores the viewport, so the scissor box is what limits the clear to this
        // camera's rectangle. It is switched off again because it would also cut later draws and
        // blits.
        glEnable(GL_SCISSOR_TEST);
        if (effects)
            glScissor(0, 0, pw, ph);
        else
            glScissor(px, py, pw, ph);
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    m.verts.clear();
    // Kept between calls to reuse its capacity; it is cleared before each use.
    static thread_local std::vector<const Texture*> texOfQuad;
    texOfQuad.clear();
    for (const SpriteQuad& q : pass.quads) {
        const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
        // Pairs with corners in the order bottom-left, bottom-right, top-right, top-left of the
        // picture; v1 is the picture's bottom edge, because rows are uploaded top first.
        const float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        for (int i = 0; i < 4; ++i)
            m.verts.push_back({q.corners[i].x,
                               q.corners[i].y,
                               uv[i][0],
                               uv[i][1],
                               {q.color.r, q.color.g, q.color.b, q.color.a}});
        texOfQuad.push_back(q.texture);
    }
    // A zero half extent gives scale 0, which collapses the quads onto the centre instead of
    // dividing by zero.
    Vec2 scale{pass.halfExtent.x != 0 ? 1 / pass.halfExtent.x : 0,
               pass.halfExtent.y != 0 ? 1 / pass.halfExtent.y : 0};
    stats_.drawCalls += m.drawBatches(texOfQuad, pass.center, scale);
    if (!effects) return;
    // Nothing reaches the screen yet. The viewport and time are copied because the pass object is
    // not available when runPasses is called later.
    Impl::Pending& w = m.pending;
    w.waiting = true;
    w.camera = pass.camera;
    w.px = px, w.py = py, w.pw = pw, w.ph = ph;
    w.time = pass.time;
    w.effects.assign(pass.effects.begin(), pass.effects.end());
}

void GlBackend::runPasses() {
    Impl& m = *impl_;
    Impl::Pending& w = m.pending;
    if (!w.waiting) return;
    // Cleared up front, so a repeated call returns at once and the picture is carried over only
    // once.
    w.waiting = false;
    const int px = w.px, py = w.py, pw = w.pw, ph = w.ph;
    // A pass replaces the pixels it covers, so its output alpha must not mix with what is already
    // there.
    glDisable(GL_BLEND);
    glBindVertexArray(m.emptyVao);
    int src = 0;
    // Starts at an index no pass has, so if each program failed, nothing counts as last and
    // drewToScreen stays false.
    size_t last = w.effects.size();
    // Passes whose program fails drop out here; find the last that will draw so it targets the screen.
    std::vector<Impl::Program*>& progs = m.passPrograms;
    progs.clear();
    // Failed programs stay in the list as null, which keeps progs and w.effects matched by index
    // for setInputs below.
    for (ScreenEffect* e : w.effects) progs.push_back(m.program(*e));
    for (size_t i = 0; i < progs.size(); ++i)
        if (progs[i]) last = i;
    bool drewToScreen = false;
    for (size_t i = 0; i < progs.size(); ++i) {
        Impl::Program* p = progs[i];
        if (!p) continue;
        // With programs A, null, B, last is 2: A reads slot 0 and writes slot 1, then B reads slot
        // 1 and draws to the screen. With A, null, last is 0 and A goes straight to the screen.
        const bool toScreen = i == last;
        if (toScreen) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(px, py, pw, ph);
        } else {
            // Must come before the source texture is bound below, because resizing a target binds
            // its own texture to the active unit.
            Impl::Target& dst = m.target(1 - src, pw, ph);
            glBindFramebuffer(GL_FRAMEBUFFER, dst.fbo);
            glViewport(0, 0, pw, ph);
        }
        glUseProgram(p->id);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m.targets[src].tex);
        glUniform1i(p->screen, 0);
        glUniform2f(p->screenSize, float(pw), float(ph));
        glUniform1f(p->time, w.time);
        m.setInputs(*p, *w.effects[i]);
        // Vertices 0, 1, 2 give uv (0,0), (2,0), (0,2), so the triangle reaches from -1 to 3 in
        // clip space and the viewport cuts away the excess.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        if (toScreen)
            drewToScreen = true;
        else
            src = 1 - src;
    }
    if (!drewToScreen) {
        // Every pass failed: show the camera's picture as it is.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.targets[src].fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, pw, ph, px, py, px + pw, py + ph, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_BLEND);
    // Drops the effect pointers, which need not stay valid after this point.
    w.effects.clear();
}

// Puts the quads that pass `take` into m.verts and texOfQuad; returns how many.
template <class F>
static size_t gatherOverlay(std::span<const OverlayQuad> quads, const Overlay& textures,
                            std::vector<Vertex>& verts, std::vector<const Texture*>& texOfQuad,
                            std::vector<std::shared_ptr<Texture>>& keep, F&& take) {
    verts.clear();
    texOfQuad.clear();
    for (const OverlayQuad& q : quads) {
        if (!take(q)) continue;
        auto t = q.texture == kNoTexture ? nullptr : textures.texture(q.texture);
        if (q.texture != kNoTexture && !t) continue;  // destroyed since it was submitted
        const Rect& r = q.screenRect;
        const float u0 = q.uvRect.x, v0 = q.uvRect.y, u1 = q.uvRect.x + q.uvRect.width,
                    v1 = q.uvRect.y + q.uvRect.height;
        // Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
        auto b = [](float v) { return std::uint8_t(clamp01(v) * 255.0f + 0.5f); };
        std::uint8_t c[4] = {b(q.color.r), b(q.color.g), b(q.color.b), b(q.color.a)};
        // Picture order: bottom-left, bottom-right, top-right, top-left; screen y grows downward.
        const float pos[4][2] = {
            {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
        const float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        for (int i = 0; i < 4; ++i)
            verts.push_back({pos[i][0], pos[i][1], uv[i][0], uv[i][1], {c[0], c[1], c[2], c[3]}});
        // The raw pointer is taken before t is moved from. It stays valid because keep holds the
        // reference until drawOverlay has drawn; a quad without a texture stores null and gets the
        // white one.
        texOfQuad.push_back(t.get());
        if (t) keep.push_back(std::move(t));
    }
    return texOfQuad.size();
}

void GlBackend::drawOverlay(std::span<const OverlayQuad> quads, const Overlay& textures) {
    Impl& m = *impl_;
    static thread_local std::vector<const Texture*> texOfQuad;
    static thread_local std::vector<std::shared_ptr<Texture>> keep;
    keep.clear();
    glEnable(GL_BLEND);
    // Read before runPasses clears the flag, since the second gather still needs to know whose
    // quads were already drawn. 0 stands for no camera.
    const std::uint64_t waiting = m.pending.waiting ? m.pending.camera : 0;
    if (waiting != 0) {
        // The waiting camera's own quads go into its picture, in its viewport's pixels.
        const Impl::Pending& w = m.pending;
        auto mine = [&](const OverlayQuad& q) { return q.camera == waiting; };
        if (gatherOverlay(quads, textures, m.verts, texOfQuad, keep, mine) > 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, m.targets[0].fbo);
            glViewport(0, 0, w.pw, w.ph);
            // The viewport counts y from the bottom, overlay quads from the top. With height 600,
            // py 100 and ph 200, top is 300 and the centre is y = 400; a point at y = 300 then
            // maps to (300 - 400) * -2 / 200 = 1, the picture's top edge.
            const float top = float(m.height - w.py - w.ph);
            stats_.drawCalls +=
                m.drawBatches(texOfQuad, {float(w.px) + float(w.pw) / 2, top + float(w.ph) / 2},
                              {2.0f / float(w.pw), -2.0f / float(w.ph)});
        }
    }
    // Comes between the two gathers: after it the camera's own quads have been through its passes,
    // and the remaining quads are drawn over the result untouched by them.
    runPasses();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m.width, m.height);
    auto rest = [&](const OverlayQuad& q) { return waiting == 0 || q.camera != waiting; };
    if (gatherOverlay(quads, textures, m.verts, texOfQuad, keep, rest) > 0) {
        const float w = float(std::max(1, m.width)), h = float(std::max(1, m.height));
        // The negative y scale turns the overlay's downward y into GL's upward one.
        stats_.drawCalls += m.drawBatches(texOfQuad, {w / 2, h / 2}, {2 / w, -2 / h});
    }
    keep.clear();
}

void GlBackend::endFrame() {
    // Covers frames in which no overlay was drawn after the last camera.
    runPasses();
    // Looking for expired textures on every 60th frame spreads the cost of walking the cache;
    // until then their GL copies stay allocated.
    if (++impl_->frames % 60 == 0) impl_->collectTextures();
}

bool GlBackend::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // Without this, a camera still waiting with its passes would be absent from the captured
    // picture.
    runPasses();
    Impl& m = *impl_;
    width = m.width;
    height = m.height;
    // On this return width and height have already been written, while rgba is untouched.
    if (width <= 0 || height <= 0) return false;
    std::vector<std::uint8_t> raw(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const size_t row = size_t(width) * 4;
    // glReadPixels delivers the bottom row first; copying row height - 1 - y into row y puts the
    // top row first.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[size_t(y) * row], &raw[size_t(height - 1 - y) * row], row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // what the player sees is opaque
    return true;
}

}  // namespace engine::render
