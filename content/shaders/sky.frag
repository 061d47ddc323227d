// A sky behind what the camera drew (where its picture is see-through, so the camera clears with
// opacity 0): a blue gradient with a band of soft clouds that turns round the view as _Rotation
// (degrees) grows; a full turn brings the same sky back.
uniform float _Rotation;
float skyHash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float skyNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(skyHash(i), skyHash(i + vec2(1.0, 0.0)), u.x),
               mix(skyHash(i + vec2(0.0, 1.0)), skyHash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
    const float kRound = 8.0;  // cloud cells once round the sky
    float around = fract(uv.x * 0.25 + _Rotation / 360.0) * kRound;
    float c = skyNoise(vec2(around, uv.y * 3.0)) * 0.6 + skyNoise(vec2(around * 2.0, uv.y * 6.0)) * 0.4;
    // The noise wraps where around passes kRound back to 0.
    float wrapped = skyNoise(vec2(around - kRound, uv.y * 3.0)) * 0.6 + skyNoise(vec2((around - kRound) * 2.0, uv.y * 6.0)) * 0.4;
    c = mix(c, wrapped, smoothstep(kRound - 1.0, kRound, around));
    vec3 sky = mix(vec3(0.55, 0.75, 0.95), vec3(0.2, 0.4, 0.85), uv.y);
    sky = mix(sky, vec3(1.0), smoothstep(0.55, 0.8, c) * smoothstep(0.2, 0.6, uv.y));
    vec4 drawn = texture(screen, uv);
    outColor = vec4(mix(sky, drawn.rgb, drawn.a), 1.0);
}
