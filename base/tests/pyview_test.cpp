#include <gtest/gtest.h>

#include <random>

#include "base/py/pytext.hpp"
#include "base/py/pyview.hpp"

namespace py = base::py;

namespace {

QStringList to_list(const std::vector<QStringView>& v) {
    QStringList out;
    for (auto s : v) out.append(s.toString());
    return out;
}

// The view forms must agree with the code-point forms on every text,
// including surrogate pairs, lone surrogates and every kind of white space
// and line break.
TEST(PyView, AgreesWithCodePointFormsOnRandomTexts) {
    const char16_t alphabet[] = {u'a', u'1', u' ', u'\t', u'\n', u'\r', 0x0b, 0x0c, 0x1c, 0x1f, 0x85, 0xa0,
                                 0x2028, 0x2029, 0x3000, 0x200b, 0xd83d, 0xde00, u'*', 0x1680};
    std::mt19937 rng(7);
    std::vector<QStringView> parts;
    for (int round = 0; round < 3000; ++round) {
        QString s;
        const int len = int(rng() % 12);
        for (int i = 0; i < len; ++i) s.append(QChar(alphabet[rng() % std::size(alphabet)]));
        ASSERT_EQ(py::strip_view(s).toString(), py::strip(s));
        ASSERT_EQ(py::lstrip_view(s).toString(), py::lstrip(s));
        ASSERT_EQ(py::rstrip_view(s).toString(), py::rstrip(s));
        py::split_view(s, parts);
        ASSERT_EQ(to_list(parts), py::split(s));
        py::splitlines_view(s, parts);
        ASSERT_EQ(to_list(parts), py::splitlines(s));
        py::splitlines_view(s, parts, true);
        ASSERT_EQ(to_list(parts), py::splitlines(s, true));
    }
}

}  // namespace
