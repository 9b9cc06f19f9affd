#pragma once
// Bitmaps to and from SDL: surfaces read into bitmaps, text written with
// SDL_ttf, and bitmaps uploaded as textures.
#include <string>

#include "engine/pictures/Bitmap.h"
#include "engine/pictures/PictureRecipes.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts;

// Copies any surface into a bitmap; false (bitmap empty) on failure.
bool SurfaceToBitmap(SDL_Surface* surface, Bitmap& out);
// The text in white (colour it when drawing) or in a colour, as a bitmap.
bool RenderText(TTF_Font* font, const std::string& utf8, Color color, Bitmap& out);
// The pixel size a recipe's text mark is written at: its box's height, shrunk
// so that the text fits the box's width; 0 when nothing is written (no text,
// no font, or an optional mark that would come out too small to read).
int MarkTextSize(const TextMark& mark, Fonts& fonts);
// Writes a recipe's text mark onto its bitmap, centred in the mark's box and
// shrunk to fit it.
void WriteMark(Bitmap& target, const TextMark& mark, Fonts& fonts);
// Writes the bitmap as a PNG file, whole (a temporary file renamed over the
// target); false, logged, when it cannot.
bool SaveBitmapPng(const Bitmap& bitmap, const std::string& path);

// A texture with alpha blending and linear filtering; null on failure. On a
// software renderer it is a streaming one, so that its pixels can be read.
SDL_Texture* UploadBitmap(SDL_Renderer* renderer, const Bitmap& bitmap);
// A texture of a surface (text glyphs), blending and filtering like the rest.
SDL_Texture* UploadSurface(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine
