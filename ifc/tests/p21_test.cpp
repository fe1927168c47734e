#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QTemporaryDir>

#include <zip.h>

#include "ifc/file.hpp"
#include "ifc/p21.hpp"
#include "testsupport/fixtures.hpp"

namespace p21_test {

using namespace ifc;

namespace {

std::string p21_model(const std::string& schema, const std::string& data) {
    return "ISO-10303-21;\nHEADER;\n"
           "FILE_DESCRIPTION(('ViewDefinition [CoordinationView]','second'),'2;1');\n"
           "FILE_NAME('beam.ifc','2024-01-02T03:04:05',('Author'),('Org'),'Pre 1.0','Tekla Structures','auth');\n"
           "FILE_SCHEMA(('" + schema + "'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

TEST(IfcP21, StringEscapesDecodeToUtf8) {
    struct Case {
        const char* raw;
        const char* expected;
    } cases[] = {
        {"plain", "plain"},
        {"it''s", "it's"},
        {"a\\\\b", "a\\b"},
        {"caf\\X2\\00E9\\X0\\", "caf\xC3\xA9"},
        {"\\X2\\D83DDE00\\X0\\!", "\xF0\x9F\x98\x80!"},  // surrogate pair joined
        {"\\X4\\0001F600\\X0\\", "\xF0\x9F\x98\x80"},
        {"\\X\\E9t\\X\\e9", "\xC3\xA9t\xC3\xA9"},
        {"\\S\\i", "\xC3\xA9"},                          // 0x69 + 0x80 = U+00E9
        {"\\PB\\\\S\\9", "\xC5\xA1"},                    // ISO 8859-2 0xB9 = U+0161
        {"\xC4\x8D", "\xC4\x8D"},                        // UTF-8 written directly stays
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},              // stray ISO 8859-1 bytes
        {"\\X2\\00E\\X0\\", "\\X2\\00E\\X0\\"},          // malformed escape stays as written
        {"end\\", "end\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(detail::decode_string(c.raw), c.expected) << c.raw;
    EXPECT_FALSE(detail::needs_decoding("plain"));
    EXPECT_FALSE(detail::needs_decoding("\xC4\x8D"));
    EXPECT_TRUE(detail::needs_decoding("it''s"));
    EXPECT_TRUE(detail::needs_decoding("\xE9"));
}

const char* kData =
    "#1=IFCPROJECT('0001',$,'Proj',$,$,$,$,$,$);\n"
    "#10 = IFCBEAM('2O2Fr$t4X7Zf8NOew3FLOH', $, 'B\\X2\\00E9\\X0\\am', $, $, #20, $, 'T1', $);\n"
    "#11=IFCBEAMSTANDARDCASE('g2',$,'Std',$,$,$,$,$,.BEAM.);\n"
    "#12=IFCCOLUMN('g3',$,$,$,$,$,$,$,$);\n"
    "/* a comment between instances */\n"
    "#20=IFCLOCALPLACEMENT($,#21);\n"
    "#21=IFCAXIS2PLACEMENT3D(#22,$,$);\n"
    "#22=IFCCARTESIANPOINT((1.5,-2.,3.E2));\n"
    "#30=IFCPROPERTYSINGLEVALUE('Mark',$,IFCLABEL('A1'),$);\n"
    "#31=IFCPROPERTYSINGLEVALUE('Weight',$,IFCMASSMEASURE(12.5),$);\n"
    "#32=IFCPROPERTYSINGLEVALUE('Main',$,IFCBOOLEAN(.T.),$);\n"
    "#33=IFCPROPERTYSET('p1',$,'Tekla Common',$,(#30,#31,#32));\n"
    "#34=IFCRELDEFINESBYPROPERTIES('r1',$,$,$,(#10,#12),#33);\n"
    "#40=IFCOPENINGELEMENT('o1',$,$,$,$,$,$,$,.OPENING.);\n"
    "#41=IFCRELVOIDSELEMENT('v1',$,$,$,#10,#40);\n"
    "#42=IFCRELVOIDSELEMENT('v2',$,$,$,#10,#40);\n"
    "#50=IFCSOMETHINGUNKNOWN(1,2);\n"
    "#51=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.)));\n";

TEST(IfcP21, HeaderSchemaAndEntityAccess) {
    auto f = File::from_text(p21_model("IFC4", kData));
    EXPECT_EQ(f->schema(), "IFC4");
    const Header& h = f->header();
    EXPECT_EQ(h.file_description.description, (std::vector<std::string>{"ViewDefinition [CoordinationView]", "second"}));
    EXPECT_EQ(h.file_description.implementation_level, "2;1");
    EXPECT_EQ(h.file_name.name, "beam.ifc");
    EXPECT_EQ(h.file_name.originating_system, "Tekla Structures");
    EXPECT_EQ(h.file_name.preprocessor_version, "Pre 1.0");
    EXPECT_EQ(h.file_name.authorization, "auth");
    EXPECT_EQ(h.file_name.author, std::vector<std::string>{"Author"});

    const Entity& beam = f->by_id(10);
    EXPECT_EQ(beam.id(), 10);
    EXPECT_EQ(beam.is_a(), "IfcBeam");
    EXPECT_TRUE(beam.is_a("IfcElement"));
    EXPECT_TRUE(beam.is_a("IFCPRODUCT"));
    EXPECT_FALSE(beam.is_a("IfcColumn"));
    EXPECT_FALSE(beam.is_a("IfcNoSuchClass"));
    EXPECT_EQ(beam.get("Name").as_string(), "B\xC3\xA9" "am");
    EXPECT_EQ(beam.get("Tag").as_string(), "T1");
    EXPECT_TRUE(beam.get("Description").is_none());
    EXPECT_TRUE(beam.get("PredefinedType").is_none());  // a missing trailing attribute
    EXPECT_THROW(beam.get("Depth"), AttributeError);
    EXPECT_THROW(beam.get("HasOpenings"), AttributeError);  // inverse: read with inverse()

    const Entity* placement = beam.get("ObjectPlacement").as_entity();
    ASSERT_NE(placement, nullptr);
    const Entity* axis = placement->get("RelativePlacement").as_entity();
    EXPECT_EQ(axis->get("Location").as_entity()->get("Coordinates").as_doubles(),
              (std::vector<double>{1.5, -2.0, 300.0}));
    EXPECT_TRUE(placement->get("PlacementRelTo").is_none());

    // Typed values keep their schema type name and unwrap to the primitive.
    Value mark = f->by_id(30).get("NominalValue");
    EXPECT_EQ(mark.kind(), Value::Kind::Typed);
    EXPECT_EQ(mark.type_name(), "IfcLabel");
    EXPECT_EQ(mark.wrapped().as_string(), "A1");
    EXPECT_DOUBLE_EQ(f->by_id(31).get("NominalValue").as_double(), 12.5);
    EXPECT_TRUE(f->by_id(32).get("NominalValue").as_bool());

    // Nested lists.
    Value coords = f->by_id(51).get("CoordList");
    ASSERT_EQ(coords.size(), 2u);
    EXPECT_EQ(coords[1].as_doubles(), (std::vector<double>{1.0, 0.0, 0.0}));

    // An instance of a class the schema lacks is kept but has no attributes.
    const Entity& odd = f->by_id(50);
    EXPECT_EQ(odd.is_a(), "IFCSOMETHINGUNKNOWN");
    EXPECT_EQ(odd.type_index(), -1);
    EXPECT_THROW(odd.get("Name"), AttributeError);

    EXPECT_THROW(f->by_id(9999), LookupError);
    EXPECT_EQ(f->find(9999), nullptr);
}

TEST(IfcP21, ByTypeWithAndWithoutSubtypesInInstanceOrder) {
    auto f = File::from_text(p21_model("IFC4", kData));
    auto ids = [](const std::vector<const Entity*>& v) {
        std::vector<int> out;
        for (auto* e : v) out.push_back(e->id());
        return out;
    };
    EXPECT_EQ(ids(f->by_type("IfcBeam")), (std::vector<int>{10, 11}));
    EXPECT_EQ(ids(f->by_type("IfcBeam", false)), std::vector<int>{10});
    EXPECT_EQ(ids(f->by_type("IFCELEMENT")), (std::vector<int>{10, 11, 12, 40}));
    EXPECT_EQ(ids(f->by_type("IfcElement", false)), std::vector<int>{});
    EXPECT_THROW(f->by_type("IfcNoSuchClass"), LookupError);

    // In IFC2X3 the standard-case beam does not exist.
    auto f2 = File::from_text(p21_model("IFC2X3", "#1=IFCBEAM('g',$,$,$,$,$,$,$);\n"));
    EXPECT_EQ(f2->schema(), "IFC2X3");
    EXPECT_THROW(f2->by_type("IfcBeamStandardCase"), LookupError);
    EXPECT_EQ(f2->by_type("IfcBuildingElement").size(), 1u);
}

// Classes the declared schema lacks: read as their plain class where another
// release defines them on top of it, else kept by name; either way counted
// and reported once per class.
TEST(IfcP21, ClassesOfOtherReleasesAreReadAsTheirSupertypeAndReported) {
    struct Case {
        const char* name;
        std::string schema;
        std::string data;
        bool read_as_beam;  // else left without a class
        const char* is_a;
        const char* warning;
    } cases[] = {
        {"IFC4 standard case in IFC4X3", "IFC4X3_ADD2",
         "#1=IFCBEAMSTANDARDCASE('g1',$,'A-1',$,$,$,$,'T1',.BEAM.);\n"
         "#2=IFCBEAMSTANDARDCASE('g2',$,'A-2',$,$,$,$,'T2',$);\n"
         "#3=IFCCOLUMNSTANDARDCASE('g3',$,'C-1',$,$,$,$,$,$);\n",
         true, "IfcBeam",
         "2 instances of IfcBeamStandardCase, which IFC4X3 does not define (IFC4 does): read as IfcBeam"},
        // IFC2X3's beam lacks PredefinedType: the leading attributes agree.
        {"IFC4 standard case in IFC2X3", "IFC2X3", "#1=IFCBEAMSTANDARDCASE('g1',$,'A-1',$,$,$,$,'T1',.BEAM.);\n", true,
         "IfcBeam", "1 instance of IfcBeamStandardCase, which IFC2X3 does not define (IFC4 does): read as IfcBeam"},
        // Its nearest class in IFC2X3 is abstract: nothing can be read as it.
        {"IFC4X3 class without a concrete counterpart", "IFC2X3", "#1=IFCALIGNMENT('g1',$,'Axis',$,$,$,$,$);\n", false,
         "IFCALIGNMENT", "1 instance of IfcAlignment, which IFC2X3 does not define (IFC4X3 does, unlike any class IFC2X3 has)"},
        {"class of no release", "IFC4", "#1=IFCSOMETHINGUNKNOWN('g1',$);\n#2=IFCSOMETHINGUNKNOWN('g2',$);\n", false,
         "IFCSOMETHINGUNKNOWN", "2 instances of IFCSOMETHINGUNKNOWN, a class no IFC schema defines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = File::from_text(p21_model(c.schema, c.data));
        const Entity& e = f->by_id(1);
        EXPECT_EQ(e.is_a(), c.is_a);
        const std::vector<std::string> warnings = f->class_warnings();
        ASSERT_GE(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
        ASSERT_FALSE(f->class_notes().empty());
        if (!c.read_as_beam) {
            EXPECT_EQ(e.type_index(), -1);
            EXPECT_THROW(e.get("Name"), AttributeError);
            EXPECT_TRUE(f->class_notes()[0].read_as.empty());
            continue;
        }
        // Read as the plain class: found by type, its attributes readable.
        EXPECT_TRUE(e.is_a("IfcBeam"));
        EXPECT_EQ(e.get("Name").as_string(), "A-1");
        EXPECT_EQ(e.get("Tag").as_string(), "T1");
        EXPECT_EQ(f->by_type("IfcBeam").front(), &e);
        EXPECT_EQ(f->class_notes()[0].read_as, "IfcBeam");
    }
    // The standard-case column is reported on its own line.
    auto f = File::from_text(p21_model("IFC4X3", cases[0].data));
    ASSERT_EQ(f->class_warnings().size(), 2u);
    EXPECT_EQ(f->class_warnings()[1],
              "1 instance of IfcColumnStandardCase, which IFC4X3 does not define (IFC4 does): read as IfcColumn");
    EXPECT_EQ(f->by_type("IfcColumn").size(), 1u);
}

// A record is read by its attributes only when it holds as many values as
// its class has attributes: a decimal comma ("200,5" for 200.5) makes six
// values of a rectangle's five, and reading it by position would make the
// plate 5 mm wide. Such a record, and one short of a value, is refused by
// every read, naming both counts; a list of more elements than its
// attribute allows (a point of four coordinates) is named by the record
// check.
TEST(IfcP21, RecordsWhoseValuesDoNotFitTheirClassAreNotRead) {
    const struct {
        const char* record;
        const char* attribute;  // read by name
        const char* problem;    // count_problem(true); empty: the record is sound
        bool refused;           // the read throws RecordError
    } cases[] = {
        {"#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,200.,100.);", "XDim", "", false},
        {"#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,200,5,100.0);", "XDim",
         "#1=IfcRectangleProfileDef holds 6 values where its class has 5", true},
        {"#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,200.);", "XDim",
         "#1=IfcRectangleProfileDef holds 4 values where its class has 5", true},
        {"#1=IFCEXTRUDEDAREASOLID($,$,$,10.,5.);", "Depth",
         "#1=IfcExtrudedAreaSolid holds 5 values where its class has 4", true},
        {"#1=IFCCARTESIANPOINT((0.,0.,0.,0.));", "Coordinates",
         "#1=IfcCartesianPoint holds 4 values in Coordinates where its class allows 1 to 3", false},
        {"#1=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.,0.)));", "CoordList",
         "#1=IfcCartesianPointList3D holds 4 values in CoordList where its class allows 3 to 3", false},
        // Fewer elements lose nothing: the readers refuse what they lack.
        {"#1=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.)));", "CoordList", "", false},
        {"#1=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.)));", "CoordList", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        auto f = File::from_text(p21_model("IFC4", std::string(c.record) + "\n"));
        const Entity& e = f->by_id(1);
        EXPECT_EQ(e.count_problem(true), c.problem);
        if (c.refused) {
            try {
                (void)e.get(c.attribute);
                ADD_FAILURE() << "read";
            } catch (const RecordError& err) {
                EXPECT_EQ(err.reason().toStdString(),
                          std::string(c.problem) + ": the record is damaged and is not read");
            }
            EXPECT_THROW((void)e.get(size_t{0}), RecordError);
        } else {
            EXPECT_NO_THROW((void)e.get(c.attribute));
        }
    }
    // An instance of a class another release defines, read as its supertype,
    // holds the values of its own attributes beyond the supertype's.
    auto f = File::from_text(p21_model("IFC2X3", "#1=IFCBEAMSTANDARDCASE('g1',$,'A-1',$,$,$,$,'T1',.BEAM.);\n"));
    EXPECT_EQ(f->by_id(1).count_problem(true), "");
    EXPECT_EQ(f->by_id(1).get("Tag").as_string(), "T1");
}

// Every record of the sample files fits its class.
TEST(IfcP21, SampleFilesHoldNoRecordThatDoesNotFitItsClass) {
    const QString root = testsupport::fixture("IfcOpenShell");
    if (root.isEmpty()) GTEST_SKIP() << "no sample files";
    QDirIterator it(root, {"*.ifc"}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        std::unique_ptr<File> f;
        try {
            f = File::open(path);
        } catch (const Error&) {
            continue;  // files the reader refuses are tested elsewhere
        }
        ++files;
        for (const Entity& e : f->entities()) EXPECT_EQ(e.count_problem(true), "") << path.toStdString();
    }
    EXPECT_GT(files, 10);
}

TEST(IfcP21, InverseAttributesAndInfo) {
    auto f = File::from_text(p21_model("IFC4", kData));
    const Entity& beam = f->by_id(10);
    auto voids = beam.inverse("HasOpenings");
    ASSERT_EQ(voids.size(), 2u);
    EXPECT_EQ(voids[0]->id(), 41);
    EXPECT_EQ(voids[1]->id(), 42);
    auto defs = f->by_id(12).inverse("IsDefinedBy");
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->id(), 34);
    EXPECT_TRUE(f->by_id(11).inverse("HasOpenings").empty());
    // The opening refers to nothing through HasOpenings, it is the voiding
    // relation's RelatedOpeningElement.
    EXPECT_EQ(f->by_id(40).inverse("VoidsElements").size(), 2u);
    EXPECT_THROW(beam.inverse("Name"), AttributeError);

    auto info = f->by_id(22).info();
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].first, "Coordinates");
    auto binfo = beam.info();
    ASSERT_EQ(binfo.size(), 9u);
    EXPECT_EQ(binfo[0].first, "GlobalId");
    EXPECT_EQ(binfo[5].first, "ObjectPlacement");
    EXPECT_EQ(binfo[5].second.kind(), Value::Kind::Entity);  // not resolved
    EXPECT_EQ(binfo[8].first, "PredefinedType");
    EXPECT_TRUE(binfo[8].second.is_none());
}

TEST(IfcP21, DamagedTextIsRefusedAsUnableToOpen) {
    const std::string good = "#1=IFCCARTESIANPOINT((0.,0.,0.));\n";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not p21", "hello world"},
        {"no header end", "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\n"},
        {"no FILE_SCHEMA", "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\nENDSEC;\n"},
        {"truncated in a record", p21_model("IFC4", good).substr(0, p21_model("IFC4", good).find("0.,0.)") + 3)},
        {"DATA not closed", p21_model("IFC4", good).substr(0, p21_model("IFC4", good).find("ENDSEC;\nEND"))},
        {"missing ';'", p21_model("IFC4", "#1=IFCCARTESIANPOINT((0.,0.,0.))\n#2=IFCDIRECTION((1.,0.,0.));\n")},
        {"unbalanced", p21_model("IFC4", "#1=IFCCARTESIANPOINT((0.,0.,0.);\n")},
        {"bad number", p21_model("IFC4", "#1=IFCCARTESIANPOINT((0.,1.2.3,0.));\n")},
        {"bad reference", p21_model("IFC4", "#1=IFCLOCALPLACEMENT(#,$);\n")},
        {"no instance number", p21_model("IFC4", "#=IFCLOCALPLACEMENT($,$);\n")},
        {"unterminated string", p21_model("IFC4", "#1=IFCLABEL('abc);\n")},
        {"unterminated comment", p21_model("IFC4", "/* open\n" + good)},
        {"bad enumeration", p21_model("IFC4", "#1=IFCBEAM('g',$,$,$,$,$,$,$,.BEAM);\n")},
        {"bad binary", p21_model("IFC4", "#1=IFCPIXELTEXTURE($,$,$,$,$,1,1,1,(\"0G\"));\n")},
        {"too deep", p21_model("IFC4", "#1=IFCX(" + std::string(200, '(') + std::string(200, ')') + ");\n")},
        {"stray text", p21_model("IFC4", "#1=IFCCARTESIANPOINT((0.,0.,0.)) x;\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            File::from_text(c.text, "bad.ifc");
            ADD_FAILURE() << "opened";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find("Unable to open file 'bad.ifc'"), std::string::npos) << e.what();
            EXPECT_EQ(e.type_name(), "IoError");
        }
    }
    try {
        File::from_text(p21_model("IFC2X2_FINAL", good));
        ADD_FAILURE() << "opened";
    } catch (const SchemaError& e) {
        EXPECT_STREQ(e.what(), "Unsupported schema: IFC2X2_FINAL");
    }
    EXPECT_THROW(File::open(QStringLiteral("/nonexistent/model.ifc")), IoError);
}

TEST(IfcP21, DuplicateNumbersKeepTheLaterInstance) {
    auto f = File::from_text(p21_model("IFC4", "#5=IFCCARTESIANPOINT((1.,0.,0.));\n#5=IFCDIRECTION((0.,1.,0.));\n"));
    EXPECT_EQ(f->size(), 1u);
    EXPECT_EQ(f->by_id(5).is_a(), "IfcDirection");
}

void write_zip(const QString& path, const char* entry, const std::string& data) {
    int err = 0;
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    if (entry) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, entry, src, ZIP_FL_OVERWRITE), 0);
    } else {
        zip_source_t* src = zip_source_buffer(z, "x", 1, 0);
        zip_file_add(z, "readme.txt", src, ZIP_FL_OVERWRITE);
    }
    ASSERT_EQ(zip_close(z), 0);
}

