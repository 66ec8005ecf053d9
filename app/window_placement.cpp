// The frame's stored placement and its first pane sizes (see window_placement.h).
#include "app/window_placement.h"

#include <cstdint>

#include "engine/settings/settings_keys.h"

namespace trimlet {

namespace {
// Largest width or height creationRect accepts. Anything above it falls back to the default 1024 x
// 768 rather than being clamped.
constexpr int64_t kLargestSide = 32767;
}

ViewMode readViewMode(ProfileStore& store) {
  const int mode = store.readInt(keys::kWindowInfo, keys::kViewMode, 0);
  // The range check comes before the cast, so only 0 to 3 are ever turned into a ViewMode. A
  // stored 7 or -1 becomes kLargeIcon.
  return mode >= 0 && mode <= 3 ? static_cast<ViewMode>(mode) : ViewMode::kLargeIcon;
}

WindowInfo readWindowInfo(ProfileStore& store) {
  using namespace keys;
  WindowInfo info;
  // The defaults passed here equal WindowInfo's own initialisers: 0, 0, 1024 x 768, not maximised.
  info.maximized = store.readInt(kWindowInfo, kMaximized, 0);
  info.right = store.readInt(kWindowInfo, kWindowRight, 1024);
  info.left = store.readInt(kWindowInfo, kWindowLeft, 0);
  info.bottom = store.readInt(kWindowInfo, kWindowBottom, 768);
  info.top = store.readInt(kWindowInfo, kWindowTop, 0);
  return info;
}

void writeWindowInfo(ProfileStore& store, const QRect& normal, bool maximized, ViewMode viewMode) {
  using namespace keys;
  store.writeInt(kWindowInfo, kWindowTop, normal.top());
  store.writeInt(kWindowInfo, kWindowLeft, normal.left());
  // Right and bottom are stored exclusive. A 100-wide rectangle at left 20 writes right 120, and
  // creationRect turns that back into width 120 - 20 = 100.
  store.writeInt(kWindowInfo, kWindowRight, normal.left() + normal.width());
  store.writeInt(kWindowInfo, kWindowBottom, normal.top() + normal.height());
  store.writeInt(kWindowInfo, kViewMode, static_cast<int>(viewMode));
  store.writeInt(kWindowInfo, kMaximized, maximized ? 1 : 0);
}

QRect creationRect(const WindowInfo& info) {
  // 64-bit differences: stored values near the int limits must not overflow.
  const int64_t width = int64_t{info.right} - info.left;
  const int64_t height = int64_t{info.bottom} - info.top;
  // Example: left 0 and right 0 give width 0, which takes the default. Left -2000000000 and right
  // 2000000000 give 4000000000, above the limit, which also takes the default.
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
    return QRect(0, 0, 1024, 768);
  }
  // right = left + width fits in an int, so the rectangle's own arithmetic
  // cannot overflow.
  return QRect(info.left, info.top, static_cast<int>(width), static_cast<int>(height));
}

QRect keepOnScreens(const QRect& rect, const QList<QRect>& screens) {
  if (screens.isEmpty()) return rect;
  for (const QRect& screen : screens) {
    if (screen.intersects(rect)) return rect;
  }
  // Only the position moves. A rectangle larger than the first screen keeps its size.
  return QRect(screens.first().topLeft(), rect.size());
}

bool startMaximized(const WindowInfo& info, const QSize& screen) {
  const int64_t width = int64_t{info.right} - info.left;
  const int64_t height = int64_t{info.bottom} - info.top;
  // Both sizes must match exactly. A 1024 x 768 screen with a stored 1000 x 768 rectangle falls
  // through to the stored flag.
  if (screen == QSize(1024, 768) && width == 1024 && height == 768) return true;
  return info.maximized != 0;
}

bool overflowsScreen(const QSize& window, const QRect& available) {
  // With an empty free area (no screen size known), maximising is never forced.
  if (available.isEmpty()) return false;
  return window.width() > available.width() || window.height() > available.height();
}

PaneSizes firstPaneSizes(int width, int height) {
  // The divisions happen first. For 1000 x 700, w = 100 and h = 58, giving tree 200 x 58, list 300
  // x 174, settings 300 x 116 and preview 300 x 406. List, settings and preview heights add up to
  // 12h = 696, which never exceeds the frame height.
  const int w = width / 10;
  const int h = height / 12;
  PaneSizes sizes;
  sizes.tree = QSize(2 * w, h);
  sizes.list = QSize(3 * w, 3 * h);
  sizes.settings = QSize(3 * w, 2 * h);
  sizes.preview = QSize(3 * w, 7 * h);
  return sizes;
}

}  // namespace trimlet
