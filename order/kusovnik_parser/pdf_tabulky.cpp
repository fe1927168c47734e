#include "order/kusovnik_parser/pdf_tabulky.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

#include <poppler-config.h>
#include <GfxFont.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <OutputDev.h>
#include <Error.h>
#include <ErrorCodes.h>
#include <PDFDoc.h>
#include <Page.h>
#include <XRef.h>
#include <goo/GooString.h>

#include <QFile>

#include "base/errors.hpp"
#include "base/py/pytext.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/pdf_kusovnik.hpp"

// Written against poppler 22's page interpreter (OutputDev, PDFDoc::displayPage);
// its private interface changes between releases.
static_assert(std::string_view(POPPLER_VERSION).substr(0, 3) == "22.",
              "check OutputDev and PDFDoc::displayPage of this poppler release before building the PDF table reader");

namespace order::kusovnik_parser {

namespace {

constexpr double SNAP = 3.0, JOIN = 3.0, MIN_LEN = 3.0, MIN_LEN_PRE = 1.0, ISECT = 3.0, X_TOL = 3.0, Y_TOL = 3.0;

struct Edge {
    bool h = true;
    double x0 = 0, x1 = 0, top = 0, bottom = 0;
    auto key() const { return std::tie(x0, top, x1, bottom); }
};

struct Glyph {
    QString text;
    double x0 = 0, x1 = 0, top = 0, bottom = 0;
};

// Glyphs and ruling segments of one page in top-down points.
class Collector : public OutputDev {
public:
    std::vector<Glyph> glyphs;
    std::vector<Edge> edges;
    // Glyphs whose text runs left to right on the page, and the others (a
    // table turned on its sheet).
    long long upright = 0, turned = 0;

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return true; }
    void startPage(int, GfxState*, XRef*) override {
        glyphs.clear();
        edges.clear();
        upright = turned = 0;
    }
    void stroke(GfxState* s) override { path(s); }
    void fill(GfxState* s) override { path(s); }
    void eoFill(GfxState* s) override { path(s); }
    void drawChar(GfxState* s, double x, double y, double dx, double dy, double, double, CharCode, int, const Unicode* u,
                  int uLen) override {
        if (!u || uLen <= 0) return;
        QString t;
        for (int i = 0; i < uLen; ++i) t += QString::fromUcs4(reinterpret_cast<const char32_t*>(&u[i]), 1);
        double px, py, ex, ey;
        s->transform(x, y, &px, &py);
        s->transformDelta(dx, dy, &ex, &ey);
        if (ex > std::fabs(ey)) ++upright;
        else if (ex != 0 || ey != 0)
            ++turned;
        const double size = s->getTransformedFontSize();
        const double descent = s->getFont() ? s->getFont()->getDescent() * size : 0.0;  // below the baseline: negative
        Glyph g;
        g.text = t;
        g.x0 = std::min(px, px + ex);
        g.x1 = std::max(px, px + ex);
        g.bottom = py - descent;
        g.top = g.bottom - size;
        glyphs.push_back(std::move(g));
    }

private:
    void path(GfxState* s) {
        const GfxPath* p = s->getPath();
        if (!p) return;
        for (int k = 0; k < p->getNumSubpaths(); ++k) {
            const GfxSubpath* sp = p->getSubpath(k);
            const int n = sp->getNumPoints();
            std::vector<std::pair<double, double>> pts;
            for (int i = 0; i < n; ++i) {
                double x, y;
                s->transform(sp->getX(i), sp->getY(i), &x, &y);
                pts.emplace_back(x, y);
            }
            if (sp->isClosed() && n > 1 && pts.front() != pts.back()) pts.push_back(pts.front());
            for (size_t i = 1; i < pts.size(); ++i) segment(pts[i - 1], pts[i]);
        }
    }
    void segment(std::pair<double, double> a, std::pair<double, double> b) {
        if (!std::isfinite(a.first) || !std::isfinite(a.second) || !std::isfinite(b.first) || !std::isfinite(b.second)) return;
        Edge e;
        if (std::fabs(a.second - b.second) < 1e-6) {
            e.h = true;
            e.x0 = std::min(a.first, b.first);
            e.x1 = std::max(a.first, b.first);
            e.top = e.bottom = a.second;
            if (e.x1 - e.x0 >= MIN_LEN_PRE) edges.push_back(e);
        } else if (std::fabs(a.first - b.first) < 1e-6) {
            e.h = false;
            e.x0 = e.x1 = a.first;
            e.top = std::min(a.second, b.second);
            e.bottom = std::max(a.second, b.second);
            if (e.bottom - e.top >= MIN_LEN_PRE) edges.push_back(e);
        }
    }
};

// Chained clusters of values within the tolerance, each moved to its mean.
void snap(std::vector<Edge*>& es, bool horizontal) {
    auto val = [&](const Edge* e) { return horizontal ? e->top : e->x0; };
    std::sort(es.begin(), es.end(), [&](const Edge* a, const Edge* b) { return val(a) < val(b); });
    size_t i = 0;
    while (i < es.size()) {
        size_t j = i + 1;
        while (j < es.size() && val(es[j]) <= val(es[j - 1]) + SNAP) ++j;
        double sum = 0;
        for (size_t k = i; k < j; ++k) sum += val(es[k]);
        const double mean = sum / static_cast<double>(j - i);
        for (size_t k = i; k < j; ++k) {
            Edge* e = es[k];
            if (horizontal) e->top = e->bottom = mean;
            else e->x0 = e->x1 = mean;
        }
        i = j;
    }
}

std::vector<Edge> merge(std::vector<Edge> edges) {
    std::vector<Edge*> hs, vs;
    for (Edge& e : edges) (e.h ? hs : vs).push_back(&e);
    snap(hs, true);
    snap(vs, false);
    // Grouped by orientation and line; within a group joined when they touch within the tolerance.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
        const double ka = a.h ? a.top : a.x0, kb = b.h ? b.top : b.x0;
        if (a.h != b.h) return a.h > b.h;
        if (ka != kb) return ka < kb;
        return (a.h ? a.x0 : a.top) < (b.h ? b.x0 : b.top);
    });
    std::vector<Edge> out;
    for (const Edge& e : edges) {
        if (!out.empty()) {
            Edge& last = out.back();
            const bool same = last.h == e.h && (e.h ? last.top == e.top : last.x0 == e.x0);
            if (same) {
                if (e.h ? e.x0 <= last.x1 + JOIN : e.top <= last.bottom + JOIN) {
                    if (e.h) last.x1 = std::max(last.x1, e.x1);
                    else last.bottom = std::max(last.bottom, e.bottom);
                    continue;
                }
            }
        }
        out.push_back(e);
    }
    out.erase(std::remove_if(out.begin(), out.end(), [](const Edge& e) { return (e.h ? e.x1 - e.x0 : e.bottom - e.top) < MIN_LEN; }),
              out.end());
    return out;
}

