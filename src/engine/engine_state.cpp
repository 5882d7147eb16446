/*
 * Keeps the current window's pinned images and the doubly linked z-order in step with the shared
 * state. Changing the current window unpins the old images, switches, then pins the new ones, so
 * each unpin meets the window that was pinned. Relinking counts as a shape change, which the owner
 * map is updated from.
 */
#include "engine/engine_state.hpp"

#include "platform/machine/machine.hpp"

namespace orb::engine {

WindowEntry* findEntry(int handle) {
  auto& entries = state().entries;
  const auto it = entries.find(handle);
  return it == entries.end() ? nullptr : it->second.get();
}

void pinCurrent() {
  auto& s = state();
  if (!s.current) return;
  s.clientPtr = imageMemory().pin(s.current->clientImage);
  s.framePtr = imageMemory().pin(s.current->frameBlock->frameImage);
}

void unpinCurrent() {
  auto& s = state();
  if (!s.current) return;
  imageMemory().unpin(s.current->clientImage);
  imageMemory().unpin(s.current->frameBlock->frameImage);
  s.clientPtr = s.framePtr = nullptr;
}

void makeCurrent(WindowEntry* w) {
  auto& s = state();
  if (w != s.current) {
    unpinCurrent();
    s.current = w;
    pinCurrent();
  }
  // Runs even when w is already current, so selecting the same window again also ends frame
  // output.
  s.frameOutput = false;
}

void linkAbove(WindowEntry* e, WindowEntry* below) {
  auto& s = state();
  shapeChanged();
  // below must not be null. Its old prev is read before the last line overwrites it; without one,
  // below was the top and e takes that place.
  e->next = below;
  e->prev = below->prev;
  if (below->prev) below->prev->next = e;
  else s.top = e;
  below->prev = e;
}

void unlink(WindowEntry* e) {
  auto& s = state();
  shapeChanged();
  if (e->prev) e->prev->next = e->next;
  else s.top = e->next;
  if (e->next) e->next->prev = e->prev;
  e->next = e->prev = nullptr;
}

// Whoever asks for an image may write into it.
Image clientImage() {
  const auto& s = state();
  forgetClientCopy(*s.current);
  return {s.clientPtr, s.current->imageRows(), s.current->imageCols()};
}

Image frameImage() {
  const auto& s = state();
  forgetClientCopy(*s.current);
  return {s.framePtr, s.current->frameBlock->frameRows, s.current->frameBlock->frameCols};
}

Image videoImage(int first, int last) {
  const auto& s = state();
  return {machine::pc().textRows(first, last), s.screenRows, s.screenCols};
}

Rect screenRect() { return {0, 0, state().screenRows - 1, state().screenCols - 1}; }

void bell() {
  machine::Regs r;
  r.ax = 0x0E07;
  machine::pc().int10(r);
}

BlockHandle allocateImage(int rows, int cols) {
  // Negative sizes count as zero. A cell takes two bytes, so 25 rows of 80 ask for 4000.
  const size_t bytes = static_cast<size_t>(rows > 0 ? rows : 0) * static_cast<size_t>(cols > 0 ? cols : 0) * 2;
  const BlockHandle h = imageMemory().allocate(bytes);
  if (h == 0) bell();
  return h;
}

void releaseImage(BlockHandle& h) {
  imageMemory().release(h);
  h = 0;
}

}  // namespace orb::engine
