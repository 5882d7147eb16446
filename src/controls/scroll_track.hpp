// Where a scroll bar's thumb stands for a position, and which position a
// cell of the track stands for. A track runs from `first` to `last` (rows of
// a vertical bar, columns of a horizontal one, arrows excluded).
#pragma once

namespace orb::controls {

// The thumb's cell for position p of m: the first cell for 1, the last for
// m, positions between rounded towards the end; the last cell when m <= 1.
int thumbCell(int first, int last, double p, double m);

// The position a track cell stands for, limited to at most m. A track of a
// single cell divides by zero, which the error block answers (the
// framework's rule: 0, so the cell stands for m).
int positionAtCell(int first, int last, int cell, double m);

}  // namespace orb::controls
