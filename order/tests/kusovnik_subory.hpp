#pragma once
// Bill files written at run time for the tests and the benchmarks of the
// bill readers, none of them kept in the repository: large CSV tables,
// workbooks whose few cells span a whole sheet, workbooks whose small
// archive expands into millions of characters or shared strings, a COBie
// handover workbook (a building model's facility sheets, which is no bill),
// and the 5,000 × 30 bill as xlsx and as its xls twin.
//
// Workbook packages too large to hold are streamed into the archive piece by
// piece (zip_source_function), so writing a 400-million-character workbook
// costs the writer no memory.

#include <xlsxwriter.h>
#include <zip.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "order/kusovnik_parser/parser/tests/xls_zapis.hpp"

namespace kusovnik_subory {

// One part of an archive: its name and its bytes, produced as `kusov`
// pieces (kus(0) … kus(kusov − 1)), so a part need not be held whole.
struct Cast {
    std::string meno;
    long long kusov = 1;
    std::function<QByteArray(long long)> kus;
};

inline Cast cela(std::string meno, QByteArray obsah) {
    return Cast{std::move(meno), 1, [obsah](long long) { return obsah; }};
}

namespace detail {

struct Prud {
    const Cast* cast = nullptr;
    long long i = 0;
    QByteArray buf;
    qsizetype off = 0;
    zip_error_t err{};
};

inline zip_int64_t citaj(void* ud, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    Prud* p = static_cast<Prud*>(ud);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        p->i = 0;
        p->buf.clear();
        p->off = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        zip_uint64_t n = 0;
        char* out = static_cast<char*>(data);
        while (n < len) {
            if (p->off >= p->buf.size()) {
                if (p->i >= p->cast->kusov) break;
                p->buf = p->cast->kus(p->i++);
                p->off = 0;
                continue;
            }
            const zip_uint64_t k = std::min<zip_uint64_t>(len - n, static_cast<zip_uint64_t>(p->buf.size() - p->off));
            std::memcpy(out + n, p->buf.constData() + p->off, k);
            n += k;
            p->off += static_cast<qsizetype>(k);
        }
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->mtime = 1700000000;
        st->valid |= ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&p->err, data, len);
    case ZIP_SOURCE_FREE: delete p; return 0;
    case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_READABLE;
    default: zip_error_set(&p->err, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

}  // namespace detail

// An archive of the given parts, compressed at zlib level `uroven`; false
// when it cannot be written.
inline bool zapis_zip(const QString& path, const std::vector<Cast>& casti, int uroven = 1) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const Cast& c : casti) {
        auto* p = new detail::Prud;
        p->cast = &c;
        zip_error_init(&p->err);
        zip_source_t* src = zip_source_function(z, detail::citaj, p);
        if (!src) {
            delete p;
            zip_discard(z);
            return false;
        }
        const zip_int64_t idx = zip_file_add(z, c.meno.c_str(), src, ZIP_FL_OVERWRITE);
        if (idx < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(uroven));
    }
    return zip_close(z) == 0;
}

// The parts of a one-sheet workbook around its sheet (and its shared strings).
inline std::vector<Cast> zosit(Cast harok, std::optional<Cast> retazce = std::nullopt) {
    const QByteArray typy =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "</Types>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
        "</Relationships>";
    const QByteArray kniha =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Kusovnik\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray kniha_rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "</Relationships>";
    std::vector<Cast> out{cela("[Content_Types].xml", typy), cela("_rels/.rels", rels), cela("xl/workbook.xml", kniha),
                          cela("xl/_rels/workbook.xml.rels", kniha_rels)};
    harok.meno = "xl/worksheets/sheet1.xml";
    out.push_back(std::move(harok));
    if (retazce) {
        retazce->meno = "xl/sharedStrings.xml";
        out.push_back(std::move(*retazce));
    }
    return out;
}

inline const QByteArray& hlava_harku() {
    static const QByteArray h =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    return h;
}
inline const QByteArray& pata_harku() {
    static const QByteArray p = "</sheetData></worksheet>";
    return p;
}

// A run of `n` letters "a", in pieces of at most a million.
inline QByteArray pismena(long long n) { return QByteArray(static_cast<qsizetype>(n), 'a'); }

