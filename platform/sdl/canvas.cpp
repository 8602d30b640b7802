// Every draw sets the texture's blend, colour and filter from the draw state, so
// the game's calls map one to one onto SDL render calls.
#include "platform/sdl/canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/media/image_file.h"
#include "platform/media/text_picture.h"

namespace {

constexpr size_t kTextCacheSize = 512;
constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;

Uint8 Clamp255(int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); }

}  // namespace

// All drawing goes into frame_, made the render target here; when it cannot be created, ok() is
// false and the renderer keeps its default target.
SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                             kScreenWidth, kScreenHeight);
  if (frame_ != nullptr) SDL_SetRenderTarget(renderer_, frame_);
}

SdlCanvas::~SdlCanvas() {
  for (auto& [key, text] : textCache_) SDL_DestroyTexture(text.texture);
  for (TextureState& state : textures_) SDL_DestroyTexture(state.texture);
  if (frame_ != nullptr) SDL_DestroyTexture(frame_);
}

// Uploads a surface and returns its index in textures_, or -1; the caller still owns and frees the
// surface. The new state's blend is SDL_BLENDMODE_INVALID, so the first Prepare always sets it.
int SdlCanvas::AddTexture(SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture == nullptr) return -1;
  TextureState state;
  state.texture = texture;
  state.width = surface->w;
  state.height = surface->h;
  textures_.push_back(state);
  return static_cast<int>(textures_.size()) - 1;
}

