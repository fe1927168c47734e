#pragma once
// Why a path cannot be opened as a file to read, told in words: what the
// system's status of the path shows (a missing file, a loop of symbolic
// links, a link to nothing, a FIFO, a device, a socket, no right to read).
// Nothing is opened, so a FIFO never blocks.

#include <QString>

namespace base {

enum class Neotvorenie {
    Nic,            // a regular file that can be read (or no cause found)
    Neexistuje,     // nothing of the name
    SluckaOdkazov,  // a symbolic link that leads to a loop of links
    OdkazNaNic,     // a symbolic link to nothing
    Priecinok,
    Rura,        // a FIFO
    Zariadenie,  // a character or block device
    Zasuvka,     // a socket
    BezPrava,    // a regular file without the right to read it
    Ine,         // the status cannot be read: `chyba` holds the system's errno
};

struct PricinaNeotvorenia {
    Neotvorenie druh = Neotvorenie::Nic;
    int chyba = 0;
    bool za_odkazom = false;  // the system's errno of `Ine` came from the link's target
};

PricinaNeotvorenia pricina_neotvorenia(const QString& cesta);

// The cause in Slovak ("odkaz vedie do slučky odkazov"); empty for Nic.
QString pricina_slovom(const PricinaNeotvorenia& p);
// The cause in English ("a loop of symbolic links"); empty for Nic.
QString cause_in_words(const PricinaNeotvorenia& p);

}  // namespace base
