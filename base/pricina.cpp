#include "base/pricina.hpp"

#include <cerrno>
#include <cstring>

#include <QFile>

#include "base/fsname.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace base {

PricinaNeotvorenia pricina_neotvorenia(const QString& cesta) {
    PricinaNeotvorenia p;
#ifndef _WIN32
    const QByteArray c = fs_encode(cesta);
    struct stat l {
    }, s{};
    if (::lstat(c.constData(), &l) != 0) {
        p.druh = errno == ENOENT || errno == ENOTDIR ? Neotvorenie::Neexistuje
                 : errno == ELOOP                    ? Neotvorenie::SluckaOdkazov
                                                     : Neotvorenie::Ine;
        p.chyba = errno;
        return p;
    }
    if (::stat(c.constData(), &s) != 0) {
        p.chyba = errno;
        p.za_odkazom = true;
        p.druh = errno == ELOOP    ? Neotvorenie::SluckaOdkazov
                 : errno == ENOENT ? Neotvorenie::OdkazNaNic
                                   : Neotvorenie::Ine;
        return p;
    }
    if (const PricinaNeotvorenia meno = pricina_mena(cesta); meno.druh != Neotvorenie::Nic) return meno;
    if (S_ISDIR(s.st_mode)) p.druh = Neotvorenie::Priecinok;
    else if (S_ISFIFO(s.st_mode))
        p.druh = Neotvorenie::Rura;
    else if (S_ISCHR(s.st_mode) || S_ISBLK(s.st_mode))
        p.druh = Neotvorenie::Zariadenie;
    else if (S_ISSOCK(s.st_mode))
        p.druh = Neotvorenie::Zasuvka;
    else if (S_ISREG(s.st_mode) && ::access(c.constData(), R_OK) != 0)
        p.druh = Neotvorenie::BezPrava;
#else
    if (!QFile::exists(cesta)) p.druh = Neotvorenie::Neexistuje;
#endif
    return p;
}

PricinaNeotvorenia pricina_mena(const QString& cesta) {
    PricinaNeotvorenia p;
    if (const std::optional<unsigned char> b = fs_bad_byte(cesta)) {
        p.druh = Neotvorenie::MenoNieUtf8;
        p.bajt = *b;
    }
    return p;
}

namespace {

// A cause in the viewer's and dxf2nc1's Slovak and in ifc2nc1's English;
// Ine's words take the system's message (%1), first of the path itself,
// then of a link's target.
struct Slova {
    const char* sk;
    const char* en;
};

Slova slova(Neotvorenie druh, bool za_odkazom) {
    switch (druh) {
        case Neotvorenie::Nic: return {"", ""};
        case Neotvorenie::Neexistuje: return {"nič také neexistuje", "no such file"};
        case Neotvorenie::SluckaOdkazov: return {"odkaz vedie do slučky odkazov", "a loop of symbolic links"};
        case Neotvorenie::OdkazNaNic: return {"odkaz vedie na nič", "a symbolic link to nothing"};
        case Neotvorenie::Priecinok: return {"je to priečinok, nie súbor", "a folder"};
        case Neotvorenie::Rura: return {"je to rúra (FIFO), nie súbor", "a FIFO, not a file"};
        case Neotvorenie::Zariadenie: return {"je to zariadenie, nie súbor", "a device, not a file"};
        case Neotvorenie::Zasuvka: return {"je to zásuvka (socket), nie súbor", "a socket, not a file"};
        case Neotvorenie::BezPrava: return {"súbor sa nedá čítať (chýba právo)", "no right to read it"};
        case Neotvorenie::Ine:
            return za_odkazom ? Slova{"cieľ odkazu sa nedá preskúmať (%1)", "the link's target cannot be examined (%1)"}
                              : Slova{"cesta sa nedá preskúmať (%1)", "the path cannot be examined (%1)"};
        case Neotvorenie::MenoNieUtf8:
            return {"názov nie je platné UTF-8 (bajt 0x%1) a pod ním sa súbor nečíta: premenujte ho",
                    "its name is not valid UTF-8 (byte 0x%1), under which it is not read: rename it"};
        case Neotvorenie::PriecinokNecitatelny:
            return {"priečinok sa nedá prečítať (%1)", "the folder cannot be listed (%1)"};
    }
    return {"", ""};
}

QString slovom(const PricinaNeotvorenia& p, const char* Slova::*jazyk) {
    if (p.druh == Neotvorenie::Nic) return {};
    const QString text = QString::fromUtf8(slova(p.druh, p.za_odkazom).*jazyk);
    if (p.druh == Neotvorenie::MenoNieUtf8)
        return text.arg(QString::number(p.bajt, 16).toUpper().rightJustified(2, u'0'));
    if (p.druh != Neotvorenie::Ine && p.druh != Neotvorenie::PriecinokNecitatelny) return text;
    return text.arg(QString::fromLocal8Bit(std::strerror(p.chyba)));
}

}  // namespace

QString pricina_slovom(const PricinaNeotvorenia& p) { return slovom(p, &Slova::sk); }

QString cause_in_words(const PricinaNeotvorenia& p) { return slovom(p, &Slova::en); }

}  // namespace base
