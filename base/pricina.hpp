#pragma once
// Why a path cannot be opened as a file to read, told in words: what the
// system's status of the path shows (a missing file, a loop of symbolic
// links, a link to nothing, a FIFO, a device, a socket, no right to read).
// Nothing is opened, so a FIFO never blocks. Also why a path that exists is
// not read: a name that is no UTF-8 (base/fsname.hpp), a folder that cannot
// be listed.

#include <QString>

namespace base {

enum class Neotvorenie {
    Nic,            // a regular file that can be read (or no cause found)
    Neexistuje,     // nothing of the name
    SluckaOdkazov,  // a symbolic link that leads to a loop of links
    OdkazNaNic,     // a symbolic link to nothing
    Priecinok,
    Rura,                  // a FIFO
    Zariadenie,            // a character or block device
    Zasuvka,               // a socket
    BezPrava,              // a regular file without the right to read it
    Ine,                   // the status cannot be read: `chyba` holds the system's errno
    MenoNieUtf8,           // the name holds a byte that is no UTF-8: `bajt`
    PriecinokNecitatelny,  // a folder that cannot be listed: `chyba` holds the errno
};

struct PricinaNeotvorenia {
    Neotvorenie druh = Neotvorenie::Nic;
    int chyba = 0;
    bool za_odkazom = false;  // the system's errno of `Ine` came from the link's target
    unsigned char bajt = 0;   // the first byte of the name that is no UTF-8
};

// A path that exists under a name that is no UTF-8 is MenoNieUtf8.
PricinaNeotvorenia pricina_neotvorenia(const QString& cesta);
// The cause of a name that is no UTF-8 (MenoNieUtf8 with its byte); Nic
// for a name the readers open.
PricinaNeotvorenia pricina_mena(const QString& cesta);

// The cause in Slovak ("odkaz vedie do slučky odkazov"); empty for Nic.
QString pricina_slovom(const PricinaNeotvorenia& p);
// The cause in English ("a loop of symbolic links"); empty for Nic.
QString cause_in_words(const PricinaNeotvorenia& p);

}  // namespace base
