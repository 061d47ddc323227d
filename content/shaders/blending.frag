// A picture laid over the view by brightness: where the blend picture is darker than _BlendAmount it
// covers the view (with a soft edge that _EdgeSharpness narrows), the view shows through it by
// _SeeThroughness, and its normal map bends the view under it by _Distortion.
uniform sampler2D _BlendTex;
uniform sampler2D _BumpMap;
uniform float _BlendAmount;
uniform float _EdgeSharpness;
uniform float _SeeThroughness;
uniform float _Distortion;
void main() {
    vec4 over = texture(_BlendTex, uv);
    vec2 bend = (texture(_BumpMap, uv).xy * 2.0 - 1.0) * _Distortion * 0.05;
    float level = dot(over.rgb, vec3(0.3333));
    float cover = clamp((_BlendAmount - level) * max(_EdgeSharpness, 1.0) * 4.0 + 0.5, 0.0, 1.0);
    cover *= step(0.0001, _BlendAmount);
    vec3 seen = texture(screen, clamp(uv + bend * cover, 0.0, 1.0)).rgb;
    vec3 laid = mix(over.rgb, seen, clamp(_SeeThroughness, 0.0, 1.0));
    outColor = vec4(mix(texture(screen, uv).rgb, laid, cover), 1.0);
}
