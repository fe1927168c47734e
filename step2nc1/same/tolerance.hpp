#pragma once
// The tolerances of every "same part?" answer the converters give, in one
// table: the instance split and the grouping of an IFC mark, the automatic
// marks, the instances of a STEP file, the round-trip self-check (the
// rebuild against its source, in step2nc1 and against the IFC solid in
// ifc2nc1), and the customer-NC check (its facts, its pairing of files and
// the solids of both files laid on each other). No caller keeps a figure of
// its own.
//
// Two kinds of figure, two rules:
//
// - A figure an NC1 file states (a length, a hole's diameter, a slot's
//   length, a hole's place, an end cut's angle) is held at the file's own
//   precision: 0.01 mm, 0.01°. The writer rounds to it, so two statements
//   of one figure lie at most half a step apart, and a figure one step off
//   is another figure. A figure measured from a solid is held the same way
//   against a stated one: the writer's rounding is all that may lie
//   between them.
// - Geometry the kernel measured over a boundary (sampled faces, faceted
//   or B-spline walls the kernel rebuilt) is held within the fit: the
//   largest distance between the two boundaries.
//
// The rest are the few coarser tests a comparison makes before it looks:
// a volume or a box that differs beyond them is another part at once, never
// the same.

#include <cmath>

namespace step2nc1::same {

// ---------------------------------------------------------------------------
// Figures an NC1 file states

// The resolution of the figures an NC1 file writes: lengths, places,
// diameters and slot lengths (mm), angles (degrees).
inline constexpr double NC1_PRECISION_MM = 0.01;
inline constexpr double NC1_PRECISION_DEG = 0.01;
// What the writer's rounding moves one figure by: half a step.
inline constexpr double STATED_MM = NC1_PRECISION_MM / 2;
inline constexpr double STATED_DEG = NC1_PRECISION_DEG / 2;
// A place on a face (x along, y across, each rounded): half a step in
// each coordinate.
inline constexpr double STATED_PLACE_MM = STATED_MM * 1.4142135623730951;

// Whether two statements of one figure are one figure: at most `allowance`
// apart (half a step: a figure one step off is another).
inline bool same_figure(double a, double b, double allowance = STATED_MM) { return std::abs(a - b) <= allowance; }

// ---------------------------------------------------------------------------
// Measured geometry

// The largest distance between the boundaries of two solids the same part
// may show (mm): the sampled faces, faceted or B-spline walls.
inline constexpr double FIT_MM = 0.3;
// Where a registration laid one solid on the other: the fit widened by
// this share of the widest width (the registration's own error).
inline constexpr double REGISTERED_REL = 1e-4;

// ---------------------------------------------------------------------------
// Before the comparison: another part at once

// Instances of a mark whose volumes differ by more than this share, or
// whose inertia boxes differ by more than BOX_MM + BOX_REL × the widest
// width, are other parts; the same is no proof.
inline constexpr double INSTANCE_VOLUME_REL = 0.003;
inline constexpr double INSTANCE_BOX_MM = 0.5;
inline constexpr double INSTANCE_BOX_REL = 1e-4;
// Solids of one STEP file are one part only where their volume, area and
// principal moments agree to this share and they are congruent by a
// proper motion: faces of one kind and area (to AREA_REL) whose centroids
// lie together in the principal frame (to PLACE_MM + PLACE_REL × size).
inline constexpr double STEP_STATS_REL = 1e-6;
inline constexpr double STEP_FACE_AREA_REL = 1e-5;
inline constexpr double STEP_FACE_PLACE_MM = 1e-3;
inline constexpr double STEP_FACE_PLACE_REL = 1e-6;
// Solids whose measures agree to this share and that the above does not
// find congruent are held by the one comparison (the fit, the figures as
// stated): two modellings of one part, a figure within the writer's
// rounding.
inline constexpr double STEP_COMPARED_REL = 1e-4;
// A placement counted in a part's quantity (a scaled copy, a solid the
// congruence took) whose volume differs from the part's by more than this
// share, or an extent by more than STEP_COPY_MM or STEP_COPY_REL of it,
// is named: counted, but not the part's shape.
inline constexpr double STEP_COPY_VOLUME_REL = 1e-4;
inline constexpr double STEP_COPY_MM = 0.05;
inline constexpr double STEP_COPY_REL = 1e-4;

// ---------------------------------------------------------------------------
// Volumes of the round trip: a rebuild also within these of its source

// Shares of the source's volume: the rebuild's volume, and the symmetric
// difference where the boolean gives it (step2nc1's self-check).
inline constexpr double ROUNDTRIP_DEV = 0.003;
inline constexpr double ROUNDTRIP_MIS = 0.006;
// The same in per cent, as ifc2nc1 reads the STEP pipeline's result.
inline constexpr double ROUNDTRIP_DEV_PCT = 100 * ROUNDTRIP_DEV;
inline constexpr double ROUNDTRIP_MIS_PCT = 100 * ROUNDTRIP_MIS;
// ifc2nc1's self-check of a written part against the IFC solid: the
// rebuild's volume within this (per cent), its faces within the fit.
inline constexpr double IFC_CHECK_DEV_PCT = 0.5;
// The same where the part's notes name a documented limit of the format or
// the builder (sloped flanges modelled parallel, a faceted model heavier by
// construction): the volume within the size the note states + this margin
// (per cent), within IFC_LIMIT_UNSIZED_PCT where it states none, the faces
// within IFC_LIMIT_FIT_MM. Such a part is LIMIT, never PASS.
inline constexpr double IFC_LIMIT_MARGIN_PCT = 1.0;
inline constexpr double IFC_LIMIT_UNSIZED_PCT = 9.0;
inline constexpr double IFC_LIMIT_FIT_MM = 6.0;
// A rebuild step2nc1 flagged (its radius measured on an approximate model)
// is lifted where the catalogue's header rebuilds to the IFC solid with its
// faces within this (mm).
inline constexpr double IFC_CATALOG_FIT_MM = 0.2;

// ---------------------------------------------------------------------------
// A customer's file: what its outlines enclose (areas of stated outlines,
// held where their points are written in another order or frame)

// The outer outline's area: within the larger of this share and mm².
inline constexpr double OUTLINE_AREA_REL = 0.01;
inline constexpr double OUTLINE_AREA_MM2 = 5.0;
// The cut-outs' area.
inline constexpr double CUTOUT_AREA_REL = 0.02;
inline constexpr double CUTOUT_AREA_MM2 = 5.0;
// The pieces an outline takes off its box (end cuts, notches).
inline constexpr double END_PIECES_REL = 0.01;
inline constexpr double END_PIECES_MM2 = 6.0;
// A hole drawn inside a larger one of the same centre is the larger's:
// centres this close (mm).
inline constexpr double CONCENTRIC_MM = 0.3;

// ---------------------------------------------------------------------------
// The facts of two NC1 files (their header figures, their holes' sizes and
// places on a face) as the customer check holds them: each figure as it is
// stated. A customer's file that no mark pairs with a part is looked for
// among files whose facts come this near (PAIRING_FACTS): finding the file
// is no answer; the comparison that follows holds the figures as stated.
struct FactTolerance {
    double length = STATED_MM;       // the part's length, a plate's width
    double dims = STATED_MM;         // a section's height and width
    double thickness = STATED_MM;    // a section's flange and web
    double wall = STATED_MM;         // a tube's wall
    double angle = STATED_DEG;       // an end cut's angle
    double place = STATED_PLACE_MM;  // a hole's place on its face
    double diameter = STATED_MM;     // a hole's diameter
    double slot = STATED_MM;         // a slot's length
};
inline constexpr FactTolerance STATED_FACTS{};
inline constexpr FactTolerance PAIRING_FACTS{0.6, 0.6, 0.45, 0.3, 0.3, 1.0, 0.6, 1.0};

// ---------------------------------------------------------------------------
// Solid fingerprints of the customer check (volume, area, moments): two
// solids differ where one of them differs beyond its share. An open
// section (I, U, L, T) and a round tube are held looser: their root radii
// are a convention of the writer.
inline constexpr double SOLID_REL = 0.002;
inline constexpr double SOLID_PAIR_OPEN_REL = 0.01;
inline constexpr double SOLID_PAIR_REL = 0.003;
inline constexpr double SOLID_MODEL_OPEN_REL = 0.03;
inline constexpr double SOLID_MODEL_REL = 0.005;

}  // namespace step2nc1::same