TEST(IfcP21, ZippedModels) {
    QTemporaryDir dir;
    const QString good = dir.filePath("m.IFCZIP");
    write_zip(good, "folder/Model.IFC", p21_model("IFC2X3", "#1=IFCBEAM('g',$,'zipped',$,$,$,$,$);\n"));
    auto f = File::open(good);
    EXPECT_EQ(f->by_id(1).get("Name").as_string(), "zipped");

    EXPECT_EQ(File::archive_models(good), std::vector<std::string>{"folder/Model.IFC"});

    const QString empty = dir.filePath("empty.ifczip");
    write_zip(empty, nullptr, "");
    EXPECT_THROW(File::open(empty), IoError);
    EXPECT_TRUE(File::archive_models(empty).empty());
    EXPECT_THROW(File::archive_models(dir.filePath("none.ifczip")), IoError);

    // Two models: both listed in the archive's order, each unpacked by its
    // place; open reads the first.
    const QString two = dir.filePath("two.ifczip");
    {
        int err = 0;
        zip_t* z = zip_open(two.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        const std::string a = p21_model("IFC2X3", "#1=IFCBEAM('a',$,'first',$,$,$,$,$);\n");
        const std::string b = p21_model("IFC4", "#1=IFCBEAM('b',$,'second',$,$,$,$,$,$);\n");
        ASSERT_GE(zip_file_add(z, "a.ifc", zip_source_buffer(z, a.data(), a.size(), 0), 0), 0);
        ASSERT_GE(zip_file_add(z, "b.ifc", zip_source_buffer(z, b.data(), b.size(), 0), 0), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    EXPECT_EQ(File::archive_models(two), (std::vector<std::string>{"a.ifc", "b.ifc"}));
    EXPECT_EQ(File::open(two)->by_id(1).get("Name").as_string(), "first");
    EXPECT_EQ(File::from_text(File::archive_text(two, 0, 1), "b.ifc")->by_id(1).get("Name").as_string(), "second");
    EXPECT_EQ(File::archive_text(two, 0, 0), File::archive_text(two));
    EXPECT_THROW(File::archive_text(two, 0, 2), IoError);

    const QString notzip = dir.filePath("plain.ifczip");
    {
        QFile out(notzip);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("ISO-10303-21;");
    }
    try {
        File::open(notzip);
        ADD_FAILURE();
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("Unable to open file"), std::string::npos);
    }
}

// A model larger than memory can hold is refused before it is read: an
// archive's entry by its unpacked size (2 MB of blanks pack to a few kB),
// a plain file by its size. Below the limit both open.
TEST(IfcP21, ModelsLargerThanTheMemoryLimitAreRefused) {
    QTemporaryDir dir;
    const std::string text = p21_model("IFC2X3", "#1=IFCBEAM('g',$,'big',$,$,$,$,$);\n" + std::string(2'000'000, ' ') + "\n");
    const QString zipped = dir.filePath("big.ifczip"), plain = dir.filePath("big.ifc");
    write_zip(zipped, "big.ifc", text);
    {
        QFile out(plain);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
    }
    EXPECT_LT(QFileInfo(zipped).size(), 100'000);
    for (const QString& path : {zipped, plain}) {
        SCOPED_TRACE(path.toStdString());
        try {
            File::open(path, 1'000'000);
            ADD_FAILURE() << "opened";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find("is 2.0 MB, more than the memory available can hold (up to 1.0 MB)"),
                      std::string::npos)
                << e.what();
        }
        if (path == plain) {
            EXPECT_EQ(File::open(path, 3'000'000)->by_id(1).get("Name").as_string(), "big");
            EXPECT_EQ(File::open(path)->by_id(1).get("Name").as_string(), "big");
        }
    }
    // Within the memory limit the archive is still refused: blanks pack by
    // far more than any model text (see ArchiveBombsAreRefusedUnpacked).
    EXPECT_THROW(File::open(zipped, 3'000'000), IoError);
    // A quarter of what is free, never nothing.
    EXPECT_GT(File::size_limit(), 4u << 20);
}

// The bytes of a one-entry zip archive whose directory declares `size`
// unpacked bytes for the `packed` deflated bytes it holds (a header that
// lies, as a bomb's may).
std::string zip_declaring(const std::string& name, uint32_t size, const std::string& packed) {
    auto u16 = [](std::string& o, uint32_t v) { o += char(v & 0xff), o += char((v >> 8) & 0xff); };
    auto u32 = [&](std::string& o, uint32_t v) { u16(o, v & 0xffff), u16(o, v >> 16); };
    std::string local;
    u32(local, 0x04034b50), u16(local, 20), u16(local, 0), u16(local, 8), u16(local, 0), u16(local, 0);
    u32(local, 0), u32(local, uint32_t(packed.size())), u32(local, size), u16(local, uint32_t(name.size())), u16(local, 0);
    local += name + packed;
    std::string central;
    u32(central, 0x02014b50), u16(central, 20), u16(central, 20), u16(central, 0), u16(central, 8), u16(central, 0),
        u16(central, 0);
    u32(central, 0), u32(central, uint32_t(packed.size())), u32(central, size), u16(central, uint32_t(name.size()));
    u16(central, 0), u16(central, 0), u16(central, 0), u16(central, 0), u32(central, 0), u32(central, 0);
    central += name;
    std::string end;
    u32(end, 0x06054b50), u16(end, 0), u16(end, 0), u16(end, 1), u16(end, 1), u32(end, uint32_t(central.size()));
    u32(end, uint32_t(local.size())), u16(end, 0);
    return local + central + end;
}

// Archives that would unpack beyond any model, made here: one packed by a
// thousand times (3 MB of blanks in a few kB), and one whose directory
// declares 600 MB for 4 MB it holds. Both are refused with the reason
// before anything is inflated; a model that packs as text does opens.
TEST(IfcP21, ArchiveBombsAreRefusedUnpacked) {
    QTemporaryDir dir;
    const QString dense = dir.filePath("dense.ifczip");
    write_zip(dense, "dense.ifc",
              p21_model("IFC2X3", "#1=IFCBEAM('g',$,'dense',$,$,$,$,$);\n" + std::string(3'000'000, ' ') + "\n"));
    const QString lying = dir.filePath("lying.ifczip");
    {
        QFile out(lying);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const std::string bytes = zip_declaring("lying.ifc", 600'000'000, std::string(4'000'000, 'x'));
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    const struct {
        QString path;
        std::string why;
    } cases[] = {
        {dense, "': the model in the archive (dense.ifc) unpacks to 3.0 MB from "},
        {lying, "': the model in the archive (lying.ifc) unpacks to 600.0 MB, more than the 512.0 MB an archive is "
                "unpacked to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        for (int k = 0; k < 2; ++k) {
            try {
                if (k == 0)
                    File::open(c.path, 1'000'000'000);
                else
                    File::archive_text(c.path, 1'000'000'000);
                ADD_FAILURE() << "unpacked";
            } catch (const IoError& e) {
                EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
            }
        }
    }
    // A model whose text repeats as models do packs well under the ratio.
    std::string beams;
    for (int k = 1; k <= 40'000; ++k)
        beams += "#" + std::to_string(k) + "=IFCCARTESIANPOINT((" + std::to_string(k * 37 % 10007) + "." + "," +
                 std::to_string(k * 91 % 4099) + ".,0.));\n";
    const QString model = dir.filePath("points.ifczip");
    write_zip(model, "points.ifc", p21_model("IFC2X3", beams));
    EXPECT_EQ(File::open(model)->size(), 40'000u);
    EXPECT_EQ(File::archive_text(model), p21_model("IFC2X3", beams));
}

// Concurrent readers of one open file see the same answers (the inverse
// index is built once, by whichever thread asks first).
TEST(IfcP21, ConcurrentReadersShareTheInverseIndex) {
    std::string data;
    for (int k = 1; k <= 3000; ++k) {
        data += "#" + std::to_string(k) + "=IFCBEAM('g" + std::to_string(k) + "',$,$,$,$,$,$,$,$);\n";
        data += "#" + std::to_string(100000 + k) + "=IFCRELVOIDSELEMENT('v',$,$,$,#" + std::to_string(k) +
                ",#" + std::to_string(200000 + k) + ");\n";
        data += "#" + std::to_string(200000 + k) + "=IFCOPENINGELEMENT('o',$,$,$,$,$,$,$,$);\n";
    }
    auto f = File::from_text(p21_model("IFC4", data));
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = 1 + t; k <= 3000; k += 8) {
                auto v = f->by_id(k).inverse("HasOpenings");
                if (v.size() != 1 || v[0]->id() != 100000 + k) ++wrong;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(IfcP21, EverySampleModelOpens) {
    VELBRANT_REQUIRE_FIXTURE(root, "IfcOpenShell");
    int opened = 0;
    QDirIterator it(root, {QStringLiteral("*.ifc"), QStringLiteral("*.ifczip")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        auto f = File::open(path);
        EXPECT_GT(f->size(), 0u);
        ++opened;
    }
    EXPECT_GE(opened, 18);
}

}  // namespace

}  // namespace p21_test