using Point = std::pair<double, double>;
struct Crossing {
    std::set<std::tuple<double, double, double, double>> v, h;
};
using Cell4 = std::array<double, 4>;  // x0, top, x1, bottom

std::vector<Cell4> cells_of(const std::vector<Edge>& edges) {
    std::vector<const Edge*> v, h;
    for (const Edge& e : edges) (e.h ? h : v).push_back(&e);
    std::sort(v.begin(), v.end(), [](const Edge* a, const Edge* b) { return std::tie(a->x0, a->top) < std::tie(b->x0, b->top); });
    std::sort(h.begin(), h.end(), [](const Edge* a, const Edge* b) { return std::tie(a->top, a->x0) < std::tie(b->top, b->x0); });
    std::map<Point, Crossing> X;
    for (const Edge* a : v)
        for (const Edge* b : h)
            if (a->top <= b->top + ISECT && a->bottom >= b->top - ISECT && a->x0 >= b->x0 - ISECT && a->x0 <= b->x1 + ISECT) {
                Crossing& c = X[{a->x0, b->top}];
                c.v.insert(a->key());
                c.h.insert(b->key());
            }
    auto connects = [&](const Point& p1, const Point& p2) {
        const Crossing& a = X.at(p1);
        const Crossing& b = X.at(p2);
        auto common = [](const auto& s, const auto& t) {
            return std::any_of(s.begin(), s.end(), [&](const auto& e) { return t.count(e) > 0; });
        };
        if (p1.first == p2.first && common(a.v, b.v)) return true;
        if (p1.second == p2.second && common(a.h, b.h)) return true;
        return false;
    };
    std::vector<Point> pts;
    for (const auto& [p, c] : X) pts.push_back(p);
    std::vector<Cell4> cells;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Point& pt = pts[i];
        std::vector<Point> below, right;
        for (size_t j = i + 1; j < pts.size(); ++j) {
            if (pts[j].first == pt.first) below.push_back(pts[j]);
            if (pts[j].second == pt.second) right.push_back(pts[j]);
        }
        bool found = false;
        for (const Point& b : below) {
            if (found) break;
            if (!connects(pt, b)) continue;
            for (const Point& r : right) {
                if (!connects(pt, r)) continue;
                const Point br{r.first, b.second};
                if (X.count(br) && connects(br, r) && connects(br, b)) {
                    cells.push_back({pt.first, pt.second, br.first, br.second});
                    found = true;
                    break;
                }
            }
        }
    }
    return cells;
}

