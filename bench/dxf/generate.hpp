#pragma once
// A generated drawing for reading benchmarks: n entities in model space,
// LINE, ARC and TEXT in turn, on ten layers, with handles, as an R2000 file.

#include <cstdio>
#include <string>

namespace dxfbench {

inline std::string generated_drawing(long n) {
    std::string s;
    s.reserve(size_t(n) * 130 + 1024);
    s += "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\nFFFFFFF\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nENTITIES\n";
    char buf[512];
    for (long i = 0; i < n; ++i) {
        long h = 0x100 + i;
        double x = double(i) * 0.5, y = double(i) * 0.25;
        int len = 0;
        switch (i % 3) {
            case 0:
                len = std::snprintf(buf, sizeof buf,
                                    "  0\nLINE\n  5\n%lX\n330\n1F\n100\nAcDbEntity\n  8\nL%ld\n100\nAcDbLine\n"
                                    " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 11\n%.4f\n 21\n%.4f\n 31\n0.0\n",
                                    h, i % 10, x, y, x + 10, y + 5);
                break;
            case 1:
                len = std::snprintf(buf, sizeof buf,
                                    "  0\nARC\n  5\n%lX\n330\n1F\n100\nAcDbEntity\n  8\nL%ld\n100\nAcDbCircle\n"
                                    " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 40\n%ld.0\n100\nAcDbArc\n 50\n%ld.0\n 51\n%ld.0\n",
                                    h, i % 10, x, y, 1 + i % 7, i % 360, (i + 90) % 360);
                break;
            default:
                len = std::snprintf(buf, sizeof buf,
                                    "  0\nTEXT\n  5\n%lX\n330\n1F\n100\nAcDbEntity\n  8\nL%ld\n100\nAcDbText\n"
                                    " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 40\n2.5\n  1\nPos. %ld\n100\nAcDbText\n",
                                    h, i % 10, x, y, i);
                break;
        }
        s.append(buf, size_t(len));
    }
    s += "  0\nENDSEC\n  0\nEOF\n";
    return s;
}

}  // namespace dxfbench
