#!/usr/bin/env bash
# The renderer, the UI and the benchmarks draw on desktop GL 3.3 core and on GL ES 3.0 alike, so
# they keep to the names both have. This catches the desktop-only ones at once, on every code path,
# where the ES pixel tests only see the paths they draw. A line that itself tests the API
# (mentions GlApi::) may name one for the desktop alone.
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

# pattern (extended regex) ~ what to use instead
rules=$(cat <<'RULES'
\bglPolygonMode\b~ES fills only: leave polygon mode alone
\bGL_CLIP_DISTANCE[0-9]~ES has no clip distances: discard in the fragment shader
\bgl_ClipDistance\b~ES has no clip distances: discard in the fragment shader
\bGL_CLAMP_TO_BORDER\b~ES 3.0 has no border clamp: GL_CLAMP_TO_EDGE, and test the edge in the shader
\bGL_TEXTURE_BORDER_COLOR\b~ES 3.0 has no border colour: GL_CLAMP_TO_EDGE, and test the edge in the shader
\bglDrawBuffer\b~glDrawBuffers (one entry, GL_NONE for depth only)
\bglGetTexImage\b~attach the texture to a framebuffer and glReadPixels
\bglMapBuffer\b~glMapBufferRange
\bglClearDepth\b~glClearDepthf
\bglDepthRange\b~glDepthRangef
\bGL_QUADS\b~two triangles
\bGL_BGRA\b~GL_RGBA
\bGL_TEXTURE_1D\b~a 2D texture one texel high
\bglTexImage1D\b~a 2D texture one texel high
\bGL_DOUBLEBUFFER\b~ES reads the window through GL_BACK, single- or double-buffered
\bGL_PRIMITIVE_RESTART\b~GL_PRIMITIVE_RESTART_FIXED_INDEX
\bGL_(R|RG|RGB|RGBA)16\b~8-bit or half-float formats (16-bit normalised ones are desktop-only)
\bGL_TEXTURE_2D_MULTISAMPLE\b~a multisampled renderbuffer, resolved with glBlitFramebuffer
\bglPointSize\b~gl_PointSize in the vertex shader
\bGL_(POINT|LINE|POLYGON)_SMOOTH\b~no smoothing switches on ES
#version [0-9]+ core~ShaderSources::header, the one place that picks the version line
\bnoperspective\b~GLSL ES 3.00 interpolates with perspective only
\bgl_FragColor\b~an out vec4
\btexture2D\(~texture()
layout\(binding~glUniform1i on the sampler (binding layouts are ES 3.1)
RULES
)

status=0
while IFS='~' read -r pattern instead; do
  # Comment lines may name what they avoid.
  found=$(grep -rnE "$pattern" app bench --include='*.cpp' --include='*.h' |
          grep -vE '^[^:]+:[0-9]+:\s*//' | grep -v 'GlApi::' || true)
  if [ -n "$found" ]; then
    echo "$found"
    echo "  -> not in OpenGL ES 3.0; use: $instead"
    status=1
  fi
done <<<"$rules"

[ $status -eq 0 ] && echo "GL ES calls: ok"
exit $status