std::vector<std::vector<Cell4>> tables_of(std::vector<Cell4> remaining) {
    std::vector<std::vector<Cell4>> tables;
    std::set<Point> corners;
    std::vector<Cell4> current;
    auto corners_of = [](const Cell4& c) {
        return std::array<Point, 4>{Point{c[0], c[1]}, Point{c[0], c[3]}, Point{c[2], c[1]}, Point{c[2], c[3]}};
    };
    while (!remaining.empty()) {
        const size_t before = current.size();
        for (auto it = remaining.begin(); it != remaining.end();) {
            const auto cs = corners_of(*it);
            const bool take = current.empty() || std::any_of(cs.begin(), cs.end(), [&](const Point& p) { return corners.count(p) > 0; });
            if (take) {
                corners.insert(cs.begin(), cs.end());
                current.push_back(*it);
                it = remaining.erase(it);
            } else {
                ++it;
            }
        }
        if (current.size() == before) {
            tables.push_back(current);
            corners.clear();
            current.clear();
        }
    }
    if (!current.empty()) tables.push_back(current);
    auto topleft = [](const std::vector<Cell4>& t) {
        Point m{INFINITY, INFINITY};
        for (const Cell4& c : t) m = std::min(m, Point{c[1], c[0]});
        return m;
    };
    std::stable_sort(tables.begin(), tables.end(), [&](const auto& a, const auto& b) { return topleft(a) < topleft(b); });
    tables.erase(std::remove_if(tables.begin(), tables.end(), [](const auto& t) { return t.size() <= 1; }), tables.end());
    return tables;
}

QString cell_text(const std::vector<const Glyph*>& gs) {
    if (gs.empty()) return {};
    std::vector<const Glyph*> g = gs;
    std::stable_sort(g.begin(), g.end(), [](const Glyph* a, const Glyph* b) { return a->top < b->top; });
    // Lines: chained clusters of tops within the tolerance.
    std::vector<std::vector<const Glyph*>> lines;
    for (const Glyph* x : g) {
        if (lines.empty() || x->top > lines.back().back()->top + Y_TOL) lines.emplace_back();
        lines.back().push_back(x);
    }
    QStringList out;
    for (auto& line : lines) {
        std::stable_sort(line.begin(), line.end(), [](const Glyph* a, const Glyph* b) { return a->x0 < b->x0; });
        QString t;
        const Glyph* prev = nullptr;
        for (const Glyph* x : line) {
            if (prev && x->x0 > prev->x1 + X_TOL) t += QLatin1Char(' ');
            t += x->text;
            prev = x;
        }
        out << t;
    }
    return out.join(QLatin1Char('\n'));
}

QString clean(const QString& s) { return base::py::split(s).join(QLatin1Char(' ')); }

bool no_annotations(Annot*, void*) { return false; }

// What poppler reports while a page is read: the faults that leave its
// output wrong ("Unexpected end of file in flate stream", "Unknown filter
// 'FooDecode'", an operator it cannot read). Its warnings (faults it works
// around, output still right) are no damage. Written under poppler_lock.
struct Hlasenia {
    bool zbiera = false;
    QStringList chyby;
};
Hlasenia& hlasenia() {
    static Hlasenia h;
    return h;
}
void zachyt(ErrorCategory druh, Goffset, const char* sprava) {
    Hlasenia& h = hlasenia();
    if (!h.zbiera || druh == errSyntaxWarning || druh == errConfig || druh == errCommandLine || druh == errNotAllowed ||
        druh == errUnimplemented)
        return;
    const QString t = QString::fromUtf8(sprava).trimmed();
    if (!h.chyby.contains(t) && h.chyby.size() < 3) h.chyby << t;
}

