#pragma once
// The projection of a flat drawing of one rolled section (I, U and
// rectangular hollow sections): whether the views stand in first-angle
// ("E", the view from above drawn below the front view) or third-angle ("A")
// projection, decided from what vertically adjacent views show — holes,
// the depth of view edges, flange ends, the web of a channel — never from a
// text or a symbol. Third-angle views are then moved to their first-angle
// places, and the faces that a drawing without hidden edges leaves unseen
// are listed.
//
// Views are named by their index in the view list `sk`; `rozsahy` holds the
// extent of each view (drawing units, y upward); `m` is millimetres per
// drawing unit. Nothing here keeps state between calls or changes its
// arguments.

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "flat/plochy/zaznamy.hpp"

namespace flat::kresba {

// The sign record: sign text -> "E" or "A", in the order texts were first
// added; assigning a text again keeps its place and takes the new value.
// Every value ever assigned is remembered as well, so that a text that
// received both values during one decision still counts as a contradiction.
class ZnakyPremietania {
public:
    void nastav(const QString& text, const QString& hodnota);
    qsizetype size() const { return qsizetype(zaznam_.size()); }
    const std::vector<std::pair<QString, QString>>& zaznam() const { return zaznam_; }
    // The distinct values ever assigned ("A", "E").
    const std::set<QString>& hodnoty() const { return hodnoty_; }

private:
    std::vector<std::pair<QString, QString>> zaznam_;
    QHash<QString, qsizetype> index_;
    std::set<QString> hodnoty_;
};

// The evidence of one decision over one set of views: the evidence steps
// share the views, the section code, the scale and the sign record.
struct DokazyPremietania {
    const std::vector<plochy::Prvky>& sk;
    const std::vector<plochy::Rozsah>& rozsahy;
    QString code;
    double m = 1.0;
    ZnakyPremietania znaky{};

    // Holes of view A_ (circles, horizontal solid oval holes) and their wall
    // lines in the thickness bands of view B_.
    void diery(int A_, int B_, double t, int horny);
    // Flange ends of the front view F seen as lines across the flange view P.
    void konce(int F, int P, double t, int horny);
    // Vertical edges of V1 (solid in front, hidden behind) located in the
    // upper or lower half of V2.
    void hlbka(int V1, int V2, int horny, double t);
    // The channel rule: inner flange edges of F and the web line of P.
    // True when it added its sign.
    bool kanal(int F, int P, int i, double tf, double tw);

    // (height in mm above the view's bottom, visible) of the long horizontal
    // lines of view k (at least 30 % of the view's width).
    std::vector<std::pair<double, bool>> vodorovne(int k, double y0, double x0, double x1) const;
    std::vector<double> ciary(int k) const;
    bool je_stojina(int k, double h, double tf) const;
    bool je_pasnica(int k, double h, double tw) const;
};

// The decision: ("E" / "A" / "?" / none, the signs in record order, the
// front view to report). "?" when the signs disagree (also one text given
// both values); none without any sign (first-angle applies).
struct Premietanie {
    std::optional<QString> kod{};
    std::vector<std::pair<QString, QString>> znaky{};
    std::optional<int> celny{};
};

}  // namespace flat::kresba
