#pragma once
// The internal helpers of step2nc1/nccheck/ behind nccheck.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/nccheck/nccheck.hpp"

namespace step2nc1::nccheck {

// x with at most d decimals (correctly rounded, ties to even on the stored
// double), trailing zeros and a bare point dropped, "-0" kept; a decimal
// comma when sk.
QString _num(double x, int d = 1, bool sk = true);
// _num with "+" before a value above zero.
QString _sgn(double x, int d = 1, bool sk = true);
// Slovak plural: one for 1, few for 2..4, many otherwise.
QString _pl(long long n, const QString& one, const QString& few, const QString& many);
// English: one for 1, many otherwise.
QString _en_pl(long long n, const QString& one, const QString& many);
// "Ø22", "Ø17,5"; a slot "Ø18 × 40" (Slovak) or "Ø18 x 40" (English).
QString _hole_text(const NcHole& h, bool sk = true);

// Like holes together; largest diameter first, then shorter slots.
std::vector<HoleGroup> _group(const std::vector<KeyedHole>& holes);
// "x=120 (od najbližšieho konca 120)", short "x=950", a plate "x=40, y=35".
QString _pos(const NcHole& h, double L, bool plate, bool sk = true, bool short_form = false);
// The positions of one group, sorted by x then y, at most limit of them;
// short, "x=60, y=50 mm" for one hole, "(x=60, y=50), (x=120, y=50) mm"
// for several.
QString _positions(const std::vector<KeyedHole>& holes, double L, bool plate, bool sk, int limit = 6,
                   bool short_form = false);
// What the one comparison of the shapes found between the solid of our
// NC1 and the customer's, in Slovak or English (places in our NC1's frame).
QString _shape_text(const same::Finding& f, bool sk = true);
// "PL 10×200", "Ø88.9×4", "Ø20", "200×100×5.6×8.5" (decimal point always).
QString _dims(const Facts& f);

// A customer solid heavier than the model by what its larger root radius
// predicts; none otherwise.
std::optional<ConventionNote> _convention_note(const driver::Result& res, const Facts& a, const Facts& b,
                                               const nc1::Part& part_a, const nc1::Part& part_b, const InvView& inv);
// Slovak wording of a converter's format-limit note (its text after
// "LIMIT:"); a note without a Slovak wording comes back unchanged.
QString _limit_sk(const QString& w);
// One evidence line per language about the solid built from the customer
// file, closed by a clause that follows the verdict; nothing without a
// deviation or an error.
void _solid_evidence(const InvView& inv, PartReport& rep, const QString& judged, bool has_diffs = false);

Vec3 _bbox_center(const TopoDS_Shape& shape);
// Right-handed turn by deg about axis 0 (x), 1 (y) or any other value (z).
Mat3 _rot(int axis, double deg);
// shape turned by Rm about its own box centre, that centre put on ref_center.
TopoDS_Shape _place(const TopoDS_Shape& shape, const Mat3& Rm, const Vec3& ref_center);
// Volume of the common (fuzzy 1e-6); 0.0 on any failure.
double _common_vol(const TopoDS_Shape& a, const TopoDS_Shape& b);

// Like pieces grouped (diameter, end, sorted size, 5 mm bins of the distance
// from the nearer end), the largest volume × count first.
std::vector<PieceGroup> _group_pieces(const std::vector<Piece>& lst);
// The sentence of one group, without a final full stop.
QString _piece_text(const PieceGroup& grp, bool sk);

// Both files rebuilt, the customer's laid on ours, cut both ways; evidence
// lines appended to rep. None when either solid cannot be made or the two
// cannot be laid on each other.
std::optional<PieceGroups> _pieces_note(PartReport& rep, const driver::Result& res, const QString& their_path,
                                        int lim = 6);

// The key of a name: compatibility decomposition, combining marks dropped,
// full upper case, only A-Z and 0-9 kept ("Poz. č. 12-a" -> "POZC12A").
QString _norm(const QString& s);

// The facts of our own NC1 file of the part; none when there is no such
// file or it cannot be read.
std::optional<Facts> _facts_of_our_nc1(const driver::Result& res);

GeomScore _geom_score(const Facts& a, const Facts& b);

// The filing values of a facts map (one or two whole numbers).
std::vector<long long> _filing_values(const Facts& f);

// Runs of characters outside A-Z a-z 0-9 _ . + - as one "_", cut to 80,
// "part" when empty.
QString _safe(const QString& s);
// Writes rep.text() as <repdir>/<name>.txt (UTF-8 with a BOM, CR LF), the
// name unique in the run without regard to case; sets rep.report_path.
void _write_one(PartReport& rep, const QString& repdir, QSet<QString>& taken);
// The console line: English label (14), mark (24), our profile (20),
// " <-> ", the customer file's name (28), the English headline (160).
QString _log_line(const PartReport& rep);
// Hands the line to log; a line the console cannot encode (log throws
// base::Error "UnicodeEncodeError") again with "?" for non-ASCII.
void _log_one(const PartReport& rep, const driver::Log& log);

// SUMMARY.txt and summary.csv into repdir.
QByteArray _summary_text(const std::vector<PartReport>& reports, const std::vector<const NcFile*>& unused, double secs,
                         const std::vector<const NcFile*>& unreadable);
QByteArray _summary_csv(const std::vector<PartReport>& reports);

// Some warning begins with "LIMIT:".
bool _has_limit_note(const QStringList& warnings);

// Ranks the differences and writes the headlines.
void _summarise(PartReport& rep, const driver::Result& res);

}  // namespace step2nc1::nccheck