// The references of a page's content streams ("8 0 R"), as its /Contents names them.
std::vector<Ref> obsah_stranky(PDFDoc& doc, int strana) {
    std::vector<Ref> out;
    Page* p = doc.getPage(strana);
    if (!p) return out;
    const Object o = doc.getXRef()->fetch(p->getRef());
    if (!o.isDict()) return out;
    const Object& c = o.dictLookupNF("Contents");
    if (c.isRef()) out.push_back(c.getRef());
    else if (c.isArray())
        for (int i = 0; i < c.arrayGetLength() && out.size() < 64; ++i)
            if (c.arrayGetNF(i).isRef()) out.push_back(c.arrayGetNF(i).getRef());
    return out;
}

QString odkaz(const Ref& r) { return QStringLiteral("%1 %2 R").arg(r.num).arg(r.gen); }

// A damaged page named: its page number, the content stream whose own
// decoding fails (each is read whole on its own before the page is drawn)
// or, for a fault met while drawing, the page's content streams, and what
// poppler reports.
[[noreturn]] void poskodena(int strana, const QString& prud, const QStringList& chyby) {
    throw base::IOError(
        QStringLiteral("PDF je poškodené: strana %1, %2: %3").arg(strana).arg(prud, chyby.join(QStringLiteral("; "))));
}

std::mutex& poppler_lock() {
    static std::mutex m;
    return m;
}

}  // namespace

std::vector<QStringList> read_ruled_table_rows(const QString& path) { return read_pdf_content(path).riadky; }