// Handles are 1-based: the handle is images_.size() after the push, so the first image is 1 and
// Find rejects 0 and negatives. -1 when the file or the texture fails.
int32_t SdlCanvas::LoadImage(const char* path) {
  SDL_Surface* surface = LoadKeyedSurface(path);
  if (surface == nullptr) return -1;
  int texture = AddTexture(surface);
  SDL_Rect whole = {0, 0, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (texture < 0) return -1;
  images_.push_back({texture, whole});
  return static_cast<int32_t>(images_.size());
}

// Fills out with -1 first, so any failure leaves no valid cell. Cells share one texture and run
// row by row: with 4 columns of 32 x 32 cells, cell 5 takes source (32, 32). Returns 0, not a
// handle.
int32_t SdlCanvas::LoadDivImage(const char* path, int count, int columns, int rows, int w,
                                int h, int32_t* out) {
  for (int i = 0; i < count; ++i) out[i] = -1;
  if (count <= 0 || columns <= 0 || rows <= 0 || count > columns * rows) return -1;
  SDL_Surface* surface = LoadKeyedSurface(path);
  if (surface == nullptr) return -1;
  // The sheet must hold the whole grid; a smaller one is logged and nothing is loaded.
  bool fits = surface->w >= columns * w && surface->h >= rows * h;
  int texture = fits ? AddTexture(surface) : -1;
  if (!fits) {
    std::fprintf(stderr, "velmora: %s is %dx%d, too small for %dx%d cells of %dx%d\n", path,
                 surface->w, surface->h, columns, rows, w, h);
  }
  SDL_FreeSurface(surface);
  if (texture < 0) return -1;
  for (int i = 0; i < count; ++i) {
    images_.push_back({texture, {(i % columns) * w, (i / columns) * h, w, h}});
    out[i] = static_cast<int32_t>(images_.size());
  }
  return 0;
}

// Handle h names images_[h - 1]; 0, negatives and handles past the end give null, so draws with
// them do nothing.
const SdlCanvas::Image* SdlCanvas::Find(int32_t handle) const {
  if (handle <= 0 || handle > static_cast<int32_t>(images_.size())) return nullptr;
  return &images_[static_cast<size_t>(handle - 1)];
}

bool SdlCanvas::ImageSize(int32_t handle, int* w, int* h) const {
  const Image* image = Find(handle);
  if (image == nullptr) return false;
  *w = image->source.w;
  *h = image->source.h;
  return true;
}

void SdlCanvas::SetDrawBright(int r, int g, int b) {
  brightR_ = std::clamp(r, 0, 255);
  brightG_ = std::clamp(g, 0, 255);
  brightB_ = std::clamp(b, 0, 255);
}

// The amount becomes the alpha only in modes other than kBlendNone.
void SdlCanvas::SetDrawBlendMode(int mode, int amount) {
  blendMode_ = mode;
  blendAmount_ = std::clamp(amount, 0, 255);
}

void SdlCanvas::SetDrawMode(int mode) { drawMode_ = mode; }

void SdlCanvas::Clear() {
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

// kBlendAlpha and kBlendAdd choose their blends whatever trans says; in any other mode the
// texture's alpha counts only when trans asks for it.
SDL_BlendMode SdlCanvas::CurrentBlend(bool trans) const {
  switch (blendMode_) {
    case kBlendAlpha: return SDL_BLENDMODE_BLEND;
    case kBlendAdd: return SDL_BLENDMODE_ADD;
    default: return trans ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  }
}

// textures_ remembers the last blend, colour, alpha and scale mode set on each texture, and SDL is
// called only for what changed; all cells of one sheet share that state.
SDL_Texture* SdlCanvas::Prepare(const Image& image, bool trans) {
  TextureState& state = textures_[static_cast<size_t>(image.texture)];
  SDL_BlendMode blend = CurrentBlend(trans);
  Uint8 alpha = blendMode_ == kBlendNone ? 255 : static_cast<Uint8>(blendAmount_);
  if (state.blend != blend) {
    SDL_SetTextureBlendMode(state.texture, blend);
    state.blend = blend;
  }
  if (state.r != brightR_ || state.g != brightG_ || state.b != brightB_) {
    SDL_SetTextureColorMod(state.texture, static_cast<Uint8>(brightR_),
                           static_cast<Uint8>(brightG_), static_cast<Uint8>(brightB_));
    state.r = brightR_;
    state.g = brightG_;
    state.b = brightB_;
  }
  if (state.a != alpha) {
    SDL_SetTextureAlphaMod(state.texture, alpha);
    state.a = alpha;
  }
  if (state.scaleMode != drawMode_) {
    SDL_SetTextureScaleMode(state.texture, drawMode_ == 1 ? SDL_ScaleModeLinear
                                                         : SDL_ScaleModeNearest);
    state.scaleMode = drawMode_;
  }
  return state.texture;
}

void SdlCanvas::DrawImage(float x, float y, int32_t handle, bool trans) {
  const Image* image = Find(handle);
  if (image == nullptr) return;
  SDL_Texture* texture = Prepare(*image, trans);
  SDL_FRect dest = {x, y, static_cast<float>(image->source.w),
                    static_cast<float>(image->source.h)};
  SDL_RenderCopyF(renderer_, texture, &image->source, &dest);
}

// (x, y) is the centre: a 32 x 16 cell at scale 2 on (100, 100) fills (68, 84) to (132, 116),
// turned about that centre; turn mirrors it left to right.
void SdlCanvas::DrawRotated(float x, float y, double scale, double angle, int32_t handle,
                            bool trans, bool turn) {
  const Image* image = Find(handle);
  if (image == nullptr) return;
  SDL_Texture* texture = Prepare(*image, trans);
  float w = static_cast<float>(image->source.w * scale);
  float h = static_cast<float>(image->source.h * scale);
  SDL_FRect dest = {x - w / 2, y - h / 2, w, h};
  SDL_RenderCopyExF(renderer_, texture, &image->source, &dest, angle * kRadiansToDegrees,
                    nullptr, turn ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Texture coordinates are fractions of the whole sheet: a cell at x 32, 32 wide, in a 128-wide
// texture spans u 0.25 to 0.5. The corners take the cell's top-left, top-right, bottom-right and
// bottom-left.
void SdlCanvas::DrawQuad(const SDL_FPoint corners[4], int32_t handle, bool trans) {
  const Image* image = Find(handle);
  if (image == nullptr) return;
  SDL_Texture* texture = Prepare(*image, trans);
  const TextureState& state = textures_[static_cast<size_t>(image->texture)];
  float u0 = static_cast<float>(image->source.x) / static_cast<float>(state.width);
  float v0 = static_cast<float>(image->source.y) / static_cast<float>(state.height);
  float u1 = static_cast<float>(image->source.x + image->source.w) / static_cast<float>(state.width);
  float v1 = static_cast<float>(image->source.y + image->source.h) / static_cast<float>(state.height);
  // Geometry ignores the texture's modulation: brightness and amount go on the corners.
  SDL_Color tint = {static_cast<Uint8>(brightR_), static_cast<Uint8>(brightG_),
                    static_cast<Uint8>(brightB_),
                    static_cast<Uint8>(blendMode_ == kBlendNone ? 255 : blendAmount_)};
  SDL_Vertex vertices[4] = {
      {corners[0], tint, {u0, v0}},
      {corners[1], tint, {u1, v0}},
      {corners[2], tint, {u1, v1}},
      {corners[3], tint, {u0, v1}},
  };
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
  // The software renderer draws an upright rectangle as a copy with the corners'
  // colour set on the texture, and leaves it there.
  TextureState& changed = textures_[static_cast<size_t>(image->texture)];
  // -1 matches no clamped value, so the next Prepare on this texture sets colour and alpha again.
  changed.r = changed.g = changed.b = changed.a = -1;
}

// color is 0xRRGGBB, each channel scaled by brightness: red 200 at brightness 128 gives 200 * 128
// / 255 = 100. The box is x2 - x1 wide and y2 - y1 high from (x1, y1).
void SdlCanvas::DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool fill) {
  SDL_SetRenderDrawBlendMode(renderer_, CurrentBlend(false));
  Uint8 r = Clamp255(static_cast<int>((color >> 16) & 255) * brightR_ / 255);
  Uint8 g = Clamp255(static_cast<int>((color >> 8) & 255) * brightG_ / 255);
  Uint8 b = Clamp255(static_cast<int>(color & 255) * brightB_ / 255);
  Uint8 a = blendMode_ == kBlendNone ? 255 : static_cast<Uint8>(blendAmount_);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  SDL_Rect rect = {x1, y1, x2 - x1, y2 - y1};
  if (fill) {
    SDL_RenderFillRect(renderer_, &rect);
  } else {
    SDL_RenderDrawRect(renderer_, &rect);
  }
}

// A reuse handle whose texture is screen-wide is overwritten and returned; otherwise a new texture
// and image are made and their handle returned, or -1 when the texture fails.
int32_t SdlCanvas::CaptureScreen(int32_t reuse) {
  const Image* existing = Find(reuse);
  int texture = -1;
  if (existing != nullptr &&
      textures_[static_cast<size_t>(existing->texture)].width == kScreenWidth) {
    texture = existing->texture;
  } else {
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
    if (copy == nullptr) return -1;
    TextureState state;
    state.texture = copy;
    state.width = kScreenWidth;
    state.height = kScreenHeight;
    textures_.push_back(state);
    texture = static_cast<int>(textures_.size()) - 1;
    images_.push_back({texture, {0, 0, kScreenWidth, kScreenHeight}});
    reuse = static_cast<int32_t>(images_.size());
  }
  SDL_Texture* copy = textures_[static_cast<size_t>(texture)].texture;
  SDL_SetRenderTarget(renderer_, copy);
  // frame_ is not in textures_, so its state is set here: no blending and full modulation make the
  // copy exact.
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(frame_, 255, 255, 255);
  SDL_SetTextureAlphaMod(frame_, 255);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, frame_);
  return reuse;
}

int32_t SdlCanvas::CreateFont(const char* face, int size, int thickness, int type) {
  return fonts_.Create(face, size, thickness, type);
}

// Each font, colour and text gets its own cached texture, with textAges_ most recently drawn
// first; brightness and blend are applied at draw time, outside the key.
void SdlCanvas::DrawString(float x, float y, const std::string& utf8, uint32_t color,
                           int32_t font) {
  const FontEntry* entry = fonts_.Get(font);
  if (entry == nullptr || utf8.empty()) return;
  // For font 3, colour 0xffffff and "Hi" the key is "3:16777215:Hi".
  std::string key = std::to_string(font) + ':' + std::to_string(color) + ':' + utf8;
  auto found = textCache_.find(key);
  if (found == textCache_.end()) {
    SDL_Surface* picture = RenderTextPicture(*entry, utf8, color);
    if (picture == nullptr) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
    int w = picture->w;
    int h = picture->h;
    SDL_FreeSurface(picture);
    if (texture == nullptr) return;
    // Evicting before the insert keeps at most kTextCacheSize entries; the back of textAges_ is
    // the least recently drawn.
    if (textCache_.size() >= kTextCacheSize) {
      auto oldest = textCache_.find(textAges_.back());
      SDL_DestroyTexture(oldest->second.texture);
      textCache_.erase(oldest);
      textAges_.pop_back();
    }
    textAges_.push_front(key);
    found = textCache_.emplace(key, CachedText{texture, w, h, textAges_.begin()}).first;
  } else {
    // splice moves the node to the front without invalidating the iterator stored in the entry.
    textAges_.splice(textAges_.begin(), textAges_, found->second.age);
  }
  CachedText& text = found->second;
  // Cached text is not tracked like textures_, so its state is set on every draw; outside
  // kBlendAdd text always blends by its alpha.
  SDL_SetTextureBlendMode(text.texture, blendMode_ == kBlendAdd ? SDL_BLENDMODE_ADD
                                                                : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(text.texture, static_cast<Uint8>(brightR_),
                         static_cast<Uint8>(brightG_), static_cast<Uint8>(brightB_));
  SDL_SetTextureAlphaMod(text.texture,
                         blendMode_ == kBlendNone ? 255 : static_cast<Uint8>(blendAmount_));
  // The picture sits up and left of (x, y) by the font's TextPictureOffset.
  float offset = static_cast<float>(TextPictureOffset(*entry));
  SDL_FRect dest = {x - offset, y - offset, static_cast<float>(text.width),
                    static_cast<float>(text.height)};
  SDL_RenderCopyF(renderer_, text.texture, nullptr, &dest);
}

// A new RGBA32 copy of the frame that the caller frees, or null when the surface or the read
// fails.
SDL_Surface* SdlCanvas::ReadFrame() {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  SDL_SetRenderTarget(renderer_, frame_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                           surface->pitch) != 0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

bool SdlCanvas::SaveFramePng(const char* path) {
  SDL_Surface* surface = ReadFrame();
  if (surface == nullptr) return false;
  // The picture is opaque; blends may have left partial alpha in the frame.
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) row[x * 4 + 3] = 255;
  }
  SDL_UnlockSurface(surface);
  bool saved = IMG_SavePNG(surface, path) == 0;
  SDL_FreeSurface(surface);
  return saved;
}
