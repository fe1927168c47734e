#include "base/pricina.hpp"

#include <cerrno>
#include <cstring>

#include <QFile>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace base {

PricinaNeotvorenia pricina_neotvorenia(const QString& cesta) {
    PricinaNeotvorenia p;
#ifndef _WIN32
    const QByteArray c = QFile::encodeName(cesta);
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

QString pricina_slovom(const PricinaNeotvorenia& p) {
    const QString sys = QString::fromLocal8Bit(std::strerror(p.chyba));
    switch (p.druh) {
        case Neotvorenie::Nic: return {};
        case Neotvorenie::Neexistuje: return QStringLiteral("nič také neexistuje");
        case Neotvorenie::SluckaOdkazov: return QStringLiteral("odkaz vedie do slučky odkazov");
        case Neotvorenie::OdkazNaNic: return QStringLiteral("odkaz vedie na nič");
        case Neotvorenie::Priecinok: return QStringLiteral("je to priečinok, nie súbor");
        case Neotvorenie::Rura: return QStringLiteral("je to rúra (FIFO), nie súbor");
        case Neotvorenie::Zariadenie: return QStringLiteral("je to zariadenie, nie súbor");
        case Neotvorenie::Zasuvka: return QStringLiteral("je to zásuvka (socket), nie súbor");
        case Neotvorenie::BezPrava: return QStringLiteral("súbor sa nedá čítať (chýba právo)");
        case Neotvorenie::Ine:
            return (p.za_odkazom ? QStringLiteral("cieľ odkazu sa nedá preskúmať (%1)")
                                 : QStringLiteral("cesta sa nedá preskúmať (%1)"))
                .arg(sys);
    }
    return {};
}

QString cause_in_words(const PricinaNeotvorenia& p) {
    const QString sys = QString::fromLocal8Bit(std::strerror(p.chyba));
    switch (p.druh) {
        case Neotvorenie::Nic: return {};
        case Neotvorenie::Neexistuje: return QStringLiteral("no such file");
        case Neotvorenie::SluckaOdkazov: return QStringLiteral("a loop of symbolic links");
        case Neotvorenie::OdkazNaNic: return QStringLiteral("a symbolic link to nothing");
        case Neotvorenie::Priecinok: return QStringLiteral("a folder");
        case Neotvorenie::Rura: return QStringLiteral("a FIFO, not a file");
        case Neotvorenie::Zariadenie: return QStringLiteral("a device, not a file");
        case Neotvorenie::Zasuvka: return QStringLiteral("a socket, not a file");
        case Neotvorenie::BezPrava: return QStringLiteral("no right to read it");
        case Neotvorenie::Ine:
            return (p.za_odkazom ? QStringLiteral("the link's target cannot be examined (%1)")
                                 : QStringLiteral("the path cannot be examined (%1)"))
                .arg(sys);
    }
    return {};
}

}  // namespace base