// `n` letters a to z drawn from a fixed sequence (text that packs as text
// does, not as a run of one letter), in pieces of at most a million.
inline QByteArray nahodne_pismena(long long n, unsigned seed) {
    QByteArray b(static_cast<qsizetype>(n), 'a');
    unsigned x = seed * 2654435761u + 1u;
    for (char& c : b) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>('a' + (x >> 24) % 26);
    }
    return b;
}

// A sheet whose rows are `riadkov` header-and-bill rows and then `dlhych`
// inline-string cells of `znakov` characters each, one per row (the text
// written in pieces of a million characters).
inline Cast harok_s_dlhymi(long long dlhych, long long znakov, bool nahodne = false) {
    const long long kusy_na_bunku = (znakov + 999999) / 1000000;
    const long long kusov = 2 + dlhych * (kusy_na_bunku + 2);
    return Cast{"", kusov, [=](long long i) -> QByteArray {
                    if (i == 0)
                        return hlava_harku() +
                               "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Pos.</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>Profil</t></is></c>"
                               "<c r=\"C1\" t=\"inlineStr\"><is><t>L\xC3\xA4nge</t></is></c><c r=\"D1\" t=\"inlineStr\"><is><t>St\xC3\xBC" "ck</t></is></c></row>"
                               "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"inlineStr\"><is><t>HEA 160</t></is></c><c r=\"C2\"><v>6000</v></c>"
                               "<c r=\"D2\"><v>2</v></c></row>";
                    if (i == kusov - 1) return pata_harku();
                    const long long k = i - 1, bunka = k / (kusy_na_bunku + 2), cast = k % (kusy_na_bunku + 2);
                    const long long riadok = 3 + bunka;
                    if (cast == 0)
                        return QStringLiteral("<row r=\"%1\"><c r=\"E%1\" t=\"inlineStr\"><is><t>").arg(riadok).toLatin1();
                    if (cast == kusy_na_bunku + 1) return "</t></is></c></row>";
                    const long long n = std::min<long long>(1000000, znakov - (cast - 1) * 1000000);
                    return nahodne ? nahodne_pismena(n, static_cast<unsigned>(i)) : pismena(n);
                }};
}

// A workbook of one inline-string cell of `znakov` characters (letters that
// pack as text does) below a bill row.
inline bool xlsx_dlha_bunka(const QString& path, long long znakov) {
    return zapis_zip(path, zosit(harok_s_dlhymi(1, znakov, true)));
}

// A workbook of `buniek` cells of `znakov` characters each below a bill row.
inline bool xlsx_vela_textu(const QString& path, long long buniek, long long znakov) {
    return zapis_zip(path, zosit(harok_s_dlhymi(buniek, znakov)));
}

// A workbook whose shared-string table holds `n` entries of one character
// each, and a sheet that names the first of them once.
inline bool xlsx_vela_retazcov(const QString& path, long long n) {
    Cast harok{"", 1, [](long long) {
                   return hlava_harku() + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>" + pata_harku();
               }};
    const long long blok = 100000;
    const long long kusov = 2 + (n + blok - 1) / blok;
    Cast retazce{"", kusov, [=](long long i) -> QByteArray {
                     if (i == 0)
                         return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                               "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"%1\" uniqueCount=\"%1\">")
                             .arg(n)
                             .toLatin1();
                     if (i == kusov - 1) return "</sst>";
                     const long long od = (i - 1) * blok, po = std::min(n, od + blok);
                     QByteArray b;
                     b.reserve(static_cast<qsizetype>((po - od) * 16));
                     for (long long k = od; k < po; ++k) b += "<si><t>x</t></si>";
                     return b;
                 }};
    return zapis_zip(path, zosit(std::move(harok), std::move(retazce)));
}

