#include "engine/render/EffectPasses.h"

#include <array>

namespace engine::render {

namespace {

// Shared by every look. uv is 0..1 over the camera's picture (origin bottom-left), screenSize in
// pixels, time in seconds.
const char* kHelpers = R"(
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
vec3 pick(vec2 p) { return texture(screen, clamp(p, 0.0, 1.0)).rgb; }
float aspect() { return screenSize.x / screenSize.y; }
// 0 at the centre, 1 in the corners.
float fromCentre(vec2 p) { return length((p - 0.5) * 2.0) * 0.70711; }
// How sharply the brightness changes around p (a Sobel filter over luma).
float edge(vec2 p) {
    vec2 d = 1.0 / screenSize;
    float tl = luma(pick(p + d * vec2(-1.0, 1.0))), t = luma(pick(p + d * vec2(0.0, 1.0)));
    float tr = luma(pick(p + d * vec2(1.0, 1.0))), l = luma(pick(p + d * vec2(-1.0, 0.0)));
    float r = luma(pick(p + d * vec2(1.0, 0.0))), bl = luma(pick(p + d * vec2(-1.0, -1.0)));
    float b = luma(pick(p + d * vec2(0.0, -1.0))), br = luma(pick(p + d * vec2(1.0, -1.0)));
    float gx = tr + 2.0 * r + br - tl - 2.0 * l - bl;
    float gy = tl + 2.0 * t + tr - bl - 2.0 * b - br;
    return length(vec2(gx, gy));
}
)";

constexpr std::string_view kDrunk[] = {"strength"};
constexpr std::string_view kNoise[] = {"distortion"};
constexpr std::string_view kDrops[] = {"distortion", "sizeX", "sizeY", "speed"};
constexpr std::string_view kScanlines[] = {"intensity", "width"};
constexpr std::string_view kHole[] = {"holeSize", "holeSmoothness", "color1", "color2"};
constexpr std::string_view kWave[] = {"waveIntensity"};
constexpr std::string_view kOffset[] = {"offset"};
constexpr std::string_view kDistortion[] = {"distortion"};
constexpr std::string_view kAlien[] = {"thermalVariation", "speed"};
constexpr std::string_view kThermal[] = {"thermalVariation"};
constexpr std::string_view kDots[] = {"dotSize", "lightBackground"};
constexpr std::string_view kTv[] = {"colorisation", "parasite", "noiseLevel"};
constexpr std::string_view kFilm[] = {"fps", "contrast", "burn", "sceneCut"};
constexpr std::string_view kCrystal[] = {"value", "x", "y"};
constexpr std::string_view kEdges[] = {"redGain", "greenGain", "blueGain"};
constexpr std::string_view kNight[] = {"vignette", "lineCount"};
constexpr std::string_view kSwirl[] = {"speed", "red", "green", "blue"};
constexpr std::string_view kTunnel[] = {"value", "value2", "intensity"};
constexpr std::string_view kGrain[] = {"value"};
constexpr std::string_view kManga[] = {"dotSize"};
constexpr std::string_view kBubble[] = {"x", "y", "rate"};

const std::array kPasses = {
    // The picture sways and a ghost of it drifts beside it; strength adds to the sway.
    EffectPass{"drunk", kDrunk, R"(
uniform float strength;
void main() {
    float a = 0.012 * (1.0 + strength);
    vec2 sway = vec2(sin(time * 1.3 + uv.y * 4.0), cos(time * 1.1 + uv.x * 3.0)) * a;
    vec2 ghost = vec2(sin(time * 0.7) + 1.2, cos(time * 0.9)) * a * 1.5;
    outColor = vec4(mix(pick(uv + sway), pick(uv + sway + ghost), 0.4), 1.0);
}
)"},
    // Pixels pushed about by drifting smooth noise.
    EffectPass{"noise", kNoise, R"(
uniform float distortion;
void main() {
    vec2 p = uv * vec2(aspect(), 1.0) * 6.0;
    vec2 n = vec2(noise(p + time * 0.9), noise(p + 17.3 - time * 0.7)) - 0.5;
    outColor = vec4(pick(uv + n * distortion * 0.04), 1.0);
}
)"},
    // Round drops running down the lens in sizeX x sizeY cells; each bends what is behind it.
    EffectPass{"drops", kDrops, R"(
uniform float distortion, sizeX, sizeY, speed;
void main() {
    vec2 grid = max(vec2(sizeX, sizeY), vec2(1.0));
    vec2 g = uv * grid;
    float column = floor(g.x);
    g.y += time * speed * 0.05 * (0.6 + hash(vec2(column, 3.1)));
    vec2 cell = floor(g);
    vec2 centre = (vec2(hash(cell), hash(cell + 7.7)) - 0.5) * 0.5;
    vec2 cellPx = screenSize / grid;
    vec2 d = (fract(g) - 0.5 - centre) * cellPx;
    float r = 0.3 * min(cellPx.x, cellPx.y) * (0.6 + 0.6 * hash(cell + 1.3));
    float inside = (1.0 - smoothstep(r * 0.85, r, length(d))) * step(0.3, hash(cell + 5.0));
    vec2 bend = -d / max(r, 1.0) * distortion * 0.0008 * inside;
    vec3 c = pick(uv + bend);
    c += inside * 0.25 * smoothstep(0.2, 0.0, length(d / max(r, 1.0) - vec2(-0.35, 0.35)));
    outColor = vec4(c, 1.0);
}
)"},
    // Every other band of `width` pixels darker by `intensity` percent.
    EffectPass{"scanlines", kScanlines, R"(
uniform float intensity, width;
void main() {
    float line = mod(floor(uv.y * screenSize.y / max(width, 1.0)), 2.0);
    outColor = vec4(pick(uv) * (1.0 - line * clamp(intensity / 100.0, 0.0, 1.0)), 1.0);
}
)"},
    // The edges of the view run red around a pulsing clear hole.
    EffectPass{"blood", kHole, R"(
uniform float holeSize, holeSmoothness, color1, color2;
void main() {
    vec3 c = pick(uv);
    float size = holeSize + 0.03 * sin(time * 2.5);
    float rim = smoothstep(size - holeSmoothness * 0.5, size + holeSmoothness * 0.5, fromCentre(uv));
    vec3 blood = vec3(0.55 + 0.45 * clamp(color1, -1.0, 1.0), 0.02, 0.03) * (0.4 + luma(c));
    blood *= clamp(1.0 + 0.3 * color2, 0.2, 1.5);
    outColor = vec4(mix(c * vec3(1.0, 0.8, 0.8), blood, rim), 1.0);
}
)"},
    // Rows slide sideways in a travelling wave.
    EffectPass{"wave", kWave, R"(
uniform float waveIntensity;
void main() {
    float shift = sin(uv.y * 18.0 + time * 3.0) * waveIntensity * 0.0004;
    outColor = vec4(pick(uv + vec2(shift, 0.0)), 1.0);
}
)"},
    // Red and blue drift apart from green, more towards the edges.
    EffectPass{"chromatic", kOffset, R"(
uniform float offset;
void main() {
    vec2 d = (uv - 0.5) * 2.0 * offset + vec2(offset * 0.25, 0.0);
    outColor = vec4(pick(uv + d).r, pick(uv).g, pick(uv - d).b, 1.0);
}
)"},
    // The middle bulges towards the viewer; the corners stay put.
    EffectPass{"fisheye", kDistortion, R"(
uniform float distortion;
void main() {
    vec2 p = (uv - 0.5) * 2.0;
    float r2 = dot(p, p) * 0.5;
    vec2 q = p * (1.0 + distortion * r2) / (1.0 + distortion);
    outColor = vec4(pick(q * 0.5 + 0.5), 1.0);
}
)"},
    // Colours cycle through the rainbow by brightness and distance, strongest outside the hole.
    EffectPass{"psychedelic", kHole, R"(
uniform float holeSize, holeSmoothness, color1, color2;
void main() {
    vec3 c = pick(uv);
    float d = fromCentre(uv);
    float rim = smoothstep(holeSize - holeSmoothness * 0.5, holeSize + holeSmoothness * 0.5, d);
    vec3 phase = vec3(0.0, 0.33, 0.67);
    vec3 rainbow = 0.5 + 0.5 * cos(6.2832 * (luma(c) * color1 + d * color2 - time * 0.25 + phase));
    outColor = vec4(mix(c, rainbow, 0.3 + 0.7 * rim), 1.0);
}
)"},
    // Brightness mapped to sickly greens and purples, with bands rolling through.
    EffectPass{"alien", kAlien, R"(
uniform float thermalVariation, speed;
void main() {
    float t = luma(pick(uv)) + thermalVariation * 0.15 * sin(uv.y * 40.0 + time * speed * 6.0);
    vec3 a = mix(vec3(0.05, 0.0, 0.15), vec3(0.2, 1.0, 0.3), smoothstep(0.1, 0.6, t));
    outColor = vec4(mix(a, vec3(0.9, 0.3, 1.0), smoothstep(0.6, 1.0, t)), 1.0);
}
)"},
    // Brightness as heat: cold blue through purple and red to yellow and white.
    EffectPass{"thermal", kThermal, R"(
uniform float thermalVariation;
void main() {
    float t = luma(pick(uv)) + (noise(uv * 8.0 + time * 0.3) - 0.5) * thermalVariation * 0.3;
    t = clamp(t, 0.0, 1.0);
    vec3 h = mix(vec3(0.0, 0.0, 0.4), vec3(0.6, 0.0, 0.7), smoothstep(0.0, 0.3, t));
    h = mix(h, vec3(1.0, 0.1, 0.0), smoothstep(0.3, 0.6, t));
    h = mix(h, vec3(1.0, 0.9, 0.0), smoothstep(0.6, 0.85, t));
    outColor = vec4(mix(h, vec3(1.0), smoothstep(0.85, 1.0, t)), 1.0);
}
)"},
    // Square cells of one colour each, drawn as a round dot on a lighter ground.
    EffectPass{"dots", kDots, R"(
uniform float dotSize, lightBackground;
void main() {
    float cell = floor(8.0 + max(dotSize, 0.0) * 2000.0);
    vec2 p = uv * screenSize;
    vec2 centre = (floor(p / cell) + 0.5) * cell;
    vec3 c = pick(centre / screenSize);
    float d = length(p - centre) / (cell * 0.5);
    vec3 ground = mix(c * 0.35, vec3(1.0), clamp(lightBackground, 0.0, 1.0) * 0.6);
    outColor = vec4(mix(ground, c, step(d, 0.9)), 1.0);
}
)"},
    // A badly tuned set: rows jitter, colours smear sideways, snow, a rolling bright band.
    EffectPass{"tv", kTv, R"(
uniform float colorisation, parasite, noiseLevel;
void main() {
    float frame = floor(time * 30.0);
    float band = smoothstep(0.9, 1.0, sin(uv.y * 6.0 - time * 2.0));
    float row = floor(uv.y * screenSize.y / 2.0);
    float jitter = (hash(vec2(row, frame)) - 0.5) * 0.004 * parasite * (0.3 + band);
    vec2 p = uv + vec2(jitter, 0.0);
    float sep = 0.0015 * colorisation;
    vec3 c = vec3(pick(p + vec2(sep, 0.0)).r, pick(p).g, pick(p - vec2(sep, 0.0)).b);
    float snow = hash(uv * screenSize + frame * 13.0);
    c = mix(c, vec3(snow), clamp(noiseLevel, 0.0, 4.0) * 0.25);
    outColor = vec4(c + band * 0.08, 1.0);
}
)"},
    // Sepia film at `fps` frames a second: flicker, grain, a scratch, burnt edges, a jumping gate.
    EffectPass{"film", kFilm, R"(
uniform float fps, contrast, burn, sceneCut;
void main() {
    float frame = floor(time * max(fps, 1.0));
    vec2 p = uv + vec2(0.0, (hash(vec2(frame, 1.0)) - 0.5) * 0.006 * sceneCut);
    float l = (luma(pick(p)) - 0.5) * contrast + 0.5;
    vec3 c = vec3(l) * vec3(1.07, 0.93, 0.72) * (0.92 + 0.08 * hash(vec2(frame, 2.0)));
    c += (hash(uv * screenSize + frame) - 0.5) * 0.12;
    float sx = hash(vec2(frame, 3.0));
    c += 0.35 * step(0.4, hash(vec2(frame, 4.0))) * (1.0 - smoothstep(0.0, 1.5 / screenSize.x, abs(uv.x - sx)));
    c *= 1.0 - 0.85 * smoothstep(1.0 - burn * 0.6, 1.05, fromCentre(uv));
    outColor = vec4(c, 1.0);
}
)"},
    // An old rounded tube: curved glass, black corners, faded colour, scanlines, a dark rim.
    EffectPass{"vintage", kDistortion, R"(
uniform float distortion;
void main() {
    vec2 p = (uv - 0.5) * 2.0;
    p *= 1.0 + dot(p.yx, p.yx) * 0.08 * distortion;
    vec2 q = p * 0.5 + 0.5;
    if (q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0) {
        outColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    vec3 c = pick(q);
    c = mix(c, vec3(luma(c)) * vec3(0.9, 1.0, 0.85), 0.5);
    c *= 0.8 + 0.2 * step(0.5, fract(q.y * screenSize.y / 3.0));
    c *= 1.0 - 0.7 * smoothstep(0.6, 1.4, length(p));
    c += (hash(q * screenSize + floor(time * 24.0)) - 0.5) * 0.05;
    outColor = vec4(c, 1.0);
}
)"},
    // Facets of cut glass: each cell of a jittered grid shows the picture bent towards its seed.
    EffectPass{"crystal", kCrystal, R"(
uniform float value, x, y;
void main() {
    vec2 grid = vec2(8.0 + 16.0 * x, (8.0 + 16.0 * y) / aspect());
    vec2 g = uv * grid;
    // Seeds keep to the middle half of their cells, so the nearest lies in the 2 x 2 cells around g.
    vec2 base = floor(g - 0.5);
    vec2 seed = base;
    float best = 10.0;
    for (int j = 0; j <= 1; ++j)
        for (int k = 0; k <= 1; ++k) {
            vec2 c = base + vec2(float(j), float(k));
            vec2 s = c + 0.25 + 0.5 * vec2(hash(c), hash(c + 4.1));
            float d = length((g - s) / grid * vec2(aspect(), 1.0));
            if (d < best) {
                best = d;
                seed = s;
            }
        }
    vec3 c = pick(mix(uv, seed / grid, 0.35 * value));
    outColor = vec4(c * (0.85 + 0.3 * hash(floor(seed))), 1.0);
}
)"},
    // The picture with its edges added, each colour channel by its own gain.
    EffectPass{"edges", kEdges, R"(
uniform float redGain, greenGain, blueGain;
void main() {
    vec3 c = pick(uv) + edge(uv) * vec3(redGain, greenGain, blueGain) * 0.25;
    outColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)"},
    // Amplified green light, grain, `lineCount` scan lines over the height, a vignette by amount.
    EffectPass{"night", kNight, R"(
uniform float vignette, lineCount;
void main() {
    float l = luma(pick(uv)) * 1.25 + 0.04;
    l += (hash(uv * screenSize + floor(time * 30.0)) - 0.5) * 0.15;
    float lines = lineCount > 0.0 ? 0.85 + 0.15 * sin(uv.y * lineCount * 6.2832) : 1.0;
    vec3 g = vec3(0.1, 1.0, 0.2) * clamp(l, 0.0, 1.0) * lines;
    g *= 1.0 - clamp(vignette, 0.0, 1.0) * smoothstep(0.4, 1.0, fromCentre(uv));
    outColor = vec4(g, 1.0);
}
)"},
    // Gold lines where the picture has edges, on a darkened picture.
    EffectPass{"golden", {}, R"(
void main() {
    float e = clamp(edge(uv) * 2.0, 0.0, 1.0);
    outColor = vec4(mix(pick(uv) * 0.25, vec3(1.0, 0.78, 0.2), e), 1.0);
}
)"},
    // A coin-op screen: big pixels, few colour levels, dark lines between pixel rows.
    EffectPass{"arcade", {}, R"(
void main() {
    const float cell = 2.0;
    vec2 p = uv * screenSize;
    vec3 c = pick((floor(p / cell) + 0.5) * cell / screenSize);
    c = floor(c * 6.0 + 0.5) / 6.0;
    c *= mod(floor(p.y), cell) < 1.0 ? 0.75 : 1.1;
    outColor = vec4(c, 1.0);
}
)"},
    // The middle twists round and back; rings of colour, phased by red, green and blue, flow out.
    EffectPass{"swirl", kSwirl, R"(
uniform float speed, red, green, blue;
void main() {
    vec2 p = (uv - 0.5) * vec2(aspect(), 1.0);
    float r = length(p);
    float a = (1.0 - smoothstep(0.0, 0.6, r)) * 1.5 * sin(time * speed * 2.0 + 1.0);
    p = mat2(cos(a), sin(a), -sin(a), cos(a)) * p;
    vec3 c = pick(p / vec2(aspect(), 1.0) + 0.5);
    vec3 rings = 0.5 + 0.5 * cos(r * 12.0 - time * speed * 4.0 + vec3(red, green, blue));
    outColor = vec4(mix(c, c * rings * 1.4, 0.35), 1.0);
}
)"},
    // The picture ripples like cloth in the wind, shaded along its folds.
    EffectPass{"flag", kDistortion, R"(
uniform float distortion;
void main() {
    float w = sin(uv.x * 10.0 - time * 3.0);
    vec2 p = uv + vec2(cos(uv.y * 8.0 - time * 2.0) * 0.006, w * 0.012 * (0.3 + uv.x)) * distortion;
    outColor = vec4(pick(p) * (0.88 + 0.12 * w), 1.0);
}
)"},
    // Only a round middle stays clear; around it the view blurs and goes dark.
    EffectPass{"tunnel", kTunnel, R"(
uniform float value, value2, intensity;
void main() {
    vec2 p = (uv - 0.5) * vec2(aspect(), 1.0) / (0.5 * aspect());
    float m = smoothstep(value * 0.6, value * 0.6 + value2 * 0.6, length(p));
    vec3 c = pick(uv);
    if (m > 0.0) {  // the clear middle needs no blur
        vec3 blur = vec3(0.0);
        float reach = 0.02 * intensity * m;
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 0.7854;
            blur += pick(uv + vec2(cos(a), sin(a)) * reach);
        }
        c = mix(c, blur / 8.0, m) * (1.0 - m * (0.6 + 0.4 * intensity));
    }
    outColor = vec4(c, 1.0);
}
)"},
    // Fresh grain every frame; value is its strength in hundredths.
    EffectPass{"grain", kGrain, R"(
uniform float value;
void main() {
    float g = hash(uv * screenSize + fract(time * 7.0) * 100.0) - 0.5;
    outColor = vec4(pick(uv) + g * value * 0.01, 1.0);
}
)"},
    // Printed comic: ink dots on a slanted grid, bigger where the picture is darker, on paper.
    EffectPass{"manga", kManga, R"(
uniform float dotSize;
void main() {
    float cell = max(3.0, 6.0 * dotSize);
    vec2 p = uv * screenSize;
    vec2 r = mat2(0.7071, -0.7071, 0.7071, 0.7071) * p;
    vec2 f = fract(r / cell) - 0.5;
    vec3 c = pick(uv);
    float radius = pow(1.0 - clamp(luma(c), 0.0, 1.0), 1.3) * 0.75;
    float ink = 1.0 - smoothstep(radius - 0.08, radius, length(f));
    vec3 paper = mix(vec3(0.98, 0.97, 0.92), c, 0.35);
    outColor = vec4(mix(paper, vec3(0.05), ink), 1.0);
}
)"},
    // A soap bubble wanders over the view, magnifying what is under it; x and y phase its path.
    EffectPass{"bubble", kBubble, R"(
uniform float x, y, rate;
void main() {
    vec2 centre = 0.5 + vec2(0.3 * sin(time * rate * 0.15 + x), 0.25 * sin(time * rate * 0.11 + y));
    vec2 d = (uv - centre) * vec2(aspect(), 1.0);
    const float R = 0.3;
    float k = length(d) / R;
    vec3 c = pick(uv);
    if (k < 1.0) {
        c = pick(centre + (uv - centre) * (0.55 + 0.45 * k * k));
        c += smoothstep(0.8, 1.0, k) * 0.25;
        c += 0.35 * (1.0 - smoothstep(0.0, 0.2, length(d / R - vec2(-0.4, 0.4))));
    }
    outColor = vec4(c, 1.0);
}
)"},
};

}  // namespace

std::span<const EffectPass> effectPasses() { return kPasses; }

const EffectPass* findEffectPass(std::string_view name) {
    for (const EffectPass& p : kPasses)
        if (p.name == name) return &p;
    return nullptr;
}

std::string effectPassSource(std::string_view shaderName) {
    if (!shaderName.starts_with(kEffectPassPrefix)) return {};
    const EffectPass* p = findEffectPass(shaderName.substr(kEffectPassPrefix.size()));
    if (!p) return {};
    return std::string(kHelpers) + p->body;
}

}  // namespace engine::render
