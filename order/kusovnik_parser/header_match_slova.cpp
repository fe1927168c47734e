// The vocabulary of the header matcher, taken word for word from its table:
// the synonyms of every column role in role order, the headings that never
// carry a role, and the stems of assembly and total scope and of welds.
// Every entry is already in compact form (a to z and 0 to 9 only).

#include <iterator>
#include <utility>
#include <vector>

#include "order/kusovnik_parser/header_match.hpp"
#include "order/kusovnik_parser/header_match_detail.hpp"

namespace order::kusovnik_parser {

namespace {

// Turns the constant word arrays below into QString vectors, one accessor per vocabulary, and
// hands them out by const reference. A vector is built on the first call of its accessor and then
// kept for the rest of the program, so callers share one copy and may hold the reference. The
// accessors do not depend on each other and may be called in any order. Nothing here scores or
// compares: a list only says which words belong together, and the order of the roles is fixed in
// _SYNONYMS(). The same word or stem may stand in several lists, so an edit to one list has to be
// checked against the others.
template <size_t N>
std::vector<QString> header_match_slova_zoznam(const char* const (&a)[N]) {
    // N is deduced from the array, which is taken by reference because a decayed pointer would
    // lose it. An entry added to a list is therefore counted without any size to update, and a
    // trailing comma adds no element.
    std::vector<QString> v;
    // The final size is known, so the vector allocates once and never moves its strings while it
    // is filled.
    v.reserve(N);
    // One byte becomes one character. That suits entries of a to z and 0 to 9; an accented letter
    // typed here in a UTF-8 source would turn into two wrong characters and could not equal a
    // folded header.
    for (const char* s : a) v.push_back(QString::fromLatin1(s));
    return v;
}

// The lists are packed by hand, as the table writes them.
// clang-format off
const char* const S_ASSEMBLY[] = {
    "assembly", "assemblymark", "assemblyno", "assemblynumber", "mainmark", "baugruppe", "bg", "montage",
    "montageteil", "montaz", "posmontaze", "zostava", "sestava", "celok", "zespol", "podzostava", "baugr", "baugrnr",
    "baugruppenbezeichnung", "baugruppenmarke", "baugruppennr", "baugruppenr", "baugruppenpos", "bgnr", "gruppe",
    "hauptbauteil", "hauptpos", "hauptposition", "hauptteil", "hauptteilmarke", "hauptteilnr", "hauptteilpos",
    "htnr", "montagenr", "schweissbaugruppe", "schweissgruppe", "bauteilgruppe", "versandmarke", "versandeinheit",
    "zusammenbau", "zusammenbaunr", "zusammenstellung", "zb", "zbnr", "zsb", "zsbnr", "cislosestavy", "cislozostavy",
    "csestavy", "czostavy", "cislocelku", "montaznaznacka", "montazniznacka", "montznacka", "oznaceniezostavy",
    "oznacenisestavy", "oznsestavy", "oznzostavy", "sest", "sestavy", "zost", "zostavy", "svarenec", "svarek",
    "svarovanasestava", "zvarenec", "zvarok", "zvarovanazostava", "znackasestavy", "znackazostavy", "hlavnidil",
    "hlavnydiel", "hlavnipozice", "vyrobek", "vyrobok", "elementwysylkowy", "elwys", "markawysylkowa",
    "markazespolu", "nrelementuwysylkowego", "nrzespolu", "numerzespolu", "oznaczeniezespolu", "symbolzespolu",
    "pozycjazespolu", "zespolspawany", "podzespol", "zesp", "znakmontazowy", "nrmontazowy", "assemblyid",
    "assemblypos", "assymark", "assyno", "assynumber", "assy", "asmmark", "assmark", "assno", "erectionmark",
    "fabmark", "gamark", "member", "membermark", "memberno", "shipmark", "shippingmark", "unitmark", "weldment",
    "weldmentno", "szerelveny", "szerelvenyjele", "foszerelveny", "gyartmany", "gyartmanyjel", "gyartmanyjele",
    "gyartmanyszam", "osszeallitas", "osszeallitasijel", "szerelesiegyseg", "szerelesijel", "szerelvenyszam",
    "fodarab", "ansamblu", "ansamblul", "subansamblu", "codansamblu", "marcaansamblu", "marcaansamblului",
    "marcamontaj", "nransamblu", "indicativ", "assemblage", "ensemble", "ens", "nassemblage", "repereassemblage",
    "reperedassemblage", "marquedassemblage", "sousensemble", "reperemontage", "repass", "conjunto", "marcaconjunto",
    "ensamblaje", "ensamble", "subconjunto", "assieme", "assemblaggio", "sottoassieme", "marcaassieme", "montaggio",
    "marcamontaggio", "conjuntosoldado", "samenstelling",
};
// Counts of assemblies, not of pieces within one. The neighbouring words in S_COUNT differ very
// little: kssestav is here and kssestavu there, qtyassembly here and qtyperassembly there. By the
// ratio 2·M / (|a| + |b|) the first pair is 16 / 17, about 0.94, well over the default threshold
// of 0.84, so it is the exact score of 1.0 that keeps the roles apart. Both spellings have to stay
// listed.
const char* const S_ASSEMBLY_QTY[] = {
    "assemblyqty",
    "assemblyquantity",
    "qtyassembly",
    "assyqty",
    "asmqty",
    "baugruppenanzahl",
    "anzahlbaugruppe",
    "anzahlbg",
    "anzbg",
    "stkbg",
    "pocetzostav",
    "pocetzostavy",
    "pocetsestav",
    "pocetmontaze",
    "anzahlbaugruppen",
    "anzahlhauptteile",
    "anzahlzb",
    "anzahlzusammenbauten",
    "anzbaugr",
    "baugruppenmenge",
    "bganzahl",
    "bganz",
    "mengebaugruppe",
    "zbanzahl",
    "hauptteilanzahl",
    "mnozstvisestav",
    "mnozstvozostav",
    "pocetsest",
    "pocetsestavy",
    "pocetsvarencu",
    "pocetzvarencov",
    "pocetzost",
    "poczost",
    "poczostav",
    "pocsest",
    "kssestav",
    "kszostav",
    "pocetcelkov",
    "pocetvyrobkov",
    "ilosczesp",
    "ilosczespolow",
    "liczbazespolow",
    "sztzespolow",
    "iloscelementowwysylkowych",
    "ilosckompletow",
    "liczbakompletow",
    "krotnosc",
    "assemblycount",
    "assycount",
    "assyquantity",
    "assemblies",
    "noofassemblies",
    "noassemblies",
    "qtyassemblies",
    "totalassemblies",
    "mainmarkqty",
    "memberqty",
    "szerelvenyekdb",
    "szerelvenyek",
    "gyartmanydb",
    "gyartmanyokszama",
    "szerelvenydb",
    "szerelvenyekszama",
    "szerdb",
    "nransambluri",
    "cantitateansambluri",
    "numaransambluri",
    "nrbucansamblu",
    "bucatiansamblu",
    "totalansambluri",
    "nbassemblages",
    "nbredassemblages",
    "nombredassemblages",
    "quantiteassemblages",
    "qteassemblage",
    "cantconjunto",
    "cantconjuntos",
    "cantidadconjunto",
    "cantidadconjuntos",
    "numconjuntos",
    "qtaassieme",
    "qtaassiemi",
    "quantitaassiemi",
    "nassiemi",
    "qtdconjunto",
    "qtdconjuntos",
    "quantidadeconjuntos",
};
// Compounds with a counting word are listed in full, because the counting word alone also matches.
// "Stk gesamt" becomes stkgesamt: stk spans a whole word and gives the count role 0.9, while the
// entry here gives 1.0. Totals of something other than pieces are kept elsewhere: totalassemblies
// in S_ASSEMBLY_QTY, totalweight in S_WEIGHT and totallength in IGNORE_EXACT.
const char* const S_TOTAL[] = {
    "total", "totalqty", "totalquantity", "totalcount", "totalpcs", "totalnumber", "celkom", "celkovo", "celkovy",
    "celkovypocet", "spolu", "spolupocet", "summe", "gesamtanzahl", "gesamtstuck", "gesamtmenge", "gesanz",
    "gesamtanz", "gesanzahl", "razem", "lacznie", "osszesen", "totalbuc", "totalqte", "anzahlgesamt", "anzges",
    "anzgesamt", "anzahltotal", "gesamtstk", "gesamtstuckzahl", "gesamtzahl", "gesmenge", "gesstk", "gesstuck",
    "gesstuckzahl", "mengegesamt", "stkges", "stkgesamt", "stksumme", "stuckgesamt", "stucksumme", "stuckzahlgesamt",
    "summestuck", "bedarf", "bedarfsmenge", "sollmenge", "celkem", "celkemks", "celkks", "celkomks",
    "celkovemnozstvi", "celkovemnozstvo", "celkovypocetkusov", "celkovypocetkusu", "celkpocet", "kscelk", "kscelkem",
    "kscelkom", "ksspolu", "kusovspolu", "kusucelkem", "kusycelkem", "mnozstvicelkem", "mnozstvospolu",
    "pocetcelkem", "pocetcelkom", "pocetspolu", "spoluks", "soucet", "sucet", "dohromady", "celk", "calkowitailosc",
    "ilosccalkowita", "ilosclaczna", "iloscogolem", "iloscrazem", "iloscsumaryczna", "lacznailosc", "ogolem",
    "ogolnailosc", "razemszt", "sumaszt", "sumasztuk", "sumarycznailosc", "sztogolem", "sztrazem", "sztukrazem",
    "grandtotal", "overallqty", "qtytotal", "totalno", "totalnooff", "totalpieces", "totalreqd", "totalrequired",
    "totqty", "tot", "totaloff", "totalparts", "orderqty", "extendedqty", "mennyisegosszesen", "osszdarabszam",
    "osszdb", "osszesdarab", "osszesdb", "osszesendb", "osszesmennyiseg", "osszmennyiseg", "osszdarab", "osszes",
    "ossz", "teljesdarabszam", "mindosszesen", "buctotal", "cantitatetotala", "canttotala", "nrtotal", "nrtotalbuc",
    "totalbucati", "totalcantitate", "totalpiese", "bucatitotal", "nbretotal", "nbtotal", "nombretotal", "qtetot",
    "qtetotale", "quantitetotale", "totalgeneral", "cantidadtotal", "canttotal", "totalpiezas", "qtatotale",
    "quantitatotale", "totale", "totalepezzi", "quantidadetotal", "qtdtotal", "totaal",
};
// Singular nouns name the part, and several of their plurals are counts in S_COUNT: piece and
// pieces, pieza and piezas, pezzo and pezzi, peca and pecas. Generic words such as designation,
// marca and oznaczenie also belong here when they stand alone, but their compounds go to the role
// of the other word, as sectiondesignation does to the profile and marcaotel to the material. The
// running-number captions nr, no, lp, lfdnr, slno, sno and srno are included too, and
// RUNNING_NUMBER marks them as the weaker choice.
const char* const S_PART[] = {
    "part", "partmark", "partno", "partnumber", "teil", "teilnr", "einzelteil", "et", "piece", "piecemark", "diel",
    "dielec", "dilec", "dilce", "czesc", "position", "pos", "posnr", "positionsnr", "pol", "polozka", "item",
    "itemno", "mark", "pozice", "pozicia", "bauteil", "bauteilnr", "bauteilpos", "einzelteile", "einzelteilmarke",
    "einzelteilnr", "einzelteilpos", "etnr", "etpos", "teilenr", "teilenummer", "teilnummer", "teilmarke",
    "positionsnummer", "posnummer", "stabnr", "artikel", "artikelnummer", "materialnummer", "sachnummer", "identnr",
    "lfdnr", "cislodielu", "cislodilu", "cdielu", "cdilu", "cpolozky", "dil", "polozky", "soucast", "soucastka",
    "suciastka", "znacka", "znackadielu", "znackadilu", "znak", "ozn", "oznaceni", "oznacenie", "poz", "prvek",
    "prvok", "komponent", "cislo", "detal", "nrdetalu", "nrczesci", "nrelementu", "nrpoz", "nrpozycji",
    "numerczesci", "numerelementu", "numerpozycji", "pozycja", "pozycjaczesci", "oznaczenie", "symbol", "element",
    "lp", "partid", "partpos", "pcmark", "pieceid", "pieceno", "piecenumber", "positionno", "positionnumber",
    "posno", "posn", "itemid", "itemnr", "itemref", "itemnumber", "detail", "detailmark", "barmark", "shopmark",
    "singlepart", "singlepartmark", "submark", "fittingmark", "materialmark", "markno", "marknumber", "mk", "mkno",
    "ref", "reference", "refno", "slno", "sno", "srno", "no", "nr", "id", "tetel", "alkatresz", "alkatreszjel",
    "alkatreszjele", "alkatreszszam", "tetelszam", "teteljel", "teteljele", "pozicio", "pozicioszam", "azonosito",
    "cikkszam", "reper", "piesa", "pozitie", "pozitia", "codreper", "codpiesa", "marcareper", "nrpiesa", "nrreper",
    "denumirereper", "repere", "designation", "ndepiece", "npiece", "nodepiece", "nrepere", "rep", "reperepiece",
    "marca", "pieza", "marcapieza", "posicion", "elemento", "codigo", "posizione", "particolare", "marcapezzo", "pezzo",
    "codice", "peca", "marcapeca", "posicao", "merk",
};
// Besides section names this role takes general descriptions and sizes, such as bezeichnung,
// description, typ and size. They are broad, so compounds with another meaning need their own
// entry in the right list: baugruppenbezeichnung is an assembly, werkstoffbezeichnung and
// materialtype are materials. In the other direction hutnimaterial and materialkurztext are listed
// here although they contain the word material.
const char* const S_PROFILE[] = {
    "profile", "profil", "profiltyp", "section", "sectionsize", "querschnitt", "prurez", "prierez", "shape",
    "sortiment", "rozmer", "rozmerprofilu", "abmessung", "dimension", "prof", "abmessungen", "profilabmessung",
    "profilbezeichnung", "profilname", "profilquerschnitt", "profilart", "profilgrosse", "querschn",
    "querschnittsbezeichnung", "walzprofil", "halbzeug", "rohmass", "grosse", "bezeichnung", "benennung",
    "beschreibung", "materialkurztext", "dimenze", "rozmery", "tvar", "typ", "polotovar", "hutnimaterial",
    "hutnymaterial", "tycovymaterial", "przekroj", "przekr", "przekrojpoprzeczny", "nazwaprofilu",
    "oznaczenieprofilu", "rodzajprofilu", "typprofilu", "wymiarprofilu", "ksztaltownik", "asortyment", "wymiar",
    "wymiary", "laminat", "crosssection", "membersize", "beamsize", "profiletype", "profilename", "profilesize",
    "sectiondesignation", "sectiontype", "sectioncode", "sectionname", "sectionref", "serialsize", "size",
    "steelsection", "sect", "type", "desc", "description", "nominalsize", "szelveny", "szelvenytipus",
    "keresztmetszet", "profilmegnevezes", "profilmeret", "szelvenymeret", "szelvenymerete", "meret", "anyagmeret",
    "szalanyag", "megnevezes", "tipus", "sectiune", "profilul", "denumireprofil", "tipprofil", "tipulprofilului",
    "dimensiune", "dimensiuni", "designationprofile", "typedeprofile", "typeprofil", "perfil", "tipoperfil", "seccion",
    "perfiles", "profilo", "sezione", "tipoprofilo", "secao", "profiel",
};
// Both lange and laenge are needed, because the folding table turns the umlaut into a plain a and
// never into ae. Units written without brackets stay in the compact text, hence lengthmm and
// langemm beside the bare words. Entries of one or two characters, such as dl and lm, are too
// short for _sub_match, so they do not match as a word inside a longer header. Overall and stock
// lengths are not wanted here and stand in IGNORE_EXACT.
const char* const S_LENGTH[] = {
    "length", "len", "lng", "lg", "lange", "laenge", "dlzka", "delka", "dlugosc", "cuttinglength", "lengthmm",
    "zuschnittlange", "dl", "l", "lm", "lmm", "bauteillange", "einzellange", "fertiglange", "langeinmm", "langemm",
    "langezuschnitt", "profillange", "teillange", "schnittlange", "sagelange", "stablange", "systemlange",
    "rohlange", "zuschnitt", "zuschnittslange", "delkarezu", "dlz", "del", "rozvin", "dlug", "dlg", "dlugoscciecia",
    "dlciecia", "dlugoscelementu", "rozwiniecie", "cutlength", "lgth", "lge", "lgr", "overalllength",
    "lengthoverall", "oal", "partlength", "memberlength", "netlength", "finishedlength", "barlength", "ft", "ftin",
    "hossz", "hosszusag", "szalhossz", "vagasihossz", "darabolasihossz", "gyartasihossz", "hosszmeret", "hosszmm",
    "lungime", "lungimea", "lung", "lungimedebitare", "lungimedetaiere", "lungimetaiere", "lungimemm", "longueur",
    "long", "longueurdebit", "longueurdecoupe", "lgcoupe", "lgdebit", "longueurmm", "longueurunitaire", "longitud",
    "largo", "longitudmm", "lunghezza", "lungh", "lunghezzamm", "comprimento", "compr", "lengte",
};
// Pieces of one position, including the per-assembly wordings such as anzahlprobaugruppe,
// pocetnazostavu and qtyperassembly. Those contain an assembly word, and without their exact entry
// here that word could pull the column to an assembly role. Note that number and num are counts,
// while no and nr are part marks; partnumber is listed in S_PART so that its ending does not
// decide.
const char* const S_COUNT[] = {
    "count", "qty", "quantity", "anzahl", "menge", "stuck", "stk", "stck", "ks", "pocet", "mnozstvo", "mnozstvi",
    "ilosc", "pcs", "amount", "stkz", "number", "num", "pocetks", "anz", "stkpcs", "anzahljebg",
    "anzahlprobaugruppe", "anzahlstk", "anzahlstuck", "anzstk", "stuckanzahl", "stuckjebaugruppe",
    "stuckprobaugruppe", "stuckzahl", "stkanz", "stkanzahl", "stkzahl", "stckz", "stckzahl", "teilanzahl",
    "anzahlteile", "st", "mge", "mnoz", "mn", "poc", "kusy", "kus", "kusov", "kusu", "pocks", "pockusov",
    "pocetkusov", "pocetkusu", "pocetdielov", "pocetdilu", "mnozstviks", "mnozstvoks", "ksnazostavu", "kssestavu",
    "ksvsestave", "ksvzostave", "kszostavu", "kscelok", "kssest", "kszost", "pocetnasestavu", "pocetnazostavu",
    "pocetvsestave", "pocetvzostave", "szt", "sztuk", "kpl", "il", "iloscszt", "iloscsztuk", "liczbasztuk", "liczba",
    "iloscwzespole", "sztwzespole", "iloscnazespol", "iloscna1zespol", "iloscelementow", "noof", "noff", "nooff",
    "numoff", "numberoff", "noofpieces", "partqty", "itemqty", "pcqty", "cutqty", "pieces", "reqd", "required",
    "noreqd", "norequired", "qtyreqd", "qtyper", "qtyperassembly", "qtyperassy", "perassembly", "perassy", "quan",
    "quant", "qnty", "qtty", "ea", "each", "off", "db", "darab", "mennyiseg", "menny", "darabszam", "darabszama",
    "dbszam", "dbgyartmany", "dbszerelveny", "drb", "buc", "bucati", "bucata", "cantitate", "cant", "cantitatea",
    "nrbuc", "nrbucati", "numarbucati", "bucans", "necesar", "piese", "nbre", "qte", "quantite", "nombre", "nb",
    "nbr", "nbpieces", "nbredepieces", "qteparensemble", "cantidad", "uds", "ud", "unidades", "piezas", "ctd", "qta",
    "quantita", "pezzi", "pz", "nrpezzi", "quantidade", "qtd", "qtde", "pecas", "aantal",
};
// Many entries are the beginning of a word in another list. The header werkstoffklasse starts with
// werkstoff, which gives this role 0.9, and only its exact entry in S_MATERIAL_CLASS lifts the
// class to 1.0. The same holds for materialmark and materialnummer in S_PART. A new compound of a
// material word that means something else must be added to its own list, or it ends up here.
const char* const S_MATERIAL[] = {
    "material", "werkstoff", "grade", "gute", "guete", "materialgrade", "steelgrade", "quality", "jakost", "akost",
    "gatunek", "mat", "stahl", "ocel", "kvalita", "coating", "materialgute", "materialqualitat", "stahlgute",
    "stahlqualitat", "stahlsorte", "werkstoffbezeichnung", "werkstoffgute", "werkstoffnr", "werkstoffnummer",
    "werkst", "wkst", "wnr", "wst", "qualitat", "legierung", "akostocele", "jakostoceli", "jak", "gatunekstali",
    "gatstali", "gatmaterialu", "gat", "jakosc", "jakoscmaterialu", "jakoscstali", "rodzajmaterialu", "rodzajstali",
    "stal", "markastali", "astmgrade", "astm", "matgrade", "matl", "matlgrade", "materialspec", "materialquality",
    "materialtype", "steelquality", "steelspec", "steel", "alloy", "anyag", "minoseg", "anyagminoseg", "acelminoseg",
    "anyagmin", "anyagjel", "anyagjele", "alapanyag", "acel", "calitate", "calitateotel",
    "calitateaotelului", "marcaotelului", "otel", "calit", "matiere", "nuance", "qualite", "nuanceacier",
    "nuancedacier", "qualiteacier", "acier", "materiau", "marcaotel", "calidad", "acero", "calidadacero", "materiale",
    "qualita", "acciaio", "qualidade", "aco", "classeaco", "kwaliteit", "materiaal",
};
// These compete mainly with S_MATERIAL, whose words they often contain: guteklasse begins with
// gute, steelclass with steel. They also overlap the assembly list, since werkstoffgruppe ends in
// gruppe. In both cases the anchored match reaches 0.9 and the full entry 1.0, so removing a
// compound from this list changes the role of the column instead of leaving it without one.
const char* const S_MATERIAL_CLASS[] = {
    "trieda", "triedamaterialu", "triedaocele", "trida", "tridamaterialu", "werkstoffklasse", "gueteklasse",
    "guteklasse", "steelclass", "materialclass", "klasa", "klasamaterialu", "pevnostnatrieda", "akostnatrieda",
    "jakostnitrida", "klasawytrzymalosci", "klasawytrz", "klasastali", "festigkeitsklasse", "werkstoffgruppe",
    "stahlklasse", "strengthclass", "szilardsagiosztaly", "minosegiosztaly", "anyagosztaly", "clasamaterial",
    "clasaotelului", "clasadecalitate", "classedacier", "classederesistance",
};
// Weights per piece and weights of the whole quantity share this role: einzelgewicht and
// gesamtgewicht are both here, so the role alone does not tell which one a column holds. "Gewicht
// [kg]" loses its bracket and becomes gewicht, while "Gewicht kg" becomes gewichtkg, which is why
// both forms are listed. Weights per metre are kept out: kgm, gewm and metergewicht stand in
// IGNORE_EXACT.
const char* const S_WEIGHT[] = {
    "weight", "gewicht", "gewichtkg", "einzelgewicht", "gesamtgewicht", "gewstk", "masse", "mass", "hmotnost",
    "hmotnostkg", "vaha", "waga", "masa", "kg", "weightkg", "unitweight", "hmot", "wgt", "wt", "gew", "einzelgew",
    "eigengewicht", "gesamtgew", "gesgew", "gewgesamt", "gewichtgesamt", "gewichtjestuck", "gewichtprostuck",
    "gewichtstk", "gewichtstuck", "gewichtsumme", "summegewicht", "gewkg", "kgstk", "stuckgewicht", "teilgewicht",
    "nettogewicht", "bruttogewicht", "gesamtmasse", "hm", "hmks", "hmotnostcelkem", "hmotnostcelkom",
    "hmotnostspolu", "celkovahmotnost", "celkovavaha", "vahacelkem", "vahaspolu", "ciezar", "ciezarcalkowity",
    "ciezarjednostkowy", "ciezarkg", "masajedn", "masajednostkowa", "masakg", "masaneta", "masa1szt", "masacalk",
    "masacalkowita", "masaelementu", "masalaczna", "lacznamasa", "masaogolem", "masarazem", "masaszt",
    "wagacalkowita", "wagajednostkowa", "netweight", "grossweight", "partweight", "pieceweight", "singleweight",
    "weighteach", "wtea", "totalmass", "unitmass", "totalweight", "totalwt", "totweight", "weighttotal", "unitwt",
    "lbs", "tomeg", "suly", "egysegsuly", "egysegtomeg", "osszsuly", "ossztomeg", "sulydb", "tomegdb", "tomegkg",
    "darabsuly", "darabtomeg", "nettotomeg", "greutate", "greutatea", "greut", "greutatebuc", "greutateneta",
    "greutatetotala", "greutateunitara", "masatotala", "masaunitara", "kgbuc", "poids", "poidstotal", "poidsunit",
    "poidsunitaire", "poidsnet", "poidspiece", "massetotale", "masseunitaire", "pds", "pdsunit", "kgdb", "peso",
    "pesounitario", "pesokg", "pesototal", "pesounit", "pesoparziale", "pesocomplessivo", "pesotot",
};
// Whole headings without a role. Several are here because part of them would match: gesamtlange
// ends in lange and metergewicht in gewicht, each worth 0.9 if it got as far as scoring. Others
// are too short or too common to be used as stems. As a stem, order would also discard orderqty
// from S_TOTAL, unit would discard unitweight, and code would discard sectioncode.
const char* const IGNORE_EXACT[] = {
    "angle", "anm", "arbeitsgang", "bem", "bestelllange", "blechstarke", "bom", "breite", "celkovadelka",
    "celkovadlzka", "code", "csn", "darabjegyzek", "dat", "date", "delkacelkem", "delkatyce", "dicke", "din",
    "dlugosccalkowita", "dlugosclaczna", "dlzkacelkom", "dlzkatyce", "dwg", "dwgno", "egyseg", "einheit",
    "epaisseur", "etap", "etapa", "farbton", "faza", "gesamtlange", "geslange", "gewm", "grosime", "grubosc",
    "hauteur", "height", "hohe", "hrubka", "inaltime", "index", "info", "iso", "jednostka", "jednotka", "jm", "job",
    "jobno", "jobnumber", "kat", "kgm", "kod", "kusovnik", "lagerlange", "largeur", "latime", "laufmeter",
    "lengthtotal", "lfm", "lieferlange", "longueurtotale", "lungimetotala", "m2", "m3", "magassag", "me",
    "medzisucet", "mengeneinheit", "metergewicht", "mezisoucet", "mj", "norm", "norma", "note", "notes", "nrrys",
    "operace", "operacia", "operation", "order", "orderno", "ordernr", "ordernumber", "osszhossz", "partlist",
    "phase", "pn", "poradi", "poradie", "pozn", "projectno", "projectnumber", "qm", "ral", "restlange", "rys",
    "rysnr", "serial", "serialno", "serialnumber", "sernr", "sirka", "specyfikacja", "standard", "stangenlange",
    "starke", "status", "stav", "stn", "stuckliste", "subtotal", "szelesseg", "szerokosc", "szog", "teljeshossz",
    "thickness", "tloustka", "totallength", "uhel", "uhol", "unghi", "unit", "unitate", "unite", "units", "uom",
    "vastagsag", "vypis", "vyska", "width", "winkel", "wykaz", "wysokosc", "zchngnr", "zeichnung", "zeichnungsnr",
    "zeichnungsnummer", "zestawienie", "zgnr", "zwischensumme",
};
// Stems, cut before the ending so that inflected forms and compounds are covered: poznamk fits
// both poznamka and poznamky. Ignored headers are dropped before scoring, so a stem found inside a
// synonym would silence that synonym. Test each new or shortened stem against all synonym lists:
// cena is harmless, but cen occurs in oznacenie, and nater cut to ater would occur in material.
const char* const IGNORE_SUBSTR[] = {
    "area", "flache", "flaeche", "plocha", "powierzchnia", "surface", "felulet", "bemerk", "anmerk", "hinweis",
    "notiz", "poznamk", "komentar", "comment", "remark", "uwag", "megjegyz", "observat", "notatk", "rysun", "vykres",
    "drawing", "rajz", "desen", "plan", "skizze", "szkic", "bestell", "auftrag", "zamowien", "objednavk", "zakazk",
    "kommission", "commande", "comanda", "megrendel", "projekt", "lieferant", "dodavatel", "odberatel", "kunde",
    "customer", "supplier", "klient", "charge", "schmelz", "tavba", "wytop", "zeugnis", "atest", "certifik",
    "certyfik", "certificat", "heat", "oberflach", "beschicht", "verzink", "pozink", "zinkov", "ocynk", "cynk",
    "powlok", "malowan", "lackier", "anstrich", "nater", "povrch", "farb", "kolor", "couleur", "color", "preis",
    "cena", "price", "koszt", "cost", "prix", "pret", "datum", "termin", "naht", "spoin", "gehrung", "pokos",
    "bohrung", "otvor", "blatt", "seite", "strana", "stron", "page", "oldal", "revi", "anderung", "lager", "sklad",
    "observac", "osservaz", "dibujo", "disegno", "desenho",
};
// Stems that show a header speaks of assemblies, chosen to reach the inflected compounds: zvarenc
// occurs in pocetzvarencov and svarenc in pocetsvarencu, and assembl covers assemblage as well as
// assemblaggio. The stem celk also stands in TOTAL_SCOPE, because it occurs both in pocetcelkov, a
// number of assemblies, and in celkemks, a total. A header with celk therefore carries both
// scopes, and this list alone cannot settle its meaning.
const char* const ASSY_SCOPE[] = {
    "assembly", "assy", "asm", "baugruppe", "montage", "zostav", "sestav", "celk", "zespol", "zost", "sest", "zesp",
    "weldment", "zvarenc", "svarenc", "conjunt", "ensambl", "assiem", "assembl",
};
// Stems of sums over the whole order. They are not bound to pieces: ges occurs in stkges from
// S_TOTAL but also in gesgew from S_WEIGHT, and celk in celkovahmotnost. A hit therefore tells the
// scope of a column and not its role. The short stems reach far, so check a new one against the
// synonyms of every role.
const char* const TOTAL_SCOPE[] = {
    "gesamt", "ges",      "total",  "celk", "celkem", "spolu", "razem",
    "lacz",   "calkowit", "osszes", "ossz", "ogolem", "summe", "suma", "totaal",
};
// The stems schweiss, zvar, svar and weld must not move to IGNORE_SUBSTR, since they occur in
// genuine assembly synonyms: schweissbaugruppe, zvarok, svarek and weldment. There they would
// discard those columns outright. By contrast, naht and spoin are in both lists, as they name the
// seam itself.
const char* const WELD_VETO[] = {
    "naht", "schweiss", "zvar", "svar", "spoin", "weld",
};
// The captions of a running number (a row's order in the list, no mark).
const char* const RUNNING_NUMBER[] = {
    "nr", "no", "lfd", "lfdnr", "lfdno", "lfdnummer", "lp", "slno", "sno", "srno", "nrcrt",
};
// clang-format on
// Accented lower-case letter -> plain letter.
const std::pair<char16_t, char> TRANS[] = {
    {0x00E1, 'a'}, {0x00E4, 'a'}, {0x00E0, 'a'}, {0x00E2, 'a'}, {0x00E3, 'a'}, {0x0105, 'a'}, {0x0103, 'a'},
    {0x00E5, 'a'}, {0x010D, 'c'}, {0x00E7, 'c'}, {0x0107, 'c'}, {0x010F, 'd'}, {0x0111, 'd'}, {0x00E9, 'e'},
    {0x00E8, 'e'}, {0x00EA, 'e'}, {0x011B, 'e'}, {0x0119, 'e'}, {0x00EB, 'e'}, {0x00ED, 'i'}, {0x00EC, 'i'},
    {0x00EE, 'i'}, {0x00EF, 'i'}, {0x013A, 'l'}, {0x013E, 'l'}, {0x0142, 'l'}, {0x0148, 'n'}, {0x00F1, 'n'},
    {0x0144, 'n'}, {0x00F3, 'o'}, {0x00F4, 'o'}, {0x00F6, 'o'}, {0x00F2, 'o'}, {0x00F5, 'o'}, {0x0151, 'o'},
    {0x0155, 'r'}, {0x0159, 'r'}, {0x0161, 's'}, {0x015B, 's'}, {0x015F, 's'}, {0x0219, 's'}, {0x0165, 't'},
    {0x0163, 't'}, {0x021B, 't'}, {0x00FA, 'u'}, {0x016F, 'u'}, {0x00FC, 'u'}, {0x00F9, 'u'}, {0x00FB, 'u'},
    {0x0171, 'u'}, {0x00FD, 'y'}, {0x017E, 'z'}, {0x017C, 'z'}, {0x017A, 'z'},
};

}  // namespace

// A vector of pairs keeps the roles in the order written below. A map keyed by the role would sort
// them by name and put count before total, which would change the order in which roles are tried.
const std::vector<std::pair<QString, std::vector<QString>>>& _SYNONYMS() {
    // The lambda runs once, when control first passes here. Initialisation of a local static is
    // synchronised by the language, so threads arriving together wait for the finished table and
    // never see a partly filled one.
    static const std::vector<std::pair<QString, std::vector<QString>>> s = [] {
        std::vector<std::pair<QString, std::vector<QString>>> v;
        // The keys are spelled out again and must equal the role constants in header_match.hpp
        // letter for letter. A misspelt key would still compile, but its synonyms would then
        // belong to a role that no comparison with those constants finds. A new role needs its
        // constant, its word array and a line here at the right place in the order.
        v.emplace_back(QStringLiteral("assembly"), header_match_slova_zoznam(S_ASSEMBLY));
        v.emplace_back(QStringLiteral("assembly_qty"), header_match_slova_zoznam(S_ASSEMBLY_QTY));
        v.emplace_back(QStringLiteral("total"), header_match_slova_zoznam(S_TOTAL));
        v.emplace_back(QStringLiteral("part"), header_match_slova_zoznam(S_PART));
        v.emplace_back(QStringLiteral("profile"), header_match_slova_zoznam(S_PROFILE));
        v.emplace_back(QStringLiteral("length"), header_match_slova_zoznam(S_LENGTH));
        v.emplace_back(QStringLiteral("count"), header_match_slova_zoznam(S_COUNT));
        v.emplace_back(QStringLiteral("material"), header_match_slova_zoznam(S_MATERIAL));
        v.emplace_back(QStringLiteral("material_class"), header_match_slova_zoznam(S_MATERIAL_CLASS));
        v.emplace_back(QStringLiteral("weight"), header_match_slova_zoznam(S_WEIGHT));
        return v;
    }();
    // The reference points at the static table, so it stays valid after the call, and iterators
    // into the vector stay valid too because nothing changes it after construction.
    return s;
}

// Entries here are complete compact headings, so they have to be compared with the whole
// normalised text, never searched for inside it.
const std::vector<QString>& _IGNORE_EXACT() {
    static const std::vector<QString> s = header_match_slova_zoznam(IGNORE_EXACT);
    return s;
}

// Kept apart from the exact list because these entries are fragments: a stem such as bemerk would
// seldom equal a whole heading.
const std::vector<QString>& _IGNORE_SUBSTR() {
    static const std::vector<QString> s = header_match_slova_zoznam(IGNORE_SUBSTR);
    return s;
}

// The stems are in compact form, so the text tested against them must have been normalised first;
// an accented or upper-case header would not contain them.
const std::vector<QString>& _ASSY_SCOPE() {
    static const std::vector<QString> s = header_match_slova_zoznam(ASSY_SCOPE);
    return s;
}

// Shares the stem celk with _ASSY_SCOPE(), so the two tests do not exclude each other and a caller
// must allow for both being true.
const std::vector<QString>& _TOTAL_SCOPE() {
    static const std::vector<QString> s = header_match_slova_zoznam(TOTAL_SCOPE);
    return s;
}

// A hit does not rule out an assembly: weldment contains weld and is at the same time a stem in
// _ASSY_SCOPE().
const std::vector<QString>& _WELD_VETO() {
    static const std::vector<QString> s = header_match_slova_zoznam(WELD_VETO);
    return s;
}

// Not a subset of the part synonyms: lfd, lfdno, lfdnummer and nrcrt are listed only here, while
// the other captions are in S_PART as well. Removing a caption here would leave it a full part
// mark if S_PART still has it.
const std::vector<QString>& _RUNNING_NUMBER() {
    static const std::vector<QString> s = header_match_slova_zoznam(RUNNING_NUMBER);
    return s;
}

// Each accented letter folds to exactly one plain letter, so "Länge" gives lange and "Długość"
// gives dlugosc, the spellings used in the lists. Only lower-case forms are present, so text must
// be lowered before the lookup. The letters s and t have both their cedilla and their comma-below
// forms, because Romanian text is found with either. The entries are single precomposed
// characters; a base letter followed by a separate combining accent has no entry of its own.
const std::vector<std::pair<char16_t, char>>& _TRANS() {
    // The element types of array and vector are the same, so the range is copied as it stands and
    // in the same order. Every code fits one UTF-16 unit, which lets it be compared with a single
    // QChar of the header.
    static const std::vector<std::pair<char16_t, char>> s(std::begin(TRANS), std::end(TRANS));
    return s;
}

}  // namespace order::kusovnik_parser
