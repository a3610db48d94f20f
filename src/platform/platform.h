// The platform layer: everything the game needs of the machine. SDL2, libpng and
// libvorbisfile are used behind this header and nowhere else. The canvas, images, mixer,
// streams and files are plain C++ and work without a window or a sound card.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------------------

// One picture cut into equal frames. Pixels are 0xAARRGGBB, frame by frame.
struct Image {
  int32_t width = 0;         // whole picture
  int32_t height = 0;
  int32_t frameWidth = 0;    // one cell
  int32_t frameHeight = 0;
  int32_t frameCount = 0;
  int32_t handleX = 0;       // handle point: drawn and tested at position - handle
  int32_t handleY = 0;
  std::vector<std::vector<uint32_t>> frames;   // frameWidth * frameHeight pixels each
  // Opaque mask per frame (alpha >= 128), one bit a pixel, rows padded to 64 bits.
  std::vector<std::vector<uint64_t>> masks;
  int32_t maskWordsPerRow = 0;
  // Opaque bounding box per frame (x0, y0, x1, y1 exclusive); empty frame has x0 >= x1.
  struct Box { int32_t x0, y0, x1, y1; };
  std::vector<Box> opaqueBoxes;
  // Each frame row as runs of fully opaque pixels and of mixed ones (anything else); the
  // clear pixels between runs are left out. The blit copies opaque runs whole, blends the
  // mixed ones and never reads the clear ones. Rebuilt with the mask; empty for frames
  // wider than a run can hold, which are then blended pixel by pixel.
  struct Run {
    uint16_t x0, x1;   // x1 exclusive
    uint8_t alpha;     // 255: all opaque; 1..254: every pixel has this alpha; 0: varied
    uint8_t hard;      // 1: every pixel is either clear or opaque (a cut-out)
  };
  struct FrameRuns {
    std::vector<uint32_t> rowStart;   // frameHeight + 1 indexes into runs
    std::vector<Run> runs;
  };
  std::vector<FrameRuns> rowRuns;

  uint32_t* Frame(int32_t f) { return frames[f].data(); }
  const uint32_t* Frame(int32_t f) const { return frames[f].data(); }
  void RebuildMask(int32_t frame);   // after a frame's pixels were changed
};

constexpr int32_t kImageFlagsDefault = -1;   // masked and filtered

void SetImageMaskColor(int r, int g, int b);
// Loads a picture; the path may be "incbin::NAME" for an embedded file. Null when the
// file is missing or is not a PNG.
Image* LoadImageFile(const std::string& url, int32_t flags = kImageFlagsDefault);
// Cuts a picture into frames of cellW x cellH, left to right, top to bottom.
Image* LoadImageStrip(const std::string& url, int32_t cellW, int32_t cellH, int32_t first,
                      int32_t count, int32_t flags = kImageFlagsDefault);
// Decodes PNG bytes held in memory (no registry lookup).
Image* LoadImageFromMemory(const uint8_t* data, size_t size, int32_t cellW, int32_t cellH,
                           int32_t count);
Image* CreateBlankImage(int32_t width, int32_t height, int32_t frames = 1,
                        int32_t flags = kImageFlagsDefault);
void SetImageHandlePoint(Image* image, int32_t x, int32_t y);
int32_t GetImageWidth(const Image* image);    // frame width
int32_t GetImageHeight(const Image* image);   // frame height
// Copies the back buffer from screen position (x, y) into a frame (ignores the origin).
void GrabScreenToImage(Image* image, int32_t x, int32_t y, int32_t frame);

// Pixel access of a frame (the font width scan). ReadPixel gives 0xAARRGGBB.
struct PixelLock {
  Image* image = nullptr;
  int32_t frame = 0;
};
PixelLock Lock(Image* image, int32_t frame, int read, int write);
uint32_t ReadPixel(const PixelLock& pixels, int32_t x, int32_t y);
void WritePixel(const PixelLock& pixels, int32_t x, int32_t y, uint32_t argb);
void UnlockImageFrame(Image* image, int32_t frame);

// 1 when the two frames, each placed where a drawing at its position would put it
// (handle point applied), share a pixel where both have alpha >= 128; else 0.
int ImagesOverlap(const Image* image1, float x1, float y1, int32_t frame1,
                  const Image* image2, float x2, float y2, int32_t frame2);

// ---------------------------------------------------------------------------------------
// Canvas: an 800 x 600 framebuffer and the drawing state
// ---------------------------------------------------------------------------------------

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr int kBlendMask = 1;    // pixels with alpha below 0.5 skipped (initial)
constexpr int kBlendAlpha = 3;   // alpha blending

