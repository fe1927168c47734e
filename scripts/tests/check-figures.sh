#!/usr/bin/env bash
# scripts/check-figures over a small tree of its own: a listed place passes
# and keeps passing when the file is edited elsewhere; a new place outside
# the list fails, printed as path:line: code with its hint; a stale entry
# fails, named; places in tests, fuzz targets, comments and string literals
# are not places; a line met twice is keyed by its occurrence; a format's
# reader is listed whole, no other file is; an entry without its reason, in
# another folder's list or listed twice fails.
set -uo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
CHECK="$HERE/../check-figures"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
fails=0
check() {  # description command...
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; fails=$((fails + 1)); fi
}

# The tree: two folders of the layout, a test folder and a fuzz target in
# one of them, a folder outside the layout.
tree() {
  rm -rf "$T/r"
  mkdir -p "$T/r/core/tests" "$T/r/core/fuzz" "$T/r/nc1" "$T/r/other" "$T/r/scripts/figures"
  echo 'set(VELBRANT_FOLDERS core nc1 testsupport)' > "$T/r/CMakeLists.txt"
  cat > "$T/r/core/a.cpp" <<'EOF'
// A comment that names toInt( and std::stoi( is no place.
int port(const QString& s) {
    bool ok = false;
    const int p = s.toInt(&ok);
    return ok ? p : 0;
}
const char* text = "a string naming parse_float( is no place";
int twice(const QString& s) {
    const int p = s.toInt(&ok);
    return p;
}
EOF
  cat > "$T/r/core/tests/a_test.cpp" <<'EOF'
TEST(A, B) { EXPECT_EQ(QString("12").toInt(), 12); }
EOF
  cat > "$T/r/core/fuzz/harness.hpp" <<'EOF'
const int n = std::atoi(data);
EOF
  echo 'int n = std::atoi(argv[1]);' > "$T/r/other/tool.cpp"
  # The one NC1 reading: listed whole.
  echo 'const auto r = std::from_chars(b, e, v);' > "$T/r/nc1/parser.cpp"
  cat > "$T/r/scripts/figures/core.txt" <<'EOF'
# A list of the tree.

core/a.cpp: const int p = s.toInt(&ok);
    a port number of the command line, no figure of a drawing
core/a.cpp #2: const int p = s.toInt(&ok);
    the second port number, no figure of a drawing
EOF
  cat > "$T/r/scripts/figures/nc1.txt" <<'EOF'
nc1/parser.cpp: *
    the one NC1 reading of the tree
EOF
}
run() { out="$(python3 "$CHECK" --root "$T/r" 2>&1)"; rc=$?; }

tree
run
echo "$out" | sed 's/^/  | /'
check "a tree whose places are listed passes" test "$rc" -eq 0
check "its count line names the places, the listed ones and the readers'" \
  grep -qx 'check-figures: 3 places, 2 listed, 1 in 1 readers of a format; 0 unlisted, 0 stale, 0 malformed' <<<"$out"

# Lines added above the places and a comment added to one: the keys hold.
tree
sed -i '1i #include <QString>\n\nnamespace core {' "$T/r/core/a.cpp"
sed -i 's|const int p = s.toInt(&ok);$|const int p = s.toInt(\&ok);  // the port|' "$T/r/core/a.cpp"
run
check "an entry survives lines added above it and a comment on its line" test "$rc" -eq 0

# A new place: named by file, line and code, with its hint, and the run fails.
tree
printf 'double t(const QString& s) {\n    return s.toDouble();\n}\n' >> "$T/r/core/a.cpp"
run
check "a new place outside the list fails" test "$rc" -eq 1
check "it is named as path:line: code" grep -qx 'core/a.cpp:13: return s.toDouble();' <<<"$out"
check "with its hint of what to do" \
  grep -qF '    a stated figure: read it whole through base::figury or the format'"'"'s one reader; otherwise add "core/a.cpp: return s.toDouble();" to scripts/figures/core.txt' <<<"$out"

# Every kind of number reader the check knows, each a new place.
tree
readers=(
  'n = std::stoi(s);' 'n = std::strtol(p, nullptr, 10);' 'd = strtod(p, &end);' 'n = atoi(p);'
  'std::from_chars(b, e, v);' 'std::sscanf(line, "%d", &n);' 'auto v = base::py::parse_int(s);'
  'auto v = py::parse_float(s);' 'auto v = parse_finite(s);' 'quick_integer(s, n);' 'quick_decimal(s, d);'
  'n = c.digitValue();' 'v = v * 10 + d;' 'd = c - '"'0'"';' 'n = QLocale::c().toLongLong(s, &ok);'
  'n = b.toUInt(&ok, 16);' 'x = s.toFloat();' 'std::istringstream in(text);'
)
for r in "${readers[@]}"; do echo "    $r" >> "$T/r/core/a.cpp"; done
run
check "each kind of number reader is a place" test "$(grep -c '^core/a.cpp:[0-9]*: ' <<<"$out")" -eq "${#readers[@]}"

# The listed line changed: its entry is stale, the changed line unlisted.
tree
sed -i '0,/s.toInt(&ok)/s//s.toInt(\&ok, 16)/' "$T/r/core/a.cpp"
run
check "a changed place fails" test "$rc" -eq 1
check "the changed line is unlisted" grep -qx 'core/a.cpp:4: const int p = s.toInt(&ok, 16);' <<<"$out"
check "the entry of the line met twice now stands for the one left and the second is stale" \
  grep -qx 'scripts/figures/core.txt:6: stale entry, its place is gone: core/a.cpp #2: const int p = s.toInt(&ok);' <<<"$out"

# A place removed: its entry is stale.
tree
sed -i '/^int twice/,/^}/d' "$T/r/core/a.cpp"
run
check "a stale entry fails" test "$rc" -eq 1
check "the stale entry is named" grep -q 'stale entry, its place is gone: core/a.cpp #2: ' <<<"$out"

# A format's reader whose number reading is gone: its entry is stale.
tree
echo 'int x;' > "$T/r/nc1/parser.cpp"
run
check "a reader without a place left is stale" grep -q 'stale entry, its place is gone: nc1/parser.cpp: \*' <<<"$out"

# Only a format's reader is listed whole.
tree
printf '\ncore/a.cpp: *\n    the whole file\n' >> "$T/r/scripts/figures/core.txt"
run
check "another file listed whole fails" grep -q "core/a.cpp: \*" <<<"$out"
check "and says why" grep -q "only a format's one reader is listed whole" <<<"$out"

# Entries without a reason, in another folder's list, or twice.
tree
printf '\ncore/a.cpp: const int p = s.toInt(&ok);\n    again the port\n' >> "$T/r/scripts/figures/core.txt"
printf '\ncore/b.cpp: int n = s.toInt();\n' >> "$T/r/scripts/figures/nc1.txt"
run
check "an entry listed twice fails" grep -q 'is listed twice' <<<"$out"
check "an entry without its reason fails" grep -q 'has no reason' <<<"$out"
check "an entry in another folder's list fails" grep -q 'belongs in scripts/figures/core.txt' <<<"$out"

# Tests, fuzz targets and folders outside the layout are not looked at.
tree
echo 'int m = QString("7").toInt();' >> "$T/r/core/tests/a_test.cpp"
mkdir -p "$T/r/core/sub/tests"; echo 'int k = std::stoi(s);' > "$T/r/core/sub/tests/b_test.cpp"
run
check "places in tests and fuzz targets are ignored" test "$rc" -eq 0

[ "$fails" -eq 0 ] && echo "check-figures: every check passed"
[ "$fails" -eq 0 ]
