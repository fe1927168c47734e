// Element queries, the spatial tree, part kinds and property rows of IFC
// models.

#include <gtest/gtest.h>

#include "testsupport/fixtures.hpp"
#include "viewer/model3d/ifc_diely.hpp"
#include "viewer/model3d/ifc_dotazy.hpp"
#include "viewer/model3d/tests/ifc_support.hpp"

namespace m3 = viewer::model3d;
using m3::Json;
using m3dtest::ifc_model;

namespace {

// The whole text has to read as one number: outer spaces, U+00A0 included, are dropped, while a
// tail as in "1e", a decimal comma, "nan", "inf" and the overflowing "1e400" give no value. The
// values are compared exactly, without a tolerance.
TEST(IfcHodnoty, NumbersInTextAndEmptiness) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5},  {" 245.5 ", 245.5}, {"+3", 3.0},      {"-.5", -0.5},      {"5.", 5.0},
        {"1e3", 1000.0}, {"2.5E-2", 0.025},  {"12,5", {}},     {"", {}},           {"   ", {}},
        {"nan", {}},     {"inf", {}},        {"1_000", {}},    {"1e400", {}},      {"M20", {}},
        {"1e", {}},      {".", {}},          {"\u00a016\u00a0", 16.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(m3::cislo_z_textu(c.text), c.value);
    }
    // Zero and false count as empty just like null, "" and empty containers, so a lookup that
    // skips empty values passes over a stored 0.
    for (const Json& v : {Json(), Json(""), Json(0), Json(0.0), Json(false), Json::array(), Json::object()})
        EXPECT_TRUE(m3::je_prazdna(v)) << v.dump();
    // A single space is not empty, and neither is an array that holds a 0. The mark search below
    // depends on the first: a value of spaces ends it.
    for (const Json& v : {Json(" "), Json(-1), Json(0.1), Json(true), Json::array({0})})
        EXPECT_FALSE(m3::je_prazdna(v)) << v.dump();
    // The text keeps the JSON type visible: a real has its ".0", an integer has none, and a
    // boolean is spelled with a capital.
    EXPECT_EQ(m3::text_hodnoty(Json(12.0)), "12.0");
    EXPECT_EQ(m3::text_hodnoty(Json(7)), "7");
    EXPECT_EQ(m3::text_hodnoty(Json(true)), "True");
}

