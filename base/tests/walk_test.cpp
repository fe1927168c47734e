// The one walk through the folders a program is given, and the file names
// it hands over: every entry whatever bytes its name holds, in one order,
// each folder once, and what no reader opens with its cause.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/files.hpp"
#include "base/fsname.hpp"
#include "base/pricina.hpp"
#include "base/walk.hpp"

namespace walk_test {

namespace {

// Names as bytes go to text and back unchanged; the bytes that are no
// UTF-8 are shown as \xNN.
TEST(FsName, BytesGoToTextAndBack) {
    const struct {
        QByteArray native;
        const char* shown;
        int bad;  // the first byte that is no UTF-8, -1 none
    } cases[] = {
        {"plain.nc1", "plain.nc1", -1},
        {"\xc3\xa1.nc1", "\xc3\xa1.nc1", -1},       // á in UTF-8
        {"\xe1.nc1", "\\xe1.nc1", 0xe1},            // á in Latin-2
        {"a\xe1\x80 b", "a\\xe1\\x80 b", 0xe1},     // a sequence cut short
        {"\xed\xa0\x80", "\\xed\\xa0\\x80", 0xed},  // an encoded surrogate
        {"\xc0\xaf", "\\xc0\\xaf", 0xc0},           // an overlong slash
    };
    for (const auto& c : cases) {
        const QString text = base::fs_decode(c.native);
        EXPECT_EQ(base::fs_encode(text), c.native) << c.shown;
        EXPECT_EQ(base::fs_shown(text), QString::fromUtf8(c.shown)) << c.shown;
        const std::optional<unsigned char> b = base::fs_bad_byte(text);
        EXPECT_EQ(b ? int(*b) : -1, c.bad) << c.shown;
    }
    const base::PricinaNeotvorenia p = base::pricina_mena(base::fs_decode("\xe1.nc1"));
    EXPECT_EQ(base::cause_in_words(p),
              "its name is not valid UTF-8 (byte 0xE1), under which it is not read: rename it");
    EXPECT_EQ(base::pricina_slovom(p),
              QString::fromUtf8("názov nie je platné UTF-8 (bajt 0xE1) a pod ním sa súbor nečíta: premenujte ho"));
}

#ifndef _WIN32
QString native_file(const QString& dir, const QByteArray& name) {
    const QByteArray path = base::fs_encode(dir) + '/' + name;
    FILE* f = std::fopen(path.constData(), "wb");
    if (f) std::fclose(f);
    return base::fs_decode(path);
}

// A folder's files by code point, then its folders, then the folders behind
// its links; a folder reached again is not listed again; a name that is no
// UTF-8, a link that loops and a folder that cannot be listed come with
// their cause, whatever the names the program takes.
TEST(Walk, EveryEntryInOneOrderEachFolderOnce) {
    QTemporaryDir tmp;
    const QString r = tmp.filePath("r");
    const auto touch = [](const QString& p) {
        QDir().mkpath(QFileInfo(p).absolutePath());
        base::atomic_write(p, "x");
        return p;
    };
    touch(r + "/b.nc1");
    touch(r + "/a.NC1");
    touch(r + "/c.txt");
    touch(r + "/two words.nc1");
    touch(r + "/sub/x.nc1");
    touch(tmp.filePath("far/y.nc1"));
    const QString bad = native_file(r, "\xe1.nc1");
    ASSERT_EQ(::symlink("sub", QFile::encodeName(r + "/link").constData()), 0);    // a folder listed already
    ASSERT_EQ(::symlink("../far", QFile::encodeName(r + "/far").constData()), 0);  // one elsewhere
    ASSERT_EQ(::symlink("..", QFile::encodeName(r + "/sub/up").constData()), 0);   // back above
    ASSERT_EQ(::symlink("loop", QFile::encodeName(r + "/loop").constData()), 0);   // a loop
    ASSERT_EQ(::symlink("none.nc1", QFile::encodeName(r + "/gone.nc1").constData()), 0);
    const QString locked = touch(r + "/locked/z.nc1").section('/', 0, -2);
    ::chmod(QFile::encodeName(locked).constData(), 0);
    DIR* probe = ::opendir(QFile::encodeName(locked).constData());
    const bool can_list = probe != nullptr;
    if (probe) ::closedir(probe);

    const std::vector<base::WalkEntry> got =
        base::walk({r, tmp.filePath("given.nc1")}, base::ends_with_any({".nc1", ".nc"}));
    ::chmod(QFile::encodeName(locked).constData(), 0755);
    QStringList paths, whys;
    for (const base::WalkEntry& e : got) {
        paths << e.path;
        whys << base::cause_in_words(e.why);
    }
    QStringList want_paths{r + "/a.NC1", r + "/b.nc1", r + "/gone.nc1", r + "/two words.nc1", bad, r + "/loop"};
    QStringList want_whys{"", "", "", "", base::cause_in_words(base::pricina_mena(bad)), "a loop of symbolic links"};
    if (can_list) {
        want_paths << r + "/locked/z.nc1";
        want_whys << "";
    } else {
        want_paths << locked;
        want_whys << "the folder cannot be listed (Permission denied)";
    }
    want_paths << r + "/sub/x.nc1" << r + "/far/y.nc1" << tmp.filePath("given.nc1");
    want_whys << ""
              << ""
              << "";
    EXPECT_EQ(paths, want_paths);
    EXPECT_EQ(whys, want_whys);
    EXPECT_FALSE(got.back().found);
    EXPECT_TRUE(got.front().found);
    // Below the folders given only when asked.
    QStringList top;
    for (const base::WalkEntry& e : base::walk({r}, base::ends_with_any({".nc1"}), {.recursive = false})) top << e.path;
    EXPECT_EQ(top, (QStringList{r + "/a.NC1", r + "/b.nc1", r + "/gone.nc1", r + "/two words.nc1", bad, r + "/loop"}));
}

// A file met again is handed over once, under the path where the walk met it
// first: named and in a folder given too, a folder given twice (as given,
// with a slash, and its subfolder), a link to a file and a hard link. A
// missing name, which is no file to tell, is handed over each time.
TEST(Walk, EachFileOnceWhereverItIsMetAgain) {
    QTemporaryDir tmp;
    const QString r = tmp.filePath("r");
    QDir().mkpath(r + "/sub");
    base::atomic_write(r + "/a.nc1", "a");
    base::atomic_write(r + "/sub/b.nc1", "b");
    ASSERT_EQ(::symlink("../a.nc1", QFile::encodeName(r + "/sub/to_a.nc1").constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(r + "/sub/b.nc1").constData(), QFile::encodeName(r + "/c.nc1").constData()), 0);
    const QString missing = tmp.filePath("missing.nc1");
    QStringList paths;
    QList<bool> found;
    for (const base::WalkEntry& e :
         base::walk({r + "/sub/b.nc1", r, r + "/", r + "/sub", r + "/a.nc1", missing, missing},
                    base::ends_with_any({".nc1"}))) {
        paths << e.path;
        found << e.found;
    }
    EXPECT_EQ(paths, (QStringList{r + "/sub/b.nc1", r + "/a.nc1", missing, missing})) << paths.join(" ").toStdString();
    EXPECT_EQ(found, (QList<bool>{false, true, false, false}));
}
#endif

}  // namespace

}  // namespace walk_test
