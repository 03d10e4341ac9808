/*
 * Compiles two shader programs, uploads the font atlas and turns ImGui's draw lists into OpenGL
 * draw calls. `init` must succeed before `draw` shows anything. Each `draw` sets the shared state
 * through `setUp`, streams each list's vertices and indices into one pair of buffers, then picks
 * the textured or the flat program for each command by its texture id.
 */
#include "app/client/ui_gl.h"

#include <GL/glew.h>

#include <cstddef>

#include "app/client/gl_program.h"

namespace app {

namespace {

// Both programs share this stage. Its attribute locations 0, 1 and 2 must match the pointers set
// in `init`.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kTexturedFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

constexpr const char* kFlatFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

// The zero checks let an object whose `init` never ran or stopped early be destroyed without
// touching OpenGL for what it lacks.
UiGl::~UiGl() {
  for (const unsigned id : {textured_.id, flat_.id})
    if (id) glDeleteProgram(id);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (font_) glDeleteTextures(1, &font_);
}

bool UiGl::init(std::string& error) {
  for (auto [program, fragment] : {std::pair{&textured_, kTexturedFragment}, std::pair{&flat_, kFlatFragment}}) {
    if (!(program->id = linkProgram("", kVertex, fragment, error))) return false;
    program->projection = glGetUniformLocation(program->id, "uProjection");
  }
  // A sampler's unit is kept by the program, so setting it once is enough; unit 0 is the one
  // `setUp` makes active.
  glUseProgram(textured_.id);
  glUniform1i(glGetUniformLocation(textured_.id, "uTexture"), 0);
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  // The vertex array records the attribute layout and the index buffer. Each pointer call captures
  // the array buffer bound at that moment, so `vbo_` is bound first.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // Normalised: a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // The glyphs' coverage alone, one byte a texel, read as white of that alpha: a quarter of the memory
  // of the atlas in colour, and the copy in main memory goes once it is uploaded.
  io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
  glGenTextures(1, &font_);
  glBindTexture(GL_TEXTURE_2D, font_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint white[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Rows are packed without padding. At the default alignment of 4, a 510-texel row would be read
  // as 512 bytes and skew the glyphs.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(font_)));
  // `pixels` points into the atlas's own memory, so this must follow the upload.
  io.Fonts->ClearTexData();
  io.BackendRendererName = "roadcrew";
  // Lets ImGui put more vertices in a list than 16-bit indices reach; `draw` honours each
  // command's `VtxOffset`.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  return true;
}

void UiGl::setUp(const ImDrawData& data, int fbWidth, int fbHeight) const {
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that drawing over an opaque target keeps it opaque: 0.5 over 1
  // gives 0.5 + 1 * 0.5 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, fbWidth, fbHeight);
  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // Stored by columns, with y flipped: for a 1920x1080 display at (0, 0), the top left goes to
  // (-1, 1) and the bottom right to (1, -1).
  const float projection[4][4] = {
      {2.0f / (r - l), 0, 0, 0},
      {0, 2.0f / (t - b), 0, 0},
      {0, 0, -1, 0},
      {(r + l) / (l - r), (t + b) / (b - t), 0, 1},
  };
  for (const Program* p : {&textured_, &flat_}) {
    glUseProgram(p->id);
    glUniformMatrix4fv(p->projection, 1, GL_FALSE, &projection[0][0]);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
}

void UiGl::draw(const ImDrawData& data) const {
  const int fbWidth = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
  const int fbHeight = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
  if (fbWidth <= 0 || fbHeight <= 0 || !textured_.id) return;
  setUp(data, fbWidth, fbHeight);
  const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
  constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  // Matches no program, so the first command always selects its own.
  unsigned bound = ~0u;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        // This value is a marker to compare with, not a function to call. `setUp` changes the
        // current program, hence the reset of `bound`.
        if (cmd.UserCallback == ImDrawCallback_ResetRenderState) {
          setUp(data, fbWidth, fbHeight);
          bound = ~0u;
        } else {
          cmd.UserCallback(&list, &cmd);
        }
        continue;
      }
      const ImVec2 lo{(cmd.ClipRect.x - origin.x) * scale.x, (cmd.ClipRect.y - origin.y) * scale.y};
      const ImVec2 hi{(cmd.ClipRect.z - origin.x) * scale.x, (cmd.ClipRect.w - origin.y) * scale.y};
      if (hi.x <= lo.x || hi.y <= lo.y) continue;
      // OpenGL counts scissor rows from the bottom: with a height of 1080, a clip bottom at 300
      // starts at row 780.
      glScissor(static_cast<int>(lo.x), static_cast<int>(static_cast<float>(fbHeight) - hi.y),
                static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y));
      const bool flat = cmd.GetTexID() == flatTexture();
      const unsigned program = flat ? flat_.id : textured_.id;
      if (program != bound) glUseProgram(bound = program);
      if (!flat) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      // `IdxOffset` counts indices but OpenGL wants bytes: 6 two-byte indices make 12.
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType,
                               reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                               static_cast<GLint>(cmd.VtxOffset));
    }
  }
  // Culling and depth testing stay off afterwards, so later drawing that needs them must enable
  // them again.
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace app
