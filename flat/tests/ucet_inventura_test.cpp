#include <gtest/gtest.h>

#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/ucet/inventura.hpp"

namespace ucet_inventura_test {

// Pieces chained end to end all round are one closed outline wherever
// their ends' digits round: a rectangle whose corners are written a hair
// either side of a thousandth's half (10.0005) closes as well as one drawn
// exactly; one corner 0.002 apart leaves the chain open.
TEST(UcetInventura, PiecesCloseAnOutlineWhereTheirEndsMeetWhateverTheirDigits) {
    using flat::ucet::Polozka;
    struct Pripad {
        const char* nazov;
        double a, b;  // the two ends meeting at the corner near (10.0005, 0)
        int obrysov;
    };
    const Pripad pripady[] = {
        {"exactly", 10.0005, 10.0005, 1},
        {"a hair either side of the half", 10.0005 - 1e-9, 10.0005 + 1e-9, 1},
        {"0.002 apart", 10.0005, 10.0025, 0},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.nazov);
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        m.add_line({0, 0, 0}, {c.a, 0, 0});
        m.add_line({c.b, 0, 0}, {10, 5, 0});
        m.add_line({10, 5, 0}, {0, 5, 0});
        m.add_line({0, 5, 0}, {0, 0, 0});
        const flat::ucet::List l = flat::ucet::inventura(*doc, false, false, false);
        int n = 0;
        for (const Polozka& p : l.polozky) n += p.druh == Polozka::Druh::obrys;
        EXPECT_EQ(n, c.obrysov);
    }
}

}  // namespace ucet_inventura_test