// A workbook whose shared-string table holds one string of `znakov`
// characters, named by `buniek` cells of column A below a bill row.
inline bool xlsx_jeden_retazec(const QString& path, long long znakov, long long buniek) {
    Cast harok{"", 2 + buniek, [=](long long i) -> QByteArray {
                   if (i == 0)
                       return hlava_harku() +
                              "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Pos.</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>Profil</t></is></c>"
                              "<c r=\"C1\" t=\"inlineStr\"><is><t>L\xC3\xA4nge</t></is></c></row>";
                   if (i == 1 + buniek) return pata_harku();
                   return QStringLiteral("<row r=\"%1\"><c r=\"D%1\" t=\"s\"><v>0</v></c></row>").arg(i + 1).toLatin1();
               }};
    Cast retazce = cela("", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"1\" uniqueCount=\"1\"><si><t>" +
                                pismena(znakov) + "</t></si></sst>");
    return zapis_zip(path, zosit(std::move(harok), std::move(retazce)));
}

// A workbook whose only two values stand in XFD1 and A1220 (20 million cells
// in their range), written by libxlsxwriter.
inline bool xlsx_riedky(const QString& path) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Hárok1");
    worksheet_write_number(ws, 0, 16383, 1, nullptr);
    worksheet_write_string(ws, 1219, 0, "koniec", nullptr);
    return workbook_close(wb) == LXW_NO_ERROR;
}

// An xls workbook whose only value stands in IV65536 (row 65535, column 255).
inline QByteArray xls_riedky() {
    using namespace xls_zapis;
    return compound(QStringLiteral("Workbook"), biff(true, {XlsSheet{QStringLiteral("Sheet1"), 0, number(65535, 255, 1.0)}}, {}));
}

// A CSV bill of `n` part rows as a CAD export writes it (about 33 bytes a
// row): position, section, length, count, grade, weight.
inline bool csv_kusovnik(const QString& path, long long n) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    static const char* prof[] = {"IPE200", "HEA160", "L50x5", "FL10x100", "RHS100x50x4"};
    QByteArray b = "Pos;Profil;Länge;Stück;Güte;Gewicht\n";
    for (long long i = 1; i <= n; ++i) {
        b += "P" + QByteArray::number(i) + ';' + prof[i % 5] + ';' + QByteArray::number(1000 + i % 5000) + ';' +
             QByteArray::number(1 + i % 4) + ";S235JR;" + QByteArray::number(10 + i % 90) + ",5\n";
        if (b.size() > (1 << 20)) {
            if (f.write(b) != b.size()) return false;
            b.clear();
        }
    }
    return f.write(b) == b.size();
}