TEST(IfcMatrix, SixteenTwelveAndOtherCounts) {
    // Column by column with translation (10, 20, 30): returned transposed.
    const std::vector<double> stlpce = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    // Read as rows, the last four numbers (10, 20, 30, 1) are no affine bottom row; read as
    // columns, the bottom row is (0, 0, 0, 1). So the input is transposed and the translation
    // lands at 3, 7 and 11, the last column of a row-major result.
    const m3::Mat4 a = m3::ifc_matrix(stlpce);
    EXPECT_EQ(a[3], 10.0);
    EXPECT_EQ(a[7], 20.0);
    EXPECT_EQ(a[11], 30.0);
    EXPECT_EQ(a[12], 0.0);
    EXPECT_EQ(a[15], 1.0);
    // Neither reading affine: row order.
    std::vector<double> zle(16);
    // The numbers 2 to 17 give the bottom row (14, 15, 16, 17) in one reading and (5, 9, 13, 17)
    // in the other. With no affine reading to choose, the input comes back unchanged.
    for (int i = 0; i < 16; ++i) zle[i] = i + 2.0;
    const m3::Mat4 b = m3::ifc_matrix(zle);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(b[i], zle[i]);
    // Affine without translation passes both tests: row order wins.
    const std::vector<double> rot = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The transposed reading would have +1 at index 1, so the sign tells which order was taken.
    EXPECT_EQ(m3::ifc_matrix(rot)[1], -1.0);
    // The bottom row tolerance: 1e-6 absolute, 1.1e-5 on the last entry.
    std::vector<double> skoro = stlpce;
    // The error of 1.05e-5 lies just inside the 1.1e-5 limit. If the column reading were refused
    // here, the input would stay in row order and element 3 would be 0 instead of 10.
    skoro[15] = 1.0 + 1.05e-5;  // the row reading still has (10, 20, 30, 1+) below
    EXPECT_EQ(m3::ifc_matrix(skoro)[3], 10.0);
    const std::vector<double> dvanast = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const m3::Mat4 c = m3::ifc_matrix(dvanast);
    // Twelve numbers are three rows of four; they are kept in order and the bottom row (0, 0, 0,
    // 1) is added.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(c[i], dvanast[i]);
    EXPECT_EQ(c[12], 0.0);
    EXPECT_EQ(c[15], 1.0);
    // A count other than 12 or 16 gives the identity matrix, not an exception.
    EXPECT_EQ(m3::ifc_matrix(std::vector<double>{1, 2, 3}), m3::jednotkova());

    // A shape of the iterator: its matrix is column-major storage.
    ifc::IteratorShape shape;
    // Elements are set by (row, column), and (r, c) has to come out at index 4 * r + c: (0, 3) at
    // 3, (1, 3) at 7. The off-diagonal 0.25 at (0, 1) would turn up at index 4 if the storage
    // order were mixed up.
    shape.matrix(0, 3) = 1.5;
    shape.matrix(1, 3) = -2.0;
    shape.matrix(0, 1) = 0.25;
    const m3::Mat4 d = m3::ifc_matrix(shape);
    EXPECT_EQ(d[3], 1.5);
    EXPECT_EQ(d[7], -2.0);
    EXPECT_EQ(d[1], 0.25);
}

TEST(IfcQueries, SteelAssemblyParentsSetsMaterialsProfilesAssembly) {
    // The queries return pointers to entities of the model, and the checks compare addresses, so f
    // has to live as long as the references taken from it.
    auto f = ifc_model(testsupport::ifc_models::ocelovy_model());
    const ifc::Entity& beam = f->by_id(50);
    const ifc::Entity& plate = f->by_id(51);
    const ifc::Entity& assembly = f->by_id(40);

    // Aggregation wins over containment; the assembly's parent is its storey.
    EXPECT_EQ(m3::ifc_parent(plate), &assembly);
    EXPECT_EQ(m3::ifc_parent(assembly), &f->by_id(32));
    // An entity with no parent gives nullptr, which is how a walk up the chain ends.
    EXPECT_EQ(m3::ifc_parent(f->by_id(1)), nullptr);

    // Own sets only; the quantity set is never read; two sets of one name:
    // the later one replaces the earlier.
    const Json psets = m3::ifc_pset_map(beam);
    EXPECT_EQ(psets.size(), 3u);
    EXPECT_FALSE(psets.contains("BaseQuantities"));
    EXPECT_EQ(psets["Tekla Common"]["Part mark"], "P12");
    EXPECT_EQ(psets["Tekla Common"]["Phase"], 1);
    // psets is const, and operator[] on a const Json requires the key to exist, so a key that may
    // be absent is checked with contains().
    EXPECT_FALSE(psets["Tekla Common"].contains("Bottom elevation"));  // no nominal value
    // Json compares 6000 and 6000.0 as equal, so the number type needs a check of its own.
    EXPECT_TRUE(psets["Tekla Quantity"]["Length"].is_number_float());  // a length measure is real
    EXPECT_TRUE(m3::ifc_pset_map(f->by_id(1)).empty());

    EXPECT_EQ(m3::ifc_material(beam), "S355J2");
    // A material given through a layer set usage yields an empty name, not the name of some layer.
    EXPECT_EQ(m3::ifc_material(plate), "");  // layer set usage

    EXPECT_EQ(m3::ifc_profile_def(beam), &f->by_id(54));
    // An element without a profile gives nullptr; the name and dimension functions accept it, so
    // their calls can be chained without a check.
    EXPECT_EQ(m3::ifc_profile_def(assembly), nullptr);
    EXPECT_EQ(m3::ifc_profile_name(m3::ifc_profile_def(beam)), "I300x150");
    EXPECT_EQ(m3::ifc_profile_dims(m3::ifc_profile_def(beam)),
              Json::parse(R"({"h":300.0,"b":150.0,"tw":7.1,"tf":10.7,"r":15.0})"));

    EXPECT_EQ(m3::ifc_assembly_obj(beam), &assembly);
    EXPECT_EQ(m3::ifc_assembly(plate), std::optional<std::string>("0asm"));
    // The search starts above the element: an assembly is not its own assembly, and its parent
    // here is a storey.
    EXPECT_EQ(m3::ifc_assembly(assembly), std::nullopt);
    // "Assembly/Cast unit Mark" empty, "Assembly mark" A12.
    EXPECT_EQ(m3::ifc_assembly_mark(&assembly), "A12");
    EXPECT_EQ(m3::ifc_assembly_mark(nullptr), "");
    // "12,5" as text is skipped, the real 12.5 of the next key counts.
    EXPECT_EQ(m3::ifc_assembly_weight(&assembly), 12.5);
    // With no assembly the weight is nullopt, not 0, so an unknown weight stays distinct from a
    // weight of zero.
    EXPECT_EQ(m3::ifc_assembly_weight(nullptr), std::nullopt);
}

