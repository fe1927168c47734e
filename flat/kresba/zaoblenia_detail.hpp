#pragma once
// The internal helpers of flat/kresba/ behind zaoblenia.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/kresba/zaoblenia.hpp"

namespace flat::kresba {

// The fillet bands of a view of height W (mm) of a section with profile
// code `code` (I, U, L, M; any other letter as U and L).
std::vector<Zona> _zony_zaoblenia(const QString& code, double h, double b, double tw, double tf, double W);

// Each smooth curve as an arc when its points lie on one circle, else its chords.
plochy::Prvky _krivky_inak(const plochy::Prvky& prvky);

// Curves in a fillet band with tangent cut edges become sharp corners.
plochy::Prvky _ostre_rohy(const plochy::Prvky& prvky, const QString& code, double h, double b, double tw, double tf,
                          std::optional<double> rr, std::optional<double> mierka, QStringList* info);

// In a web view of an I or U section, the root-radius tangent line under
// which a flange ends inside the length is dropped, and the fillet faces at
// its ends are shortened to the edge entering them or the flange's inner face.
plochy::Prvky _konce_zaoblenia(const plochy::Prvky& prvky, const QString& code, double h, double tf,
                               std::optional<double> rr, std::optional<double> mierka, QStringList* info);

// Collinear pieces of an oblique solid edge joined into one line; repeated
// copies of an oblique solid line dropped.
plochy::Prvky _zluc_sikme(const plochy::Prvky& prvky, std::optional<double> mierka);

}  // namespace flat::kresba
