#pragma once
// Inner rules of the NC1 interpreter, exposed for its own units and tests.

#include <span>

#include <QString>
#include <QStringView>

#include "nc1/interpreter/interpreter.hpp"

namespace nc1::interpreter::detail {

// Python's index wrap: ((i % n) + n) % n.
inline qsizetype wrap(qsizetype i, qsizetype n) { return ((i % n) + n) % n; }

// "[-+]?\d+([.,]\d+)?" over the whole text, \d any Unicode decimal digit.
bool is_number_text(QStringView s);
// "[EB][0-9]" over the whole text.
bool is_inclined_block(QStringView s);
// The length of the match of "^(\s*)([vouh])" when it is followed by
// "[-+]?\d" (\s Python white space, \d Unicode Nd), else -1.
qsizetype glued_face_end(QStringView line);
// A line whose left-stripped text begins with "**".
bool is_comment_line(QStringView line);
// Where the first part of NC1 text split into lines ends, as the reader takes
// it: the index of its EN line, or of the ST line of a second part (either
// counts from the 21st row behind the ST line at index `st` on, comment lines
// not counted; before it, it is a header value), else lines.size(). What
// stands from there on is no row of this part.
size_t first_part_end(std::span<const QStringView> lines, size_t st);

// In-place forms of the contour repairs, for the contour reader's own
// pipeline: merging of points closer than 0.005 mm (and of a closing
// duplicate), spike removal followed by that merge, and the dropping of
// redundant relief entry and exit points.
void merge_near_points(Pts& pts);
void remove_spikes_in_place(Pts& pts);
void drop_redundant_ends_in_place(Pts& pts);

// The vertex of the slot repair: [x, y of pos, radius 0] with the bevel and
// working items of src.
inline Pt at(const XY& pos, const Pt& src) {
    Pt p = src;
    p.x = pos.x;
    p.y = pos.y;
    p.r = 0.0;
    return p;
}

// Index pairs (i, j), i < j - 1, of properly crossing edges of a closed
// polygon (the pair of the first and the last edge left out); `eps` is the
// bound below which both cross-product products must lie (-1e-9 in the
// self-intersection test, -1e-12 in loop healing). With `first_only` the
// search stops at the lexicographically first crossing pair; otherwise any
// one crossing ends it. Found through a grid of edge boxes, so contours of
// thousands of points are not tested pair by pair.
struct Crossing {
    qsizetype i = -1;
    qsizetype j = -1;
    bool found() const { return i >= 0; }
};
Crossing find_crossing(std::span<const XY> pts, double eps, bool lexicographic_first);

}  // namespace nc1::interpreter::detail
