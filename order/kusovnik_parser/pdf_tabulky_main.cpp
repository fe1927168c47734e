// pdf_tabulky FILE: the table rows of a PDF file (pdf_tabulky.hpp) as one
// JSON array of rows, each an array of its cell texts, on standard output;
// exit status 1 and the reason on standard error for a file that cannot be
// read, 2 for a wrong command line. The engine's bill parser runs it as a
// child process for a PDF bill: a program that converts drawings then loads
// the PDF library only when a PDF bill comes, and a damaged PDF cannot take
// it down.

#include <cstdio>
#include <exception>

#include <QCoreApplication>
#include <QStringList>

#include "base/json.hpp"
#include "order/kusovnik_parser/pdf_tabulky.hpp"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: pdf_tabulky FILE\n");
        return 2;
    }
    try {
        base::Json out = base::Json::array();
        for (const QStringList& riadok : order::kusovnik_parser::read_ruled_table_rows(args[1])) {
            base::Json r = base::Json::array();
            for (const QString& bunka : riadok) r.push_back(bunka.toStdString());
            out.push_back(std::move(r));
        }
        const std::string text = out.dump();
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