// The 5,000 × 30 bill of the speed comparison: position, section, length,
// count, weight and grade, then 24 columns of notes.
inline bool xlsx_5000x30(const QString& path, int n = 5000) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Parts");
    const char* h[] = {"Pos.", "Profil", "Länge", "Stück", "Gewicht", "Güte"};
    for (int c = 0; c < 30; ++c) worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), c < 6 ? h[c] : "Info", nullptr);
    const char* prof[] = {"HEA 160", "IPE 200", "L 50x5", "FL 10x100", "RHS 100x50x4"};
    for (int r = 1; r <= n; ++r) {
        const lxw_row_t row = static_cast<lxw_row_t>(r);
        worksheet_write_number(ws, row, 0, r, nullptr);
        worksheet_write_string(ws, row, 1, prof[r % 5], nullptr);
        worksheet_write_number(ws, row, 2, 1000 + r % 900, nullptr);
        worksheet_write_number(ws, row, 3, 1 + r % 4, nullptr);
        worksheet_write_number(ws, row, 4, 12.5, nullptr);
        worksheet_write_string(ws, row, 5, "S235JR", nullptr);
        for (int c = 6; c < 30; ++c) worksheet_write_string(ws, row, static_cast<lxw_col_t>(c), "x", nullptr);
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

// The same bill as an xls workbook (BIFF8: shared strings, numbers).
inline QByteArray xls_5000x30(int n = 5000) {
    using namespace xls_zapis;
    std::vector<QString> texty{QStringLiteral("Pos."), QStringLiteral("Profil"), QString::fromUtf8("Länge"), QString::fromUtf8("Stück"),
                               QStringLiteral("Gewicht"), QString::fromUtf8("Güte"), QStringLiteral("Info"),
                               QStringLiteral("HEA 160"), QStringLiteral("IPE 200"), QStringLiteral("L 50x5"),
                               QStringLiteral("FL 10x100"), QStringLiteral("RHS 100x50x4"), QStringLiteral("S235JR"), QStringLiteral("x")};
    QByteArray cells;
    uint32_t refs = 0;
    for (int c = 0; c < 30; ++c, ++refs) cells += labelsst(0, c, c < 6 ? static_cast<uint32_t>(c) : 6u);
    for (int r = 1; r <= n; ++r) {
        cells += number(r, 0, r);
        cells += labelsst(r, 1, 7 + static_cast<uint32_t>(r % 5));
        cells += number(r, 2, 1000 + r % 900);
        cells += number(r, 3, 1 + r % 4);
        cells += number(r, 4, 12.5);
        cells += labelsst(r, 5, 12);
        for (int c = 6; c < 30; ++c) cells += labelsst(r, c, 13);
        refs += 26;
    }
    return compound(QStringLiteral("Workbook"), biff(true, {XlsSheet{QStringLiteral("Parts"), 0, cells}}, sst(texty, refs)));
}

inline bool zapis(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A COBie handover workbook of a small steel building: the facility sheets
// a building model exports (contacts, floors, spaces, types, components,
// systems, documents, attributes, coordinates), with a Type sheet of 65
// section types carrying nominal lengths, sizes and grades, and no part
// marks or piece counts anywhere.
inline bool cobie(const QString& path) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb) return false;
    auto harok = [&](const char* meno, std::vector<const char*> stlpce, int riadkov,
                     const std::function<std::string(int r, int c)>& hodnota) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, meno);
        for (size_t c = 0; c < stlpce.size(); ++c) worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), stlpce[c], nullptr);
        for (int r = 1; r <= riadkov; ++r)
            for (size_t c = 0; c < stlpce.size(); ++c) {
                const std::string v = hodnota(r, static_cast<int>(c));
                if (v.empty()) continue;
                char* end = nullptr;
                const double x = std::strtod(v.c_str(), &end);
                if (end && *end == '\0') worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), x, nullptr);
                else worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), v.c_str(), nullptr);
            }
    };
    const std::string kto = "model@example.com", kedy = "2024-03-01T10:00:00";
    const char* sekcie[] = {"HEA200", "HEB300", "IPE240", "UPN160", "L80x8", "RHS120x80x5", "CHS114.3x4", "PL10*200"};
    harok("Instruction", {"Name", "Description"}, 12, [](int r, int c) { return c == 0 ? "Step " + std::to_string(r) : "Fill in the sheets in order"; });
    harok("Contact", {"Email", "CreatedBy", "CreatedOn", "Category", "Company", "Phone", "ExtSystem", "ExtObject", "ExtIdentifier",
                      "Department", "OrganizationCode", "GivenName", "FamilyName", "Street", "PostalBox", "Town", "StateRegion",
                      "PostalCode", "Country"},
          5, [&](int r, int c) -> std::string {
              switch (c) {
              case 0: return "person" + std::to_string(r) + "@example.com";
              case 1: return kto;
              case 2: return kedy;
              case 3: return "Designer";
              case 4: return "Steel Works Ltd";
              case 5: return "+421 2 1234 56" + std::to_string(r);
              default: return c % 3 == 0 ? "n/a" : "";
              }
          });
    harok("Facility", {"Name", "CreatedBy", "CreatedOn", "Category", "ProjectName", "SiteName", "LinearUnits", "AreaUnits",
                       "VolumeUnits", "CurrencyUnit", "AreaMeasurement", "ExternalSystem", "ExternalProjectObject",
                       "ExternalProjectIdentifier", "ExternalSiteObject", "ExternalSiteIdentifier", "ExternalFacilityObject",
                       "ExternalFacilityIdentifier", "Description", "ProjectDescription", "SiteDescription", "Phase"},
          1, [&](int, int c) -> std::string {
              const char* v[] = {"Hall A", kto.c_str(), kedy.c_str(), "Industrial", "Hall A extension", "Site 1", "millimeters",
                                 "square meters", "cubic meters", "EUR", "Gross", "Tekla Structures", "IfcProject",
                                 "2x4Ab", "IfcSite", "3c5Df", "IfcBuilding", "1a2Bc", "Steel hall", "Extension", "Plot", "Construction"};
              return v[c];
          });
    harok("Floor", {"Name", "CreatedBy", "CreatedOn", "Category", "ExtSystem", "ExtObject", "ExtIdentifier", "Description",
                    "Elevation", "Height"},
          4, [&](int r, int c) -> std::string {
              switch (c) {
              case 0: return "Level " + std::to_string(r);
              case 1: return kto;
              case 2: return kedy;
              case 3: return "Floor";
              case 8: return std::to_string(r * 4500);
              case 9: return "4500";
              default: return "IfcBuildingStorey";
              }
          });
    harok("Space", {"Name", "CreatedBy", "CreatedOn", "Category", "FloorName", "Description", "ExtSystem", "ExtObject",
                    "ExtIdentifier", "RoomTag", "UsableHeight", "GrossArea", "NetArea"},
          60, [&](int r, int c) -> std::string {
              switch (c) {
              case 0: return "Room " + std::to_string(100 + r);
              case 1: return kto;
              case 2: return kedy;
              case 3: return "Storage";
              case 4: return "Level " + std::to_string(1 + r % 4);
              case 5: return "Storage room with a crane runway";
              case 10: return "4200";
              case 11: return std::to_string(20 + r % 30) + ".5";
              case 12: return std::to_string(18 + r % 30) + ".25";
              default: return "IfcSpace";
              }
          });
    harok("Zone", {"Name", "CreatedBy", "CreatedOn", "Category", "SpaceNames", "ExtSystem", "ExtObject", "ExtIdentifier", "Description"},
          5, [&](int r, int c) -> std::string { return c == 0 ? "Zone " + std::to_string(r) : (c == 1 ? kto : "Fire zone"); });
    harok("Type", {"Name", "CreatedBy", "CreatedOn", "Category", "Description", "AssetType", "Manufacturer", "ModelNumber",
                   "WarrantyGuarantorParts", "WarrantyDurationParts", "WarrantyGuarantorLabor", "WarrantyDurationLabor",
                   "WarrantyDurationUnit", "ExtSystem", "ExtObject", "ExtIdentifier", "ReplacementCost", "ExpectedLife",
                   "DurationUnit", "WarrantyDescription", "NominalLength", "NominalWidth", "NominalHeight", "ModelReference",
                   "Shape", "Size", "Color", "Finish", "Grade", "Material", "Constituents", "Features", "AccessibilityPerformance",
                   "CodePerformance", "SustainabilityPerformance"},
          65, [&](int r, int c) -> std::string {
              const std::string s = sekcie[r % 8];
              switch (c) {
              case 0: return "Steel member " + s + " type " + std::to_string(r);
              case 1: return kto;
              case 2: return kedy;
              case 3: return "Structural Framing";
              case 4: return "Rolled steel section " + s;
              case 5: return "Fixed";
              case 6: return "Steel Works Ltd";
              case 9: return "10";
              case 12: return "year";
              case 13: return "Tekla Structures";
              case 14: return "IfcBeamType";
              case 15: return "0" + std::to_string(1000 + r);
              case 16: return std::to_string(100 + r * 7);
              case 17: return "50";
              case 18: return "year";
              case 20: return std::to_string(3000 + (r % 12) * 500);
              case 21: return std::to_string(100 + r % 5 * 20);
              case 22: return std::to_string(200 + r % 5 * 20);
              case 24: return "I";
              case 25: return s;
              case 26: return "grey";
              case 27: return "hot-dip galvanised";
              case 28: return "S355J2";
              case 29: return "Steel";
              default: return "";
              }
          });
    harok("Component", {"Name", "CreatedBy", "CreatedOn", "TypeName", "Space", "Description", "ExtSystem", "ExtObject",
                        "ExtIdentifier", "SerialNumber", "InstallationDate", "WarrantyStartDate", "TagNumber", "BarCode",
                        "AssetIdentifier"},
          2000, [&](int r, int c) -> std::string {
              switch (c) {
              case 0: return "Member " + std::to_string(r);
              case 1: return kto;
              case 2: return kedy;
              case 3: return std::string("Steel member ") + sekcie[r % 8] + " type " + std::to_string(1 + r % 65);
              case 4: return "Room " + std::to_string(101 + r % 60);
              case 5: return "Beam of grid line " + std::to_string(1 + r % 20);
              case 6: return "Tekla Structures";
              case 7: return "IfcBeam";
              case 8: return "2Hx" + std::to_string(100000 + r);
              case 10: return kedy;
              case 12: return "B-" + std::to_string(r);
              default: return "";
              }
          });
    harok("System", {"Name", "CreatedBy", "CreatedOn", "Category", "ComponentNames", "ExtSystem", "ExtObject", "ExtIdentifier",
                     "Description"},
          10, [&](int r, int c) -> std::string { return c == 0 ? "Frame " + std::to_string(r) : (c == 1 ? kto : "Portal frame"); });
    for (const char* prazdny : {"Assembly", "Connection", "Spare", "Resource", "Job", "Impact", "Issue"})
        harok(prazdny, {"Name", "CreatedBy", "CreatedOn", "Category", "Description"}, 0, [](int, int) { return std::string(); });
    harok("Document", {"Name", "CreatedBy", "CreatedOn", "Category", "ApprovalBy", "Stage", "SheetName", "RowName", "Directory",
                       "File", "ExtSystem", "ExtObject", "ExtIdentifier", "Description", "Reference"},
          20, [&](int r, int c) -> std::string {
              switch (c) {
              case 0: return "Drawing " + std::to_string(r);
              case 1: return kto;
              case 2: return kedy;
              case 3: return "Shop drawing";
              case 6: return "Type";
              case 7: return std::string("Steel member ") + sekcie[r % 8] + " type " + std::to_string(r);
              case 9: return "D" + std::to_string(r) + ".pdf";
              default: return "";
              }
          });
    harok("Attribute", {"Name", "CreatedBy", "CreatedOn", "Category", "SheetName", "RowName", "Value", "Unit", "ExtSystem",
                        "ExtObject", "ExtIdentifier", "Description", "AllowedValues"},
          20000, [&](int r, int c) -> std::string {
              const char* mena[] = {"Length", "Weight", "Profile", "Material", "Finish", "Camber", "Phase", "Lot"};
              const int k = r % 8;
              switch (c) {
              case 0: return mena[k];
              case 1: return kto;
              case 2: return kedy;
              case 3: return "Submitted";
              case 4: return "Component";
              case 5: return "Member " + std::to_string(1 + r / 8);
              case 6:
                  switch (k) {
                  case 0: return std::to_string(3000 + r % 12 * 500);
                  case 1: return std::to_string(100 + r % 300) + ".5";
                  case 2: return sekcie[r % 8];
                  case 3: return "S355J2";
                  default: return "value " + std::to_string(r % 17);
                  }
              case 7: return k == 0 ? "mm" : (k == 1 ? "kg" : "");
              case 8: return "Tekla Structures";
              case 11: return std::string("Property ") + mena[k] + " of the member";
              default: return "";
              }
          });
    harok("Coordinate", {"Name", "CreatedBy", "CreatedOn", "Category", "SheetName", "RowName", "CoordinateXAxis",
                         "CoordinateYAxis", "CoordinateZAxis", "ExtSystem", "ExtObject", "ExtIdentifier", "ClockwiseRotation",
                         "ElevationalRotation", "YawRotation"},
          2000, [&](int r, int c) -> std::string {
              switch (c) {
              case 0: return "Member " + std::to_string(r) + " point";
              case 1: return kto;
              case 2: return kedy;
              case 3: return "point";
              case 4: return "Component";
              case 5: return "Member " + std::to_string(r);
              case 6: return std::to_string(r * 37 % 60000) + ".0";
              case 7: return std::to_string(r * 53 % 24000) + ".0";
              case 8: return std::to_string(r % 4 * 4500) + ".0";
              case 9: return "Tekla Structures";
              default: return "0";
              }
          });
    harok("PickLists", {"ApprovalBy", "AreaUnit", "AssetType", "Category-Facility", "Category-Space", "Category-Element",
                        "Category-Product", "CoordinateSheet", "ConnectionType", "CoordinateType", "DocumentType", "DurationUnit"},
          200, [](int r, int c) { return "Choice " + std::to_string(c) + "." + std::to_string(r); });
    return workbook_close(wb) == LXW_NO_ERROR;
}

}  // namespace kusovnik_subory
