// pdf_tabulky [--s-textom] [--] FILE: the table rows of a PDF file
// (pdf_tabulky.hpp) as one JSON array of rows, each an array of its cell
// texts, on standard output (with --s-textom an object: "riadky" those rows,
// "mimo" the lines of text outside every table as [page, text]); exit status 1 and the reason on standard error for a
// file that cannot be read, 2 for a wrong command line; -h or --help prints the usage (exit 0), and "--" ends the
// options (a file named "-x.pdf"). The engine's bill parser runs it as a child process for a PDF bill: a program that
// converts drawings then loads the PDF library only when a PDF bill comes, and a damaged PDF cannot take it down.

#include <cstdio>
#include <exception>

#include <QCoreApplication>
#include <QStringList>

#include "base/json.hpp"
#include "base/run.hpp"
#include "order/kusovnik_parser/pdf_tabulky.hpp"

namespace {

const char* const POUZITIE = "usage: pdf_tabulky [-h] [--s-textom] [--] FILE\n";
const char* const POMOC =
    "\nThe table rows of a PDF file as one JSON array of rows, each an array of its cell texts.\n\n"
    "positional arguments:\n"
    "  FILE        the PDF file\n\n"
    "options:\n"
    "  -h, --help  show this help message and exit\n"
    "  --s-textom  an object of the rows (\"riadky\") and the lines of text outside the tables (\"mimo\")\n"
    "  --          end of the options: the next word is the file\n";

}  // namespace

int main(int argc, char** argv) {
    // Before anything can write: a console that is gone ends the printing,
    // not the program.
    base::ignore_broken_pipe();
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QStringList subory;
    bool len_subory = false, s_textom = false;
    for (const QString& a : args) {
        if (len_subory || a == QLatin1String("-") || !a.startsWith(u'-')) {
            subory << a;
        } else if (a == QLatin1String("--")) {
            len_subory = true;
        } else if (a == QLatin1String("--s-textom")) {
            s_textom = true;
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            std::printf("%s%s", POUZITIE, POMOC);
            return 0;
        } else {
            std::fprintf(stderr, "%spdf_tabulky: error: unrecognized arguments: %s\n", POUZITIE, qPrintable(a));
            return 2;
        }
    }
    if (subory.size() != 1) {
        std::fprintf(stderr, "%spdf_tabulky: error: %s\n", POUZITIE,
                     subory.isEmpty() ? "the following arguments are required: FILE" : "one FILE expected");
        return 2;
    }
    try {
        const order::kusovnik_parser::PdfObsah obsah = order::kusovnik_parser::read_pdf_content(subory.front());
        base::Json riadky = base::Json::array();
        for (const QStringList& riadok : obsah.riadky) {
            base::Json r = base::Json::array();
            for (const QString& bunka : riadok) r.push_back(bunka.toStdString());
            riadky.push_back(std::move(r));
        }
        base::Json out = std::move(riadky);
        if (s_textom) {
            base::Json mimo = base::Json::array();
            for (const auto& [strana, t] : obsah.mimo) mimo.push_back(base::Json::array({strana, t.toStdString()}));
            base::Json o = base::Json::object();
            o["riadky"] = std::move(out);
            o["mimo"] = std::move(mimo);
            out = std::move(o);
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