PdfObsah read_pdf_content(const QString& path) {
    std::lock_guard<std::mutex> lock(poppler_lock());  // poppler's global parameters are shared
    static std::once_flag once;
    std::call_once(once, [] {
        if (!globalParams) globalParams = std::make_unique<GlobalParams>();
        globalParams->setErrQuiet(true);
        setErrorCallback(zachyt);
    });
    // A FIFO or a device under the name would keep the reader waiting.
    parser::check_bill_file(path);
    PDFDoc doc(std::make_unique<GooString>(QFile::encodeName(path).toStdString()));
    if (!doc.isOk()) {
        const int e = doc.getErrorCode();
        const QString why = e == errEncrypted                       ? QStringLiteral("PDF je zašifrované")
                            : e == errDamaged || e == errBadCatalog ? QStringLiteral("PDF je poškodené")
                            : e == errOpenFile                      ? QStringLiteral("súbor sa nedá otvoriť")
                                               : QStringLiteral("nie je to čitateľné PDF (chyba %1)").arg(e);
        throw base::IOError(why);
    }
    PdfObsah out;
    std::vector<QStringList>& rows = out.riadky;
    Collector dev;
    Hlasenia& h = hlasenia();
    struct Zber {
        Hlasenia& h;
        ~Zber() { h.zbiera = false; }
    } zber{h};
    for (int page = 1; page <= doc.getNumPages(); ++page) {
        // Each content stream decoded whole on its own (up to 512 MB), so a
        // fault of its data names it.
        const std::vector<Ref> obsah = obsah_stranky(doc, page);
        for (const Ref& r : obsah) {
            h.chyby.clear();
            h.zbiera = true;
            Object o = doc.getXRef()->fetch(r);
            if (o.isStream()) {
                o.streamReset();
                unsigned char buf[65536];
                long long spolu = 0;
                for (int n; (n = o.streamGetChars(sizeof buf, buf)) > 0 && spolu < (512LL << 20);) spolu += n;
                o.streamClose();
                // An ASCII85 stream ends with "~>"; one cut before it decodes
                // to part of the page without a word from the decoder.
                const Object f = o.streamGetDict()->lookup("Filter");
                const Object prvy = f.isArray() && f.arrayGetLength() > 0 ? f.arrayGet(0) : f.copy();
                if (prvy.isName("ASCII85Decode") || prvy.isName("A85"))
                    if (BaseStream* b = o.getStream()->getBaseStream()) {
                        b->reset();
                        QByteArray surove;
                        for (int c; (c = b->getChar()) != EOF && surove.size() < (512LL << 20);)
                            surove.append(static_cast<char>(c));
                        b->close();
                        if (!surove.trimmed().endsWith("~>") && h.chyby.isEmpty())
                            h.chyby << QStringLiteral("prúd ASCII85 je skrátený (chýba jeho koniec '~>')");
                    }
            }
            h.zbiera = false;
            if (!h.chyby.isEmpty()) poskodena(page, QStringLiteral("obsahový prúd ") + odkaz(r), h.chyby);
        }
        h.chyby.clear();
        h.zbiera = true;
        doc.displayPage(&dev, page, 72, 72, 0, false, true, false, nullptr, nullptr, no_annotations, nullptr);
        // A page whose text mostly does not run left to right is read turned
        // the quarter (or half) that makes it do so, its rulings with it.
        if (dev.turned > dev.upright)
            for (const int rot : {90, 270, 180}) {
                doc.displayPage(&dev, page, 72, 72, rot, false, true, false, nullptr, nullptr, no_annotations, nullptr);
                if (dev.upright > dev.turned) break;
            }
        h.zbiera = false;
        if (!h.chyby.isEmpty()) {
            QStringList prudy;
            for (const Ref& r : obsah) prudy << odkaz(r);
            poskodena(page,
                      prudy.isEmpty()
                          ? QStringLiteral("bez obsahového prúdu")
                          : (prudy.size() == 1 ? QStringLiteral("obsahový prúd ") : QStringLiteral("obsahové prúdy ")) +
                                prudy.join(QStringLiteral(", ")),
                      h.chyby);
        }
        const std::vector<std::vector<Cell4>> tables = tables_of(cells_of(merge(dev.edges)));
        // The text outside every cell, line by line.
        std::vector<const Glyph*> mimo;
        for (const Glyph& g : dev.glyphs) {
            const double hm = (g.x0 + g.x1) / 2, vm = (g.top + g.bottom) / 2;
            const bool v_bunke = std::any_of(tables.begin(), tables.end(), [&](const std::vector<Cell4>& t) {
                return std::any_of(t.begin(), t.end(),
                                   [&](const Cell4& c) { return hm >= c[0] && hm < c[2] && vm >= c[1] && vm < c[3]; });
            });
            if (!v_bunke) mimo.push_back(&g);
        }
        for (const QString& l : cell_text(mimo).split(QLatin1Char('\n')))
            if (const QString t = clean(l); !t.isEmpty()) out.mimo.emplace_back(page, t);
        for (const auto& table : tables) {
            std::vector<Cell4> sorted = table;
            std::stable_sort(sorted.begin(), sorted.end(), [](const Cell4& a, const Cell4& b) { return std::tie(a[1], a[0]) < std::tie(b[1], b[0]); });
            std::set<double> xs;
            for (const Cell4& c : table) xs.insert(c[0]);
            size_t i = 0;
            while (i < sorted.size()) {
                size_t j = i;
                std::map<double, const Cell4*> by_x;
                while (j < sorted.size() && sorted[j][1] == sorted[i][1]) {
                    by_x.emplace(sorted[j][0], &sorted[j]);
                    ++j;
                }
                QStringList row;
                bool any = false;
                for (double x : xs) {
                    const auto it = by_x.find(x);
                    if (it == by_x.end()) {
                        row << QString();
                        continue;
                    }
                    const Cell4& c = *it->second;
                    std::vector<const Glyph*> in;
                    for (const Glyph& g : dev.glyphs) {
                        const double hm = (g.x0 + g.x1) / 2, vm = (g.top + g.bottom) / 2;
                        if (hm >= c[0] && hm < c[2] && vm >= c[1] && vm < c[3]) in.push_back(&g);
                    }
                    const QString t = clean(cell_text(in));
                    any |= !t.isEmpty();
                    row << t;
                }
                if (any) rows.push_back(row);
                i = j;
            }
        }
    }
    return out;
}

void install_pdf_table_reader() {
    set_table_reader([](const QString& path) {
        PdfObsah o = read_pdf_content(path);
        PdfTabulky t(std::move(o.riadky));
        t.mimo = std::move(o.mimo);
        return t;
    });
}

}  // namespace order::kusovnik_parser
