// The engine's one state: the registered windows in z-order, the current
// output window with its pinned images, the
// switches for engine, frame and menu output, and display batching.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/cells.hpp"
#include "engine/window_entry.hpp"

namespace orb::engine {

struct EngineState {
  bool active = false;
  WindowEntry* top = nullptr;
  WindowEntry* desktop = nullptr;
  WindowEntry* current = nullptr;
  bool frameOutput = false;
  uint8_t* clientPtr = nullptr;  // the current window's pinned images
  uint8_t* framePtr = nullptr;
  int screenRows = 25, screenCols = 80;
  bool menuOutput = false;
  int batchDepth = 0;
  bool cursorShown = false;
  std::unordered_map<int, std::unique_ptr<WindowEntry>> entries;  // by handle, the desktop included
  // Counts the changes to what the owner map is built from: the stack's
  // order, statuses and areas, the images the windows paint from, the
  // screen's size. Never reset, so that no later stack meets an old count.
  unsigned shapeChanges = 0;
};

// Inline: every write and every hit test asks for it.
inline EngineState& state() {
  static EngineState s;
  return s;
}

// The desktop exists (between VWINIT and VWEND).
inline bool started() { return state().desktop != nullptr; }
// The terminal operations act on windows.
inline bool engineOn() { return state().active && started(); }

WindowEntry* findEntry(int handle);

// To be called on every change counted by shapeChanges.
inline void shapeChanged() { ++state().shapeChanges; }
// A write into either of a window's images, or a change of what its client
// shows (view, borders, area): the frame image's copy of the client is taken
// again at the next composition.
inline void forgetClientCopy(WindowEntry& w) { w.clientCopy.valid = false; }

// Makes w the current output window: its two images pinned, the previous
// window's unpinned; frame output off.
void makeCurrent(WindowEntry* w);
void pinCurrent();
void unpinCurrent();

// Z-order links. linkAbove puts e directly above `below`.
void linkAbove(WindowEntry* e, WindowEntry* below);
void unlink(WindowEntry* e);

// The current window's images, for writing: the frame image's copy of the
// client is taken again at the next composition.
Image clientImage();
Image frameImage();
// The machine's text video memory, screen-sized, for writing the rows
// first..last (the machine marks them changed for the displays).
Image videoImage(int first, int last);
inline Image videoImage(const Rect& rows) { return videoImage(rows.top, rows.bottom); }
Rect screenRect();

// The video BIOS bell (teletype of character 7).
void bell();
// A block from the image memory; a failure sounds the bell and gives 0.
BlockHandle allocateImage(int rows, int cols);
void releaseImage(BlockHandle& h);

}  // namespace orb::engine