// The back buffer, kScreenWidth * kScreenHeight pixels 0x00RRGGBB: to write into (which
// counts as a write over the whole screen, see ClearScreenDamage) or only to read.
uint32_t* BackBuffer();
const uint32_t* ScreenPixels();
// Every drawing marks the blocks of 8 x 8 screen pixels it writes; ScreenDamaged tells
// whether any pixel of the rectangle (x0, y0)-(x1, y1), x1 and y1 exclusive, may have been
// written since the last ClearScreenDamage. Everything counts as written at the start.
void ClearScreenDamage();
bool ScreenDamaged(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
uint32_t GetPixel(int32_t x, int32_t y);       // back buffer pixel (0x00RRGGBB), 0 outside
void ResetDrawState();                         // white, alpha 1, mask blend, full viewport
int32_t GetScreenWidth();
int32_t GetScreenHeight();
void SetColor(int r, int g, int b);
void GetDrawColor(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
void SetBlend(int mode);
int GetBlend();
void SetViewport(int32_t x, int32_t y, int32_t w, int32_t h);
void GetDrawViewport(int32_t& x, int32_t& y, int32_t& w, int32_t& h);
void SetDrawOrigin(float x, float y);
void GetDrawOrigin(float& x, float& y);
void Cls();                                    // black, inside the viewport only
void DrawImageFrame(const Image* image, float x, float y, int32_t frame = 0);
// The frame repeated over the whole viewport, one copy with its corner at (x, y).
void TileImageFrame(const Image* image, float x, float y, int32_t frame = 0);
void DrawFilledRect(float x, float y, float w, float h);
// Fills the screen rectangle (x, y, w, h) from a layer of w * h pixels, row after row: a
// layer pixel whose alpha is 128 or more is copied, any other shows through to the pixel
// of `pattern`'s frame repeated with one copy's corner at screen pixel (px, py). Screen
// coordinates; the viewport, origin, colour and blend mode play no part.
//
// With `squares`, one entry per square of `size` pixels counted from the layer's corner,
// row after row of squares (the last ones may be cut short), telling what the square
// holds: a square of layer pixels only (SquareLayer) that has not been written since the
// last ClearScreenDamage is left as it is (the caller vouches that the screen still holds
// this layer there); a square that shows only the pattern (SquarePattern) is copied from
// it without reading the layer.
enum LayerSquare : uint8_t { SquarePattern = 0, SquareLayer = 1, SquareMixed = 2 };
void ComposeOverPattern(const uint32_t* layer, int32_t x, int32_t y, int32_t w, int32_t h,
                        const Image* pattern, int32_t frame, int32_t px, int32_t py,
                        const uint8_t* squares = nullptr, int32_t size = 0);
void DrawLineSegment(float x1, float y1, float x2, float y2, int lastPixel = 1);
void DrawFilledOval(float x, float y, float w, float h);
// The built-in fixed font: 8 x 16 glyphs for codes 32..127, tinted by the colour.
void DrawFontText(const std::string& text, float x, float y);
int32_t FontTextWidth(const std::string& text);   // 8 per character
int32_t FontTextHeight(const std::string& text);  // 16

// ---------------------------------------------------------------------------------------
// Window and frames
// ---------------------------------------------------------------------------------------

// depth 0: a window; otherwise desktop full screen, scaled and letterboxed. Resets the
// drawing state. Returns 1 when a window or screen is open (0 without a video device).
int OpenGraphicsMode(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags);
// Why the last OpenGraphicsMode returned 0, in the video library's words.
std::string GraphicsModeError();
void SetWindowTitle(const std::string& title);
// Shows the back buffer (not cleared) and holds the game to 60 frames a second. Without an
// open window it only pumps events.
void PresentFrame(int sync = -1);
// Tests and tools that run many frames in a (dummy) window may turn the 60 Hz hold off.
void SetFramePacing(bool enabled);
void SetMouseVisible(bool visible);
void MoveMouse(int32_t x, int32_t y);
[[noreturn]] void EndProgram(int exitCode = 0);

// ---------------------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------------------

struct Sound {
  std::vector<int16_t> samples;   // interleaved stereo at the device rate
  int32_t rate = 44100;
  bool looping = false;
  std::string name;
  int32_t playCount = 0;          // times Play was called (tests see which effects started)
};
using Channel = int32_t;          // 0 is no channel

constexpr int32_t kSoundLoop = 1;
// Null when missing or bad. Loading touches no shared state but the embedded-file
// registry (locked), so sounds may be decoded on several threads at once.
Sound* LoadSound(const std::string& url, int32_t flags);
Sound* LoadSoundFromMemory(const uint8_t* data, size_t size, int32_t flags);
Channel Play(Sound* sound);       // a new channel at full volume; 0 when sound is null
void Stop(Channel channel);
void SetPaused(Channel channel, int paused);
void SetVolume(Channel channel, float volume);
int Playing(Channel channel);     // 1 while it plays (also while paused), 0 once stopped/ended
// Without an audio device nothing is heard: a one-shot channel then ends once its length has
// passed in wall-clock time (pauses not counted); MixAudio still mixes it for tests.
// Mixes `frames` stereo frames of every playing channel into out (tests and the device).
void MixAudio(int16_t* out, int32_t frames);
bool AudioDeviceOpen();
int32_t AudioRate();

// ---------------------------------------------------------------------------------------
// Input (Windows virtual-key codes 0..255)
// ---------------------------------------------------------------------------------------

namespace vk {
constexpr int Backspace = 8, Enter = 13, Escape = 27, Space = 32, Left = 37, Up = 38,
              Right = 39, Down = 40, F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116,
              F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121, F11 = 122, F12 = 123,
              KeypadPlus = 107, KeypadMinus = 109, Minus = 189;
}

void PollEvents();                       // pumps window events into the state below
int KeyPressCount(int key);              // presses since last asked; asking resets
int KeyIsDown(int key);
void ClearKeys(int all = 1);             // presses, held keys and typed characters
int NextTypedChar();                     // 0 when none
int32_t GetMouseX();                     // in the 800 x 600 picture's pixels
int32_t GetMouseY();
int MousePressCount(int button);         // 1 left, 2 right, 3 middle
int MouseIsDown(int button);
void ClearMouse();
int JoyXDir(int port);                   // -1, 0, +1
int JoyYDir(int port);
int JoyHit(int button, int port);        // presses since last asked

// Test and tool hooks: feed input as the window would.
void InjectKey(int key, bool down);
void InjectChar(int ch);
void InjectMouseMove(int32_t x, int32_t y);
void InjectMouseButton(int button, bool down);
void InjectJoy(int xdir, int ydir);
void InjectJoyButton(int button);
void InjectFocusLost();

// ---------------------------------------------------------------------------------------
// Files, streams and folders
// ---------------------------------------------------------------------------------------

// Paths may separate folders with "\" as well as "/" (the game builds some with "\").
struct Stream;
Stream* OpenFileStream(const std::string& path, int read, int write);  // existing only
Stream* OpenReadFile(const std::string& path);    // also "incbin::NAME"
Stream* OpenWriteFile(const std::string& path);   // create or truncate
void Close(Stream* stream);
int ReadByte(Stream* stream);                     // 0..255; 0 and a failure past the end
int32_t ReadInt(Stream* stream);                  // 32-bit little-endian
std::string ReadLine(Stream* stream);             // to LF, NUL or the end; CR dropped;
                                                  // "" at the end (not a failure)
bool Eof(Stream* stream);                         // no byte left
bool ReadFailed(Stream* stream);                  // a read went past the end
void WriteByte(Stream* stream, int32_t value);    // low 8 bits
void WriteInt(Stream* stream, int32_t value);
void WriteLine(Stream* stream, const std::string& line);   // bytes and a LF
bool WriteFailed(Stream* stream);
bool FileExists(const std::string& path);
// Reads a whole regular file (or an "incbin::" entry), opened for reading only. False,
// with `why` saying why ("No such file or directory", "not a regular file", "larger
// than N bytes", ...), when it cannot be read or holds more than maxBytes.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& why,
                   size_t maxBytes = SIZE_MAX);
// Writes the whole file to a temporary file beside it and renames it over the old one.
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
// Removes the temporary files WriteFileAtomic leaves in folder when the program is killed
// before its rename ("NAME.tmp-XXXXXX"), for the names given or, with none, for any
// name. Files younger than a minute are kept: another copy may still be writing them.
void RemoveLeftoverTempFiles(const std::string& folder, const std::vector<std::string>& names = {});
bool FolderIsWritable(const std::string& path);
std::string GetCurrentDir();                      // "/" separators
int ChangeCurrentDir(const std::string& path);    // 1 on success
int MakeDirectory(const std::string& path, int recursive = 0);
std::vector<std::string> ListDir(const std::string& path, int skipDots = 1);
std::string FileNamePart(const std::string& path);  // after the last "/" or "\"
// True when the program behind the file dialog (zenity) can be found on the PATH.
bool FileDialogAvailable();
// Shows a file dialog; "" when cancelled or unavailable.
std::string RequestFile(const std::string& title, const std::string& extensions, int save,
                        const std::string& initialPath);

// ---------------------------------------------------------------------------------------
// Embedded files
// ---------------------------------------------------------------------------------------

void RegisterEmbeddedFile(const std::string& name, const uint8_t* data, size_t size);
// Finds "incbin::NAME" (prefix matched without regard to case, name exactly).
bool FindEmbeddedFile(const std::string& url, const uint8_t*& data, size_t& size);
std::vector<std::string> EmbeddedFileNames();

// ---------------------------------------------------------------------------------------
// Clock
// ---------------------------------------------------------------------------------------

uint32_t Milliseconds();
void DelayMillis(int32_t ms);
struct Timer;
Timer* CreatePeriodicTimer(int32_t hertz);
int32_t Wait(Timer* timer);   // ticks since the last wait, at least 1
void FreeTimer(Timer* timer);

// ---------------------------------------------------------------------------------------
// Text helpers (texts are Latin-1 bytes)
// ---------------------------------------------------------------------------------------

std::string ToUpperCase(const std::string& text);   // a..z only
// A Latin-1 letter 192..255 as the plain letter the fonts draw it with ("e" for "é");
// 0 for the few with none (times, divide, thorn); every other code unchanged.
unsigned char Latin1BaseLetter(unsigned char c);
std::string ToLowerCase(const std::string& text);
std::string IntToString(int32_t value);
int32_t StringToInt(const std::string& text);        // blanks, sign, $hex, %binary; 0
