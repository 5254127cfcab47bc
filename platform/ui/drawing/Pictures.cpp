// The picture store: images by id, drawn scaled into rectangles of the current port.
#include "platform/ui/drawing/Pictures.h"

#include <QPainter>

#include "platform/ui/drawing/DrawingSpy.h"

#include "platform/ui/windows/QtDesktop.h"

namespace {

// Keeps up to 256 images in a fixed table and paints them into the current port. Pixels, a PNG
// file and a window's backing image all enter through Store, which finds or appends the entry for
// the id and converts the image; DrawPicture and PictureSize find that entry again by linear
// search. Entries are not removed, so the first gPictureCount slots are the filled ones, and each
// id occurs once.
struct PictureEntry {
  int16_t id = 0;
  QImage image;
};
constexpr int kMaxPictures = 256;
PictureEntry gPictures[kMaxPictures];
int gPictureCount = 0;

PictureEntry* FindPicture(int16_t id) {
  for (int i = 0; i < gPictureCount; ++i)
    if (gPictures[i].id == id) return &gPictures[i];
  return nullptr;
}

bool Store(int16_t id, const QImage& image) {
  if (image.isNull()) return false;
  // A known id reuses its slot, so replacing works even when the table is full; only a 257th
  // distinct id is refused.
  PictureEntry* entry = FindPicture(id);
  if (entry == nullptr) {
    if (gPictureCount == kMaxPictures) return false;
    entry = &gPictures[gPictureCount++];
    entry->id = id;
  }
  entry->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return true;
}

}  // namespace

bool RegisterPicture(int16_t id, const uint32_t* argb, int width, int height) {
  // The limits also keep y * width + x within int: at most 4096 * 4096 - 1 = 16777215.
  if (argb == nullptr || width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, argb[y * width + x]);
  return Store(id, image);
}

bool LoadPictureFile(int16_t id, const char* path) {
  if (path == nullptr) return false;
  QImage image;
  if (!image.load(QString::fromUtf8(path), "PNG")) return false;
  return Store(id, image);
}

bool RegisterPictureFromPort(int16_t id, WindowRef w, const Rect& r) {
  const UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr) return false;
  // Subtracting the origin turns local into image coordinates: with origin 10, a left edge of 30
  // becomes column 20. What lies outside the image is cut off, so the picture can be smaller than
  // r.
  const QRect area = ToQRect(r).translated(-record->port.origin).intersected(record->port.image.rect());
  if (area.isEmpty()) return false;
  return Store(id, record->port.image.copy(area));
}

bool PictureSize(int16_t id, int16_t* width, int16_t* height) {
  const PictureEntry* entry = FindPicture(id);
  if (entry == nullptr) return false;
  if (width != nullptr) *width = static_cast<int16_t>(entry->image.width());
  if (height != nullptr) *height = static_cast<int16_t>(entry->image.height());
  return true;
}

void DrawPicture(int16_t id, const Rect& r) {
  const PictureEntry* entry = FindPicture(id);
  if (entry == nullptr) {
    ReportMissingOnce("picture", id);
    return;
  }
  PortRecord* port = CurrentPort();
  if (port == nullptr || r.right <= r.left || r.bottom <= r.top) return;
  const QRect target = ToQRect(r).translated(-port->origin);
  {
    // The painter has its own block so that it has finished with the image before the change is
    // shown and reported.
    QPainter painter(&port->image);
    painter.setClipRegion(DrawableRegion(*port));
    painter.drawImage(target, entry->image);
  }
  ShowPortChange(CurrentPortWindow(), target);
  ReportDrawnPicture(DrawnPicture{CurrentPortWindow(), id, r});
}
