#include "viewer/nc1_kreslenie/popisy.hpp"

#include <algorithm>
#include <cmath>

namespace viewer::nc1_kreslenie {

namespace {

// Whether the segment a-b passes through the inside of r (Liang-Barsky);
// touching r's edge does not count.
bool usecka_cez(const QPointF& a, const QPointF& b, const QRectF& r) {
    const QRectF v = r.adjusted(0.25, 0.25, -0.25, -0.25);
    if (!(v.width() > 0) || !(v.height() > 0)) return false;
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - v.left(), v.right() - a.x(), a.y() - v.top(), v.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

std::optional<QLineF> orezana_usecka(const QPointF& a, const QPointF& b, const QRectF& r) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return QLineF(a.x() + t0 * dx, a.y() + t0 * dy, a.x() + t1 * dx, a.y() + t1 * dy);
}

bool opakuje_usecku(const QLineF& a, const QLineF& b) {
    auto blizko = [](double u, double v) { return std::fabs(u - v) < 0.5; };
    const bool x = (blizko(a.x1(), b.x1()) && blizko(a.x2(), b.x2())) || (blizko(a.x1(), b.x2()) && blizko(a.x2(), b.x1()));
    const double a0 = std::min(a.y1(), a.y2()), a1 = std::max(a.y1(), a.y2());
    const double b0 = std::min(b.y1(), b.y2()), b1 = std::max(b.y1(), b.y2());
    return x && b0 >= a0 - 0.5 && b1 <= a1 + 0.5;
}

namespace {

double najblizsie(const QPointF& c, const QRectF& r) {
    const double x = std::clamp(c.x(), r.left(), r.right()), y = std::clamp(c.y(), r.top(), r.bottom());
    return std::hypot(c.x() - x, c.y() - y);
}

double najdalej(const QPointF& c, const QRectF& r) {
    const double x = std::max(std::fabs(c.x() - r.left()), std::fabs(c.x() - r.right()));
    const double y = std::max(std::fabs(c.y() - r.top()), std::fabs(c.y() - r.bottom()));
    return std::hypot(x, y);
}

// The distance from c to the segment a-b.
double od_usecky(const QPointF& c, const QPointF& a, const QPointF& b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((c.x() - a.x()) * dx + (c.y() - a.y()) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(c.x() - a.x() - t * dx, c.y() - a.y() - t * dy);
}

bool konecny(const QRectF& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

}  // namespace

QRectF box_cisla(const QPointF& bod, double sirka, double ascent, double vyska, double okraj) {
    return QRectF(bod.x() - okraj, bod.y() - ascent, sirka + 2 * okraj, vyska);
}

Obsadenie::Obsadenie(const QRectF& plocha) : plocha_(plocha) {
    siet_ = plocha.adjusted(-64, -64, 64, 64);
    if (!konecny(siet_) || !(siet_.width() > 0) || !(siet_.height() > 0)) siet_ = QRectF(0, 0, 1, 1);
    stlpcov_ = std::clamp(static_cast<int>(std::ceil(siet_.width() / bunka_)), 1, 4096);
    riadkov_ = std::clamp(static_cast<int>(std::ceil(siet_.height() / bunka_)), 1, 4096);
    bunky_.resize(static_cast<size_t>(stlpcov_) * static_cast<size_t>(riadkov_));
}

template <class F>
void Obsadenie::prejdi(const QRectF& r, F&& f) const {
    const int c0 = std::clamp(static_cast<int>((std::min(r.left(), r.right()) - siet_.left()) / bunka_), 0, stlpcov_ - 1);
    const int c1 = std::clamp(static_cast<int>((std::max(r.left(), r.right()) - siet_.left()) / bunka_), 0, stlpcov_ - 1);
    const int r0 = std::clamp(static_cast<int>((std::min(r.top(), r.bottom()) - siet_.top()) / bunka_), 0, riadkov_ - 1);
    const int r1 = std::clamp(static_cast<int>((std::max(r.top(), r.bottom()) - siet_.top()) / bunka_), 0, riadkov_ - 1);
    if (++kolo_ == 0) {
        std::fill(videne_.begin(), videne_.end(), 0u);
        kolo_ = 1;
    }
    for (int j = r0; j <= r1; ++j)
        for (int i = c0; i <= c1; ++i)
            for (std::uint32_t k : bunky_[static_cast<size_t>(j) * static_cast<size_t>(stlpcov_) + static_cast<size_t>(i)]) {
                if (videne_[k] == kolo_) continue;
                videne_[k] = kolo_;
                if (f(objekty_[k])) return;
            }
}

void Obsadenie::vloz(const Objekt& o, const QRectF& obal) {
    if (!konecny(obal) || obal.right() < siet_.left() || obal.left() > siet_.right() || obal.bottom() < siet_.top() ||
        obal.top() > siet_.bottom())
        return;
    const auto k = static_cast<std::uint32_t>(objekty_.size());
    objekty_.push_back(o);
    videne_.push_back(0);
    const int c0 = std::clamp(static_cast<int>((obal.left() - siet_.left()) / bunka_), 0, stlpcov_ - 1);
    const int c1 = std::clamp(static_cast<int>((obal.right() - siet_.left()) / bunka_), 0, stlpcov_ - 1);
    const int r0 = std::clamp(static_cast<int>((obal.top() - siet_.top()) / bunka_), 0, riadkov_ - 1);
    const int r1 = std::clamp(static_cast<int>((obal.bottom() - siet_.top()) / bunka_), 0, riadkov_ - 1);
    for (int j = r0; j <= r1; ++j)
        for (int i = c0; i <= c1; ++i)
            bunky_[static_cast<size_t>(j) * static_cast<size_t>(stlpcov_) + static_cast<size_t>(i)].push_back(k);
}

void Obsadenie::vloz_usecku(const Objekt& o) {
    const std::optional<QLineF> l = orezana_usecka(o.a, o.b, siet_);
    if (!l) return;
    const auto k = static_cast<std::uint32_t>(objekty_.size());
    objekty_.push_back(o);
    videne_.push_back(0);
    // The cells the clipped segment passes, one after the other.
    const double x0 = (l->x1() - siet_.left()) / bunka_, y0 = (l->y1() - siet_.top()) / bunka_;
    const double x1 = (l->x2() - siet_.left()) / bunka_, y1 = (l->y2() - siet_.top()) / bunka_;
    int i = std::clamp(static_cast<int>(x0), 0, stlpcov_ - 1), j = std::clamp(static_cast<int>(y0), 0, riadkov_ - 1);
    const int i1 = std::clamp(static_cast<int>(x1), 0, stlpcov_ - 1), j1 = std::clamp(static_cast<int>(y1), 0, riadkov_ - 1);
    const double dx = x1 - x0, dy = y1 - y0;
    const int si = dx > 0 ? 1 : -1, sj = dy > 0 ? 1 : -1;
    const double tdx = dx != 0.0 ? std::fabs(1.0 / dx) : 1e300, tdy = dy != 0.0 ? std::fabs(1.0 / dy) : 1e300;
    double tx = dx != 0.0 ? ((si > 0 ? (i + 1) - x0 : x0 - i) * tdx) : 1e300;
    double ty = dy != 0.0 ? ((sj > 0 ? (j + 1) - y0 : y0 - j) * tdy) : 1e300;
    for (int krok = 0; krok < stlpcov_ + riadkov_ + 2; ++krok) {
        auto& b = bunky_[static_cast<size_t>(j) * static_cast<size_t>(stlpcov_) + static_cast<size_t>(i)];
        if (b.empty() || b.back() != k) b.push_back(k);
        if (i == i1 && j == j1) break;
        if (tx < ty) {
            tx += tdx;
            i = std::clamp(i + si, 0, stlpcov_ - 1);
        } else {
            ty += tdy;
            j = std::clamp(j + sj, 0, riadkov_ - 1);
        }
    }
}

void Obsadenie::text(const QRectF& r) {
    if (!konecny(r)) return;
    vloz(Objekt{Druh::Text, r}, r);
    texty_.push_back(r);
}

void Obsadenie::znacka(const QRectF& r) {
    if (!konecny(r)) return;
    vloz(Objekt{Druh::Text, r}, r);
}

void Obsadenie::kruh(const QPointF& c, double r) {
    Objekt o{Druh::Kruh};
    o.a = c;
    o.polomer = r;
    vloz(o, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
}

void Obsadenie::hrana(const QPointF& a, const QPointF& b) {
    Objekt o{Druh::Hrana};
    o.a = a;
    o.b = b;
    vloz_usecku(o);
}

void Obsadenie::ciara(const QPointF& a, const QPointF& b) {
    Objekt o{Druh::Ciara};
    o.a = a;
    o.b = b;
    vloz_usecku(o);
}

void Obsadenie::vodic(const QPointF& a, const QPointF& b) {
    Objekt o{Druh::Vodic};
    o.a = a;
    o.b = b;
    vloz_usecku(o);
}

bool Obsadenie::zasahuje(const Objekt& o, const QRectF& box, Prisnost p) const {
    if (o.druh == Druh::Text) return o.r.intersects(box);
    if (p == Prisnost::Texty || (p == Prisnost::BezKot && o.druh == Druh::Ciara)) return false;
    // Against the drawing, the top of the font's ascent, which digits and
    // capitals leave empty, does not count.
    const QRectF r = box.adjusted(0, HORNY_OKRAJ, 0, 0);
    switch (o.druh) {
        case Druh::Kruh: return najblizsie(o.a, r) < o.polomer;
        case Druh::Prstenec: return najblizsie(o.a, r) < o.polomer && najdalej(o.a, r) > o.polomer;
        case Druh::Hrana:
        case Druh::Ciara:
        case Druh::Vodic: return usecka_cez(o.a, o.b, r);
        case Druh::Text: break;
    }
    return false;
}

bool Obsadenie::volne(const QRectF& r, Prisnost p) const {
    if (!konecny(r) || !plocha_.contains(r)) return false;
    bool zasah = false;
    prejdi(r, [&](const Objekt& o) { return zasah = zasahuje(o, r, p); });
    return !zasah;
}

bool Obsadenie::volna_ciara(const QPointF& a, const QPointF& b,
                            const std::function<bool(const QPointF&)>& vlastny) const {
    const QRectF obal = QRectF(a, b).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
    bool zasah = false;
    prejdi(obal, [&](const Objekt& o) {
        switch (o.druh) {
            case Druh::Text: zasah = usecka_cez(a, b, o.r); break;
            case Druh::Kruh: zasah = od_usecky(o.a, a, b) < o.polomer && !(vlastny && vlastny(o.a)); break;
            default: break;
        }
        return zasah;
    });
    return !zasah;
}

bool Obsadenie::volny_vodic(const QPointF& a, const QPointF& b) const {
    const QRectF obal = QRectF(a, b).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
    const QLineF l(a, b);
    bool zasah = false;
    prejdi(obal, [&](const Objekt& o) {
        if (o.druh != Druh::Vodic) return false;
        QPointF p;
        if (l.intersects(QLineF(o.a, o.b), &p) != QLineF::BoundedIntersection) return false;
        for (const QPointF& q : {a, b, o.a, o.b})
            if ((p.x() - q.x()) * (p.x() - q.x()) + (p.y() - q.y()) * (p.y() - q.y()) < 0.25) return false;
        return zasah = true;
    });
    return !zasah;
}

std::optional<size_t> Obsadenie::vyber(std::span<const QRectF> kandidati) const {
    for (Prisnost p : {Prisnost::Vsetko, Prisnost::Texty})
        for (size_t i = 0; i < kandidati.size(); ++i)
            if (volne(kandidati[i], p)) return i;
    return std::nullopt;
}

}  // namespace viewer::nc1_kreslenie