TEST(IfcQueries, AssemblyMarkAndWeightSources) {
    // Builds a model of one assembly and returns its mark and weight. The tag is pasted in as raw
    // STEP text, so the caller supplies the quotes, or $ for no value; props lists the instances
    // that go into the property set.
    auto mark_weight = [](const std::string& tag, const std::string& props) {
        std::string data = "#40=IFCELEMENTASSEMBLY('0asm',$,'A',$,$,$,$," + tag + ",.FACTORY.,.NOTDEFINED.);\n";
        // Without properties no set is written at all, so the mark can come only from the Tag.
        if (!props.empty())
            data += "#94=IFCPROPERTYSET('ps',$,'Tekla Assembly',$,(" + props + "));\n"
                    "#95=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#40),#94);\n";
        // These seven properties are in each model, but they count only when props links them into
        // the set.
        data += "#1=IFCPROPERTYSINGLEVALUE('Assembly/Cast unit Mark',$,IFCLABEL('  '),$);\n"
                "#2=IFCPROPERTYSINGLEVALUE('Assembly mark',$,IFCLABEL('A9'),$);\n"
                "#3=IFCPROPERTYSINGLEVALUE('Cast unit Mark',$,IFCINTEGER(5),$);\n"
                "#4=IFCPROPERTYSINGLEVALUE('Assembly/Cast unit weight',$,IFCLABEL('12,5'),$);\n"
                "#5=IFCPROPERTYSINGLEVALUE('Assembly weight',$,IFCBOOLEAN(.T.),$);\n"
                "#6=IFCPROPERTYSINGLEVALUE('Assembly weight',$,IFCLABEL(' 80.25 '),$);\n"
                "#7=IFCPROPERTYSINGLEVALUE('Assembly mark',$,IFCREAL(0.),$);\n";
        auto f = ifc_model(data);
        return std::make_pair(m3::ifc_assembly_mark(&f->by_id(40)), m3::ifc_assembly_weight(&f->by_id(40)));
    };
    // With "#1,#2" the two spaces are not empty, so the search stops there and trimming leaves "":
    // neither A9 nor the Tag T is used. With "#7,#3" the real 0 is empty, the search goes on, and
    // the integer 5 becomes "5". With "#4,#6" the text "12,5" is no number and is skipped, then "
    // 80.25 " is trimmed and read as 80.25.
    struct Case {
        const char* what;
        std::string tag, props;
        std::string mark;
        std::optional<double> weight;
    } cases[] = {
        {"no set: the Tag, trimmed", "' 7 '", "", "7", std::nullopt},
        {"spaces only end the search", "'T'", "#1,#2", "", std::nullopt},
        {"a zero is empty, the next key counts", "'T'", "#7,#3", "5", std::nullopt},
        {"only a decimal comma: no weight", "$", "#4", "", std::nullopt},
        {"a boolean is no weight", "$", "#5", "", std::nullopt},
        {"numeric text is a weight", "$", "#4,#6", "", 80.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [mark, weight] = mark_weight(c.tag, c.props);
        EXPECT_EQ(mark, c.mark);
        EXPECT_EQ(weight, c.weight);
    }
}

TEST(IfcQueries, ProfileNamesAndDimensions) {
    auto f = ifc_model(R"(#56=IFCAXIS2PLACEMENT2D(#57,$);
#57=IFCCARTESIANPOINT((0.,0.));
#1=IFCISHAPEPROFILEDEF(.AREA.,$,#56,150.,300.,7.1,10.7,$);
#2=IFCLSHAPEPROFILEDEF(.AREA.,$,#56,100.,$,10.,$,$,$,$,$);
#3=IFCLSHAPEPROFILEDEF(.AREA.,$,#56,100.,50.,8.,12.,$,$,$,$);
#4=IFCRECTANGLEPROFILEDEF(.AREA.,$,#56,200.,12.5);
#5=IFCCIRCLEPROFILEDEF(.AREA.,$,#56,10.);
#6=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,#56,84.15,4.);
#7=IFCCIRCLEPROFILEDEF(.AREA.,$,#56,$);
#8=IFCRECTANGLEPROFILEDEF(.AREA.,'  HEA200 ',#56,200.,10.);
#9=IFCTSHAPEPROFILEDEF(.AREA.,$,#56,100.,100.,10.,10.,$,$,$,$,$,$,$);
#10=IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,#56,1234567.,100.,5.,$,$);
)");
    // Number 2 lacks its width: the dimensions hold a null for it, but no name is built. Number 7
    // lacks its radius, the one measure it has, and gives an empty object. Number 8 has a name of
    // its own, returned with its spaces. Number 10 shows that a built name rounds to six
    // significant digits while the dimensions keep 1234567.
    struct Case {
        int id;
        const char* name;
        const char* dims;
    } cases[] = {
        {1, "I300x150", R"({"h":300.0,"b":150.0,"tw":7.1,"tf":10.7,"r":null})"},
        {2, "", R"({"h":100.0,"b":null,"t":10.0,"r":null})"},
        {3, "L100x50x8", R"({"h":100.0,"b":50.0,"t":8.0,"r":12.0})"},
        {4, "REC200x12.5", R"({"x":200.0,"y":12.5})"},
        {5, "R20", R"({"d":20.0})"},
        {6, "R168.3", R"({"d":168.3})"},
        {7, "", R"({})"},
        {8, "  HEA200 ", R"({"x":200.0,"y":10.0})"},
        {9, "", R"({})"},
        {10, "REC1.23457e+06x100", R"({"x":1234567.0,"y":100.0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m3::ifc_profile_name(&f->by_id(c.id)), c.name);
        EXPECT_EQ(m3::ifc_profile_dims(&f->by_id(c.id)), Json::parse(c.dims));
    }
    EXPECT_EQ(m3::ifc_profile_name(nullptr), "");
    EXPECT_TRUE(m3::ifc_profile_dims(nullptr).empty());
}

TEST(IfcTree, SpatialTreeOfTheSteelAssembly) {
    auto f = ifc_model(testsupport::ifc_models::ocelovy_model());
    const ifc::Entity* beam = &f->by_id(50);
    const ifc::Entity* plate = &f->by_id(51);
    // The beam is passed twice and must yield one node. The seven nodes are the project, site,
    // building, storey, assembly, beam and plate; the plate adds just itself, since its ancestors
    // already exist.
    const m3::StromIfc s = m3::build_ifc_tree({beam, plate, beam});
    // Beam, its chain up to the project, then the plate under the assembly.
    ASSERT_EQ(s.uzly.size(), 7u);
    ASSERT_EQ(s.korene.size(), 1u);
    // strom_json() puts the roots under an extra node "root"; that node is not counted in uzly.
    // The references below point into strom, so it has to stay alive.
    const Json strom = s.strom_json();
    EXPECT_EQ(strom["id"], "root");
    const Json& project = strom["deti"][0];
    EXPECT_EQ(project["id"], "0proj");
    EXPECT_EQ(project["typ"], "IfcProject");
    EXPECT_TRUE(project["rodic"].is_null());
    const Json& building = project["deti"][0]["deti"][0];
    EXPECT_EQ(building["meno"], "IfcBuilding");  // unnamed: its type
    EXPECT_EQ(building["rodic"], "0site");
    const Json& assembly = building["deti"][0]["deti"][0];
    EXPECT_EQ(assembly["id"], "0asm");
    ASSERT_EQ(assembly["deti"].size(), 2u);
    EXPECT_EQ(assembly["deti"][0]["id"], "0beam");
    EXPECT_EQ(assembly["deti"][1]["id"], "0plate");
    EXPECT_EQ(assembly["deti"][1]["rodic"], "0asm");
    // The keys are read by iteration to check their order, which is not alphabetical. A Json type
    // that sorts its keys would fail here.
    EXPECT_EQ(std::vector<std::string>({"id", "meno", "typ", "deti", "rodic"}),
              [&] {
                  std::vector<std::string> keys;
                  for (auto it = assembly.begin(); it != assembly.end(); ++it) keys.push_back(it.key());
                  return keys;
              }());
    // A node names its parent by id, not by index, so the parent can be passed to najdi() again.
    EXPECT_EQ(s.najdi("0plate")->rodic, std::optional<std::string>("0asm"));
}

TEST(IfcTree, IdsOrderLoopsAndOrphans) {
    auto f = ifc_model(R"(#1=IFCBUILDINGSTOREY('0stor',$,'S',$,$,$,$,$,.ELEMENT.,0.);
#2=IFCBEAM('',$,'',$,$,$,$,$);
#3=IFCBEAM('0b2',$,'B2',$,$,$,$,$);
#4=IFCRELCONTAINEDINSPATIALSTRUCTURE('r',$,$,$,(#2,#3),#1);
#5=IFCMEMBER('0orphan',$,'M',$,$,$,$,$);
#6=IFCELEMENTASSEMBLY('0a',$,'A',$,$,$,$,$,.FACTORY.,.NOTDEFINED.);
#7=IFCELEMENTASSEMBLY('0b',$,'B',$,$,$,$,$,.FACTORY.,.NOTDEFINED.);
#8=IFCRELAGGREGATES('r2',$,$,$,#6,(#7));
#9=IFCRELAGGREGATES('r3',$,$,$,#7,(#6));
#10=IFCPLATE('0p',$,'P',$,$,$,$,$);
#11=IFCRELAGGREGATES('r4',$,$,$,#7,(#10));
)");
    // The relation lists #2 before #3, but the call passes #3 first, and the order of the call
    // decides the order of the children. The plate comes last and brings in the pair of looping
    // assemblies.
    const m3::StromIfc s = m3::build_ifc_tree({&f->by_id(3), &f->by_id(2), &f->by_id(5), &f->by_id(10)});
    const Json korene = s.korene_json();
    ASSERT_EQ(korene.size(), 3u);
    // The storey holds both beams in the order passed; the unnamed beam is
    // "_2" named by its type.
    EXPECT_EQ(korene[0]["id"], "0stor");
    ASSERT_EQ(korene[0]["deti"].size(), 2u);
    EXPECT_EQ(korene[0]["deti"][0]["id"], "0b2");
    EXPECT_EQ(korene[0]["deti"][1]["id"], "_2");
    EXPECT_EQ(korene[0]["deti"][1]["meno"], "IfcBeam");
    // No parent at all: a root of its own.
    EXPECT_EQ(korene[1]["id"], "0orphan");
    // Two assemblies that aggregate each other: the chain plate -> B -> A
    // would return to B; A becomes a root instead of closing the loop.
    EXPECT_EQ(korene[2]["id"], "0a");
    EXPECT_TRUE(korene[2]["rodic"].is_null());
    EXPECT_EQ(korene[2]["deti"][0]["id"], "0b");
    EXPECT_EQ(korene[2]["deti"][0]["deti"][0]["id"], "0p");
    // The children of the "root" node and korene_json() have to serialize to the same length.
    EXPECT_EQ(korene.dump().size(), s.strom_json()["deti"].dump().size());
}

TEST(IfcPartKinds, ProfileFamilies) {
    // The prefix decides after trimming and ignoring case, and a longer one must win over a
    // shorter one: RHS and REC are not taken for the round R20, and CHS is not taken for the C of
    // C150. The letters must also match in place: HE200A is not HEA, and PIPE is not IPE.
    struct Case {
        const char* name;
        const char* family;
    } cases[] = {
        {" hea 200 ", "HEA"}, {"HEB300", "HEB"},     {"HEM100", "HEM"},   {"IPE200", "IPE"},      {"INP100", "IPE"},
        {"I300x150", "IPE"},  {"HE200A", "iné"},     {"UPN100", "U"},     {"RHS100x50", "SHS/RHS"}, {"SHS50", "SHS/RHS"},
        {"R20", "CHS"},       {"D20", "CHS"},        {"ø20", "CHS"},      {"RO48.3x4", "CHS"},    {"CFRHS100", "Z/C"},
        {"CHS168", "CHS"},    {"TUBE60", "T"},       {"PFC200", "iné"},   {"PIPE", "iné"},        {"FLAT20", "PL"},
        {"PL10*200", "PL"},   {"BL20", "PL"},        {"L50x5", "L"},      {"Z200", "Z/C"},        {"C150", "Z/C"},
        {"REC200x10", "PL"},  {"", "iné"},           {"   ", "iné"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table holds UTF-8 literals, so "ø20" has to be decoded with fromUtf8 to match.
        EXPECT_EQ(m3::profilova_rodina(QString::fromUtf8(c.name)), c.family);
    }
    EXPECT_EQ(m3::profilova_rodina(QString()), "iné");
}

TEST(IfcPartKinds, KindOfPart) {
    auto f = ifc_model(R"(#56=IFCAXIS2PLACEMENT2D(#57,$);
#57=IFCCARTESIANPOINT((0.,0.));
#1=IFCISHAPEPROFILEDEF(.AREA.,$,#56,150.,300.,7.1,10.7,$);
#2=IFCRECTANGLEPROFILEDEF(.AREA.,$,#56,200.,10.);
#3=IFCCIRCLEPROFILEDEF(.AREA.,'BOLT16',#56,8.);
#10=IFCBEAM('b',$,'B',$,$,$,$,$);
#11=IFCPLATE('p',$,'P',$,$,$,$,$);
#12=IFCMECHANICALFASTENER('f',$,'F',$,$,$,$,$,$,$);
)");
    const ifc::Entity& beam = f->by_id(10);
    const ifc::Entity* ipe = &f->by_id(1);
    // The signs of a bolt win over those of a plate: "washer" on an IfcPlate is still "skrutka".
    // The grade 8.8 counts alone or after a slash, but not in "8.8x", and the profile's own name
    // BOLT16 is enough too. For plates a PL profile family suffices, as with the 200 x 10
    // rectangle, while the PL inside "APL100" does not count.
    struct Case {
        int el;
        const ifc::Entity* prof;
        const char* meno;
        const char* material;
        const char* kind;
    } cases[] = {
        {10, ipe, "BOLT M20", "", "skrutka"},
        {10, ipe, "beam", "8.8", "skrutka"},
        {10, ipe, "beam", "S355/8.8", "skrutka"},
        {10, ipe, "beam", "S355", "profil"},
        {10, ipe, "beam", "8.8x", "profil"},
        {10, &f->by_id(3), "beam", "", "skrutka"},
        {10, ipe, "PLATE", "", "plech"},
        {10, ipe, "STIFFENER-PL10", "", "plech"},
        {10, &f->by_id(2), "beam", "", "plech"},
        {10, ipe, "APL100", "", "profil"},
        {11, ipe, "P", "S355", "plech"},
        {11, ipe, "washer", "", "skrutka"},
        {12, nullptr, "", "", "skrutka"},
        {10, nullptr, "", "", "profil"},
    };
    // The profile is passed apart from the element, so the elements of this model need no shape.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.meno) + " / " + c.material);
        EXPECT_EQ(m3::druh_dielu(f->by_id(c.el), c.prof, QString::fromUtf8(c.meno), QString::fromUtf8(c.material)),
                  c.kind);
    }
    (void)beam;
}

TEST(IfcPartInfo, RowsOfBeamAndPlate) {
    auto f = ifc_model(testsupport::ifc_models::ocelovy_model());
    const Json beam = m3::ifc_part_info(f->by_id(50));
    // Values are passed on as stored: plocha stays the text "12,5", while asm_hmotnost is a parsed
    // number. A null and an empty string are different results and must not be merged.
    const Json expected_beam = Json::parse(R"({
        "mark": "P12", "znacka": "P12", "trieda": "3", "profil": "I300x150", "profil_rodina": "IPE",
        "material": "S355J2", "druh": "profil", "faza": 1, "finish": "", "top": 3000.5, "bot": null,
        "dlzka": 6000.0, "sirka": 1.0, "vyska": "", "hmotnost": 245.5, "plocha": "12,5",
        "asm_mark": "A12", "asm_hmotnost": 12.5, "main_part": "P12",
        "profil_rozmery": {"h": 300.0, "b": 150.0, "tw": 7.1, "tf": 10.7, "r": 15.0}, "zostava": "0asm"})");
    // The dumps are compared because Json equality would accept 300 for 300.0.
    EXPECT_EQ(beam.dump(), expected_beam.dump());  // values, types and key order

    const Json plate = m3::ifc_part_info(f->by_id(51));
    // The Description is preferred to a name from the profile definition, whose 200 x 10 rectangle
    // still supplies profil_rozmery below.
    EXPECT_EQ(plate["profil"], "PL10*200");  // the Description, trimmed
    EXPECT_EQ(plate["profil_rodina"], "PL");
    EXPECT_EQ(plate["druh"], "plech");
    EXPECT_EQ(plate["material"], "");
    EXPECT_EQ(plate["mark"], "");
    // A missing class is null, whereas a missing mark is an empty string.
    EXPECT_TRUE(plate["trieda"].is_null());
    EXPECT_EQ(plate["asm_mark"], "A12");
    EXPECT_TRUE(plate["dlzka"].is_null());
    EXPECT_EQ(plate["profil_rozmery"], Json::parse(R"({"x":200.0,"y":10.0})"));
    // The row has the same 21 keys as the beam's; values that are not known are stored as null or
    // "", and their keys are not left out.
    EXPECT_EQ(plate.size(), 21u);
}

TEST(IfcPartInfo, PartWithoutAssemblyAndBoltGrade) {
    auto f = ifc_model(R"(#1=IFCMECHANICALFASTENER('0f',$,'F',$,$,$,$,$,$,$);
#2=IFCPROPERTYSINGLEVALUE('Bolt grade',$,IFCLABEL(''),$);
#3=IFCPROPERTYSINGLEVALUE('Bolt standard',$,IFCLABEL('EN14399-8.8'),$);
#4=IFCPROPERTYSET('ps',$,'Tekla Bolt',$,(#2,#3));
#5=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1),#4);
#6=IFCPROPERTYSINGLEVALUE('Assembly/Cast unit Mark',$,IFCLABEL('AC1'),$);
#7=IFCPROPERTYSET('ps2',$,'Tekla Assembly',$,(#6));
#8=IFCRELDEFINESBYPROPERTIES('r2',$,$,$,(#1),#7);
#9=IFCBEAM('0b',$,$,$,$,$,$,$);
)");
    // The empty 'Bolt grade' is passed over, and the grade is cut out of 'EN14399-8.8' in the next
    // property. The kind needs no grade, since the entity is a mechanical fastener.
    const Json bolt = m3::ifc_part_info(f->by_id(1));
    EXPECT_EQ(bolt["druh"], "skrutka");
    EXPECT_EQ(bolt["material"], "8.8");  // the kind was decided with the empty material
    EXPECT_TRUE(bolt["zostava"].is_null());
    EXPECT_TRUE(bolt["asm_hmotnost"].is_null());
    // There is no assembly to ask, so the mark is read from the 'Tekla Assembly' set attached to
    // the bolt itself.
    EXPECT_EQ(bolt["asm_mark"], "AC1");  // its own set
    // A beam with no name, property set or shape still gives a row: texts are empty, the family is
    // "iné" and the dimensions are an empty object rather than null.
    const Json bare = m3::ifc_part_info(f->by_id(9));
    EXPECT_EQ(bare["asm_mark"], "");
    EXPECT_EQ(bare["profil"], "");
    EXPECT_EQ(bare["profil_rodina"], "iné");
    EXPECT_EQ(bare["profil_rozmery"], Json::object());
}

// The sample models of the profile types: every element gets its name,
// family and row, and the spatial tree holds them under one storey.
TEST(IfcPartInfo, ProfileSampleFiles) {
    struct Case {
        const char* file;
        std::vector<std::string> names;
        const char* family;
    } cases[] = {
        {"IfcOpenShell/test/input/IfcCircleProfileDef.ifc", {"R50", "R50"}, "CHS"},
        {"IfcOpenShell/test/input/IfcIShapeProfileDef.ifc", {"I50x25", "I50x25", "I50x25"}, "IPE"},
        {"IfcOpenShell/test/input/IfcLShapeProfileDef.ifc", {"L50x25x5", "L50x25x5", "L50x25x5", "L50x25x5"}, "L"},
        {"IfcOpenShell/test/input/IfcRectangleProfileDef.ifc",
         {"REC50x25", "REC50x25", "REC50x25", "REC50x25"},
         "PL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = testsupport::fixture(QString::fromUtf8(c.file));
        // GTEST_SKIP returns from the whole test, so the first fixture not found also ends the
        // checks of the files after it.
        if (path.isEmpty()) GTEST_SKIP() << "fixture not available: " << c.file;
        auto f = ifc::File::open(path);
        const auto elements = f->by_type("IfcBuildingElementProxy");
        // The count must match before the loop, which uses the same index for elements and
        // c.names.
        ASSERT_EQ(elements.size(), c.names.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Json row = m3::ifc_part_info(*elements[i]);
            EXPECT_EQ(row["profil"], c.names[i]);
            EXPECT_EQ(row["profil_rodina"], c.family);
        }
        const m3::StromIfc s = m3::build_ifc_tree(elements);
        ASSERT_EQ(s.korene.size(), 1u);
        // korene holds indices into uzly, not nodes.
        EXPECT_EQ(s.uzly[s.korene[0]].typ, "IfcProject");
        // Node 0 is the first element passed, because an element is added before its ancestors.
        // Its rodic is dereferenced, so the element has to have a parent.
        const m3::UzolIfc* storey = s.najdi(*s.uzly[0].rodic);
        ASSERT_NE(storey, nullptr);
        EXPECT_EQ(storey->typ, "IfcBuildingStorey");
        EXPECT_EQ(storey->deti.size(), elements.size());
    }
}

}  // namespace
