#pragma once
// A generated drawing for drawing benchmarks: n entities in model space in a
// repeating mix of what shop drawings hold (lines, some dashed, arcs,
// circles, bulged polylines, texts, solid fills and references of a small
// block), on ten layers, as an R2000 file that other readers take too.

#include <cstdio>
#include <string>

namespace dxfbench {

inline std::string drawing_for_drawing(long n) {
    std::string s;
    s.reserve(size_t(n) * 160 + 8192);
    s += "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\nFFFFFFF\n  0\nENDSEC\n";
    s += "  0\nSECTION\n  2\nTABLES\n"
         "  0\nTABLE\n  2\nLTYPE\n  5\n5\n 70\n2\n"
         "  0\nLTYPE\n  5\n14\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nCONTINUOUS\n 70\n0\n"
         "  3\nSolid line\n 72\n65\n 73\n0\n 40\n0.0\n"
         "  0\nLTYPE\n  5\n15\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nDASHED\n 70\n0\n"
         "  3\n__ __ __\n 72\n65\n 73\n2\n 40\n0.75\n 49\n0.5\n 74\n0\n 49\n-0.25\n 74\n0\n"
         "  0\nENDTAB\n"
         "  0\nTABLE\n  2\nLAYER\n  5\n2\n 70\n11\n"
         "  0\nLAYER\n  5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n";
    char buf[1024];
    for (int l = 0; l < 10; ++l) {
        int len = std::snprintf(buf, sizeof buf,
                                "  0\nLAYER\n  5\n%X\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nL%d\n"
                                " 70\n0\n 62\n%d\n  6\nCONTINUOUS\n370\n%d\n",
                                0x20 + l, l, 1 + l, l % 2 ? 50 : 25);
        s.append(buf, size_t(len));
    }
    s += "  0\nENDTAB\n"
         "  0\nTABLE\n  2\nSTYLE\n  5\n3\n 70\n1\n"
         "  0\nSTYLE\n  5\n11\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n  2\nStandard\n 70\n0\n"
         " 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n0\n 42\n2.5\n  3\ntxt\n  4\n\n"
         "  0\nENDTAB\n"
         "  0\nENDSEC\n";
    s += "  0\nSECTION\n  2\nBLOCKS\n"
         "  0\nBLOCK\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\n*Model_Space\n 70\n0\n"
         " 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n*Model_Space\n  1\n\n"
         "  0\nENDBLK\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
         "  0\nBLOCK\n  5\n32\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbBlockBegin\n  2\n*Paper_Space\n 70\n0\n"
         " 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n*Paper_Space\n  1\n\n"
         "  0\nENDBLK\n  5\n33\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbBlockEnd\n"
         "  0\nBLOCK\n  5\n34\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nB\n 70\n0\n"
         " 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\nB\n  1\n\n"
         "  0\nLINE\n  5\n35\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n4.0\n 21\n0.0\n 31\n0.0\n"
         "  0\nLINE\n  5\n36\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n4.0\n 20\n0.0\n 30\n0.0\n 11\n4.0\n 21\n2.0\n 31\n0.0\n"
         "  0\nCIRCLE\n  5\n37\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n2.0\n 20\n1.0\n 30\n0.0\n 40\n0.5\n"
         "  0\nTEXT\n  5\n38\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0.5\n 20\n2.5\n 30\n0.0\n 40\n0.5\n"
         "  1\nM 12\n100\nAcDbText\n"
         "  0\nENDBLK\n  5\n39\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
         "  0\nENDSEC\n";
    s += "  0\nSECTION\n  2\nENTITIES\n";
    for (long i = 0; i < n; ++i) {
        long h = 0x100 + i;
        // A grid of cells so that the drawing has a sensible extent.
        double x = double(i % 1000) * 12.0, y = double(i / 1000) * 8.0;
        int lay = int(i % 10);
        int len = 0;
        switch (i % 10) {
            case 0:
            case 1:
            case 2:
                len = std::snprintf(buf, sizeof buf,
                                    "  0\nLINE\n  5\n%lX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbLine\n"
                                    " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 11\n%.4f\n 21\n%.4f\n 31\n0.0\n",
                                    h, lay, x, y, x + 10, y + 5);
                break;
            case 3:
                len = std::snprintf(buf, sizeof buf,
                                    "  0\nLINE\n  5\n%lX\n100\nAcDbEntity\n  8\nL%d\n  6\nDASHED\n100\nAcDbLine\n"
                                    " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 11\n%.4f\n 21\n%.4f\n 31\n0.0\n",
                                    h, lay, x, y + 6, x + 10, y + 6);
                break;
            case 4:
                len = std::snprintf(buf, sizeof buf,
                                    "  0\nARC\n  5\n%lX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbCircle\n"
                                    " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 40\n3.0\n100\nAcDbArc\n 50\n%ld.0\n 51\n%ld.0\n",
                                    h, lay, x + 5, y + 3, i % 360, (i + 120) % 360);
                break;
            case 5:
                len = std::snprintf(buf, sizeof buf,
                                    "  0\nCIRCLE\n  5\n%lX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbCircle\n"
                                    " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 40\n1.5\n",
                                    h, lay, x + 2, y + 2);
                break;
            case 6:
                len = std::snprintf(buf, sizeof buf,
                                    "  0\nLWPOLYLINE\n  5\n%lX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbPolyline\n 90\n4\n 70\n1\n"
                                    " 10\n%.4f\n 20\n%.4f\n 10\n%.4f\n 20\n%.4f\n 42\n0.5\n 10\n%.4f\n 20\n%.4f\n"
                                    " 10\n%.4f\n 20\n%.4f\n",
                                    h, lay, x, y, x + 8, y, x + 8, y + 4, x, y + 4);
                break;
            case 7:
                len = std::snprintf(buf, sizeof buf,
                                    "  0\nTEXT\n  5\n%lX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbText\n"
                                    " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 40\n1.0\n  1\nPos. %ld\n 50\n%ld.0\n100\nAcDbText\n",
                                    h, lay, x + 1, y + 1, i % 5000, i % 4 * 90);
                break;
            case 8:
                len = std::snprintf(buf, sizeof buf,
                                    "  0\nSOLID\n  5\n%lX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbTrace\n"
                                    " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 11\n%.4f\n 21\n%.4f\n 31\n0.0\n"
                                    " 12\n%.4f\n 22\n%.4f\n 32\n0.0\n",
                                    h, lay, x + 9, y + 1, x + 11, y + 1, x + 10, y + 2);
                break;
            default:
                len = std::snprintf(buf, sizeof buf,
                                    "  0\nINSERT\n  5\n%lX\n100\nAcDbEntity\n  8\nL%d\n100\nAcDbBlockReference\n  2\nB\n"
                                    " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 50\n%ld.0\n",
                                    h, lay, x + 6, y + 1, i % 4 * 90);
                break;
        }
        s.append(buf, size_t(len));
    }
    s += "  0\nENDSEC\n  0\nEOF\n";
    return s;
}

}  // namespace dxfbench
