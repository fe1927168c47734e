#pragma once
// CSV records as the data tables beside the program write them: comma
// separated, fields optionally in double quotes (a quote inside written
// twice, line breaks allowed inside), CR LF, LF or CR line ends, no white
// space skipped after a comma, empty lines skipped.

#include <vector>

#include <QString>
#include <QStringList>

namespace profiles::detail {

std::vector<QStringList> citaj_csv(const QString& text);

}  // namespace profiles::detail
