#pragma once
// What a STEP file must pass before the geometry kernel reads it. The
// kernel's reader trusts its input: values nested a few ten thousand levels
// deep overflow its stack (the process ends by a signal), one list of some
// million values keeps it busy for hours, an instance that refers to itself
// sends its check down to the end of its stack, two records of one instance
// number made it loop after it had read another file, a device or a FIFO
// under a file's name is read without end. Such files are refused here, by
// a scan of the text that costs one pass over the bytes, with the cause
// named.

#include <cstddef>

#include <QString>
#include <QtGlobal>

class Interface_InterfaceModel;

namespace step2nc1::read {

// The largest STEP file given to the kernel (which holds several times the
// file's size while it reads).
inline constexpr qint64 MAX_STEP_BYTES = 2'000'000'000;
// Lists within lists in one record, the deepest that any real model
// writes being well under ten.
inline constexpr int MAX_STEP_NESTING = 64;
// Values in one list (the kernel's time grows with the square of it:
// 100,000 values take seconds).
inline constexpr qint64 MAX_STEP_LIST = 100000;
// Characters of one record, from its #n to its ';'.
inline constexpr qint64 MAX_STEP_RECORD = 16'000'000;
// Records in one chain of references (a record, one it refers to, one that
// refers to, ...; an assembly and its components, two representations
// joined, counted from the first to the second), the deepest a real model
// writes being a few dozen.
inline constexpr size_t MAX_STEP_DEPTH = 1000;
// Solids (breps) in one file: reading one and converting it takes a few
// hundredths of a second at least.
inline constexpr qint64 MAX_STEP_SOLIDS = 20000;
// The kernel's steps to place a file's mapped items: for each
// representation, its mapped items times its items (20,000 in one
// representation, 4e8 steps, take about ten seconds).
inline constexpr double MAX_STEP_MAPPED_WORK = 4e8;
// The kernel's steps to translate the joins of assemblies and
// representations: for each instance, the square of the joins it takes
// part in (10,000 components of one part, 4e8 steps, took about 20 s).
inline constexpr double MAX_STEP_JOINED_WORK = 4e8;

// Refuses `path` with a ReadError "STEP file could not be read: <cause>"
// when the kernel must not read it: nothing to be read there (the system's
// reason: missing, permission denied, a folder), not a regular file, larger
// than MAX_STEP_BYTES, values nested deeper than MAX_STEP_NESTING, a list of
// more than MAX_STEP_LIST values, a record longer than MAX_STEP_RECORD, a
// name standing alone where a value belongs or a list with a value missing
// ("(1,,2)", "(1,)"; these five with the line where it happens), an
// instance number that two records define, a text that ends inside a
// string or a comment (its quotes out of step), a reference to an
// instance no record defines (a line of the file lost), instances that rest
// on themselves through their references ("instance #n rests on itself (#n >
// #m > #n)"), a chain of records deeper than MAX_STEP_DEPTH ("instances rest
// on one another N deep, ..."), more than MAX_STEP_SOLIDS solids, mapped
// items whose placement or joins whose translation costs more than
// MAX_STEP_MAPPED_WORK or MAX_STEP_JOINED_WORK steps, a '#'
// without a number, a reference outside a record (these two with the line),
// an empty file, a value that is no number ("1.2.3", "1e", "--1", "1.0E+",
// "."), a point or a direction of more than three values ("1,5" written
// for 1.5; these two naming the instance, its text and the line). Strings,
// binaries and records are read as the kernel's reader splits them (which
// takes "1.2.3" for 1.2 and "1.0E+" for 1, without a word). What is not
// text of the exchange format is left to the kernel's own reading.
void check_step_file(const QString& path);
// check_step_file without the bounds of the converter's work (the solids,
// mapped items and joins a file may hold): the faults of the text alone,
// and the chains the kernel's reading follows by recursion, for a reading
// that only shows the model.
void check_step_text(const QString& path);

// After the kernel has parsed a file, before it turns it into shapes: an
// instance the parser could not read (of a type it does not know where
// another instance needs one, a parameter of the wrong kind) is refused
// with a ReadError "STEP file could not be read: instance #n <what>". The
// kernel's translation of such a model dereferences the instance it lost
// (a B-spline whose control point is no point ended the process by a
// signal). Instances of types the kernel does not know that nothing reads
// (newer parts of the standard) pass. A vertex or a B-spline control point
// whose coordinate is no finite number, and a B-spline with a control point
// farther from the box of the model's vertices than a thousand times its
// diagonal (at least 1e6 of the file's units), are refused naming the
// instance: the kernel's healing of such a curve takes minutes.
void check_parsed_step(const Interface_InterfaceModel& model);

}  // namespace step2nc1::read
