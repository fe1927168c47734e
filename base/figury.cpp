#include "base/figury.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <unordered_set>

#include "base/akost.hpp"
#include "base/py/medzery.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"

namespace base::figury {

namespace {

using namespace Qt::StringLiterals;

QString zluc(const QString& t) { return py::split(t).join(u' '); }

bool pismeno(QChar c) { return c.isLetter(); }

// The words of the list, as fragments (see the header). The French "Nb" is
// a count's caption with its full stop, or without it before a figure or as
// a head alone: "NB: see detail" is a note.
const QStringList& POCET_PRED_SLOVA() {
    static const QStringList l{u"anz"_s,
                               u"anzahl"_s,
                               u"st(?:ü|ue|u)ckzahl"_s,
                               u"st(?:ü|ue|u)ckz"_s,
                               u"stkz"_s,
                               u"menge"_s,
                               u"mng"_s,
                               u"st(?:ü|ue|u)ck"_s,
                               u"qty"_s,
                               u"q'ty"_s,
                               u"qnty"_s,
                               u"quantity"_s,
                               u"quan"_s,
                               u"no\\.?\\s*off"_s,
                               u"number\\s+off"_s,
                               u"nos\\s+req(?:uired|'?d)?"_s,
                               u"qty\\s+req(?:uired|'?d)?"_s,
                               u"pieces"_s,
                               u"pcs"_s,
                               u"po[čc]et"_s,
                               u"po[čc]et\\s+kusov"_s,
                               u"po[čc]et\\s+kus[ůu]"_s,
                               u"po[čc]et\\s+ks"_s,
                               u"kus[ůu]"_s,
                               u"kusov"_s,
                               u"mno[žz]stvo"_s,
                               u"mno[žz]stv[íi]"_s,
                               u"mn\\."_s,
                               u"ilo[śs][ćc]"_s,
                               u"ilo[śs][ćc]\\s+sztuk"_s,
                               u"liczba\\s+sztuk"_s,
                               u"mennyis[ée]g"_s,
                               u"darabsz[áa]m"_s,
                               u"darab"_s,
                               u"db"_s,
                               u"szt"_s,
                               u"stuks"_s,
                               u"buc[ăa][țt]i"_s,
                               u"kpl"_s,
                               u"db\\s*sz[áa]m"_s,
                               u"qt[ée]"_s,
                               u"quantit[ée]"_s,
                               u"nombre"_s,
                               u"nbre"_s,
                               u"nb(?=\\.|\\s*[:=]?\\s*(?:[0-9]|$))"_s,
                               u"qt[àa]"_s,
                               u"q\\.t[àa]"_s,
                               u"quantit[àa]"_s,
                               u"n[.°º]?\\s*pezzi"_s,
                               u"numero\\s+(?:di\\s+)?pezzi"_s,
                               u"cant"_s,
                               u"cantidad"_s,
                               u"qtd"_s,
                               u"qtde"_s,
                               u"quantidade"_s,
                               u"cantitate"_s,
                               u"aantal"_s,
                               u"antal"_s,
                               u"antall"_s,
                               u"m[äa][äa]r[äa]"_s,
                               u"kpl\\s*m[äa][äa]r[äa]"_s,
                               u"koli[čc]ina"_s,
                               u"kol\\."_s,
                               u"kol-vo"_s,
                               u"kol\\.?\\s*vo"_s,
                               u"кол-во"_s,
                               u"кол"_s,
                               u"количество"_s,
                               u"adet"_s,
                               u"miktar"_s};
    return l;
}
// "St." stands after its count, never as the ending of an English ordinal
// glued to its number ("1st", "21st" angle; "11st" is none).
const QStringList& POCET_ZA_SLOVA() {
    static const QStringList l{u"stk"_s,
                               u"stck"_s,
                               u"st(?:ü|ue|u)ck"_s,
                               u"st(?:ü|ue|u)cke"_s,
                               u"(?<!(?<!1)1)st(?!\\s*\\d)"_s,
                               u"pcs"_s,
                               u"pc"_s,
                               u"pce"_s,
                               u"pces"_s,
                               u"pi[èe]ces"_s,
                               u"pi[èe]ce"_s,
                               u"off"_s,
                               u"nos"_s,
                               u"no's"_s,
                               u"no\\.?(?!\\s*\\d)"_s,
                               u"ea"_s,
                               u"ks"_s,
                               u"kus"_s,
                               u"kusy"_s,
                               u"kus[ůu]"_s,
                               u"kusov"_s,
                               u"szt"_s,
                               u"sztuk"_s,
                               u"sztuki"_s,
                               u"sztuka"_s,
                               u"db"_s,
                               u"darab"_s,
                               u"pz"_s,
                               u"pzs"_s,
                               u"pezzi"_s,
                               u"pezzo"_s,
                               u"pza"_s,
                               u"pzas"_s,
                               u"piezas"_s,
                               u"pieza"_s,
                               u"uds"_s,
                               u"ud\\."_s,
                               u"unid"_s,
                               u"unidades"_s,
                               u"un\\."_s,
                               u"pe[çc]as"_s,
                               u"pe[çc]a"_s,
                               u"buc"_s,
                               u"buc[ăa][țt]i"_s,
                               u"buc[ăa]t[ăa]"_s,
                               u"stuks"_s,
                               u"stuk"_s,
                               u"stykk"_s,
                               u"stykker"_s,
                               u"styck"_s,
                               u"stycken"_s,
                               u"kpl"_s,
                               u"kom"_s,
                               u"komada"_s,
                               u"kos"_s,
                               u"kosov"_s,
                               u"sht"_s,
                               u"шт"_s,
                               u"adet"_s,
                               u"ad\\."_s,
                               u"-?fach"_s};
    return l;
}
const QStringList& HRUBKA_PRED_SLOVA() {
    static const QStringList l{u"thk"_s,
                               u"thickness"_s,
                               u"dicke"_s,
                               u"blechst(?:ä|ae|a)rke"_s,
                               u"st(?:ä|ae|a)rke"_s,
                               u"hr[úu]bka"_s,
                               u"tlou[šs][ťt]ka"_s,
                               u"grubo[śs][ćc]"_s,
                               u"[ée]paisseur"_s,
                               u"dikte"_s,
                               u"spessore"_s,
                               u"espesor"_s,
                               u"blechdicke"_s,
                               u"materialst(?:ä|ae|a)rke"_s,
                               u"vastags[áa]g"_s,
                               u"tjocklek"_s,
                               u"pl[åa]ttjocklek"_s,
                               u"plaatdikte"_s,
                               u"grubo[śs][ćc]\\s+(?:blachy|p[łl]yty|materia[łl]u)"_s,
                               u"espesor\\s+(?:de\\s+)?(?:chapa|placa)"_s,
                               u"lemezvastags[áa]g"_s};
    return l;
}
const QStringList& HRUBKA_ZA_SLOVA() {
    static const QStringList l{u"thk"_s, u"thick"_s};
    return l;
}
const QStringList& HRUBKA_ZNAK_SLOVA() {
    static const QStringList l{u"t"_s, u"s"_s, u"th"_s, u"tl"_s, u"[ée]p"_s, u"gr"_s, u"sp"_s, u"esp"_s, u"hr"_s};
    return l;
}
const QStringList& ZRKADLO_SLOVA() {
    static const QStringList l{u"spiegelbildlich"_s,
                               u"spiegelgleich"_s,
                               u"spiegelb\\."_s,
                               u"gespiegelt"_s,
                               u"gegengleich"_s,
                               u"spiegelverkehrt"_s,
                               u"seitenverkehrt"_s,
                               u"mirrored"_s,
                               u"mirror(?:\\s+image)?"_s,
                               u"opp(?:osite)?\\.?\\s+hand"_s,
                               u"handed\\s+opposite"_s,
                               u"zrkadlov\\w*"_s,
                               u"zrcadlov\\w*"_s,
                               u"zrcadlen\\w*"_s,
                               u"zrkadlen\\w*"_s,
                               u"[łl]ustrzan\\w*"_s,
                               u"[łl]ustrzan\\w*\\s+odbici\\w*"_s,
                               u"(?:w\\s+)?odbici\\w*\\s+[łl]ustrzan\\w*"_s,
                               u"symetrycznie\\s+odbit\\w*"_s,
                               u"en\\s+sym[ée]trique"_s,
                               u"en\\s+miroir"_s,
                               u"sym[ée]trique"_s,
                               u"specular\\w*"_s,
                               u"simmetric\\w*"_s,
                               u"sim[ée]tric\\w*"_s,
                               u"gespiegeld"_s,
                               u"spiegelbeeld\\w*"_s,
                               u"spegelv[äa]nd\\w*"_s,
                               u"spegelbild\\w*"_s,
                               u"t[üu]kr[öo]z\\w*"_s};
    return l;
}
const QStringList& AKO_NAKRESLENE_SLOVA() {
    static const QStringList l{u"wie\\s+gezeichnet"_s,    u"wie\\s+gez\\."_s,        u"lt\\.\\s+zeichnung"_s,
                               u"as\\s+drawn"_s,          u"as\\s+shown"_s,          u"ako\\s+nakreslen\\w*"_s,
                               u"jak\\s+nakreslen\\w*"_s, u"jak\\s+na\\s+rysunku"_s, u"comme\\s+dessin[ée]\\w*"_s,
                               u"come\\s+disegnat\\w*"_s, u"como\\s+dibujad\\w*"_s,  u"zoals\\s+getekend"_s,
                               u"som\\s+ritat"_s,         u"rajz\\s+szerint"_s};
    return l;
}

// The words that offer another figure in place of the one before them, or
// add one to it ("10 bzw. 12", "10 oder 12", "10 (früher 12)", "10 alt. 12",
// "10 or 12", "10 resp. 12", "10 alebo 12", "10 + 2 Zugabe").
// The captions of a part's mark, every reader's (a title block, a heading,
// a label, a flame-cut file's texts, a table head): what one reader takes
// as a mark's caption, every reader takes. The number sign joined to its
// mark ("#12") is one too, but alone it heads no column (len_popis).
const QStringList& ZNACKA_PRED_SLOVA() {
    static const QStringList l{u"pos\\.?\\s*-?\\s*nr"_s,
                               u"positions?\\s*-?\\s*nr"_s,
                               u"position"_s,
                               u"pos"_s,
                               u"poz(?:[íi]cia|ice|ycja)?"_s,
                               u"rep(?:[èe]re)?"_s,
                               u"posizione"_s,
                               u"posici[óo]n"_s,
                               u"(?:bau)?teil\\s*-?\\s*nr"_s,
                               u"teil"_s,
                               u"(?:part|item|mark)\\s*-?\\s*(?:no|nr|number)"_s,
                               u"item"_s,
                               u"marke?"_s,
                               u"part"_s,
                               u"polo[žz]ka"_s,
                               u"merk"_s,
                               u"positie"_s,
                               u"m[äa]rke"_s,
                               u"marca"_s,
                               u"t[ée]tel(?:sz[áa]m)?"_s,
                               u"#"_s};
    return l;
}

const QStringList& NAZOV_PRED_SLOVA() {
    static const QStringList l{u"d[ée]signation"_s, u"benennung"_s,       u"bezeichnung"_s, u"description"_s,
                               u"popis"_s,          u"ozna[čc]enie"_s,    u"n[áa]zev"_s,    u"n[áa]zov"_s,
                               u"profile?"_s,       u"omschrijving"_s,    u"descrizione"_s, u"denominaci[óo]n"_s,
                               u"nazwa"_s,          u"d[ée]nomination"_s, u"profil[oe]?"_s, u"profiel"_s,
                               u"perfil"_s,         u"section"_s};
    return l;
}

const QStringList& DLZKA_PRED_SLOVA() {
    static const QStringList l{
        u"length"_s,         u"lenght"_s,         u"l(?:ä|ae|a)nge"_s,   u"lg"_s,
        u"d[ĺl][žz]ka"_s,    u"d[ée]lka"_s,       u"d[łl]ugo[śs][ćc]"_s, u"lunghezza"_s,
        u"longueur"_s,       u"lengte"_s,         u"longitud"_s,         u"hossz(?:[úu]s[áa]g)?"_s,
        u"l(?:ä|ae|a)ngd"_s, u"l(?:e|æ|ae)ngde"_s};
    return l;
}

// The short sign before a length, followed by its "=" or ":" ("L=300").
const QStringList& DLZKA_ZNAK_SLOVA() {
    static const QStringList l{u"l"_s};
    return l;
}

// The captions of one piece's weight (a title block's "WEIGHT: 44.8 kg", a
// list's "Gewicht" column), its unit in brackets part of the caption; a
// total ("Gesamtgewicht", "TOTAL WEIGHT") is none.
const QStringList& HMOTNOST_PRED_SLOVA() {
    static const QStringList l{
        u"(?:weight|(?:einzel)?gewicht|hmotnos[tť]|masse|poids|peso|waga|v[áa]ha)"
        u"(?:\\s*[\\(\\[]\\s*kg\\s*[\\)\\]])?"_s};
    return l;
}

// The words of a hole drilled through the part, after its diameter or its
// hole mark ("Ø22 THRU", "2xØ22 durch", "2 x Ø22 skrz").
const QStringList& PRIECHOD_SLOVA() {
    static const QStringList l{u"thru"_s,           u"through"_s,       u"durch(?:gehend|gängig|gaengig)?"_s,
                               u"skrz"_s,           u"priechodz[íi]"_s, u"priechodn[ée]"_s,
                               u"pr[ůu]choz[íi]"_s, u"przelotowe?"_s,   u"traversante?s?"_s,
                               u"passante?i?"_s,    u"pasante?s?"_s,    u"doorgaand"_s};
    return l;
}

// The words before a drawing scale, every reader's (a title block, a
// stamp, a view's caption): "M 1:10", "M1:5", "Maßstab 1:10", "Scale 1:20".
const QStringList& MIERKA_PRED_SLOVA() {
    static const QStringList l{u"\\bm(?![^\\W\\d_])"_s,
                               u"ma(?:ß|s{1,2})stab"_s,
                               u"mstb\\.?"_s,
                               u"mierka"_s,
                               u"m[ěĚeE][řŘrR][íÍiI]tko"_s,
                               u"scale"_s,
                               u"[éÉeE]chelle"_s,
                               u"ech\\.?"_s,
                               u"scala"_s,
                               u"escala"_s,
                               u"schaal"_s,
                               u"skala"_s,
                               u"m[éÉeE]retar[áÁaA]ny"_s,
                               u"mjerilo"_s,
                               u"merilo"_s,
                               u"[мМ][аА][сС][шШ][тТ][аА][бБ]"_s};
    return l;
}

const QStringList& MOZNOST_SLOVA() {
    static const QStringList l{u"bzw\\.?"_s,
                               u"beziehungsweise"_s,
                               u"oder"_s,
                               u"or"_s,
                               u"alt\\."_s,
                               u"alternativ\\w*"_s,
                               u"resp\\.?"_s,
                               u"respektive"_s,
                               u"respectively"_s,
                               u"alebo"_s,
                               u"pr[íi]padne"_s,
                               u"popr\\."_s,
                               u"nebo"_s,
                               u"p[řr][íi]padn[ěe]"_s,
                               u"ou"_s,
                               u"o"_s,
                               u"oppure"_s,
                               u"lub"_s,
                               u"albo"_s,
                               u"of"_s,
                               u"eller"_s,
                               u"vagy"_s,
                               u"fr(?:ü|ue|u)her"_s,
                               u"ehem\\.|ehemals"_s,
                               u"vorher"_s,
                               u"statt"_s,
                               u"anstatt"_s,
                               u"anstelle"_s,
                               u"instead\\s+of"_s,
                               u"formerly"_s,
                               u"previously"_s,
                               u"was"_s,
                               u"ex"_s,
                               u"p[ôo]vodne"_s,
                               u"predt[ýy]m"_s,
                               u"d[řr][íi]ve"_s,
                               u"p[ůu]vodn[ěe]"_s,
                               u"zzgl\\.?"_s,
                               u"plus"_s,
                               u"\\+"_s,
                               u"/"_s};
    return l;
}

// The words of numbers a count may be written with instead of its digits,
// in the languages of the lists above (any letter case, with or without
// diacritics). Words as short as "un", "en", "to" or "et", which are as
// often other words, are left out.
const QStringList& SLOVA_CISIEL() {
    static const QStringList l{
        // German, English
        u"ein(?:s|e|en)?"_s, u"zwei"_s, u"zwo"_s, u"drei"_s, u"vier"_s, u"f(?:ü|ue|u)nf"_s, u"sechs"_s, u"sieben"_s,
        u"acht"_s, u"neun"_s, u"zehn"_s, u"elf"_s, u"zw(?:ö|oe|o)lf"_s, u"one"_s, u"two"_s, u"three"_s, u"four"_s,
        u"five"_s, u"six"_s, u"seven"_s, u"eight"_s, u"nine"_s, u"ten"_s, u"eleven"_s, u"twelve"_s,
        // Slovak, Czech, Polish, Croatian
        u"jeden"_s, u"jedna"_s, u"jedno"_s, u"jedan"_s, u"dva"_s, u"dve"_s, u"dv[ěe]"_s, u"dvije"_s, u"dwa"_s,
        u"dwie"_s, u"tri"_s, u"t[řr]i"_s, u"trzy"_s, u"[šs]tyri"_s, u"[čc]ty[řr]i"_s, u"cztery"_s, u"[čc]etiri"_s,
        u"p[äa][ťt]"_s, u"p[ěe]t"_s, u"pi[ęe][ćc]"_s, u"[šs]es[ťt]"_s, u"sze[śs][ćc]"_s, u"sedem"_s, u"sedm"_s,
        u"siedem"_s, u"osem"_s, u"osm"_s, u"osiem"_s, u"dev[äa][ťt]"_s, u"dev[ěe]t"_s, u"dziewi[ęe][ćc]"_s,
        u"des[äa][ťt]"_s, u"deset"_s, u"dziesi[ęe][ćc]"_s,
        // French, Italian, Spanish, Portuguese, Romanian
        u"deux"_s, u"trois"_s, u"quatre"_s, u"cinq"_s, u"sept"_s, u"huit"_s, u"neuf"_s, u"dix"_s, u"uno"_s, u"una"_s,
        u"due"_s, u"tre"_s, u"quattro"_s, u"cinque"_s, u"sei"_s, u"sette"_s, u"otto"_s, u"nove"_s, u"dieci"_s, u"dos"_s,
        u"tres"_s, u"tr[êe]s"_s, u"cuatro"_s, u"cinco"_s, u"seis"_s, u"siete"_s, u"ocho"_s, u"nueve"_s, u"diez"_s,
        u"uma"_s, u"dois"_s, u"duas"_s, u"quatro"_s, u"sete"_s, u"oito"_s, u"dez"_s, u"unu"_s, u"doi"_s, u"dou[ăa]"_s,
        u"trei"_s, u"patru"_s, u"cinci"_s,
        // Dutch, Scandinavian, Hungarian, Finnish, Turkish, Russian
        u"een"_s, u"twee"_s, u"drie"_s, u"vijf"_s, u"zes"_s, u"zeven"_s, u"negen"_s, u"tien"_s, u"ett"_s, u"tv[åa]"_s,
        u"fyra"_s, u"fire"_s, u"fem"_s, u"sex"_s, u"seks"_s, u"sju"_s, u"syv"_s, u"[åa]tta"_s, u"[åa]tte"_s, u"otte"_s,
        u"nio"_s, u"tio"_s, u"egy"_s, u"kett(?:ő|ö|o)"_s, u"k[ée]t"_s, u"h[áa]rom"_s, u"n[ée]gy"_s, u"nyolc"_s,
        u"kilenc"_s, u"t[íi]z"_s, u"yksi"_s, u"kaksi"_s, u"kolme"_s, u"nelj[äa]"_s, u"viisi"_s, u"iki"_s, u"[üu][çc]"_s,
        u"d[öo]rt"_s, u"be[şs]"_s, u"один"_s, u"одна"_s, u"два"_s, u"две"_s, u"три"_s, u"четыре"_s, u"пять"_s,
        u"шесть"_s};
    return l;
}

// A word of `slova` at the start of `s` (the longest that fits): a word
// ending in a letter only before a character that is no letter; then white
// space and one ":" or "=" after it. True when a word was taken off.
bool bez_pred(QString& s, const QStringList& slova) {
    const QString* naj = nullptr;
    for (const QString& w : slova) {
        if (w.isEmpty() || !s.startsWith(w, Qt::CaseInsensitive)) continue;
        if (pismeno(w.back()) && s.size() > w.size() && pismeno(s.at(w.size()))) continue;
        if (!naj || w.size() > naj->size()) naj = &w;
    }
    if (!naj) return false;
    s = py::lstrip(s.mid(naj->size()));
    if (!s.isEmpty() && (s.front() == u':' || s.front() == u'=')) s = py::lstrip(s.mid(1));
    return true;
}

// A word of `slova` at the end of `s` (the longest that fits): a word
// starting with a letter only after a character that is no letter.
bool bez_za(QString& s, const QStringList& slova) {
    const QString* naj = nullptr;
    for (const QString& w : slova) {
        if (w.isEmpty() || w.size() > s.size() || !s.endsWith(w, Qt::CaseInsensitive)) continue;
        const qsizetype pred = s.size() - w.size() - 1;
        if (pismeno(w.front()) && pred >= 0 && pismeno(s.at(pred))) continue;
        if (!naj || w.size() > naj->size()) naj = &w;
    }
    if (!naj) return false;
    s = py::rstrip(s.left(s.size() - naj->size()));
    return true;
}

// The same for a list's fragments: a caption at the start (its full stop,
// then ":" or "=" after it), a unit at the end (its full stop after it).
const py::Re& pred_re(Slovnik d) {
    static const auto re = [](Slovnik x) {
        return py::Re(u"(?:"_s + vzor(x) + u")(?![^\\W\\d_])\\.?\\s*[:=]?\\s*"_s, py::RE_I);
    };
    static const py::Re pocet = re(Slovnik::pocet_pred), hrubka = re(Slovnik::hrubka_pred),
                        znak = re(Slovnik::hrubka_znak), nazov = re(Slovnik::nazov_pred),
                        znacka = re(Slovnik::znacka_pred), mierka = re(Slovnik::mierka_pred),
                        dlzka = re(Slovnik::dlzka_pred), hmotnost = re(Slovnik::hmotnost_pred),
                        dlzka_znak = re(Slovnik::dlzka_znak);
    return d == Slovnik::pocet_pred      ? pocet
           : d == Slovnik::hrubka_pred   ? hrubka
           : d == Slovnik::nazov_pred    ? nazov
           : d == Slovnik::znacka_pred   ? znacka
           : d == Slovnik::mierka_pred   ? mierka
           : d == Slovnik::dlzka_pred    ? dlzka
           : d == Slovnik::hmotnost_pred ? hmotnost
           : d == Slovnik::dlzka_znak    ? dlzka_znak
                                         : znak;
}
const py::Re& za_re() {
    static const py::Re re(u"(?:[x×]|(?<![^\\W\\d_])(?:"_s + vzor(Slovnik::pocet_za) + u"))\\.?\\s*$"_s, py::RE_I);
    return re;
}
bool bez_pred_re(QString& s, Slovnik d) {
    const QRegularExpressionMatch m = pred_re(d).match(s);
    if (!m.hasMatch() || m.capturedLength(0) == 0) return false;
    s = py::lstrip(s.mid(m.capturedEnd(0)));
    return true;
}
bool bez_za_re(QString& s) {
    const QRegularExpressionMatch m = za_re().search(s);
    if (!m.hasMatch()) return false;
    s = py::rstrip(s.left(m.capturedStart(0)));
    return true;
}

// A word after a thickness's figure ("12 THK"), no letter joined before it.
bool bez_hrubka_za(QString& s) {
    static const py::Re ZA(u"(?<![^\\W\\d_])(?:"_s + vzor(Slovnik::hrubka_za) + u")\\.?\\s*$"_s, py::RE_I);
    const QRegularExpressionMatch m = ZA.search(s);
    if (!m.hasMatch() || m.capturedStart(0) == 0) return false;
    s = py::rstrip(s.left(m.capturedStart(0)));
    return true;
}

const QStringList& PRIEMER_PRED() {
    static const QStringList l{u"Ø"_s, u"⌀"_s, u"∅"_s, u"ø"_s, u"%%c"_s, u"dia"_s, u"dia."_s, u"D"_s};
    return l;
}
const QStringList& MM() {
    static const QStringList l{u"mm"_s};
    return l;
}
// A hole's word before its diameter ("Bohrung Ø26", "hole Ø26").
const QStringList& SLOVA_DIERY() {
    static const QStringList l{u"Bohrung"_s, u"Bohr."_s, u"Loch"_s, u"hole"_s, u"otvor"_s, u"diera"_s, u"díra"_s};
    return l;
}
// A fit's tolerance class after a diameter ("Ø26 H7", "Ø20 h9"): the hole's
// tolerance, not its size.
bool bez_ulozenia(QString& s) {
    static const py::Re ULOZENIE(u"\\s+(?![xX])[A-Za-z]{1,2}[0-9]{1,2}\\z"_s);
    const QRegularExpressionMatch m = ULOZENIE.search(s);
    if (!m.hasMatch() || m.capturedStart(0) == 0) return false;
    s = py::rstrip(s.left(m.capturedStart(0)));
    return true;
}

// A tolerance written after a hole's diameter: symmetric ("±0,2", "%%p0.2",
// "+/-0,2"), one-sided above ("+0,2"), or the upper and lower deviations
// one over the other as an MTEXT stack renders them ("\S+0,2^ 0;" reads
// "+0,2/ 0", "\S+0,2^-0,1;" "+0,2/-0,1", "\S0^-0,2;" "0/-0,2"): one of them
// signed, so a fraction ("22 1/2") is none.
const QString& TOLERANCIA_PRIEMERU() {
    static const QString c = u"[0-9]+(?:[.,][0-9]+)?"_s;
    static const QString v = u"(?:\\s*(?:(?:±|%%p|\\+/-)\\s*"_s + c + u"|[+-]\\s*"_s + c + u"\\s*/\\s*(?:[+-]\\s*)?"_s +
                             c + u"|\\+\\s*"_s + c + u")|\\s+"_s + c + u"\\s*/\\s*[+-]\\s*"_s + c + u")"_s;
    return v;
}
// The diameter without the tolerance after its figure ("Ø22+0,2/ 0"): the
// hole's size is the figure.
bool bez_tolerancie(QString& s) {
    static const py::Re ZA(u"(?<=[0-9])"_s + TOLERANCIA_PRIEMERU() + u"\\z"_s, py::RE_I);
    const QRegularExpressionMatch m = ZA.search(s);
    if (!m.hasMatch() || m.capturedStart(0) == 0) return false;
    s = py::rstrip(s.left(m.capturedStart(0)));
    return true;
}

// The sign "n" and its "=" before a count ("n=7", "n = 4 Stk."): the sign
// alone (no caption of the list, "n 7" is none) only with its "=".
bool bez_n(QString& s) {
    static const py::Re N(u"n\\s*=\\s*"_s);
    const QRegularExpressionMatch m = N.match(s);
    if (!m.hasMatch()) return false;
    s = py::lstrip(s.mid(m.capturedEnd(0)));
    return true;
}

const py::Re& CELE() {
    static const py::Re re(u"[0-9]+(?:[.,]0+)?"_s);
    return re;
}
const py::Re& DESATINNE() {
    static const py::Re re(u"[0-9]+(?:[.,][0-9]+)?"_s);
    return re;
}
const py::Re& ZNACKA() {
    // A typographic dash or minus between two parts is a hyphen: the mark
    // keeps it, the NC1 header writes "-" and names the change.
    static const py::Re re(u"[A-Za-z0-9]+(?:[-./_\u2010-\u2015\u2212][A-Za-z0-9]+)*"_s);
    return re;
}

// The figure a value is of, for its own words.
enum class Vlastne { pocet, hrubka, priemer, rozmer, ziadne };

// The text without the reader's words, then (as often as they stand) the
// figure's own: brackets around and a full stop after a count, its
// captions and signs before and its units after.
QString hodnota(const QString& text, const Slova& slova, Vlastne v) {
    QString s = zluc(py::digits_as_ascii(text));
    bez_pred(s, slova.pred);
    bez_za(s, slova.za);
    // A count's caption and its unit each once: "3xx" and "Qty: Qty: 3" are
    // no count; nor is the sign "x" on both sides of its figure ("x3x").
    bool popis = false, jednotka = false, znak = false;
    for (int k = 0; k < 4; ++k) {
        const QString pred_tym = s;
        switch (v) {
            case Vlastne::pocet:
                if (s.startsWith(u'(')) s = py::strip(s.mid(1));
                if (s.endsWith(u')')) s = py::strip(s.left(s.size() - 1));
                if (s.endsWith(u'.') && !s.endsWith(u"..")) s = py::rstrip(s.left(s.size() - 1));
                if (!popis) {
                    popis = bez_pred_re(s, Slovnik::pocet_pred);
                    if (!popis && bez_pred(s, {u"x"_s, u"×"_s})) popis = znak = true;
                    if (!popis) popis = bez_n(s);
                }
                if (!jednotka) {
                    QString bez = s;
                    jednotka = bez_za_re(bez);
                    QString za = py::strip(s.mid(bez.size()));
                    if (za.endsWith(u'.')) za.chop(1);
                    if (!(znak && (za.compare(u"x"_s, Qt::CaseInsensitive) == 0 || za == u"×"_s))) s = bez;
                }
                break;
            case Vlastne::hrubka:
                if (!bez_pred_re(s, Slovnik::hrubka_pred)) bez_pred_re(s, Slovnik::hrubka_znak);
                if (s.endsWith(u'.') && !s.endsWith(u"..")) s = py::rstrip(s.left(s.size() - 1));
                bez_hrubka_za(s);
                bez_za(s, MM());
                break;
            case Vlastne::priemer:
                bez_pred(s, SLOVA_DIERY());
                bez_pred(s, PRIEMER_PRED());
                bez_ulozenia(s);
                bez_tolerancie(s);
                bez_za(s, MM());
                break;
            case Vlastne::rozmer:
                if (s.endsWith(u'.') && !s.endsWith(u"..")) s = py::rstrip(s.left(s.size() - 1));
                bez_za(s, MM());
                break;
            case Vlastne::ziadne: break;
        }
        if (s == pred_tym) break;
    }
    return s;
}

thread_local int t_bez_zapisu = 0;

Figura zaciatok(Druh d, const QString& text) {
    if (Zapis* z = Zapis::tento(); z && t_bez_zapisu == 0) z->pridaj(text);
    Figura f;
    f.druh = d;
    f.text = zluc(text);
    return f;
}

std::optional<double> desatinne(const QString& h) {
    if (!DESATINNE().cely(h)) return std::nullopt;
    QString c = h;
    c.replace(u',', u'.');
    const std::optional<double> v = py::parse_finite(c);
    if (!v || !(*v > 0.0) || *v > 1e7) return std::nullopt;
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// The words of stated figures

const QStringList& slova(Slovnik s) {
    switch (s) {
        case Slovnik::pocet_pred: return POCET_PRED_SLOVA();
        case Slovnik::pocet_za: return POCET_ZA_SLOVA();
        case Slovnik::hrubka_pred: return HRUBKA_PRED_SLOVA();
        case Slovnik::hrubka_znak: return HRUBKA_ZNAK_SLOVA();
        case Slovnik::zrkadlo: return ZRKADLO_SLOVA();
        case Slovnik::ako_nakreslene: return AKO_NAKRESLENE_SLOVA();
        case Slovnik::moznost: return MOZNOST_SLOVA();
        case Slovnik::znacka_pred: return ZNACKA_PRED_SLOVA();
        case Slovnik::nazov_pred: return NAZOV_PRED_SLOVA();
        case Slovnik::mierka_pred: return MIERKA_PRED_SLOVA();
        case Slovnik::dlzka_pred: return DLZKA_PRED_SLOVA();
        case Slovnik::hmotnost_pred: return HMOTNOST_PRED_SLOVA();
        case Slovnik::dlzka_znak: return DLZKA_ZNAK_SLOVA();
        case Slovnik::hrubka_za: return HRUBKA_ZA_SLOVA();
    }
    return POCET_ZA_SLOVA();
}

const QString& vzor(Slovnik s) {
    static const auto spoj = [](Slovnik x) {
        QStringList f = slova(x);
        std::stable_sort(f.begin(), f.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return f.join(u'|');
    };
    static const QString v[] = {spoj(Slovnik::pocet_pred),  spoj(Slovnik::pocet_za),    spoj(Slovnik::hrubka_pred),
                                spoj(Slovnik::hrubka_znak), spoj(Slovnik::zrkadlo),     spoj(Slovnik::ako_nakreslene),
                                spoj(Slovnik::moznost),     spoj(Slovnik::znacka_pred), spoj(Slovnik::nazov_pred),
                                spoj(Slovnik::mierka_pred), spoj(Slovnik::dlzka_pred),  spoj(Slovnik::hmotnost_pred),
                                spoj(Slovnik::dlzka_znak),  spoj(Slovnik::hrubka_za)};
    return v[int(s)];
}

QString bez_diakritiky(const QString& t) {
    QString s = t;
    s.replace(QChar(0x00DF), u"ss"_s);     // ß
    s.replace(QChar(0x1E9E), u"ss"_s);     // ẞ
    s.replace(QChar(0x0142), QChar('l'));  // ł
    s.replace(QChar(0x0141), QChar('L'));  // Ł
    s.replace(QChar(0x00F8), QChar('o'));  // ø
    const QString d = s.normalized(QString::NormalizationForm_KD);
    QString bez;
    bez.reserve(d.size());
    for (char32_t c : py::to_u32(d))
        if (QChar::combiningClass(c) == 0) {
            if (QChar::requiresSurrogates(c)) {
                bez.append(QChar(QChar::highSurrogate(c)));
                bez.append(QChar(QChar::lowSurrogate(c)));
            } else {
                bez.append(QChar(static_cast<char16_t>(c)));
            }
        }
    return py::lower(bez);
}

QStringList dve_reci(const QString& text) {
    static const QRegularExpression LOMKA(u"\\s*/\\s*"_s);
    QStringList casti = text.split(LOMKA);
    if (casti.size() < 2 || std::any_of(casti.begin(), casti.end(), [](const QString& c) { return c.isEmpty(); }))
        return {text};
    return casti;
}

bool len_popis(const QString& text, Slovnik s) {
    if (s != Slovnik::pocet_pred && s != Slovnik::hrubka_pred && s != Slovnik::hrubka_znak &&
        s != Slovnik::nazov_pred && s != Slovnik::znacka_pred && s != Slovnik::dlzka_pred &&
        s != Slovnik::hmotnost_pred)
        return false;
    const QString t = py::strip(text);
    if (t.isEmpty()) return false;
    // The number sign states the mark joined to it; alone it heads no column
    // (a table's "#" numbers its rows).
    if (s == Slovnik::znacka_pred && (t == u"#"_s || t == u"#:"_s)) return false;
    // A caption in two languages, "ANZAHL / QUANTITY", "POS/MARK": each a caption.
    if (const QStringList casti = dve_reci(t);
        casti.size() > 1 && std::all_of(casti.begin(), casti.end(), [s](const QString& c) { return len_popis(c, s); }))
        return true;
    for (const QString& u : {t, bez_diakritiky(t)}) {
        const QRegularExpressionMatch m = pred_re(s).match(u);
        if (m.hasMatch() && m.capturedLength(0) == u.size()) return true;
    }
    return false;
}

bool popis_stlpca_poctu(const QString& text) {
    if (len_popis(text, Slovnik::pocet_pred)) return true;
    if (const QStringList casti = dve_reci(py::strip(text));
        casti.size() > 1 &&
        std::all_of(casti.begin(), casti.end(), [](const QString& c) { return popis_stlpca_poctu(c); }))
        return true;
    static const py::Re JEDNOTKA(u"(?:"_s + vzor(Slovnik::pocet_za) + u")(?![^\\W\\d_])\\.?\\s*:?"_s, py::RE_I);
    static const QStringList INE_STLPCE{u"no"_s, u"nos"_s, u"no's"_s, u"st"_s, u"ea"_s, u"un"_s, u"pc"_s, u"x"_s};
    const QString t = py::strip(text);
    if (t.isEmpty()) return false;
    QString slovo = bez_diakritiky(t);
    while (!slovo.isEmpty() &&
           (slovo.back() == QLatin1Char(':') || slovo.back() == QLatin1Char('.') || slovo.back().isSpace()))
        slovo.chop(1);
    if (INE_STLPCE.contains(slovo)) return false;
    for (const QString& u : {t, bez_diakritiky(t)})
        if (JEDNOTKA.cely(u)) return true;
    return false;
}

QString Figura::vyhrada() const { return u"„"_s + text + u"“ "_s + chyba; }

const Slova& jednotky_pred() {
    static const Slova s{{u"Stk."_s, u"Stk"_s, u"ks."_s, u"ks"_s}, {}};
    return s;
}

Figura pocet(const QString& text, const Slova& slova) {
    Figura f = zaciatok(Druh::pocet, text);
    f.hodnota = hodnota(text, slova, Vlastne::pocet);
    std::optional<long long> n;
    if (CELE().cely(f.hodnota)) {
        QString c = f.hodnota;
        const qsizetype bod = std::max(c.indexOf(u'.'), c.indexOf(u','));
        if (bod >= 0) c.truncate(bod);
        n = py::parse_int(c);
    }
    if (n && *n >= 1 && *n <= INT_MAX) f.pocet = *n;
    else
        f.chyba = u"neudáva počet kusov (celé číslo od 1)"_s;
    return f;
}

namespace {

// A decimal figure (a thickness, a diameter) after its own words.
Figura desatinna(Druh d, const QString& text, const Slova& slova, Vlastne vlastne, const QString& chyba) {
    Figura f = zaciatok(d, text);
    f.hodnota = hodnota(text, slova, vlastne);
    if (const std::optional<double> v = desatinne(f.hodnota)) f.cislo = *v;
    else
        f.chyba = chyba;
    return f;
}

}  // namespace

Figura hrubka(const QString& text, const Slova& slova) {
    return desatinna(Druh::hrubka, text, slova, Vlastne::hrubka, u"neudáva hrúbku (číslo väčšie ako 0)"_s);
}

Figura priemer(const QString& text, const Slova& slova) {
    return desatinna(Druh::priemer, text, slova, Vlastne::priemer, u"neudáva priemer (číslo väčšie ako 0)"_s);
}

namespace {

// A count's unit or a hole's word after the count of a hole mark ("4 Stk.",
// "4 Bohr.", "4 holes").
const QString& slova_dier() {
    static const QString v =
        vzor(Slovnik::pocet_za) +
        u"|bohr(?:ungen|ung)?|l(?:ö|oe)cher|loch|holes?|otv(?:orov|ory|orů|or)?|diery|dier|d[íi]ry|d[ěe]r|trous?|"
        u"per[çc]ages?|otw(?:ory|orów|orow)?|fori|foro|agujeros?|taladros?"_s;
    return v;
}

// The word before a count standing apart ("Bohrung 4 Ø22"): none, a
// separator, or a word of letters that is no sign of a product ("x").
bool pred_poctom(const QString& pred) {
    const QString p = py::rstrip(pred);
    if (p.isEmpty() || u",;:([/"_s.contains(p.back())) return true;
    qsizetype i = p.size();
    while (i > 0 && !p.at(i - 1).isSpace()) --i;
    const QString slovo = p.mid(i);
    if (slovo.compare(u"x"_s, Qt::CaseInsensitive) == 0 || slovo == u"×"_s) return false;
    return std::all_of(slovo.begin(), slovo.end(), [](QChar c) { return c.isLetter() || c == u'.'; });
}

// The count of a hole mark whose diameter (its sign and figure) stands at
// [od, po) of `text`, and where the mark starts and ends: before the
// diameter ("4x", "4 x", "4*", "4-", "4 Stk.", "4 Bohr.", a count standing
// apart, "4"), else after it ("(4x)", "(4 Stk.)", "4x", "4 Stk."; not the
// count of the next mark, "Ø18 2xØ22"). None where the diameter stands
// alone. Nothing before `od0` (the mark before it) is read.
struct PocetZnacky {
    QString pocet;
    qsizetype od = 0, po = 0;
};
std::optional<PocetZnacky> pocet_pri_priemere(const QString& text, qsizetype od0, qsizetype od, qsizetype po) {
    // Whatever stands before the "x" is its count ("1Ox", "2,5x" are none).
    static const py::Re PRED_X(u"(?<![^\\s(\\[])([^\\s(\\[]+?)\\s*[x×*]\\s*\\z"_s, py::RE_I);
    static const py::Re PRED_SLOVO(
        u"(?<![^\\s(\\[,;:/])([0-9½][^\\s(\\[]*?)\\s*(?:(?:"_s + slova_dier() + u")(?![^\\W\\d_])\\.?|-)\\s*\\z"_s,
        py::RE_I);
    static const py::Re PRED_SAMO(u"(?<![^\\s(\\[,;:/])([0-9½][^\\s()\\[\\],;]*?)\\s*\\z"_s);
    // A count written as a number word ("vier Ø22", "two holes Ø22"): a mark
    // whose count is none (a count is read from its digits only).
    static const py::Re PRED_CISLOVKA(
        [] {
            QStringList f = SLOVA_CISIEL();
            std::stable_sort(f.begin(), f.end(),
                             [](const QString& a, const QString& b) { return a.size() > b.size(); });
            return u"(?<![^\\s(\\[,;:/])((?:"_s + f.join(u'|') + u")(?![^\\W\\d_]))\\s*(?:(?:"_s + slova_dier() +
                   u")(?![^\\W\\d_])\\.?|-)?\\s*\\z"_s;
        }(),
        py::RE_I);
    static const py::Re ZA_ZATVORKA(
        u"\\s*\\(\\s*([^\\s()\\[\\]]+?)\\s*(?:[x×]|(?:"_s + slova_dier() + u")(?![^\\W\\d_])\\.?)\\s*\\)"_s, py::RE_I);
    static const py::Re ZA(
        u"\\s+([0-9½][^\\s()\\[\\]]*?)\\s*(?:[x×]|(?:"_s + slova_dier() + u")(?![^\\W\\d_])\\.?)(?=\\z|[\\s,;)\\]])"_s,
        py::RE_I);
    static const py::Re DALSI_PRIEMER(u"\\s*(?:Ø|⌀|∅|ø|%%c)"_s, py::RE_I);
    const QString pred = text.mid(od0, od - od0);
    for (const py::Re* re : {&PRED_X, &PRED_SLOVO, &PRED_SAMO, &PRED_CISLOVKA}) {
        const QRegularExpressionMatch m = re->search(pred);
        if (!m.hasMatch()) continue;
        if ((re == &PRED_SAMO || re == &PRED_CISLOVKA) && !pred_poctom(pred.left(m.capturedStart(1)))) continue;
        return PocetZnacky{m.captured(1), od0 + m.capturedStart(0), po};
    }
    for (const py::Re* re : {&ZA_ZATVORKA, &ZA}) {
        const QRegularExpressionMatch m = re->match(text, po);
        if (!m.hasMatch() || DALSI_PRIEMER.match(text, m.capturedEnd(0)).hasMatch()) continue;
        return PocetZnacky{m.captured(1), od, m.capturedEnd(0)};
    }
    return std::nullopt;
}

// Each hole mark of a text, unnoted.
std::vector<ZnackaDier> znacky_textu(const QString& text) {
    // The diameter: its sign and the figure after it, to a blank, a
    // bracket or a separator (a comma ends it only where no digit follows:
    // "Ø17,5", "1xØ18, 1xØ22").
    // A tolerance after the figure belongs to it, blanks and all ("Ø22+0,2/
    // 0", as the stack of an MTEXT renders it).
    static const py::Re PRIEMER_ZNAKOM(u"(?:Ø|⌀|∅|ø|%%c)\\s*(?:[0-9]+(?:[.,][0-9]+)?"_s + TOLERANCIA_PRIEMERU() +
                                           u"(?![^\\s)\\];,])|[^\\s)\\];]*[^\\s)\\];,])"_s,
                                       py::RE_I);
    // A diameter with a wall after it is a section's ("2x Ø114x4": two tubes).
    static const py::Re PRIEREZ(QString::fromUtf8(R"re((?:Ø|⌀|∅|ø|%%c)\s*[0-9]+(?:[.,][0-9]+)?\s*[x×*/]\s*[0-9])re"),
                                py::RE_I);
    std::vector<ZnackaDier> out;
    qsizetype koniec = 0;  // where the last mark ended: no count is read twice
    for (QRegularExpressionMatchIterator it = PRIEMER_ZNAKOM.finditer(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart(0) < koniec || PRIEREZ.match(text, m.capturedStart(0)).hasMatch()) continue;
        const qsizetype od = m.capturedStart(0), po = m.capturedEnd(0);
        const std::optional<PocetZnacky> k = pocet_pri_priemere(text, koniec, od, po);
        if (!k) continue;
        ZnackaDier z;
        z.pocet = pocet(k->pocet);
        z.priemer = priemer(m.captured(0));
        z.text = zluc(text.mid(k->od, k->po - k->od));
        koniec = k->po;
        out.push_back(std::move(z));
    }
    return out;
}

}  // namespace

std::vector<ZnackaDier> znacky_dier(const QString& text) {
    std::vector<ZnackaDier> out = znacky_textu(text);
    for (const ZnackaDier& z : out) precitany(z.text);
    return out;
}

Figura zavit(const QString& text) {
    static const py::Re ZAVIT(u"M\\s*_?\\s*([^\\sxX×]+)(?:\\s*[xX×]\\s*(\\S+))?"_s);
    Figura f = zaciatok(Druh::priemer, text);
    const QString s = py::strip(f.text);
    const QRegularExpressionMatch m = ZAVIT.fullmatch(s);
    const std::optional<double> d = m.hasMatch() ? desatinne(m.captured(1)) : std::nullopt;
    const bool stupanie = !m.hasMatch() || m.captured(2).isEmpty() || desatinne(m.captured(2)).has_value();
    f.hodnota = m.hasMatch() ? m.captured(1) : s;
    if (!d || !stupanie) {
        f.chyba = u"neudáva veľkosť závitu (M a číslo väčšie ako 0)"_s;
        return f;
    }
    f.cislo = *d;
    return f;
}

std::vector<Figura> zavity(const QString& text) {
    static const py::Re TOKEN(
        u"(?:(?<![A-Za-z0-9])|(?<=\\d[xX×]))M\\s*_?\\s*\\d[^\\s;:)\\]/]*(?:\\s*[xX×]\\s*\\d[^\\s;:)\\]/]*)?"_s);
    std::vector<Figura> out;
    for (QRegularExpressionMatchIterator it = TOKEN.finditer(text); it.hasNext();) {
        QString t = it.next().captured(0);
        while (t.endsWith(u',') || t.endsWith(u'.')) t.chop(1);
        out.push_back(zavit(t));
    }
    return out;
}

std::optional<ZnackaSkrutiek> znacka_skrutiek(const QString& text) {
    // The count with its sign right before the size (from its first digit,
    // nothing of a word before it), a run of digits alone before the size
    // at the text's start, or the size alone (nothing of a word before its
    // "M"); the size's token as `zavity` takes it.
    static const py::Re ZNACKA(
        u"(?:(?<![\\p{L}\\p{N}_.,])(\\p{N}[^\\s*xX\u00d7]*)\\s*[*xX\u00d7]\\s*|^\\s*(\\d+)\\s+|(?<![A-Za-z0-9]))"
        u"(M\\s*_?\\s*\\d[^\\s;:)\\]/]*(?:\\s*[xX\u00d7]\\s*\\d[^\\s;:)\\]/]*)?)"_s);
    const QRegularExpressionMatch m = ZNACKA.search(text);
    if (!m.hasMatch()) return std::nullopt;
    ZnackaSkrutiek z;
    QString velkost = m.captured(3);
    while (velkost.endsWith(u',') || velkost.endsWith(u'.')) velkost.chop(1);
    z.velkost = zavit(velkost);
    const QString n = m.capturedLength(1) > 0 ? m.captured(1) : m.captured(2);
    if (!n.isEmpty()) z.pocet = pocet(n);
    z.text = zluc(text.mid(m.capturedStart(0), m.capturedStart(3) - m.capturedStart(0)) + velkost);
    precitany(z.text);
    return z;
}

Figura uhol(const QString& text, const Slova& slova) {
    Figura f = zaciatok(Druh::rozmer, text);
    QString t = text;
    t.replace(u"%%d"_s, u"°"_s, Qt::CaseInsensitive);
    Slova s = slova;
    s.za << u"°"_s;
    f.hodnota = hodnota(t, s, Vlastne::ziadne);
    const std::optional<double> v = desatinne(f.hodnota);
    if (v && *v < 360) f.cislo = *v;
    else
        f.chyba = u"neudáva uhol (číslo väčšie ako 0 a menšie ako 360, za ním °)"_s;
    return f;
}

Figura rozmer(const QString& text, const Slova& slova) {
    // A size writes its thousands grouped as a length does ("1 234", "12 500,5").
    Figura f = zaciatok(Druh::rozmer, text);
    f.hodnota = hodnota(text, slova, Vlastne::rozmer);
    const std::optional<QString> cela = bez_medzier_tisicov(f.hodnota);
    if (const std::optional<double> v = cela ? desatinne(*cela) : std::nullopt) f.cislo = *v;
    else
        f.chyba = u"neudáva rozmer (číslo väčšie ako 0)"_s;
    return f;
}

Figura dlzka(const QString& text, const Slova& slova) {
    static const QStringList JEDNOTKY{u"mm"_s, u"cm"_s, u"dm"_s, u"m"_s};
    Figura f = zaciatok(Druh::rozmer, text);
    QString s = zluc(py::digits_as_ascii(text));
    bez_pred(s, slova.pred);
    bez_za(s, slova.za);
    for (const QString& j : JEDNOTKY) {
        QString bez = s;
        if (!bez_za(bez, {j}) || bez.size() == s.size()) continue;
        // "1200 mm" is no "1200 m" with one letter more: the longest unit first.
        f.jednotka = j;
        s = bez;
        break;
    }
    f.hodnota = s;
    const std::optional<QString> cela = bez_medzier_tisicov(s);
    if (const std::optional<double> v = cela ? desatinne(*cela) : std::nullopt) f.cislo = *v;
    else
        f.chyba = u"neudáva dĺžku (číslo väčšie ako 0, za ním mm, cm, dm alebo m)"_s;
    return f;
}

Figura hmotnost(const QString& text, const Slova& slova) {
    Figura f = zaciatok(Druh::rozmer, text);
    QString s = zluc(py::digits_as_ascii(text));
    bez_pred(s, slova.pred);
    bez_za(s, slova.za);
    bez_za(s, {u"kg"_s});
    f.hodnota = s;
    std::optional<QString> cela = bez_medzier_tisicov(s);
    // Thousands grouped by the mark the decimal one is not ("1.234,5",
    // "1,234.5"); a single mark is the decimal one ("1.234" is 1.234 kg).
    static const py::Re SKUPINY(u"[0-9]{1,3}(?:(?:\\.[0-9]{3})+,[0-9]+|(?:,[0-9]{3})+\\.[0-9]+)"_s);
    if (cela && SKUPINY.cely(*cela)) cela->remove(cela->indexOf(u',') < cela->indexOf(u'.') ? u',' : u'.');
    if (const std::optional<double> v = cela ? desatinne(*cela) : std::nullopt) f.cislo = *v;
    else
        f.chyba = u"neudáva hmotnosť (číslo väčšie ako 0, za ním nanajvýš kg)"_s;
    return f;
}

std::optional<Figura> hmotnost_za_popisom(const QString& text) {
    const QString s = zluc(py::digits_as_ascii(text));
    QString zvysok = s;
    if (!bez_pred_re(zvysok, Slovnik::hmotnost_pred)) {
        zvysok = bez_diakritiky(s);
        if (!bez_pred_re(zvysok, Slovnik::hmotnost_pred)) return std::nullopt;
    }
    if (zvysok.isEmpty()) return std::nullopt;
    Figura f = hmotnost(zvysok);
    f.text = zluc(text);
    return f;
}

const QString& vzor_zapisu_dlzky() {
    static const QString v = u"[0-9](?:[^\\s,;]|,(?=[0-9]))*(?:[ \\t]*[mMcCdD]?[mM](?![\\w]))?"_s;
    return v;
}

namespace {

// The length after its sign in a match of the sign (group 1) and its token
// (group 2); none where the sign is not written as a capital.
std::optional<DlzkaZaZnakom> dlzka_zo_znaku(const QRegularExpressionMatch& m) {
    if (!m.hasMatch() || m.captured(1) != m.captured(1).toUpper()) return std::nullopt;
    DlzkaZaZnakom out;
    out.zapis = m.captured(2);
    out.od = m.capturedStart(1);
    out.po = m.capturedEnd(2);
    static const py::Re SPOJENA(u"[x×*/]"_s);
    out.spojena = SPOJENA.hladaj(out.zapis);
    out.figura = dlzka(out.zapis);
    return out;
}

}  // namespace

std::optional<DlzkaZaZnakom> dlzka_za_znakom(const QString& text) {
    static const py::Re RE(
        u"(?<![^\\W\\d_])("_s + vzor(Slovnik::dlzka_znak) + u")\\s*=\\s*("_s + vzor_zapisu_dlzky() + u")"_s, py::RE_I);
    for (QRegularExpressionMatchIterator it = RE.finditer(text); it.hasNext();)
        if (std::optional<DlzkaZaZnakom> d = dlzka_zo_znaku(it.next())) return d;
    return std::nullopt;
}

std::optional<DlzkaZaZnakom> dlzka_za_prierezom(const QString& text, qsizetype od) {
    static const py::Re RE(u"\\s+("_s + vzor(Slovnik::dlzka_znak) + u")\\s*=?\\s*("_s + vzor_zapisu_dlzky() + u")"_s,
                           py::RE_I);
    return dlzka_zo_znaku(RE.match(text, od));
}

double milimetrov(const QString& jednotka) {
    if (jednotka == u"cm"_s) return 10.0;
    if (jednotka == u"dm"_s) return 100.0;
    if (jednotka == u"m"_s) return 1000.0;
    return 1.0;
}

namespace {

// The sheet size a title block writes after the scale: "(A3)", "( B1 )".
const QString& FORMAT_HARKY() {
    static const QString vzor(u"\\(\\s*[AB][0-9]\\s*\\)"_s);
    return vzor;
}

}  // namespace

Figura mierka(const QString& text, const Slova& slova) {
    static const py::Re MIERKA(u"1\\s*:\\s*(\\S+)"_s);
    // "1/10" only after its word: a sheet's number "1/2" is no scale.
    static const py::Re LOMKA(u"1\\s*/\\s*(\\S+)"_s);
    // An enlarging scale "2:1": its denominator 1/2.
    static const py::Re ZVACSENA(u"(\\S+?)\\s*:\\s*1"_s);
    static const py::Re FORMAT(u"\\s*"_s + FORMAT_HARKY() + u"\\z"_s, py::RE_I);
    Figura f = zaciatok(Druh::mierka, text);
    f.hodnota = hodnota(text, slova, Vlastne::ziadne);
    const bool slovo = bez_pred_re(f.hodnota, Slovnik::mierka_pred);
    if (const QRegularExpressionMatch m = FORMAT.search(f.hodnota); m.hasMatch() && m.capturedStart(0) > 0)
        f.hodnota = py::rstrip(f.hodnota.left(m.capturedStart(0)));
    QRegularExpressionMatch m = MIERKA.fullmatch(f.hodnota);
    if (!m.hasMatch() && slovo) m = LOMKA.fullmatch(f.hodnota);
    if (m.hasMatch()) {
        if (const std::optional<double> v = desatinne(m.captured(1))) {
            f.cislo = *v;
            return f;
        }
    } else if (const QRegularExpressionMatch z = ZVACSENA.fullmatch(f.hodnota); z.hasMatch()) {
        if (const std::optional<double> v = desatinne(z.captured(1))) {
            f.cislo = 1.0 / *v;
            return f;
        }
    }
    f.chyba = u"neudáva mierku (1 : číslo väčšie ako 0 alebo číslo väčšie ako 0 : 1)"_s;
    return f;
}

std::optional<PoznamkaDier> poznamka_dier(const QString& riadok) {
    static const QString DIERY =
        u"(?:(?:bolt\\s+)?holes|bohrungen|l(?:ö|oe|o)cher|diery|otvory|d[íi]ry|otwory|trous|per[çc]ages|fori|agujeros)"_s;
    // All holes (a word may stand between: "ALL BOLT HOLES", "alle übrigen
    // Bohrungen"), or holes and an exception after them.
    static const py::Re VSETKY(
        u"(?<![^\\W\\d_])(?:all|alle|v[šs]etky|v[šs]echny|wszystkie|tou(?:s|tes)\\s+les|tutti\\s+i|"
        u"todos\\s+los)\\s+(?:\\S+\\s+)?"_s +
            DIERY + u"(?![^\\W\\d_])"_s,
        py::RE_I);
    static const py::Re DIERY_RE(u"(?<![^\\W\\d_])"_s + DIERY + u"(?![^\\W\\d_])"_s, py::RE_I);
    static const py::Re VYNIMKA(
        u"unless|u\\.\\s*n\\.\\s*o\\.?|(?<![^\\W\\d_])uno(?![^\\W\\d_])|wenn\\s+nicht|sofern\\s+nicht|falls\\s+nicht|"
        u"pokia[ľl]\\s+nie|ak\\s+nie\\s+je|pokud\\s+nen[íi]|je[śs]li\\s+nie|o\\s+ile\\s+nie|sauf|salvo"_s,
        py::RE_I);
    // The diameter after the words: its sign and figure, "DIA 22", "22 DIA",
    // else the first figure.
    static const py::Re SO_ZNAKOM(u"(?:Ø|⌀|∅|ø|%%c)\\s*[0-9][^\\s;()]*"_s, py::RE_I);
    static const py::Re D_CISLO(u"(?<![^\\W\\d_])(?:d|dia\\.?|diam\\.?)\\s*([0-9][^\\s;()]*)"_s, py::RE_I);
    static const py::Re CISLO_DIA(u"([0-9][^\\s;()]*)\\s*(?:mm\\s*)?(?:dia|diam)(?![^\\W\\d_])"_s, py::RE_I);
    static const py::Re CISLO(u"(?<![^\\W_])[0-9][^\\s;()]*"_s);
    const QString s = zluc(riadok);
    qsizetype od = -1, za = -1;
    if (const QRegularExpressionMatch m = VSETKY.search(s); m.hasMatch())
        od = m.capturedStart(0), za = m.capturedEnd(0);
    else if (const QRegularExpressionMatch d = DIERY_RE.search(s); d.hasMatch() && VYNIMKA.hladaj(s))
        od = d.capturedStart(0), za = d.capturedEnd(0);
    if (za < 0) return std::nullopt;
    const auto s_cislicou = [](const QString& t) {
        return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    };
    QString zvysok = s.mid(za);
    // A diameter's sign after the words with no digit in its figure
    // ("ALL HOLES ØXX"): a stated diameter that cannot be read, its
    // figure the token after the sign.
    static const py::Re ZNAK_BEZ_CISLA(u"(?:Ø|⌀|∅|ø|%%c)[^\\s;()]*"_s, py::RE_I);
    const QRegularExpressionMatch znak = s_cislicou(zvysok) ? QRegularExpressionMatch() : ZNAK_BEZ_CISLA.search(zvysok);
    if (!s_cislicou(zvysok) && !znak.hasMatch()) {
        // The diameter before the words ("Ø22 ALL HOLES", "%%c22 alle
        // Bohrungen"), its sign written: a count before it makes the text
        // a hole mark ("4x Ø22 all holes"), its reader's, and a list's
        // number ("1. ALL HOLES DEBURRED") states no diameter.
        const QString pred = s.left(od);
        if (!SO_ZNAKOM.hladaj(pred) || !znacky_textu(pred).empty()) return std::nullopt;
        zvysok = pred;
    }
    // A list's separator or a sentence's full stop after the figure.
    const auto bez_konca = [](QString t) {
        while (!t.isEmpty() && (t.endsWith(u',') || t.endsWith(u'.'))) t.chop(1);
        return t;
    };
    QString figura;
    if (znak.hasMatch()) figura = znak.captured(0);
    else if (const QRegularExpressionMatch m = SO_ZNAKOM.search(zvysok); m.hasMatch())
        figura = m.captured(0);
    else if (const QRegularExpressionMatch d = D_CISLO.search(zvysok); d.hasMatch())
        figura = d.captured(1);
    else if (const QRegularExpressionMatch c = CISLO_DIA.search(zvysok); c.hasMatch())
        figura = c.captured(1);
    else
        figura = CISLO.search(zvysok).captured(0);
    PoznamkaDier out;
    out.text = s;
    out.priemer = priemer(bez_konca(figura));
    return out;
}

std::optional<MierkaVTexte> mierka_v_texte(const QString& text) {
    // The word, its full stop and colon, and the figure to the end of its
    // word: "1:10", "1 : 10", "1/10", "1:1O".
    static const py::Re SO_SLOVOM(u"(?<![^\\W\\d_])(?:"_s + vzor(Slovnik::mierka_pred) +
                                      u")(?![^\\W\\d_])\\.?\\s*[:=]?\\s*[0-9]+(?:[.,][0-9]+)?\\s*[:/]\\s*\\S+"_s,
                                  py::RE_I);
    // A text that is a scale alone: "1:…" or an enlarging "…:1", the sheet
    // size after it perhaps.
    static const py::Re SAMA(u"\\s*(?:1\\s*:\\s*\\S+?|\\S+?\\s*:\\s*1)(?:\\s*"_s + FORMAT_HARKY() + u")?\\s*"_s,
                             py::RE_I);
    static const QStringView KONIEC = u",;.";
    MierkaVTexte out;
    if (const QRegularExpressionMatch m = SO_SLOVOM.search(text); m.hasMatch()) {
        out.od = m.capturedStart(0), out.po = m.capturedEnd(0);
        while (out.po > out.od + 1 && KONIEC.contains(text.at(out.po - 1))) --out.po;
        out.slovo = true;
    } else if (SAMA.cely(text)) {
        out.od = 0, out.po = text.size();
    } else {
        return std::nullopt;
    }
    out.figura = mierka(text.mid(out.od, out.po - out.od));
    out.cely = py::strip(text.left(out.od)).isEmpty() && py::strip(text.mid(out.po)).isEmpty();
    if (!out.cely && out.figura.ok()) {
        // The sheet size after the statement is no other word.
        static const py::Re FORMAT(u"\\s*"_s + FORMAT_HARKY() + u"\\s*"_s, py::RE_I);
        out.cely = py::strip(text.left(out.od)).isEmpty() && FORMAT.cely(text.mid(out.po));
    }
    return out;
}

Figura znacka(const QString& text, const Slova& slova, int dlzka, bool znak) {
    Figura f = zaciatok(Druh::znacka, text);
    f.hodnota = hodnota(text, slova, Vlastne::ziadne);
    // The number sign before the mark ("#12", "# 12") is its caption, once.
    if (znak && f.hodnota.startsWith(u'#')) f.hodnota = py::strip(f.hodnota.mid(1));
    if (ZNACKA().cely(f.hodnota) && f.hodnota.size() <= dlzka) f.znacka = f.hodnota;
    else
        f.chyba = u"nie je značka dielu (jeden celok písmen a číslic, oddeľovače len medzi nimi)"_s;
    return f;
}

QString so_spojovnikom(const QString& znacka) {
    // Only a dash between two parts of a mark: the rest stays as written.
    static const py::Re POMLCKA(u"(?<=[A-Za-z0-9])[\u2010-\u2015\u2212](?=[A-Za-z0-9])"_s);
    QString s = znacka;
    return s.replace(POMLCKA.qre(), u"-"_s);
}

std::optional<double> pol_cislice(const QString& text) {
    const QString t = py::digits_as_ascii(text);
    const auto cislica = [&](qsizetype i) { return i >= 0 && i < t.size() && t.at(i).isDigit(); };
    const auto je = [&](qsizetype i, std::initializer_list<char16_t> z) {
        return i >= 0 && i < t.size() && std::find(z.begin(), z.end(), t.at(i).unicode()) != z.end();
    };
    // The last run of digits: [od, po].
    qsizetype po = t.size() - 1;
    while (po >= 0 && !cislica(po)) --po;
    if (po < 0) return std::nullopt;
    qsizetype od = po;
    while (cislica(od - 1)) --od;
    const auto cele = [&](qsizetype a, qsizetype b) {
        double v = 0.0;
        for (qsizetype i = a; i <= b && v < 1e300; ++i) v = 10.0 * v + double(t.at(i).unicode() - u'0');
        return v;
    };
    // A fraction: its last unit the denominator's part.
    qsizetype pred = od - 1;
    while (je(pred, {u' '})) --pred;
    if (je(pred, {u'/'})) {
        qsizetype c = pred - 1;
        while (je(c, {u' '})) --c;
        if (cislica(c)) {
            const double d = cele(od, po);
            if (!(d > 0.0)) return std::nullopt;
            return 0.5 / d;
        }
    }
    // A power of ten after the figure moves its last digit.
    double mocnina = 0.0;
    const qsizetype e = je(od - 1, {u'+', u'-'}) ? od - 2 : od - 1;
    if (je(e, {u'e', u'E'}) && cislica(e - 1)) {
        mocnina = std::min(cele(od, po), 1000.0) * (je(od - 1, {u'-'}) ? -1.0 : 1.0);
        po = e - 1;
        od = po;
        while (cislica(od - 1)) --od;
    }
    // Its decimals: the digits after a decimal mark right before them (the
    // marks and blanks that group thousands stand farther before).
    const double desatinne = (je(od - 1, {u'.', u','}) && cislica(od - 2) ? double(po - od + 1) : 0.0) - mocnina;
    return 0.5 * std::pow(10.0, -std::clamp(desatinne, -300.0, 300.0));
}

TextKoty kota(const QString& text) {
    static const py::Re CISLICA(u"[0-9]"_s);
    // A symmetric tolerance: "±", "%%p" or "+/-" and its figure.
    static const QString TOLERANCIA = u"\\s*(?:±|%%p|\\+/-)\\s*[0-9]+(?:[.,][0-9]+)?"_s;
    // A one-sided one: "+1", "+1/-0,5", "-0,5+1".
    static const QString CISLO = u"[0-9]+(?:[.,][0-9]+)?"_s;
    static const QString JEDNOSTRANNA = u"\\s*(?:\\+\\s*"_s + CISLO + u"(?:\\s*/?\\s*-\\s*"_s + CISLO + u")?|-\\s*"_s +
                                        CISLO + u"\\s*/?\\s*\\+\\s*"_s + CISLO + u")"_s;
    // Letters written for digits, a sign before them perhaps ("OO", "RlO").
    static const py::Re AKO_CISLO(u"(?:[Ø⌀∅ø]|%%c|R)?\\s*[OoIl|]+(?:[.,][OoIl|]+)?(?:\\s*mm)?"_s, py::RE_I);
    static const py::Re ZRAZENIE(u"(.+?)\\s*[x×]\\s*(.+?)\\s*°"_s, py::RE_I);
    static const Slova SLOVA{{u"Ø"_s, u"⌀"_s, u"∅"_s, u"ø"_s, u"%%c"_s, u"R"_s},
                             {u"(typ.)"_s, u"typ."_s, u"typ"_s, u"°"_s}};
    TextKoty k;
    const QString s = py::strip(zluc(py::digits_as_ascii(text)));
    k.figura.druh = Druh::rozmer;
    k.figura.text = s;
    if (s.isEmpty()) {
        k.merana = true;
        return k;
    }
    if (s.contains(u"<>"_s)) {
        // Words around the measured figure; a digit joined to it is a figure
        // of another value.
        const auto cislo = [&](qsizetype i, int smer) {
            if (i < 0 || i >= s.size()) return false;
            if (s.at(i).isDigit()) return true;
            const qsizetype j = i + smer;
            return (s.at(i) == u'.' || s.at(i) == u',') && j >= 0 && j < s.size() && s.at(j).isDigit();
        };
        for (qsizetype i = s.indexOf(u"<>"_s); i >= 0; i = s.indexOf(u"<>"_s, i + 2))
            if (cislo(i - 1, -1) || cislo(i + 2, 1)) {
                k.figura.hodnota = s;
                k.figura.chyba = u"pripája číslice k meranej hodnote kóty"_s;
                return k;
            }
        // A figure of its own beside the measured one: a count before it
        // ("2x <>"), a tolerance, a fit's class or a chamfer's
        // angle after it belong to it; any other is a second size the sheet
        // shows ("<> (310)").
        static const py::Re PRI_MERANEJ(
            u"^\\s*[0-9]+\\s*[x×]\\s*(?=\\S*<>)|(?<=<>)(?:"_s + TOLERANCIA + u"|"_s + JEDNOSTRANNA + u")"_s +
                u"|(?<=<>)\\s+[A-Za-z]{1,2}[0-9]{1,2}(?![0-9])|(?<=<>)\\s*[x×]\\s*[0-9]+(?:[.,][0-9]+)?\\s*°"_s,
            py::RE_I);
        if (CISLICA.hladaj(QString(s).replace(PRI_MERANEJ.qre(), QString()).remove(u"<>"_s))) {
            k.figura.hodnota = s;
            k.figura.chyba = u"uvádza okrem meranej hodnoty kóty aj iné číslo"_s;
            return k;
        }
        k.merana = true;
        return k;
    }
    if (!CISLICA.hladaj(s) && !AKO_CISLO.cely(s)) {
        k.merana = true;
        return k;
    }
    const BezZapisu len_kota;
    const QString chyba = u"neudáva rozmer (číslo väčšie ako 0, pred ním Ø alebo R, za ním mm)"_s;
    // The meaning an export writes around the figure: brackets around the
    // whole text, a star after it, "≈" or "~" before it.
    QString h = s;
    if (h.size() > 2 && h.front() == u'(' && h.back() == u')' && h.count(u'(') == 1 && h.count(u')') == 1) {
        h = py::strip(h.mid(1, h.size() - 2));
        k.vyznam = Vyznam::referencny;
    } else if (h.size() > 1 && h.back() == u'*' && h.count(u'*') == 1) {
        h = py::strip(h.left(h.size() - 1));
        k.vyznam = Vyznam::nie_v_mierke;
    } else if (h.size() > 1 && (h.front() == u'≈' || h.front() == u'~')) {
        h = py::strip(h.mid(1));
        k.vyznam = Vyznam::priblizny;
    }
    // A hole drilled through: its word after the diameter or the hole mark
    // ("Ø22 THRU", "2 x %%c22 skrz") says how, not how large.
    static const py::Re PRIECHOD(u"(?<=\\S)\\s+(?:"_s + PRIECHOD_SLOVA().join(u'|') + u")(?![^\\W\\d_])\\.?$"_s,
                                 py::RE_I);
    if (h.contains(u"%%c"_s, Qt::CaseInsensitive) || h.contains(u'Ø') || h.contains(u'⌀') || h.contains(u'∅') ||
        h.contains(u'ø'))
        if (const QRegularExpressionMatch m = PRIECHOD.search(h); m.hasMatch()) h = h.left(m.capturedStart(0));
    static const py::Re ROVNAKE(u"([0-9]+)\\s*[*x×]\\s*("_s + CISLO + u")\\s*=\\s*("_s + CISLO + u")(?:\\s*mm)?"_s,
                                py::RE_I);
    if (const QRegularExpressionMatch m = ROVNAKE.fullmatch(h); m.hasMatch() && k.vyznam == Vyznam::rozmer) {
        const Figura n = pocet(m.captured(1)), a = rozmer(m.captured(2)), spolu = rozmer(m.captured(3));
        k.figura.hodnota = m.captured(3);
        if (!n.ok() || !a.ok() || !spolu.ok()) {
            k.figura.chyba = u"neudáva rovnaké rozostupy (počet × rozostup = súčet, čísla väčšie ako 0)"_s;
            return k;
        }
        // Each figure written to its last digit: n·a and the sum half a
        // digit off each at most.
        const double nasobok = double(n.pocet) * a.cislo;
        if (std::fabs(nasobok - spolu.cislo) > double(n.pocet) * pol_cislice(m.captured(2)).value_or(0.5) +
                                                   pol_cislice(m.captured(3)).value_or(0.5) + 1e-9) {
            k.figura.chyba = u"neudáva rovnaké rozostupy: "_s + m.captured(1) + u" × "_s + m.captured(2) + u" je "_s +
                             py::qfmt_g(nasobok) + u", nie "_s + m.captured(3);
            return k;
        }
        k.figura.cislo = spolu.cislo;
        k.medzier = n.pocet;
        k.rozostup = a.cislo;
        k.rozpatie = true;
        return k;
    }
    if (const QRegularExpressionMatch m = ZRAZENIE.fullmatch(h); m.hasMatch()) {
        const Figura noha = rozmer(m.captured(1)), uhol = rozmer(m.captured(2));
        k.figura.hodnota = m.captured(1);
        if (noha.ok() && uhol.ok() && uhol.cislo < 180.0) k.figura.cislo = noha.cislo;
        else
            k.figura.chyba = u"neudáva skosenie (rozmer x uhol°, čísla väčšie ako 0)"_s;
        return k;
    }
    if (const std::vector<ZnackaDier> z = znacky_dier(h); z.size() == 1 && z.front().text == h) {
        k.figura.hodnota = z.front().priemer.hodnota;
        if (z.front().pocet.ok() && z.front().priemer.ok()) k.figura.cislo = z.front().priemer.cislo;
        else
            k.figura.chyba = chyba;
        return k;
    }
    // A tolerance after the figure, symmetric ("300±0,5", "300 %%p 0.5") or
    // one-sided ("300+1", "300 +1/-0,5", "300-0,5+1"): the figure is the size.
    static const py::Re ZA_TOLERANCIOU(u"(?<=[0-9]|mm)(?:"_s + TOLERANCIA + u"|"_s + JEDNOSTRANNA + u")(?:\\s*mm)?$"_s,
                                       py::RE_I);
    if (const QRegularExpressionMatch t = ZA_TOLERANCIOU.search(h); t.hasMatch()) h = h.left(t.capturedStart(0));
    const QString bez_slov = h;
    bez_za(h, SLOVA.za);
    const Figura f = rozmer(h, {SLOVA.pred, {}});
    k.figura.hodnota = f.hodnota;
    if (f.ok()) {
        k.figura.cislo = f.cislo;
        k.rozpatie = rozmer(bez_slov, {{}, {u"mm"_s, u"(typ.)"_s, u"typ."_s, u"typ"_s}}).ok();
    } else {
        k.figura.chyba = chyba;
    }
    return k;
}

namespace {

// A count written as a number word: the word with "x" after or before it
// ("zwei x", "zweix", "x zwei"), with a unit of pieces after a blank ("zwei
// Stk.", "two pcs"), or after a count caption ("Qty: zwei", "Anz. drei",
// "Stk. zwei").
const py::Re& SLOVOM() {
    static const QString slova = [] {
        QStringList f = SLOVA_CISIEL();
        std::stable_sort(f.begin(), f.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return u"(?:"_s + f.join(u'|') + u")"_s;
    }();
    // The word with its sign or unit, or the word alone after a caption.
    static const QString so_znakom = slova + u"\\s*[x×](?![^\\W\\d_])|[x×]\\s*"_s + slova + u"(?![^\\W\\d_])|"_s +
                                     slova + u"\\s+(?:"_s + vzor(Slovnik::pocet_za) + u")(?![^\\W\\d_])\\.?"_s;
    static const py::Re re(u"(?<![^\\W\\d_])(?:(?:stk|ks|"_s + vzor(Slovnik::pocet_pred) +
                               u")(?![^\\W\\d_])\\.?\\s*[:=]?\\s*(?:"_s + so_znakom + u"|"_s + slova +
                               u"(?![^\\W\\d_]))|"_s + so_znakom + u")"_s,
                           py::RE_I);
    return re;
}

}  // namespace

QStringList pocty_slovom(const QString& text) {
    QStringList out;
    const QString s = zluc(text);
    for (QRegularExpressionMatchIterator it = SLOVOM().finditer(s); it.hasNext();) out << it.next().captured(0);
    return out;
}

namespace {

// A thickness's caption of the list, its ":" or "=" free, or a short sign
// with its full stop, ":" or "=" (the sign "s" with its ":" or "=" only:
// "s. 12" is a page).
const QString& znak_hrubky() {
    static const QString v = u"(?:(?:"_s + vzor(Slovnik::hrubka_pred) + u")(?![^\\W\\d_])\\.?[ \\t]*[:=]?|(?:"_s +
                             vzor(Slovnik::hrubka_znak) + u")(?![^\\W\\d_])(?:[ \\t]*[:=]|(?<![sS])\\.[ \\t]*[:=]?))"_s;
    return v;
}

}  // namespace

std::vector<HrubkaVTexte> hrubky_v_texte(const QString& text) {
    // The sign before its figure, or the figure before its word; the figure
    // to the next blank, no separator after it.
    static const py::Re RE(u"(?<![^\\W\\d_])"_s + znak_hrubky() +
                               u"[ \\t]*[-+]?[0-9](?:\\S*[^\\s,;.)\\]])?(?:[ \\t]*mm(?![^\\W\\d_]))?|"
                               u"(?<![^\\s(\\[,;:=])[-+]?[0-9][^\\s]*?(?:[ \\t]*mm)?[ \\t]*(?:"_s +
                               vzor(Slovnik::hrubka_za) + u")(?![^\\W\\d_])\\.?"_s,
                           py::RE_I);
    std::vector<HrubkaVTexte> out;
    for (QRegularExpressionMatchIterator it = RE.qre().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        HrubkaVTexte h;
        h.od = m.capturedStart(0);
        h.po = m.capturedEnd(0);
        h.figura = hrubka(m.captured(0));
        out.push_back(std::move(h));
    }
    return out;
}

std::optional<Druh> tvar(const QString& text) {
    // A count written with its sign or unit, the figure perhaps damaged
    // ("12x", "x12", "(12x)", "12 pcs", "1e3x", "1 0x", "3 x 2x", "x1 0",
    // "x½", "x3 x 2").
    static const py::Re POCET(
        u"\\(?\\s*(?:[x×]\\s*[-+]?[0-9½](?:[^\\s]|\\s+(?=[0-9x×]))*|[-+]?[0-9½](?:[0-9.,/eE½+Oo-]|\\s+(?=[0-9x×])|[x×](?=\\s*[0-9]))*\\s*"
        u"(?:[x×]|(?<![^\\W\\d_])(?:"_s +
            vzor(Slovnik::pocet_za) + u"))(?![^\\W\\d_])\\.?)\\s*\\)?\\.?"_s,
        py::RE_I);
    // A unit that closes a bracket ("Stk.) Fl 100x10") ends the count of
    // another text ("(3"), none written after it.
    static const py::Re POCET_POPIS(
        u"(?:stk|ks|"_s + vzor(Slovnik::pocet_pred) + u")(?![^\\W\\d_])(?!\\.?\\s*\\))\\.?\\s*[:=]?\\s*\\S.*"_s,
        py::RE_I);
    static const py::Re HRUBKA(u"(?:(?:t(?![^\\W\\d_])\\.?\\s*[:=]?|"_s + znak_hrubky() + u")\\s*[-+]?[0-9].*|"_s +
                                   u"[-+]?[0-9]\\S*?\\s*(?:mm\\s*)?(?:"_s + vzor(Slovnik::hrubka_za) +
                                   u")(?![^\\W\\d_])\\.?)"_s,
                               py::RE_I);
    // A diameter alone, after a count or a hole's word ("Ø26", "4x Ø18",
    // "Bohrung Ø26", "Ø1O"): no section ("Ø60x5") and nothing after it but its
    // unit and a fit's tolerance class ("Ø26 H7").
    static const py::Re PRIEMER(
        u"(?:[0-9]+\\s*[x×]\\s*|(?:bohrung|bohr\\.|loch|hole|otvor|diera|díra)\\s+)?"
        u"(?:Ø|⌀|∅|ø|%%c)\\s*[0-9][^x×*/\\s]*(?:\\s*mm)?(?:\\s+(?![xX])[A-Za-z]{1,2}[0-9]{1,2})?"_s,
        py::RE_I);
    static const py::Re ZNACKA_DIELU(
        u"(?:(?:pos(?:ition)?|pos\\.?\\s*-?\\s*nr|poz(?:ícia|icia)?|item|teil(?:-?nr)?|mark|marke)\\b\\.?\\s*[:.#]?|#)"
        u"\\s*[A-Za-z0-9].*"_s,
        py::RE_I | py::RE_S);
    // A count after the sign "n=" ("n=7", "n = 4 Stk."), which `pocet`
    // reads; no caption of the list, so "n 7" is none.
    static const py::Re N_ROVNA(u"n\\s*=\\s*[-+]?[0-9].*"_s);
    const QString s = zluc(text);
    if (s.isEmpty()) return std::nullopt;
    // A stainless steel's name ("X5CrNi18-10") is a grade, no count "x5".
    if (base::akost::nazov_legovanej(s)) return std::nullopt;
    if (POCET.cely(s) || POCET_POPIS.cely(s) || N_ROVNA.cely(s)) return Druh::pocet;
    if (const QString b = s.startsWith(u'(') && s.endsWith(u')') ? py::strip(s.mid(1, s.size() - 2)) : s;
        SLOVOM().cely(b))
        return Druh::pocet;
    if (HRUBKA.cely(s)) return Druh::hrubka;
    if (PRIEMER.cely(s)) return Druh::priemer;
    // A hole mark of another spelling, whole ("4 Ø22", "Ø22 (4x)", "4 Stk. Ø22").
    if (s.contains(u"%%c"_s, Qt::CaseInsensitive) ||
        std::any_of(s.begin(), s.end(), [](QChar c) { return c == u'Ø' || c == u'⌀' || c == u'∅' || c == u'ø'; })) {
        const BezZapisu len_tvar;
        if (const std::vector<ZnackaDier> z = znacky_textu(s); z.size() == 1 && z.front().text == s)
            return Druh::priemer;
    }
    if (ZNACKA_DIELU.cely(s)) return Druh::znacka;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Words that change a stated count

namespace {

// A unit of pieces after a count ("3x", "3 Stk.", "3 off").
const QString& jednotka_za() {
    static const QString j = u"(?:[x×](?![^\\W_])|(?:"_s + vzor(Slovnik::pocet_za) + u")(?![^\\W\\d_])\\.?)"_s;
    return j;
}

const std::vector<py::Re>& MENIA() {
    static const std::vector<py::Re> l = [] {
        const QString c = u"(?<![\\w.,])\\d+"_s;
        const QString j = jednotka_za();
        const QString sady = u"(?:s(?:ä|ae|a)tze?|sets?|sady|s[aá]d|sada|sadu|paare?|pairs?)(?![^\\W\\d_])"_s;
        const QString na =
            u"(?:pro|je|per|each|f(?:ü|ue|u)r\\s+jede\\w*|na\\s+(?=(?:stran|kus|zostav|diel|bok|ka[žz]d)))"_s;
        const QString rezerva =
            u"(?:reserve|ersatz\\w*|spares?|extra|zugabe|rezerv\\w*|n[áa]hradn\\w*|reserva|ricambi\\w*|zapas\\w*)(?![^\\W\\d_])"_s;
        const QString podiel =
            u"(?<![^\\W\\d_])(?:davon|thereof|of\\s+which|incl\\.?|inkl\\.?|including|inklusive|einschl\\.?|"
            u"einschlie(?:ß|ss)lich|z\\s+toho|z\\s+tego|w\\s+tym|dont|di\\s+cui|waarvan)(?![^\\W\\d_])"_s;
        const QString ziadost = u"(?:"_s + vzor(Slovnik::zrkadlo) + u"|"_s + vzor(Slovnik::ako_nakreslene) + u")"_s;
        return std::vector<py::Re>{
            // sets of a count
            py::Re(c + u"\\s*(?:[x×]\\s*)?"_s + sady, py::RE_I),
            // a count times a count
            py::Re(c + u"\\s*[x×*]\\s*\\d+(?:[x×](?![^\\W_])|\\s*(?:"_s + vzor(Slovnik::pocet_za) +
                       u")(?![^\\W\\d_])\\.?)"_s,
                   py::RE_I),
            // a count per something
            py::Re(c + u"\\s*"_s + j + u"\\s*"_s + na + u"(?=\\s*[^\\W_])"_s, py::RE_I),
            py::Re(u"(?:"_s + vzor(Slovnik::pocet_pred) + u")(?![^\\W\\d_])\\.?\\s*[:=]?\\s*\\d+\\s+"_s + na +
                       u"(?=\\s*[^\\W\\d_])"_s,
                   py::RE_I),
            py::Re(u"(?<![^\\W\\d_])(?:je|jeweils|each|per)\\s+\\d+\\s*"_s + j, py::RE_I),
            // spare pieces
            py::Re(c + u"\\s*(?:"_s + j + u"\\s*)?"_s + rezerva, py::RE_I),
            // pieces added that are no request for mirrored or as-drawn ones
            py::Re(
                u"(?:\\+|zzgl\\.?|zuz(?:ü|ue|u)glich|plus(?![^\\W\\d_]))\\s*\\(?\\s*(?>\\d+(?=[\\s)\\]x×]|$)(?:\\s*"_s +
                    j + u")?)(?!\\s*(?:[\\d.,/]|[(\\[]?\\s*(?:(?:und|and|a)\\s+)?"_s + ziadost + u"))"_s,
                py::RE_I),
            // a second bare figure beside a captioned count, which may
            // multiply it, bound a range or offer a choice ("Anz. 4x3",
            // "Qty: 4 x 2", "Anz. 4*2", "Anz. 4 (2x2)", "Anz. 4 je 2", "Anz.
            // 4/5", "Anz. 4-5", "Anz. 4 5"; a second count with its unit is
            // a statement of its own: "Qty: 2 (2x spiegelbildlich)")
            py::Re(u"(?<![^\\W\\d_])(?:"_s + vzor(Slovnik::pocet_pred) +
                       u")(?![^\\W\\d_])\\.?\\s*[:=]?\\s*\\(?\\s*\\d+(?:\\s*(?:[x×*/\\-–]|je(?![^\\W\\d_]))\\s*|"
                       u"\\s*\\(\\s*|\\s+)\\d+(?:[.,]\\d+)?(?![\\d.,]|\\s*"_s +
                       j + u")"_s,
                   py::RE_I),
            // a share of the count
            py::Re(podiel + u"\\s*[:,]?\\s*\\(?\\s*\\d"_s, py::RE_I),
            py::Re(c + u"\\s*(?:"_s + j + u")?\\s*[,;]?\\s*"_s + podiel, py::RE_I),
        };
    }();
    return l;
}

}  // namespace

std::optional<QString> menia_pocet(const QString& text) {
    const QString t = zluc(text);
    std::optional<QRegularExpressionMatch> prva;
    for (const py::Re& re : MENIA())
        if (const QRegularExpressionMatch m = re.search(t); m.hasMatch())
            if (!prva || m.capturedStart(0) < prva->capturedStart(0)) prva = m;
    if (!prva) return std::nullopt;
    return py::strip(prva->captured(0));
}

QString vyhrada_menia(const QString& text, const QString& slova) {
    return u"„"_s + zluc(text) + u"“ neudáva počet kusov jednoznačne („"_s + slova +
           u"“ mení uvedený počet: sady, kusy na niečo, rezerva, podiel alebo druhé číslo)"_s;
}

// ---------------------------------------------------------------------------
// Mirrored and as-drawn pieces

std::vector<Ziadost> ziadosti(const QString& text, Slovnik druh) {
    static const auto slovo = [](Slovnik d) {
        return py::Re(u"(?<![^\\W\\d_])(?:"_s + vzor(d) + u")(?![^\\W\\d_])\\.?"_s, py::RE_I);
    };
    static const py::Re ZRK = slovo(Slovnik::zrkadlo), AKO = slovo(Slovnik::ako_nakreslene);
    // Before the word: brackets opened, then one joining word.
    static const py::Re SPOJKA(u"(?:^|\\s)(?:und|and|a|i|et|e|y|u\\.|\\+|&)\\s*$"_s, py::RE_I);
    static const py::Re JEDNOTKA(u"(?:[x×]|"_s + vzor(Slovnik::pocet_za) + u")\\.?"_s, py::RE_I);
    const py::Re& re = druh == Slovnik::ako_nakreslene ? AKO : ZRK;
    std::vector<Ziadost> out;
    qsizetype koniec_predch = 0;
    for (QRegularExpressionMatchIterator it = re.finditer(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString pred = text.mid(koniec_predch, m.capturedStart(0) - koniec_predch);
        while (!pred.isEmpty() && (pred.back().isSpace() || pred.back() == u'(' || pred.back() == u'[')) pred.chop(1);
        if (const QRegularExpressionMatch s = SPOJKA.search(pred); s.hasMatch()) pred.truncate(s.capturedStart(0));
        while (!pred.isEmpty() && pred.back().isSpace()) pred.chop(1);
        // The count: the last run of the text before, with the unit written
        // apart from it ("4 off", "4 Stk.").
        qsizetype od = pred.size();
        while (od > 0 && !pred.at(od - 1).isSpace()) --od;
        if (JEDNOTKA.cely(pred.mid(od))) {
            qsizetype k = od;
            while (k > 0 && pred.at(k - 1).isSpace()) --k;
            qsizetype z = k;
            while (z > 0 && !pred.at(z - 1).isSpace()) --z;
            if (z < k) od = z;
        }
        // Figures and signs written before it belong to it ("3 x 2x", "1 0x"):
        // a count read from the last of them only would be a wrong one. A
        // bracket opens the request ("2 (2x spiegelbildlich)").
        static const py::Re CAST(u"[-+]?[0-9½][0-9.,/eE½+Oo-]*|[x×]"_s, py::RE_I);
        const bool zatvorka = od < pred.size() && (pred.at(od) == u'(' || pred.at(od) == u'[');
        for (; !zatvorka;) {
            qsizetype k = od;
            while (k > 0 && pred.at(k - 1).isSpace()) --k;
            qsizetype z = k;
            while (z > 0 && !pred.at(z - 1).isSpace()) --z;
            if (z == k || !CAST.cely(pred.mid(z, k - z))) break;
            od = z;
        }
        QString c = pred.mid(od);
        // After a description's leader ("HEA200.....1x", "…1x").
        static const py::Re VODIDLO(u"^.*(?:\\.{2,}|…)"_s, py::RE_S);
        if (const QRegularExpressionMatch v = VODIDLO.match(c); v.hasMatch())
            c = c.mid(v.capturedEnd(0)), od += v.capturedEnd(0);
        while (!c.isEmpty() && (c.front() == u'(' || c.front() == u'+' || c.front() == u'/')) c.remove(0, 1), ++od;
        // A count is a figure, or a word written as one ("zweix", "zwei x").
        static const py::Re SLOVO_POCTU(u"[^\\W\\d_]+[x×]"_s, py::RE_I);
        const bool cislica = std::any_of(c.begin(), c.end(), [](QChar x) { return x.isDigit() || x.isNumber(); });
        const QString posledne = py::split(c).value(py::split(c).size() - 1);
        if (c.isEmpty() || (!cislica && !JEDNOTKA.cely(posledne) && !SLOVO_POCTU.cely(c))) {
            koniec_predch = m.capturedEnd(0);
            continue;
        }
        Ziadost z;
        {
            const BezZapisu skusa;  // the request as a whole is noted below
            z.pocet = pocet(c);
        }
        z.od = koniec_predch + od;
        z.po = m.capturedEnd(0);
        z.text = zluc(text.mid(z.od, z.po - z.od));
        precitany(z.text);
        out.push_back(std::move(z));
        koniec_predch = m.capturedEnd(0);
    }
    return out;
}

namespace {

// The word that states the request after it a share of the count before it
// ("4x, davon 2x …", "4x incl. 2x …", "4x (z toho 2x …)", "4x gesamt, 2x
// …"), with the signs joining it to the request.
const py::Re& PODIEL_PRED() {
    static const py::Re re(
        u"(?<![^\\W\\d_])(?:davon|thereof|of\\s+which|incl\\.?|inkl\\.?|including|inklusive|"
        u"einschl\\.?|z\\s+toho|z\\s+tego|w\\s+tym|dont|di\\s+cui|waarvan|gesamt|insgesamt|"
        u"in\\s+total|total|celkom|celkem|spolu)(?![^\\W\\d_])\\.?[\\s,;:(\\[]*$"_s,
        py::RE_I);
    return re;
}

}  // namespace

PoctyRiadkov pocty_riadkov(const QString& text) {
    PoctyRiadkov out;
    const QStringList riadky = py::splitlines(text);
    if (riadky.size() < 2) return out;
    for (const QString& r : riadky) {
        const QString s = zluc(r);
        if (tvar(s) != Druh::pocet || popis_stlpca_poctu(s)) continue;
        if (!ziadosti(s, Slovnik::zrkadlo).empty() || !ziadosti(s, Slovnik::ako_nakreslene).empty()) continue;
        const Figura f = pocet(s, jednotky_pred());
        if (f.ok()) out.pocty.pridaj(f, s);
        else if (!out.zla)
            out.zla = f;
    }
    return out;
}

QString pred_ziadostou(const QString& text) {
    const std::vector<Ziadost> z = ziadosti(text, Slovnik::zrkadlo);
    if (z.empty()) return text;
    static const py::Re SPOJKA(u"[\\s(\\[]*(?:\\+|&|(?<![^\\W\\d_])(?:und|and|a|i|et))?[\\s(\\[]*$"_s, py::RE_I);
    QString pred = text.left(z.front().od);
    if (const QRegularExpressionMatch m = PODIEL_PRED().search(pred); m.hasMatch()) {
        pred.truncate(m.capturedStart(0));
        while (!pred.isEmpty() && (pred.back().isSpace() || pred.back() == u',' || pred.back() == u';')) pred.chop(1);
    }
    if (const QRegularExpressionMatch m = SPOJKA.search(pred); m.hasMatch()) pred.truncate(m.capturedStart(0));
    // The part's count asked for as drawn before it ("Anz. 2 wie gezeichnet
    // + 2 spiegelbildlich"): the count without its words.
    if (const std::vector<Ziadost> a = ziadosti(pred, Slovnik::ako_nakreslene);
        a.size() == 1 && py::strip(pred.mid(a.front().po)).isEmpty())
        pred = pred.left(a.front().od) + a.front().pocet.text;
    return pred.isEmpty() ? z.front().pocet.text : pred;
}

std::optional<Zrkadlo> zrkadlo(const QString& text, Slovnik druh, bool s_podielom) {
    const std::vector<Ziadost> z = ziadosti(text, druh);
    Zrkadlo out;
    if (z.empty()) {
        // The word with the share between it and its count ("4x, 2x davon
        // gespiegelt"): a request as unclear as the share.
        static const auto slovo = [](Slovnik d) {
            return py::Re(u"(?<![^\\W\\d_])(?:"_s + vzor(d) + u")(?![^\\W\\d_])"_s, py::RE_I);
        };
        static const py::Re ZRK = slovo(Slovnik::zrkadlo), AKO = slovo(Slovnik::ako_nakreslene);
        const QRegularExpressionMatch s = (druh == Slovnik::ako_nakreslene ? AKO : ZRK).search(text);
        const std::optional<QString> m = s.hasMatch() ? menia_pocet(text) : std::nullopt;
        if (!m) return std::nullopt;
        out.text = py::strip(s.captured(0));
        out.chyba = vyhrada_menia(text, *m);
        return out;
    }
    out.text = z.front().text;
    // One request stated as a share of the count before it ("4x, davon 2x
    // spiegelbildlich", "4x gesamt, 2x gespiegelt"): the rest of the text
    // is read without the share's word.
    QString bez = text;
    qsizetype od = z.front().od;
    QString podiel;
    if (const QRegularExpressionMatch m = PODIEL_PRED().search(text.left(od)); z.size() == 1 && m.hasMatch()) {
        podiel = py::strip(m.captured(0));
        while (!podiel.isEmpty() && !podiel.back().isLetter() && podiel.back() != u'.') podiel.chop(1);
        bez = text.left(m.capturedStart(0)) + u" ; "_s + text.mid(od);
        od = m.capturedStart(0) + 3;
    }
    // A request beside a total or another share ("2x + 2x gegengleich =
    // 4x", "4x, davon 2x gespiegelt, davon 1x …") leaves unclear how many
    // pieces are as drawn; so do words that change the count.
    static const py::Re CELKOM(
        u"(?<![^\\W\\d_])(?:gesamt|insgesamt|total|in\\s+all|celkom|celkem|spolu|razem|"
        u"[łl][aą]cznie)(?![^\\W\\d_])"_s,
        py::RE_I);
    static const py::Re SUCET(u"=\\s*\\(?\\s*\\d"_s);
    QRegularExpressionMatch c = CELKOM.search(bez);
    if (!c.hasMatch()) c = SUCET.search(bez, od);
    if (c.hasMatch()) {
        out.chyba = u"„"_s + zluc(text) + u"“: zrkadlové kusy uvedené popri celkovom počte („"_s +
                    py::strip(c.captured(0)) + u"“) — koľko kusov je ako nakreslených, nie je jasné"_s;
        return out;
    }
    if (const std::optional<QString> m = menia_pocet(bez)) {
        out.chyba = vyhrada_menia(text, *m);
        return out;
    }
    if (!podiel.isEmpty() && !s_podielom) {
        out.chyba = u"„"_s + zluc(text) + u"“: zrkadlové kusy uvedené ako časť počtu („"_s + podiel +
                    u"“) — koľko kusov je ako nakreslených, toto čítanie nezapíše"_s;
        return out;
    }
    out.podiel = !podiel.isEmpty();
    Jedna pocty;
    for (const Ziadost& x : z) {
        // A request of no mirrored pieces ("0x spiegelbildlich") asks for
        // nothing a part could be: its count is none, as any other that is
        // none. No pieces as drawn ("0x wie gezeichnet") is a count of none,
        // the reader's to refuse.
        static const py::Re NULA(u"0+"_s);
        if (druh == Slovnik::ako_nakreslene && !x.pocet.ok() && NULA.cely(x.pocet.hodnota)) {
            Figura f = x.pocet;
            f.chyba.clear();
            pocty.pridaj(f, x.text);
            continue;
        }
        if (!x.pocet.ok()) {
            out.chyba = u"„"_s + x.text + u"“: „"_s + x.pocet.text + u"“ "_s + x.pocet.chyba;
            return out;
        }
        pocty.pridaj(x.pocet, x.text);
    }
    if (pocty.rozne()) {
        out.chyba = u"uvádza rôzne počty "_s +
                    (druh == Slovnik::ako_nakreslene ? u"kusov ako nakreslených"_s : u"zrkadlových kusov"_s) +
                    u" („"_s + pocty.texty().join(u"“, „"_s) + u"“)"_s;
        return out;
    }
    out.pocet = int(pocty.prva().pocet);
    return out;
}

// ---------------------------------------------------------------------------
// Another figure offered beside a figure

QString Moznost::chyba() const { return u"uvádza aj „"_s + text + u"“ — ktorá hodnota platí, sa určiť nedá"_s; }

std::optional<Moznost> moznost(const QString& text, qsizetype od) {
    // Right after a figure (its digit, a unit "mm" or a full stop between):
    // blanks, a comma or a bracket, a word of the list, then a figure, a
    // plate's letters or a thickness's sign before it ("bzw. P12", "oder
    // PL 12", "or Fl 80x12", "bzw. t=12").
    static const py::Re RE(
        u"(?<=\\d|\\dmm|\\d mm|\\d\\.)[ \\t]*[,;]?[ \\t]*[(\\[]?[ \\t]*(?:(?<![^\\W\\d_])(?:"_s +
            vzor(Slovnik::moznost) + u")(?![^\\W\\d_]))[ \\t]*:?[ \\t]*(?:(?:pl|bl|fl|fla|flach|p)[ \\t]*|(?:"_s +
            vzor(Slovnik::hrubka_pred) + u"|"_s + vzor(Slovnik::hrubka_znak) +
            u")\\.?[ \\t]*[=:][ \\t]*)?[-+]?\\d[\\d.,]*(?:[ \\t]*[x×*/][ \\t]*\\d[\\d.,]*)*(?:[ \\t]*mm\\b)?"_s,
        py::RE_I);
    // A count after its "+" ("+ 4x gespiegelt", "+ 2 Stk.") adds pieces, not
    // a figure of the size.
    static const py::Re POCET(u"(?:[x×](?![\\d])|(?<![^\\W\\d_])(?:"_s + vzor(Slovnik::pocet_za) + u"|"_s +
                                  vzor(Slovnik::zrkadlo) + u"|"_s + vzor(Slovnik::ako_nakreslene) +
                                  u")(?![^\\W\\d_]))"_s,
                              py::RE_I);
    static const py::Re BLANK(u"[ \\t]*"_s);
    for (QRegularExpressionMatchIterator it = RE.qre().globalMatch(text, od); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype po = BLANK.match(text, m.capturedEnd(0)).capturedEnd(0);
        if (const QRegularExpressionMatch c = POCET.match(text, po); c.hasMatch() && c.capturedStart(0) == po) continue;
        Moznost out;
        out.od = m.capturedStart(0);
        out.po = m.capturedEnd(0);
        if (out.po < text.size() && (text.at(out.po) == u')' || text.at(out.po) == u']')) ++out.po;
        out.text = py::split(text.mid(out.od, out.po - out.od)).join(u' ');
        return out;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Figures of one kind met in several places

namespace {

bool ista(const Figura& a, const Figura& b) {
    if (a.druh != b.druh) return false;
    switch (a.druh) {
        case Druh::pocet: return a.pocet == b.pocet;
        case Druh::znacka: return a.znacka == b.znacka;
        default: return std::fabs(a.cislo - b.cislo) <= 1e-9 * std::max(1.0, std::fabs(a.cislo));
    }
}

QString mnozne(Druh d) {
    switch (d) {
        case Druh::pocet: return u"počty kusov"_s;
        case Druh::hrubka: return u"hrúbky"_s;
        case Druh::priemer: return u"priemery"_s;
        case Druh::znacka: return u"značky"_s;
        case Druh::rozmer: return u"rozmery"_s;
        case Druh::mierka: return u"mierky"_s;
    }
    return {};
}

}  // namespace

void Jedna::pridaj(const Figura& f, const QString& text) {
    if (!f.ok()) return;
    const QString t = text.isEmpty() ? f.text : zluc(text);
    if (!prva_) {
        prva_ = f;
        texty_ = QStringList{t};
        return;
    }
    if (ista(*prva_, f)) return;
    rozne_ = true;
    if (!texty_.contains(t)) texty_ << t;
}

QString Jedna::vyhrada() const {
    return u"uvádza rôzne "_s + (prva_ ? mnozne(prva_->druh) : QString()) + u" („"_s + texty_.join(u"“, „"_s) + u"“)"_s;
}

// ---------------------------------------------------------------------------
// The notes of a reading

namespace {

thread_local Zapis* t_zapis = nullptr;

QString kluc(const QString& t) { return py::casefold(zluc(t)); }

}  // namespace

BezZapisu::BezZapisu() { ++t_bez_zapisu; }
BezZapisu::~BezZapisu() { --t_bez_zapisu; }

void precitany(const QString& text) {
    if (Zapis* z = Zapis::tento(); z && t_bez_zapisu == 0) z->pridaj(text);
}

Zapis::Zapis() : vonkajsi_(t_zapis) { t_zapis = this; }

Zapis::~Zapis() { t_zapis = vonkajsi_; }

Zapis* Zapis::tento() { return t_zapis; }

void Zapis::pridaj(const QString& text) {
    QString k = kluc(text);
    if (k.isEmpty()) return;
    texty_.push_back(std::move(k));
    kluce_.reset();
}

void Zapis::vrat(qsizetype n) {
    if (n < 0 || n >= qsizetype(texty_.size())) return;
    texty_.resize(size_t(n));
    kluce_.reset();
}

bool Zapis::presne(const QString& text) const {
    if (texty_.empty()) return false;
    if (!kluce_) {
        kluce_.emplace(texty_);
        std::sort(kluce_->begin(), kluce_->end());
        kluce_->erase(std::unique(kluce_->begin(), kluce_->end()), kluce_->end());
    }
    return std::binary_search(kluce_->begin(), kluce_->end(), kluc(text));
}

bool Zapis::precitany(const QString& text) const {
    if (presne(text)) return true;
    if (texty_.empty()) return false;
    auto je = [&](const QString& k) { return std::binary_search(kluce_->begin(), kluce_->end(), k); };
    const QString t = kluc(text);
    // A run of the text's words (at most six): a count after its caption,
    // a heading's mark or count; a mark read without the number sign
    // joined to it ("#12").
    const QStringList slova = t.split(u' ', Qt::SkipEmptyParts);
    static const QString OKRAJ = u",;:()[]#"_s;
    for (qsizetype i = 0; i < slova.size(); ++i) {
        QString beh;
        for (qsizetype j = i; j < slova.size() && j < i + 6; ++j) {
            beh = j == i ? slova[j] : beh + u' ' + slova[j];
            if (je(beh) || je(py::strip(beh, OKRAJ))) return true;
        }
    }
    return false;
}

std::optional<QString> bez_medzier_tisicov(const QString& text) {
    const QString t = py::strip(text);
    bool medzera = false;
    for (const QChar c : t) medzera = medzera || c.isSpace();
    if (!medzera) return t;
    static const py::Re skupiny(u"-?\\d{1,3}(?:[ \u00A0\u2007\u2009\u202F]\\d{3})+(?:[.,]\\d+)?"_s);
    if (!skupiny.cely(t)) return std::nullopt;
    QString r;
    r.reserve(t.size());
    for (const QChar c : t)
        if (!c.isSpace()) r += c;
    return r;
}

}  // namespace base::figury
