/*
 * Derives drawable edge lines from triangles and recovers circles from closed loops in an edge
 * list. ifc_mesh_edges computes one unit normal per face, groups the face sides by vertex pair and
 * sorts each group into a class by its size and the angle between its normals. find_circles splits
 * an edge list into connected components, walks those that are simple rings and hands their points
 * to fit_circle_3d. Both graph functions use the same compact layout, a table of running offsets
 * plus one flat array. Nothing is kept between calls.
 */
#include "viewer/model3d/hrany_ifc.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <Eigen/Dense>

namespace viewer::model3d {

namespace {

// Gate between the signed indices of the input and unchecked array access: with nv = 4 only 0 to 3
// pass, while -1 and 4 throw.
std::size_t over_index(std::int64_t i, std::size_t nv) {
    if (i < 0 || static_cast<std::uint64_t>(i) >= nv)
        throw IndexError(QStringLiteral("index %1 is out of bounds for %2 vertices").arg(i).arg(nv));
    return static_cast<std::size_t>(i);
}

}  // namespace

std::vector<Hrana> ifc_mesh_edges(const std::vector<double>& verts, const std::vector<std::int64_t>& faces,
                                  double ang_thresh_deg) {
    // Integer division ignores an incomplete last triangle: 7 indices give 2 faces and the seventh
    // is not read.
    const std::size_t nf = faces.size() / 3;
    if (nf == 0) return {};
    const std::size_t nv = verts.size() / 3;
    // Offsets and face numbers below are 32-bit, and there are three sides per face, so faces may
    // use only a third of that range.
    if (nv > std::numeric_limits<std::uint32_t>::max() || nf > std::numeric_limits<std::uint32_t>::max() / 3)
        throw IndexError(QStringLiteral("mesh too large for its edges"));

    // Unit face normals; a face of zero area keeps the zero vector.
    std::vector<double> n(3 * nf);
    for (std::size_t f = 0; f < nf; ++f) {
        // This pass checks every index before the sides are built; strana casts the same indices
        // without testing them again.
        const std::size_t a = over_index(faces[3 * f], nv), b = over_index(faces[3 * f + 1], nv),
                          c = over_index(faces[3 * f + 2], nv);
        const double* va = &verts[3 * a];
        const double* vb = &verts[3 * b];
        const double* vc = &verts[3 * c];
        const double e1[3] = {vb[0] - va[0], vb[1] - va[1], vb[2] - va[2]};
        const double e2[3] = {vc[0] - va[0], vc[1] - va[1], vc[2] - va[2]};
        double x = e1[1] * e2[2] - e1[2] * e2[1], y = e1[2] * e2[0] - e1[0] * e2[2], z = e1[0] * e2[1] - e1[1] * e2[0];
        double len = std::sqrt(x * x + y * y + z * z);
        // Dividing by 0 would give NaN, and a NaN dot product compares false with the limit, which
        // would hide the edge.
        if (len == 0.0) len = 1.0;
        n[3 * f] = x / len;
        n[3 * f + 1] = y / len;
        n[3 * f + 2] = z / len;
    }

    // Face sides (i <= j, face) sorted by (i, j): a counting sort on i keeps
    // the face order, then each bucket is sorted on j (stably; buckets hold
    // a vertex's few edges).
    struct Strana {
        std::uint32_t j;
        std::uint32_t f;
    };
    // After the running sum, the sides whose lower vertex is i occupy rows from zaciatok[i] up to,
    // but not including, zaciatok[i + 1].
    std::vector<std::uint32_t> zaciatok(nv + 1, 0);
    // Side k joins corner k to the next one, wrapping after the third. Ordering the pair gives
    // neighbouring faces the same key although they run along the side in opposite directions:
    // face (5, 2, 7) gives (2, 5), (2, 7) and (5, 7).
    auto strana = [&](std::size_t f, int k) {
        const auto p = static_cast<std::uint32_t>(faces[3 * f + k]);
        const auto q = static_cast<std::uint32_t>(faces[3 * f + (k + 1) % 3]);
        return std::make_pair(std::min(p, q), std::max(p, q));
    };
    for (std::size_t f = 0; f < nf; ++f)
        for (int k = 0; k < 3; ++k) ++zaciatok[strana(f, k).first + 1];
    // Counts were stored one slot up, so this sum turns them into start offsets: counts 2, 0, 1
    // stand as 0, 2, 0, 1 and become 0, 2, 2, 3.
    for (std::size_t i = 0; i < nv; ++i) zaciatok[i + 1] += zaciatok[i];
    std::vector<Strana> rows(3 * nf);
    {
        // Filling advances these positions, so it works on a copy; zaciatok must stay intact for
        // the bucket ranges used afterwards.
        std::vector<std::uint32_t> fill(zaciatok.begin(), zaciatok.end() - 1);
        for (std::size_t f = 0; f < nf; ++f)
            for (int k = 0; k < 3; ++k) {
                const auto [i, j] = strana(f, k);
                rows[fill[i]++] = {j, static_cast<std::uint32_t>(f)};
            }
    }
    for (std::size_t i = 0; i < nv; ++i) {
        auto b = rows.begin() + zaciatok[i], e = rows.begin() + zaciatok[i + 1];
        if (e - b > 1) std::stable_sort(b, e, [](const Strana& x, const Strana& y) { return x.j < y.j; });
    }

    // Comparing cosines saves an arc cosine per edge. The cosine falls as the angle grows, so
    // sharper means smaller: 30 degrees gives about 0.866, a right-angled edge has 0 and is kept,
    // the diagonal of a flat quad has 1 and is dropped.
    const double limit = std::cos(ang_thresh_deg * (std::numbers::pi / 180.0));
    std::vector<Hrana> okraj, ostre, viacnasobne;
    for (std::size_t i = 0; i < nv; ++i) {
        std::size_t r = zaciatok[i];
        const std::size_t end = zaciatok[i + 1];
        // Each pass consumes one run of equal j, which is one undirected edge; the run length is
        // the number of face sides lying on it.
        while (r < end) {
            std::size_t s = r + 1;
            while (s < end && rows[s].j == rows[r].j) ++s;
            const Hrana key{static_cast<std::int64_t>(i), static_cast<std::int64_t>(rows[r].j)};
            const std::size_t count = s - r;
            if (count == 1) {
                okraj.push_back(key);
            } else if (count == 2) {
                const double* n1 = &n[3 * rows[r].f];
                const double* n2 = &n[3 * rows[r + 1].f];
                const double dot = n1[0] * n2[0] + n1[1] * n2[1] + n1[2] * n2[2];
                // A zero normal makes the dot product 0, so at the default threshold an edge
                // beside a zero-area face counts as sharp.
                if (dot < limit) ostre.push_back(key);
            } else {
                viacnasobne.push_back(key);
            }
            r = s;
        }
    }
    std::vector<Hrana> out;
    out.reserve(okraj.size() + ostre.size() + viacnasobne.size());
    out.insert(out.end(), okraj.begin(), okraj.end());
    out.insert(out.end(), ostre.begin(), ostre.end());
    out.insert(out.end(), viacnasobne.begin(), viacnasobne.end());
    return out;
}

// Centres the points, takes the plane's axes from one SVD, solves a linear system for the circle
// in those two axes with a second one, and maps the centre back into space.
std::optional<KruhFit> fit_circle_3d(const std::vector<Vec3>& pts) {
    const auto p = static_cast<Eigen::Index>(pts.size());
    if (p < 3) return std::nullopt;
    Eigen::MatrixX3d q(p, 3);
    for (Eigen::Index i = 0; i < p; ++i)
        for (int k = 0; k < 3; ++k) {
            const double x = pts[static_cast<std::size_t>(i)][k];
            if (!std::isfinite(x)) return std::nullopt;
            q(i, k) = x;
        }
    // Without centring, the singular vectors would describe directions seen from the origin
    // instead of the spread of the points around their mean.
    const Eigen::RowVector3d c0 = q.colwise().mean();
    q.rowwise() -= c0;
    // Right singular vectors by decreasing singular value: the plane's two
    // axes, then its normal.
    const Eigen::JacobiSVD<Eigen::MatrixX3d> svd(q, Eigen::ComputeThinV);
    // The third column exists because fewer than three points were turned away above; thin V has
    // min(p, 3) columns.
    const Eigen::Vector3d u = svd.matrixV().col(0), v = svd.matrixV().col(1), nrm = svd.matrixV().col(2);
    const Eigen::VectorXd x = q * u, y = q * v;

    // 2x cx + 2y cy + c = x^2 + y^2, minimum-norm least squares.
    Eigen::MatrixX3d a(p, 3);
    a.col(0) = 2.0 * x;
    a.col(1) = 2.0 * y;
    a.col(2).setOnes();
    const Eigen::VectorXd b = x.array().square() + y.array().square();
    Eigen::JacobiSVD<Eigen::MatrixX3d> ls(a, Eigen::ComputeThinU | Eigen::ComputeThinV);
    // Singular values below this share of the largest count as zero, so that nearly dependent
    // columns, as from points on one line, lead to the smallest solution and not to a huge one.
    ls.setThreshold(std::numeric_limits<double>::epsilon() * static_cast<double>(std::max<Eigen::Index>(p, 3)));
    const Eigen::Vector3d sol = ls.solve(b);
    const double cx = sol(0), cy = sol(1), c = sol(2);
    // The unknown c stands for r^2 - cx^2 - cy^2, so the squares are added back: radius 2 around
    // (1, 0) has c = 3, and 3 + 1 + 0 = 4.
    const double r2 = c + cx * cx + cy * cy;
    if (r2 <= 0.0) return std::nullopt;
    KruhFit k;
    const Eigen::Vector3d centre = c0.transpose() + cx * u + cy * v;
    for (int i = 0; i < 3; ++i) {
        k.stred[i] = centre(i);
        k.normala[i] = nrm(i);
    }
    k.r = std::sqrt(r2);
    return k;
}

std::vector<Kruh> find_circles(const std::vector<Hrana>& edges, const std::vector<double>& verts, int min_points,
                               double tol_ratio, double min_tol) {
    std::vector<Kruh> out;
    if (edges.empty()) return out;
    const std::size_t nv = verts.size() / 3;

    // Vertices in order of first occurrence, with their neighbour lists (for
    // an edge (a, b): b joins a's list, then a joins b's).
    std::vector<std::int32_t> lokal(nv, -1);
    std::vector<std::size_t> vrchol;  // local -> vertex index
    for (const Hrana& e : edges)
        for (std::int64_t x : e) {
            // The loops below index lokal with the same edge ends unchecked, so both ends must
            // pass here first.
            const std::size_t i = over_index(x, nv);
            if (lokal[i] < 0) {
                lokal[i] = static_cast<std::int32_t>(vrchol.size());
                vrchol.push_back(i);
            }
        }
    const std::size_t m = vrchol.size();
    std::vector<std::uint32_t> zac(m + 1, 0);
    for (const Hrana& e : edges) {
        ++zac[lokal[static_cast<std::size_t>(e[0])] + 1];
        ++zac[lokal[static_cast<std::size_t>(e[1])] + 1];
    }
    for (std::size_t i = 0; i < m; ++i) zac[i + 1] += zac[i];
    std::vector<std::int32_t> sus(zac[m]);
    {
        std::vector<std::uint32_t> fill(zac.begin(), zac.end() - 1);
        for (const Hrana& e : edges) {
            const auto a = lokal[static_cast<std::size_t>(e[0])], b = lokal[static_cast<std::size_t>(e[1])];
            sus[fill[a]++] = b;
            sus[fill[b]++] = a;
        }
    }
    // The number of edge ends at a vertex; an edge listed twice counts twice.
    auto stupen = [&](std::int32_t v) { return zac[v + 1] - zac[v]; };

    std::vector<char> navstiveny(m, 0);
    std::vector<std::int32_t> zasobnik, komp, slucka;
    std::vector<Vec3> body;
    for (std::size_t s0 = 0; s0 < m; ++s0) {
        if (navstiveny[s0]) continue;
        const auto start = static_cast<std::int32_t>(s0);
        komp.clear();
        bool cyklus = true;
        zasobnik.assign(1, start);
        while (!zasobnik.empty()) {
            const std::int32_t v = zasobnik.back();
            zasobnik.pop_back();
            // A vertex can be pushed by several neighbours before it is taken off the stack, so it
            // is tested again here.
            if (navstiveny[v]) continue;
            navstiveny[v] = 1;
            komp.push_back(v);
            // The search continues after a failed degree test, so that the whole component is
            // marked and not entered again from another vertex.
            if (stupen(v) != 2) cyklus = false;
            for (std::uint32_t k = zac[v]; k < zac[v + 1]; ++k)
                if (!navstiveny[sus[k]]) zasobnik.push_back(sus[k]);
        }
        if (!cyklus || static_cast<long long>(komp.size()) < min_points) continue;

        // Walk the loop from the start vertex towards its first neighbour.
        slucka.assign(1, start);
        // With prev = -1 the first step takes the first neighbour; later steps take the one not
        // just left. On the ring 0-1-2-3 the walk from 0 towards 1 gives 0, 1, 2, 3.
        std::int32_t prev = -1, cur = start;
        for (std::size_t step = 0; step + 1 < komp.size(); ++step) {
            std::int32_t next = -1;
            for (std::uint32_t k = zac[cur]; k < zac[cur + 1]; ++k)
                if (sus[k] != prev) {
                    next = sus[k];
                    break;
                }
            if (next < 0 || next == start) break;
            slucka.push_back(next);
            prev = cur;
            cur = next;
        }
        if (static_cast<long long>(slucka.size()) < min_points) continue;

        body.clear();
        for (std::int32_t v : slucka) {
            const double* p = &verts[3 * vrchol[static_cast<std::size_t>(v)]];
            body.push_back({p[0], p[1], p[2]});
        }
        const auto fit = fit_circle_3d(body);
        if (!fit) continue;
        // With the default arguments a radius of 0.05 allows 0.0005, while a radius of 0.01 would
        // allow 0.0001 and is raised to 0.0002.
        const double tol = std::max(fit->r * tol_ratio, min_tol);
        bool ok = true;
        for (const Vec3& p : body) {
            const double dx = p[0] - fit->stred[0], dy = p[1] - fit->stred[1], dz = p[2] - fit->stred[2];
            const double dist = std::abs(std::sqrt(dx * dx + dy * dy + dz * dz) - fit->r);
            // Written as a negation so that a NaN distance also rejects the loop. The distance is
            // taken in space, so points lifted off the plane count against the fit too.
            if (!(dist < tol)) {
                ok = false;
                break;
            }
        }
        if (ok)
            out.push_back({fit->stred[0], fit->stred[1], fit->stred[2], fit->normala[0], fit->normala[1], fit->normala[2],
                           fit->r});
    }
    return out;
}

}  // namespace viewer::model3d
